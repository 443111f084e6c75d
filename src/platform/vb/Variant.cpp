/*
 * Turns a Variant into text or a number and compares two of them, choosing the path by kind: texts
 * are read from m_text, while numbers and booleans share m_number, where True is -1. Empty and
 * Null both convert to the empty text and to 0, yet stay unequal to each other.
 */
#include "platform/vb/Variant.h"

#include "platform/vb/Runtime.h"

namespace vb {

QString Variant::text() const {
    switch (m_kind) {
    case Kind::Empty:
    case Kind::Null:
        return QString();
    case Kind::Text:
        return m_text;
    case Kind::Number:
        return cstr(m_number);
    case Kind::Bool:
        return m_number != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

QString Variant::shownText() const {
    return m_kind == Kind::Number ? shownNumber(m_number) : text();
}

double Variant::number() const {
    switch (m_kind) {
    case Kind::Empty:
    case Kind::Null:
        return 0.0;
    case Kind::Text:
        return val(m_text);
    case Kind::Number:
    case Kind::Bool:
        return m_number;
    }
    return 0.0;
}

bool operator==(const Variant& a, const Variant& b) noexcept {
    // Compared first, so True does not equal the number -1, though m_number is -1 in both.
    if (a.m_kind != b.m_kind) return false;
    switch (a.m_kind) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        return true;
    case Variant::Kind::Text:
        return a.m_text == b.m_text;
    case Variant::Kind::Number:
    case Variant::Kind::Bool:
        return a.m_number == b.m_number;
    }
    return false;
}

} // namespace vb
