#pragma once

// The scoring rules window's own rules: the presets of its picker and the check of a text before it is
// filled into rows. Reading a ScoringString and the confirm are the meet lists' (meet/ScoringRules.h).

#include <QString>
#include <QStringList>

namespace setup {

// The eleven presets of the scoring picker, in list order, and the text the picker starts with.
const QStringList& scoringPresets();
QString initialScoringText();

// The refusal of the fill for the picker's text (untrimmed), "" when it may be written.
QString scoringFillRefusal(const QString& text);

} // namespace setup
