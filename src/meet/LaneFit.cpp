#include "meet/LaneFit.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace meet {

LaneFit::LaneFit(size_t lanes) {
    m_names.reserve(qsizetype(lanes));
    m_namesakes.reserve(lanes);
    m_lanes.reserve(lanes);
}

int LaneFit::addLane(size_t group, const QString& name, const QString& code) {
    // One look into the table: a name met for the first time finds 0 there and is numbered from 1.
    int& number = m_names[{group, name}];
    if (number == 0) {
        m_namesakes.emplace_back();
        number = int(m_namesakes.size());
    }
    m_lanes.push_back({number - 1, code});
    if (group >= m_sieve.size()) m_sieve.resize(group + 1, 0);
    m_sieve[group] |= quint64(1) << (Key::nameHash(name) % 64);
    return int(m_lanes.size()) - 1;
}

void LaneFit::fitting(int lane, std::vector<int>& fits) const {
    const Lane& l = m_lanes[size_t(lane)];
    const std::vector<Namesake>& namesakes = m_namesakes[size_t(l.name)];
    fits.clear();
    if (namesakes.size() > 1)
        for (const Namesake& n : namesakes)
            if (n.id == l.code) fits.push_back(n.entry);
    // One bearer of the name, or namesakes none of whom the code names: the name alone decides.
    if (fits.empty())
        for (const Namesake& n : namesakes)
            fits.push_back(n.entry);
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

std::vector<std::vector<int>> laneFits(const std::vector<EntryRow>& entries,
                                       const std::vector<HeatLane>& lanes) {
    // Each event and group of a named lane numbered as met; an entry's codes, trimmed, are the codes of its
    // heats as stored.
    QHash<std::pair<QString, QString>, size_t> groups;
    LaneFit fit(lanes.size());
    std::vector<int> numbers(lanes.size(), -1);
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (!lanes[i].name) continue;
        auto group = groups.find({lanes[i].event, lanes[i].group});
        if (group == groups.end())
            group = groups.insert({lanes[i].event, lanes[i].group}, size_t(groups.size()));
        numbers[i] = fit.addLane(*group, trimmedText(lanes[i].name), trimmedText(lanes[i].code));
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].name) continue;
        const auto group = groups.constFind({entries[i].trimmedEvent(), entries[i].trimmedGroup()});
        if (group != groups.cend())
            fit.addEntry(int(i), *group, entries[i].trimmedName(),
                         [&] { return trimmedText(entries[i].id); });
    }
    std::vector<std::vector<int>> fits(lanes.size());
    for (size_t i = 0; i < lanes.size(); ++i)
        if (numbers[i] >= 0) fit.fitting(numbers[i], fits[i]);
    return fits;
}

QStringList sharedLanes(const std::vector<EntryRow>& entries, const std::vector<HeatLane>& lanes,
                        const std::vector<bool>& concerned) {
    const std::vector<std::vector<int>> fits = laneFits(entries, lanes);
    QStringList lines;
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (fits[i].size() < 2 || !concernsAny(fits[i], concerned)) continue;
        const HeatLane& lane = lanes[i];
        lines << sharedLaneLine(lanePlace(lane.event, lane.group, lane.round, lane.heat, lane.lane),
                                trimmedText(lane.name), trimmedText(lane.code),
                                namedEntries(fits[i], entries));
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
