#pragma once

// A person's name, read one way wherever a name comes in: the entry forms, the units' submissions, the
// name list, the adding of entries, a name typed into the entries grid, the name checks and the entry
// limits. Class lists and chats carry characters nobody sees and blanks of every kind; what reads the same
// to the teacher is the same name.

#include <QString>

namespace meet {

// The name a text holds: every character nobody sees removed (the format and control characters: the
// zero-width space and joiners, direction marks, a byte-order mark, the soft hyphen; and the others
// Unicode lets a reader ignore: variation selectors, the combining grapheme joiner, the Hangul fillers,
// tags); every other blank (a tab, a line break, the no-break and full-width spaces, the braille blank) an
// ordinary blank; blanks at the ends removed, a run of blanks one blank, and a blank beside a Han
// character removed (a class list pads 王　芳 to the width of three characters: it is the same pupil as
// 王芳; 王浩 A is 王浩A), while a blank between other characters stays ("Zoé Li"); the whole in the
// composed Unicode form (NFC), so an accent typed apart from its letter is the letter's. An empty result
// means the text holds no name: nothing visible is left.
QString personName(const QString& text);

} // namespace meet
