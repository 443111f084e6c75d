#pragma once

// The texts of 小组序号 a first-round run gives its heats. Counters start at 1 in every run.

#include <QString>

namespace arrangement::HeatNumber {

// The balanced method: one counter for every heat, at least three digits (001, 012, 123, 1000); "QN" before
// it for a heat of a combined-event sub-event (QN004), "SP" after it for a special heat (007SP).
QString balanced(int counter, bool subEvent, bool special);

// The larger-first method's ordinary heats: three digits (001, 099), "SP" after a special heat (004SP).
QString ordinary(int counter, bool special);

// The larger-first method's sub-event heats, counted apart: "QN" and at least two digits (QN01, QN10,
// QN100), "SP" after a special heat (QN02SP).
QString subEvent(int counter, bool special);

} // namespace arrangement::HeatNumber
