#pragma once

// The sex a group stands for, read from its code, and an entry whose sex says the other one: a boy entered
// in 初一女子组, ten girls put into 初一男子组. The entries window's group check and the entry imports name
// such entries through these two rules alone.
//
//   if (meet::contradictsGroup(sex, group)) ... // 男 in 初一女子组

#include "meet/Pupils.h"

#include <QString>

namespace meet {

// The sex a text clearly says: the one of 男 and 女 it holds; Neither when it holds both ("男女混合组") or
// neither ("混合组", "M", ""). Read so from a group's code and from an entry's 性别 alike.
Sex sexSaid(const QString& text);

// An entry's sex contradicts its group: the group's code says one sex and the entry's 性别 clearly says the
// other. A row of no sex, or a group of both or neither, contradicts nothing.
bool contradictsGroup(const QString& sex, const QString& group);

} // namespace meet
