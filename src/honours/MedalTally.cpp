#include "honours/MedalTally.h"

#include "db/TableAthletes.h"
#include "honours/UnitGroupEventGrid.h"
#include "platform/vb/Variant.h"

using namespace Qt::StringLiterals;

namespace honours {

MedalCount medalsOf(const QString& medal) {
    return {medal.contains(u'金') ? 1 : 0, medal.contains(u'银') ? 1 : 0, medal.contains(u'铜') ? 1 : 0};
}

QString medalCellText(const MedalCount& c) {
    QString s;
    if (c.gold != 0) s += QString::number(c.gold) + u'金';
    if (c.silver != 0) s += QString::number(c.silver) + u'银';
    if (c.bronze != 0) s += QString::number(c.bronze) + u'铜';
    return s;
}

QString medalSumText(const MedalCount& c) {
    return QString::number(c.gold) + u'金' + QString::number(c.silver) + u'银' + QString::number(c.bronze) +
           u'铜';
}

QString medalTally(const meet::MeetLists& lists, ado::RowReader entries, TextRows& rows) {
    return tallyEntries<MedalCount>(
        lists, entries, db::athletes::col::medal,
        [](const vb::Variant& medal) { return medalsOf(medal.text()); }, medalCellText, medalSumText, rows);
}

} // namespace honours
