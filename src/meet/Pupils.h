#pragma once

// Who is one pupil, asked one way on every road that tells pupils apart: numbering and the same-name
// repair, the entry limits, the statistics' counts of pupils, the code list, the split of the combined
// entries and the combined event's sub-entries of scoring. A walk that lists or sums per pupil takes the
// rows of each pupil from here (rowsByPupil), never the rows that happen to sort together. A pupil is the
// rows of one 单位, one 姓名 as meet::personName reads it and one sex: namesakes of two classes are two
// pupils, and so are a boy and a girl of one name in one class. A row whose sex says neither 男 nor 女 is the
// pupil's of its unit and name whose rows say one; beside a boy and a girl of that name it is nobody's; when
// no row of its unit and name says a sex, those rows are one pupil of no sex.
//
//   const std::vector<meet::EntryRow> rows = meet::entryRows(athletes);
//   const std::vector<meet::RowPupil> pupils = meet::pupilsOf(rows);
//   if (meet::samePupil(pupils[i], pupils[j])) ...
//   const meet::RowsByPupil byPupil = meet::rowsByPupil(pupils);
//   for (int p = 0; p < int(byPupil.count()); ++p) for (const std::size_t row : byPupil.rowsOf(p)) ...

#include "meet/EntryRow.h"

#include <QHash>
#include <QString>

#include <span>
#include <vector>

namespace meet {

enum class Sex : unsigned char { Neither = 0, Male = 1, Female = 2 };

// A 性别 that contains "男" is male, else one that contains "女" female, whatever else it says ("男子").
Sex sexOf(const QString& sex);
// "男", "女", or the empty text.
QString sexLabel(Sex sex);

// A unit or a sex as pupils are told apart by it, and as numbering stores it: blanks at both ends
// trimmed, line feeds and carriage returns removed.
QString cleanedPart(const QString& text);

struct Pupil {
    QString unit, name;
    Sex sex = Sex::Neither;
    bool operator==(const Pupil&) const = default;
    friend size_t qHash(const Pupil& p, size_t seed = 0) {
        return qHashMulti(seed, p.unit, p.name, int(p.sex));
    }
};

// What a row says of its pupil.
struct RowPupil {
    // The row's unit cleaned and its name as read; the sex is the pupil's (the row's own when it says one).
    Pupil pupil;
    // The row's sex says neither and its unit has a boy and a girl of its name: whose it is, nobody can say.
    bool eitherOfTwo = false;
    // The row is somebody's: its name reads as a name, and it is not one of eitherOfTwo.
    bool known() const { return !pupil.name.isEmpty() && !eitherOfTwo; }
};

// Every row's pupil, in the rows' order: the rows of one pupil are those whose RowPupil::pupil are equal
// and known.
std::vector<RowPupil> pupilsOf(const std::vector<EntryRow>& rows);

// Is this the same pupil: both rows somebody's, and the same one's.
inline bool samePupil(const RowPupil& a, const RowPupil& b) {
    return a.known() && b.known() && a.pupil == b.pupil;
}

// The rows of each pupil: every pupil once, numbered from 0 in the order of his first row, with the places
// of his rows in their order.
struct RowsByPupil {
    static constexpr int nobody = -1;
    // By row: its pupil's number; nobody for a row that is nobody's (RowPupil::known() false).
    std::vector<int> pupilOf;
    // How many pupils there are.
    std::size_t count() const { return first.empty() ? 0 : first.size() - 1; }
    // The places of a pupil's rows, in their order.
    std::span<const std::size_t> rowsOf(int pupil) const {
        return std::span<const std::size_t>(rows).subspan(
            first[std::size_t(pupil)], first[std::size_t(pupil) + 1] - first[std::size_t(pupil)]);
    }
    // Every pupil's rows one after another, and where each pupil's begin (one more at the end).
    std::vector<std::size_t> rows, first;
};
RowsByPupil rowsByPupil(const std::vector<RowPupil>& pupils);

} // namespace meet
