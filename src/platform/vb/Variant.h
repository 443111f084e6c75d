#pragma once

#include <QString>

#include <compare>

namespace vb {

// A value as a variable, a cell or a field holds it: Empty (unset, empty cell), Null (database NULL), a
// text, a number or a boolean. Null and the empty text are different values everywhere.
class Variant {
public:
    enum class Kind { Empty, Null, Text, Number, Bool };

    Variant() = default;
    Variant(const QString& text) : m_kind(Kind::Text), m_text(text) {}
    Variant(QString&& text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    Variant(const char16_t* text) : m_kind(Kind::Text), m_text(QString::fromUtf16(text)) {}
    Variant(double number) : m_kind(Kind::Number), m_number(number) {}
    Variant(int number) : m_kind(Kind::Number), m_number(number) {}
    Variant(long long number) : m_kind(Kind::Number), m_number(static_cast<double>(number)) {}
    Variant(bool value) : m_kind(Kind::Bool), m_number(value ? -1.0 : 0.0) {}
    // A narrow literal would silently become a bool; say QStringLiteral or u"…" instead.
    Variant(const char*) = delete;

    static Variant null() {
        Variant v;
        v.m_kind = Kind::Null;
        return v;
    }

    Kind kind() const noexcept { return m_kind; }
    bool isEmpty() const noexcept { return m_kind == Kind::Empty; }
    bool isNull() const noexcept { return m_kind == Kind::Null; }
    bool isText() const noexcept { return m_kind == Kind::Text; }
    bool isNumber() const noexcept { return m_kind == Kind::Number; }
    bool isBool() const noexcept { return m_kind == Kind::Bool; }
    // Null or Empty: nothing there.
    bool isMissing() const noexcept { return m_kind == Kind::Empty || m_kind == Kind::Null; }

    // The text a reader gets: "" for Null and Empty, cstr() for numbers, "True"/"False" for booleans.
    QString text() const;
    // The text a screen shows: text(), with numbers that have no number text as shownNumber() shows them.
    // Never raises, so painting a value cannot fail.
    QString shownText() const;
    // The number a reader gets: vb::val() of a text, 0 for Null and Empty, -1 for True.
    double number() const;
    // Not noexcept: reading a text beyond the range of a number raises error 6.
    bool boolean() const { return m_kind != Kind::Empty && m_kind != Kind::Null && number() != 0.0; }

    // Raw access without conversion; only meaningful for the matching kind.
    const QString& rawText() const noexcept { return m_text; }
    double rawNumber() const noexcept { return m_number; }

    // Same kind and same value (texts code unit by code unit).
    friend bool operator==(const Variant& a, const Variant& b) noexcept;

private:
    Kind m_kind = Kind::Empty;
    QString m_text;
    double m_number = 0.0;
};

} // namespace vb
