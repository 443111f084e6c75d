/*
 * Builds the short texts for the send box and the number list; nothing is kept between calls but
 * one phrase list, made on first use.
 */
#include "resultsdesk/MessageTexts.h"

#include "platform/vb/Runtime.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace resultsdesk {

const QStringList& messagePhrases() {
    static const QStringList phrases{
        u"测试通道，收到请回复"_s,
        u"测试通道，已收到"_s,
        u"收到回复，谢谢"_s,
        u"小组检录进度如何？"_s,
        u"广播通知  项  组运动员到检录处检录吗？"_s,
        u"运动员检录完毕吗？"_s,
        u"请报告最新比赛的小组号"_s,
        u"收到，谢谢"_s,
        u"请重新发送一次第  组成绩单，谢谢"_s,
        u"第  项目的所有比赛全部完成了吗？"_s,
        u"请发送第  小组成绩单，谢谢"_s,
    };
    return phrases;
}

QString withPhrase(const QString& sendText, const QString& phrase) {
    // Blanks already in the box stay in front of the phrase; only the test trims them.
    if (vb::trim(sendText).isEmpty()) return sendText + phrase;
    return sendText + u'\n' + phrase;
}

QString dialledDigits(const QString& entry) {
    QString digits;
    for (const QChar c : entry)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits;
}

// A text ending in "1 9:05:03" gives " 9:05:03"; one shorter than eight characters comes back
// whole.
QString timeOfDayTail(const QString& nowText) {
    return nowText.right(8);
}

} // namespace resultsdesk
