/*
 * Turns an error number into a thrown exception that carries its Chinese text: both raise() forms
 * build an Error, and the one given only a number takes its text from the switch below.
 */
#include "platform/vb/Error.h"

namespace vb {

QString Error::standardDescription(int number) {
    switch (number) {
    case err::InvalidArgument:
        return QStringLiteral("无效的过程调用或参数");
    case err::Overflow:
        return QStringLiteral("溢出");
    case err::Subscript:
        return QStringLiteral("下标越界");
    case err::DivisionByZero:
        return QStringLiteral("除数为零");
    case err::TypeMismatch:
        return QStringLiteral("类型不匹配");
    case err::FileNotFound:
        return QStringLiteral("文件未找到");
    case err::FileAccess:
        return QStringLiteral("路径/文件访问错误");
    case err::PathNotFound:
        return QStringLiteral("路径未找到");
    case err::InvalidNull:
        return QStringLiteral("无效使用 Null");
    case err::ExcelRefused:
        return QStringLiteral("应用程序定义或对象定义错误");
    case err::Database:
        return QStringLiteral("数据库错误");
    case err::NoCurrentRecord:
        return QStringLiteral(
            "BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。");
    case err::ReadOnly:
        return QStringLiteral("对象或提供者不能执行所需的操作。");
    case err::ItemNotFound:
        return QStringLiteral("在对应所需名称或序数的集合中，未找到项目。");
    default:
        // A number without a case still gets a text: 7 gives "错误 7".
        return QStringLiteral("错误 %1").arg(number);
    }
}

// m_what is made from the member, as the parameter has already been moved from. Members initialize
// in declaration order, so m_description must stay declared before m_what. The stored UTF-8 copy
// keeps the pointer from what() valid while the Error lives.
Error::Error(int number, QString description)
    : m_number(number), m_description(std::move(description)), m_what(m_description.toStdString()) {}

Error::Error(int number) : Error(number, standardDescription(number)) {}

void raise(int number) {
    throw Error(number);
}

void raise(int number, const QString& description) {
    throw Error(number, description);
}

} // namespace vb
