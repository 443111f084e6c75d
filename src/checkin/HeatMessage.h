#pragma once

// The check-in frame of one heat, as the check-in window copies it and the results desk sends it.

#include "arrangement/HeatRow.h"

namespace checkin {

// "Z," then the trimmed heat number, event, group and round as stored, the eight codes 编码1 … 编码8 as
// stored, each followed by ",", then "E"; a Null value gives an empty element. A special heat carries its
// slots 17 to 24 only.
QString HeatMessage(const arrangement::HeatRow& heat);

} // namespace checkin
