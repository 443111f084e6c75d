#pragma once

#include <QString>

#include <exception>
#include <string>

namespace vb {

// The numbers of the failures a statement can raise (conversions, files, recordsets, workbooks); each is
// fixed, as callers and tests compare them.
namespace err {
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int Subscript = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int FileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidNull = 94;
constexpr int ExcelRefused = 1004;
constexpr int Database = 3000;
constexpr int NoCurrentRecord = 3021;
constexpr int ReadOnly = 3251;
constexpr int ItemNotFound = 3265;
} // namespace err

// The one exception of a failing statement. Handlers catch it at the window boundary; procedures that
// skip failing statements run them through resumeNext().
class Error : public std::exception {
public:
    Error(int number, QString description);
    explicit Error(int number); // standard description for the number

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // The standard Chinese description of an error number ("溢出", "类型不匹配", …).
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const QString& description);

// Runs one statement; a vb::Error is dropped, nothing of it kept. Returns false when it failed. A walk that
// must tell the user what it skipped runs its steps through vb::SkippedSteps instead. Any other exception
// propagates: only statement failures are skipped.
template <class F> bool resumeNext(F&& statement) {
    try {
        statement();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace vb
