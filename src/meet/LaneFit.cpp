#include "meet/LaneFit.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace meet {

void LaneFit::add(int entry, const QString& event, const QString& group, const QString& name,
                  const QString& id) {
    m_namesakes[{event, group, name}].push_back({entry, id});
}

std::vector<int> LaneFit::fitting(const QString& event, const QString& group, const QString& laneName,
                                  const QString& laneCode) const {
    const auto found = m_namesakes.constFind({event, group, laneName});
    if (found == m_namesakes.cend()) return {};
    const std::vector<Namesake>& namesakes = *found;
    std::vector<int> fits;
    if (namesakes.size() > 1)
        for (const Namesake& n : namesakes)
            if (n.id == laneCode) fits.push_back(n.entry);
    // One bearer of the name, or namesakes none of whom the code names: the name alone decides.
    if (fits.empty())
        for (const Namesake& n : namesakes)
            fits.push_back(n.entry);
    return fits;
}

QString laneEntriesStatement() {
    namespace col = db::athletes::col;
    return u"select "_s + QStringList{col::id, col::name, col::unit, col::group, col::event}.join(u", "_s) +
           u" from "_s + db::athletes::table;
}

std::vector<HeatLane> heatLanes(const ado::Recordset& heats) {
    namespace pos = db::heat::pos;
    std::vector<HeatLane> lanes;
    for (int r = 0; r < heats.recordCount(); ++r) {
        const auto cell = [&](int position) { return cellOf(heats.viewValue(r, position)); };
        const QString event = textOf(cell(pos::event)), group = textOf(cell(pos::group)),
                      round = textOf(cell(pos::round)), heat = textOf(cell(pos::heatNumber));
        for (int lane = 1; lane <= db::heat::laneCount; ++lane)
            lanes.push_back({event, group, round, heat, lane, cell(pos::name(lane)), cell(pos::code(lane)),
                             cell(pos::unit(lane))});
    }
    return lanes;
}

QString namedEntry(const QString& unit, const QString& name, const QString& id) {
    QString named = unit.isEmpty() ? name : unit + u' ' + name;
    if (!id.isEmpty()) named += u"（编码 "_s + id + u'）';
    return named;
}

bool concernsAny(const std::vector<int>& fits, const std::vector<bool>& concerned) {
    return concerned.empty() || std::any_of(fits.begin(), fits.end(), [&](int i) {
               return size_t(i) < concerned.size() && concerned[size_t(i)];
           });
}

QString sharedLaneLine(const QString& place, const QString& laneName, const QString& laneCode,
                       const QStringList& entries) {
    QString line = place + u' ' + laneName;
    if (!laneCode.isEmpty()) line += u"（编码 "_s + laneCode + u'）';
    return line + u"：同时符合 "_s + entries.join(u"、"_s);
}

QStringList sharedLanes(const std::vector<EntryRow>& entries, const std::vector<HeatLane>& lanes,
                        const std::vector<bool>& concerned) {
    LaneFit fit;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name)
            fit.add(int(i), entries[i].trimmedEvent(), entries[i].trimmedGroup(), entries[i].trimmedName(),
                    trimmedText(entries[i].id));
    QStringList lines;
    for (const HeatLane& lane : lanes) {
        if (!lane.name) continue;
        const QString name = trimmedText(lane.name), code = trimmedText(lane.code);
        const std::vector<int> fits = fit.fitting(lane.event, lane.group, name, code);
        if (fits.size() < 2 || !concernsAny(fits, concerned)) continue;
        lines << sharedLaneLine(lanePlace(lane.event, lane.group, lane.round, lane.heat, lane.lane), name,
                                code, namedEntries(fits, entries));
    }
    return lines;
}

QString sharedLanesMessage(const QStringList& lines, const QString& notDone, const QString& again) {
    return u"以下道次的姓名和编码在本项目本组的报名中同时符合不止一名运动员，不能确定成绩属于谁，"_s +
           notDone + u"：\n"_s + lines.join(u'\n') +
           u"\n同名的运动员请在报名表中另取别名加以区分（可在姓名后加A、B、C等字符），并在主席台统计表中"
           u"把这些道次的姓名改为各自的别名，"_s +
           again + u'。';
}

} // namespace meet
