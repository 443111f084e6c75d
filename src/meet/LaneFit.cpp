#include "meet/LaneFit.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RowReader.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace meet {

LaneFit::LaneFit(size_t lanes) {
    m_names.reserve(qsizetype(lanes));
    m_namesakes.reserve(lanes);
    m_lanes.reserve(lanes);
}

int LaneFit::addLane(size_t group, size_t heat, const QString& name, const QString& code,
                     const QString& unit) {
    const QString read = personName(name);
    if (read.isEmpty()) {
        m_lanes.push_back({-1, heat, code, unit});
        return int(m_lanes.size()) - 1;
    }
    // One look into the table: a name met for the first time finds 0 there and is numbered from 1.
    int& number = m_names[{group, read}];
    if (number == 0) {
        m_namesakes.emplace_back();
        number = int(m_namesakes.size());
    }
    m_lanes.push_back({number - 1, heat, code, unit});
    if (group >= m_sieve.size()) m_sieve.resize(group + 1, 0);
    m_sieve[group] |= quint64(1) << (Key::nameHash(read) % 64);
    return int(m_lanes.size()) - 1;
}

void LaneFit::fitting(int lane, std::vector<int>& fits) const {
    const Lane& l = m_lanes[size_t(lane)];
    fits.clear();
    if (l.name < 0) return;
    const std::vector<Namesake>& namesakes = m_namesakes[size_t(l.name)];
    // One bearer of the name: the name alone decides.
    if (namesakes.size() == 1) {
        fits.push_back(namesakes.front().entry);
        return;
    }
    // Namesakes: those the code names, where it names one; of those still several (or of all, where it
    // names none), those of the lane's unit, where one is.
    std::vector<const Namesake*> kept;
    for (const Namesake& n : namesakes)
        if (n.id == l.code) kept.push_back(&n);
    if (kept.empty())
        for (const Namesake& n : namesakes)
            kept.push_back(&n);
    if (kept.size() > 1 && !l.unit.isEmpty() &&
        std::any_of(kept.begin(), kept.end(), [&](const Namesake* n) { return n->unit == l.unit; }))
        std::erase_if(kept, [&](const Namesake* n) { return n->unit != l.unit; });
    for (const Namesake* n : kept)
        fits.push_back(n->entry);
}

std::vector<LaneFit::TwoLanes> LaneFit::entriesOfTwoLanes() const {
    std::vector<TwoLanes> found;
    std::vector<std::pair<int, int>> taken; // entry and lane, of the heat at hand
    std::vector<int> fits;
    for (size_t first = 0; first < m_lanes.size();) {
        size_t end = first;
        taken.clear();
        while (end < m_lanes.size() && m_lanes[end].heat == m_lanes[first].heat)
            ++end;
        // Two lanes that fit one entry bear one name: only such lanes are fitted (a heat holds a few lanes).
        // A lane that fits several entries is named as such already.
        for (size_t i = first; i < end; ++i) {
            const int name = m_lanes[i].name;
            bool namesake = false;
            for (size_t j = first; j < end && !namesake; ++j)
                namesake = j != i && m_lanes[j].name == name;
            if (!namesake || name < 0) continue;
            fitting(int(i), fits);
            if (fits.size() == 1) taken.push_back({fits.front(), int(i)});
        }
        // By entry, each entry's lanes in their order.
        std::stable_sort(taken.begin(), taken.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const size_t before = found.size();
        for (size_t i = 0; i < taken.size();) {
            size_t j = i + 1;
            while (j < taken.size() && taken[j].first == taken[i].first)
                ++j;
            if (j - i > 1) {
                TwoLanes t{taken[i].first, {}};
                for (size_t k = i; k < j; ++k)
                    t.lanes.push_back(taken[k].second);
                found.push_back(std::move(t));
            }
            i = j;
        }
        std::sort(found.begin() + std::ptrdiff_t(before), found.end(),
                  [](const TwoLanes& a, const TwoLanes& b) { return a.lanes.front() < b.lanes.front(); });
        first = end;
    }
    return found;
}

QString laneEntriesStatement() {
    namespace col = db::athletes::col;
    return u"select "_s + QStringList{col::id, col::name, col::unit, col::group, col::event}.join(u", "_s) +
           u" from "_s + db::athletes::table;
}

namespace {

// A name of ASCII letters, digits and signs and of Han characters (U+4000 – U+9FFF, three bytes each),
// without a blank: what personName reads as it stands.
bool isPlainName(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = uchar(bytes[i]);
        if (b > 0x20 && b < 0x7f) {
            ++i;
        } else if (b >= 0xe4 && b <= 0xe9 && i + 2 < bytes.size() && (uchar(bytes[i + 1]) & 0xc0) == 0x80 &&
                   (uchar(bytes[i + 2]) & 0xc0) == 0x80) {
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<EntryRow> entryRowsBearing(ado::RowReader&& entries, const QSet<QString>& names) {
    QSet<QByteArray> bytes;
    bytes.reserve(names.size());
    for (const QString& name : names)
        bytes.insert(name.toUtf8());
    return entryRows(std::move(entries), [&bytes](const ado::StoredCell& name) {
        // A Null name takes no lane; a number is read as its text.
        if (name.kind != ado::StoredCell::Kind::Text) return name.kind == ado::StoredCell::Kind::Number;
        QByteArrayView text = name.text;
        while (!text.isEmpty() && text.front() == ' ')
            text = text.sliced(1);
        while (!text.isEmpty() && text.back() == ' ')
            text.chop(1);
        return !isPlainName(text) || bytes.contains(QByteArray::fromRawData(text.data(), text.size()));
    });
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

namespace {

QString nameAndCode(const QString& laneName, const QString& laneCode) {
    return laneCode.isEmpty() ? laneName : laneName + u"（编码 "_s + laneCode + u'）';
}

} // namespace

QString sharedLaneLine(const QString& place, const QString& laneName, const QString& laneCode,
                       const QStringList& entries) {
    return place + u' ' + nameAndCode(laneName, laneCode) + u"：同时符合 "_s + entries.join(u"、"_s);
}

QString laneHeld(int lane, const QString& laneName, const QString& laneCode) {
    return QStringLiteral("第%1道 ").arg(lane) + nameAndCode(laneName, laneCode);
}

QString twoLanesLine(const QString& heatPlace, const QStringList& lanes, const QString& entry) {
    return heatPlace + u' ' + lanes.join(u"、"_s) + u"：都符合 "_s + entry;
}

namespace {

// The lanes of `lanes` with a name, added to `fit` (numbers[i] the number of lane i, -1 for one without a
// name), then the entries of their events and groups (entry(i) the i-th of `count`). An entry's codes,
// trimmed, are the codes of its heats as stored; each heat is numbered by its place where its lanes begin.
template <class Entry>
std::vector<int> fitLanes(LaneFit& fit, size_t count, const Entry& entry,
                          const std::vector<HeatLane>& lanes) {
    QHash<std::pair<QString, QString>, size_t> groups;
    std::vector<int> numbers(lanes.size(), -1);
    size_t heat = 0;
    // The lanes of a heat, and most entries, follow one of their event and group: it is looked up once.
    const QString *lastEvent = nullptr, *lastGroup = nullptr;
    size_t lastNumber = 0;
    // The lanes of one heat mostly share their heat's texts: those are not compared.
    const auto same = [](const QString& a, const QString& b) { return a.isSharedWith(b) || a == b; };
    for (size_t i = 0; i < lanes.size(); ++i) {
        const HeatLane& l = lanes[i];
        if (i > 0) {
            const HeatLane& b = lanes[i - 1];
            if (!same(l.heat, b.heat) || !same(l.round, b.round) || !same(l.event, b.event) ||
                !same(l.group, b.group))
                heat = i;
        }
        if (!l.name) continue;
        if (!lastEvent || !same(*lastEvent, l.event) || !same(*lastGroup, l.group)) {
            auto group = groups.find({l.event, l.group});
            if (group == groups.end()) group = groups.insert({l.event, l.group}, size_t(groups.size()));
            lastEvent = &l.event;
            lastGroup = &l.group;
            lastNumber = *group;
        }
        numbers[i] = fit.addLane(lastNumber, heat, *l.name, trimmedText(l.code), trimmedText(l.unit));
    }
    // An entry of the codes, as stored, of the entry before it is of that one's group.
    const EntryRow* before = nullptr;
    std::optional<size_t> number;
    for (size_t i = 0; i < count; ++i) {
        const EntryRow& e = entry(i);
        if (!e.name) continue;
        if (!before || e.event != before->event || e.group != before->group) {
            const auto found = groups.constFind({trimmedText(e.event), trimmedText(e.group)});
            number = found == groups.cend() ? std::nullopt : std::optional<size_t>(*found);
        }
        before = &e;
        if (number)
            fit.addEntry(
                int(i), *number, *e.name, [&] { return trimmedText(e.id); },
                [&] { return trimmedText(e.unit); });
    }
    return numbers;
}

template <class Entry> QStringList namedAmong(const std::vector<int>& fits, const Entry& entry) {
    QStringList named;
    for (int i : fits) {
        const EntryRow& e = entry(size_t(i));
        named << namedEntry(trimmedText(e.unit), e.trimmedName(), trimmedText(e.id));
    }
    return named;
}

template <class Entry>
LaneOwnership ownership(size_t count, const Entry& entry, const std::vector<HeatLane>& lanes,
                        const std::vector<bool>& concerned) {
    LaneFit fit(lanes.size());
    const std::vector<int> numbers = fitLanes(fit, count, entry, lanes);
    std::vector<size_t> laneOf; // by the fit's number, the lane's place in `lanes`
    laneOf.reserve(lanes.size());
    for (size_t i = 0; i < lanes.size(); ++i)
        if (numbers[i] >= 0) laneOf.push_back(i);
    LaneOwnership found{std::vector<int>(lanes.size(), LaneOwnership::nobody), {}, {}};
    // Each entry of two lanes of one heat is named where the first of its lanes stands; they come in the
    // order of those lanes.
    const std::vector<LaneFit::TwoLanes> twice = fit.entriesOfTwoLanes();
    for (const LaneFit::TwoLanes& t : twice)
        for (int n : t.lanes)
            found.owners[laneOf[size_t(n)]] = LaneOwnership::unclear;
    auto next = twice.begin();
    std::vector<int> fits;
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (numbers[i] < 0) continue;
        const HeatLane& lane = lanes[i];
        fit.fitting(numbers[i], fits);
        if (fits.size() == 1 && found.owners[i] == LaneOwnership::nobody) found.owners[i] = fits.front();
        if (fits.size() > 1) {
            found.owners[i] = LaneOwnership::unclear;
            if (concernsAny(fits, concerned)) {
                found.lines << sharedLaneLine(
                    lanePlace(lane.event, lane.group, lane.round, lane.heat, lane.lane),
                    trimmedText(lane.name), trimmedText(lane.code), namedAmong(fits, entry));
                found.lineOf.push_back({i, fits});
            }
        }
        for (; next != twice.end() && next->lanes.front() == numbers[i]; ++next) {
            if (!concernsAny({next->entry}, concerned)) continue;
            QStringList held;
            for (int n : next->lanes) {
                const HeatLane& l = lanes[laneOf[size_t(n)]];
                held << laneHeld(l.lane, trimmedText(l.name), trimmedText(l.code));
            }
            found.lines << twoLanesLine(lanePlace(lane.event, lane.group, lane.round, lane.heat, 0), held,
                                        namedAmong({next->entry}, entry).front());
            found.lineOf.push_back({i, {next->entry}});
        }
    }
    return found;
}

} // namespace

LaneOwnership laneOwnership(const std::vector<EntryRow>& entries, const std::vector<HeatLane>& lanes,
                            const std::vector<bool>& concerned) {
    return ownership(
        entries.size(), [&](size_t i) -> const EntryRow& { return entries[i]; }, lanes, concerned);
}

LaneOwnership laneOwnership(const std::vector<const EntryRow*>& entries, const std::vector<HeatLane>& lanes,
                            const std::vector<bool>& concerned) {
    return ownership(
        entries.size(), [&](size_t i) -> const EntryRow& { return *entries[i]; }, lanes, concerned);
}

QStringList sharedLanes(const std::vector<EntryRow>& entries, const std::vector<HeatLane>& lanes,
                        const std::vector<bool>& concerned) {
    return laneOwnership(entries, lanes, concerned).lines;
}

QString sharedLanesHeading() {
    return u"以下道次的姓名和编码在本项目本组的报名中同时符合不止一名运动员，或同一小组的几个道次符合"
           u"同一名运动员，"_s;
}

QString sharedLanesMessage(const QStringList& lines, const QString& notDone, const QString& again) {
    return sharedLanesHeading() + u"不能确定成绩属于谁，"_s + notDone + u"：\n"_s + lines.join(u'\n') +
           u"\n同名的运动员请在报名表中另取别名加以区分（可在姓名后加A、B、C等字符），并在主席台统计表中"
           u"把这些道次的姓名改为各自的别名、编码改为各自的编码，"_s +
           again + u'。';
}

} // namespace meet
