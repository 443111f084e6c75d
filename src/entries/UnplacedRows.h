#pragma once

// The rows a walk over pupils cannot place, named one way wherever they are told: by numbering, the
// same-name repair and the entry limits. A row is named by its unit, name, event and code, with its reason.

#include "meet/EntryRow.h"
#include "meet/Pupils.h"

#include <QString>

namespace entries {

// A row as the user knows it in a message: its unit, name and event, and the code it holds
// ("五年级二班 王浩 跳远（编码 52001）"; "（无单位）", "（无姓名）", "（无编码）" where one reads as none).
QString rowNamed(const meet::EntryRow& row, const meet::RowPupil& who);

// Why a row is nobody's (meet::RowPupil::known): its name reads as none, or it may be either of a boy and
// a girl of its name. The empty text when it is somebody's.
QString whyNobodys(const meet::EntryRow& row, const meet::RowPupil& who);

// What a row says of its sex, where it says neither 男 nor 女: "性别为空" or "性别“M”既不是男也不是女".
QString sexSaid(const meet::EntryRow& row);

} // namespace entries
