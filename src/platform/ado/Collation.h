#pragma once

// The one order of texts of the program: every sort (recordset Sort, lists, reports) uses it.

#include "platform/vb/Variant.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

namespace ado {

// The Chinese (PRC) collation: pinyin order for names, case- and punctuation-sensitive, digits compared
// one by one. One collator per thread (QCollator is not thread-safe); every thread gets the same rules.
const QCollator& textCollator();

// <0, 0, >0 by the collation. Two different texts may compare equal (ignorable characters); callers that
// need a total order sort stably.
int compareTexts(const QString& a, const QString& b);

// A precomputed key for sorting many texts: comparing two keys gives the same answer as compareTexts.
QCollatorSortKey textSortKey(const QString& s);

// Values of one column in ascending order: Null first, then the empty text, then numbers by value and
// texts by the collation (numbers before texts when a column holds both).
int compareValues(const vb::Variant& a, const vb::Variant& b);

} // namespace ado
