#include "support/MeetBuilder.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TableUnits.h"
#include "support/MeetRows.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <span>
#include <stdexcept>

namespace testsupport {

namespace {

// splitmix64: the same numbers from the same seed on every platform and library, which the standard
// distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};

struct EventKind {
    const char16_t* code;
    int capacity;
    // The range results are drawn from, in hundredths: of a second for track events (fastest first), of a
    // metre for field events (shortest first); 0 and 0 for an event without results of its own.
    int fastest;
    int slowest;
};

// Track events in lanes, middle distances in special heats, field events not arranged; a 5- and a
// 6-lane event among them. The field events' ranges lie inside the combined events' scoring tables.
const std::array<EventKind, 15> eventKinds{{
    {u"100米", 8, 1100, 1700},
    {u"200米", 8, 2250, 3600},
    {u"400米", 6, 5000, 8000},
    {u"800米", 12, 13000, 20000},
    {u"1500米", 16, 26000, 42000},
    {u"跳高", 0, 110, 190},
    {u"跳远", 0, 350, 650},
    {u"铅球", 0, 600, 1400},
    {u"100米栏", 8, 1350, 2000},
    {u"60米", 5, 700, 1000},
    {u"3000米", 20, 56000, 90000},
    {u"三级跳远", 0, 800, 1300},
    {u"铁饼", 0, 1500, 4500},
    {u"标枪", 0, 1500, 5000},
    {u"400米栏", 8, 5200, 8000},
}};

// The team events of a meet that has them: two relays, entered once per unit and group under the unit's
// name, and a five-event combined event whose sub-events are events of the pool.
const std::array<EventKind, 3> teamKinds{{
    {u"4*100米", 8, 4400, 6000},
    {u"4*400米", 8, 20000, 26000},
    {u"五项", 0, 0, 0},
}};
const char16_t* const combinedRemark = u"%100米栏%跳高%铅球%跳远%800米%";
constexpr int combinedSubEvents[] = {8, 5, 7, 6, 3}; // positions in eventKinds
constexpr int teamEventsFrom = 9;                    // the pool's events a meet with team events needs

// Further hard names of a meet with team events: an inner blank that is part of the name (between
// letters; one beside a Han character is no part of a name) and an apostrophe.
const std::array<const char16_t*, 2> teamMeetAthletes{u"Li Na", u"D'Ann"};

const std::array<const char16_t*, 8> groupNames{u"甲组男子", u"甲组女子", u"乙组男子", u"乙组女子",
                                                u"丙组男子", u"丙组女子", u"丁组男子", u"丁组女子"};

// The hard texts come first, so every meet holds them whatever its seed and size.
const std::array<const char16_t*, 3> firstAthletes{u"陶喆", u"王堃", u"𠮷祥云"};
const std::array<const char16_t*, 4> firstUnits{u"实验中学", u"O'Neil国际学校", u"100%希望小学", u"𠮷安中学"};

// A drawn name is a surname and one character from each given-name list. The first character of a
// two-character surname is no surname of its own and every given name is one character, so two draws never
// make the same name; a drawn name has three or more characters after a surname, so it is never one of the
// first athletes' either (陶 and 𠮷 are no surnames here).
const std::array<const char16_t*, 34> surnames{
    u"王", u"李", u"张", u"刘", u"陈", u"杨", u"黄",   u"赵",   u"吴",   u"周",  u"徐", u"孙",
    u"马", u"朱", u"胡", u"郭", u"何", u"高", u"林",   u"罗",   u"郑",   u"梁",  u"谢", u"宋",
    u"唐", u"许", u"韩", u"冯", u"邓", u"曹", u"欧阳", u"司马", u"上官", u"诸葛"};
const std::array<const char16_t*, 40> givenFirst{
    u"子", u"浩", u"宇", u"思", u"雨", u"欣", u"梓", u"佳", u"俊", u"文", u"志", u"嘉", u"一", u"晓",
    u"明", u"海", u"天", u"家", u"婷", u"雅", u"博", u"泽", u"昊", u"铭", u"晨", u"睿", u"怡", u"静",
    u"芳", u"建", u"国", u"玉", u"春", u"秋", u"星", u"小", u"立", u"永", u"美", u"𠮷"};
const std::array<const char16_t*, 40> givenSecond{
    u"轩", u"涵", u"然", u"萱", u"琪", u"杰", u"豪", u"阳", u"凯", u"航", u"琳", u"瑶", u"彤", u"辰",
    u"悦", u"鑫", u"磊", u"伟", u"强", u"丽", u"娜", u"敏", u"勇", u"军", u"华", u"平", u"红", u"霞",
    u"峰", u"超", u"宁", u"康", u"乐", u"成", u"安", u"林", u"飞", u"喆", u"堃", u"鹏"};

constexpr int drawnNames = int(surnames.size() * givenFirst.size() * givenSecond.size());

// The k-th drawn name: a stride prime to the number of names walks through all of them once.
QString drawnName(int k, int offset) {
    constexpr std::int64_t stride = 7919;
    int n = static_cast<int>((offset + stride * k) % drawnNames);
    const int second = n % int(givenSecond.size());
    n /= int(givenSecond.size());
    const int first = n % int(givenFirst.size());
    n /= int(givenFirst.size());
    return QString::fromUtf16(surnames[size_t(n)]) + QString::fromUtf16(givenFirst[size_t(first)]) +
           QString::fromUtf16(givenSecond[size_t(second)]);
}

QString chineseNumber(int n) {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    if (n < 10) return digits.at(n);
    const QString tens = n / 10 == 1 ? QString() : QString(digits.at(n / 10));
    return tens + QStringLiteral("十") + (n % 10 ? QString(digits.at(n % 10)) : QString());
}

QString unitName(int u) {
    if (u < int(firstUnits.size())) return QString::fromUtf16(firstUnits[size_t(u)]);
    return QStringLiteral("第") + chineseNumber(u - int(firstUnits.size()) + 1) + QStringLiteral("中学");
}

QString threeDigits(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

void require(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(what);
}

} // namespace

int MeetBuilder::eventPool() {
    return int(eventKinds.size());
}
int MeetBuilder::groupPool() {
    return int(groupNames.size());
}

MeetBuilder::MeetBuilder(const MeetShape& shape) : m_shape(shape) {
    require(shape.entries >= 0, "entries below 0");
    require(shape.units >= 1 && shape.units <= 99, "units outside 1 to 99");
    require(shape.events >= 1 && shape.events <= eventPool(), "events outside the event pool");
    require(shape.groups >= 1 && shape.groups <= groupPool(), "groups outside the group pool");
    require(shape.eventsPerAthlete >= 1 && shape.eventsPerAthlete <= shape.events,
            "events per athlete outside 1 to events");
    require(!shape.teamEvents || shape.events >= teamEventsFrom, "team events without their sub-events");
    const int athletes = (shape.entries + shape.eventsPerAthlete - 1) / shape.eventsPerAthlete;
    require(athletes <= int(firstAthletes.size()) + drawnNames, "more athletes than names");

    Random random(shape.seed);
    for (int u = 0; u < shape.units; ++u)
        m_units.push_back({unitName(u), QStringLiteral("%1").arg(u + 1, 2, 10, QLatin1Char('0'))});
    for (int e = 0; e < shape.events; ++e)
        m_events.push_back(
            {QString::fromUtf16(eventKinds[size_t(e)].code), eventKinds[size_t(e)].capacity, {}});
    if (shape.teamEvents) {
        for (const EventKind& kind : teamKinds)
            m_events.push_back({QString::fromUtf16(kind.code), kind.capacity, {}});
        m_events.back().remark = QString::fromUtf16(combinedRemark);
    }
    for (int g = 0; g < shape.groups; ++g)
        m_groups << QString::fromUtf16(groupNames[size_t(g)]);

    // The athletes, one after another with their entries.
    const int nameOffset = random.below(drawnNames);
    std::vector<int> serials(size_t(shape.units), 0);
    std::vector<int> eventOrder(size_t(shape.events));
    for (int a = 0; a < athletes; ++a) {
        const int u = random.below(shape.units);
        const QString group = m_groups[random.below(shape.groups)];
        const int hard = int(firstAthletes.size()) + (shape.teamEvents ? int(teamMeetAthletes.size()) : 0);
        const QString name = a < int(firstAthletes.size()) ? QString::fromUtf16(firstAthletes[size_t(a)])
                             : a < hard
                                 ? QString::fromUtf16(teamMeetAthletes[size_t(a) - firstAthletes.size()])
                                 : drawnName(a - hard, nameOffset);
        const QString id = m_units[size_t(u)].code + threeDigits(++serials[size_t(u)]);
        const QString sex =
            group.contains(QStringLiteral("男")) ? QStringLiteral("男") : QStringLiteral("女");
        // Distinct events: the first picks of a shuffle.
        std::iota(eventOrder.begin(), eventOrder.end(), 0);
        const int count = std::min(shape.eventsPerAthlete, shape.entries - int(m_entries.size()));
        // Every sixteenth athlete of a meet with team events enters the combined event in place of one.
        const bool combined = shape.teamEvents && random.below(16) == 0;
        for (int k = 0; k < count; ++k) {
            std::swap(eventOrder[size_t(k)], eventOrder[size_t(k + random.below(shape.events - k))]);
            const QString event =
                combined && k == 0 ? m_events.back().code : m_events[size_t(eventOrder[size_t(k)])].code;
            m_entries.push_back({id, name, sex, m_units[size_t(u)].name, group, event});
        }
    }

    // The relay teams: two of three units enter each relay of each group.
    if (shape.teamEvents) {
        for (int r = 0; r < 2; ++r) {
            const QString& relay = m_events[size_t(shape.events + r)].code;
            for (const QString& group : m_groups)
                for (int u = 0; u < shape.units; ++u) {
                    if (random.below(3) == 0) continue;
                    const Unit& unit = m_units[size_t(u)];
                    const QString sex =
                        group.contains(QStringLiteral("男")) ? QStringLiteral("男") : QStringLiteral("女");
                    m_entries.push_back(
                        {unit.code + QStringLiteral("900"), unit.name, sex, unit.name, group, relay});
                }
        }
    }

    // The first round: every arranged event-group in heats of its capacity, in entry order.
    int counter = 0;
    for (int e = 0; e < shape.events; ++e) {
        const EventKind& kind = eventKinds[size_t(e)];
        if (kind.capacity < 1 || kind.capacity > db::heatrow::slotCount) continue;
        const bool special = kind.capacity > db::heatrow::laneCount;
        for (const QString& group : m_groups) {
            std::vector<int> members;
            for (int i = 0; i < int(m_entries.size()); ++i)
                if (m_entries[size_t(i)].event == m_events[size_t(e)].code &&
                    m_entries[size_t(i)].group == group)
                    members.push_back(i);
            for (size_t from = 0; from < members.size(); from += size_t(kind.capacity)) {
                Heat heat;
                heat.number = threeDigits(++counter) + (special ? QStringLiteral("SP") : QString());
                heat.event = m_events[size_t(e)].code;
                heat.group = group;
                heat.special = special;
                heat.entries.assign(members.begin() + long(from),
                                    members.begin() +
                                        long(std::min(members.size(), from + size_t(kind.capacity))));
                if (!special) {
                    for (size_t lane = 0; lane < heat.entries.size(); ++lane) {
                        const int h = kind.fastest + random.below(kind.slowest - kind.fastest + 1);
                        heat.results << QString::number(h / 100.0, 'f', 2);
                    }
                    heat.places = placesOf(heat.results);
                }
                m_heats.push_back(std::move(heat));
            }
        }
    }
}

MeetBuilder MeetBuilder::schoolMeet(std::uint64_t seed) {
    return MeetBuilder({.entries = 2750,
                        .units = 24,
                        .events = int(eventKinds.size()),
                        .groups = 6,
                        .eventsPerAthlete = 2,
                        .seed = seed,
                        .teamEvents = true});
}

QStringList MeetBuilder::placesOf(const QStringList& results, bool largerIsBetter) {
    std::vector<double> sorted;
    for (const QString& r : results)
        if (!r.isEmpty()) sorted.push_back(largerIsBetter ? -r.toDouble() : r.toDouble());
    std::sort(sorted.begin(), sorted.end());
    // Every result sorted before the first equal one is better.
    QStringList places;
    for (const QString& r : results)
        places << (r.isEmpty()
                       ? QString()
                       : QString::number(std::lower_bound(sorted.begin(), sorted.end(),
                                                          largerIsBetter ? -r.toDouble() : r.toDouble()) -
                                         sorted.begin() + 1));
    return places;
}

QString MeetBuilder::resultFrame(const QStringList& heading, const QStringList& codes,
                                 const QStringList& results) {
    QString frame = QStringLiteral("Z,");
    for (const QStringList* part : {&heading, &codes, &results})
        for (const QString& v : *part)
            frame += v + u',';
    return frame + u'E';
}

std::vector<MeetBuilder::Entry> MeetBuilder::entriesOf(const QString& unit) const {
    std::vector<Entry> out;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(out),
                 [&](const Entry& e) { return e.unit == unit; });
    return out;
}

std::vector<QStringList> MeetBuilder::entryForm(const QString& unit) const {
    std::vector<QStringList> rows{{QStringLiteral("序"), QStringLiteral("姓名"), QStringLiteral("性别"),
                                   QStringLiteral("单位"), QStringLiteral("分组"), QStringLiteral("项目")}};
    for (const Entry& e : entriesOf(unit))
        rows.push_back({QString::number(rows.size()), e.name, e.sex, e.unit, e.group, e.event});
    return rows;
}

namespace {

// The kind of an event that has results, or of a combined sub-entry's sub-event, or nullptr.
const EventKind* resultKind(const QString& event) {
    const QString code = event.contains(u'%') ? event.mid(event.indexOf(u'%') + 1) : event;
    for (const auto& pool : {std::span<const EventKind>(eventKinds), std::span<const EventKind>(teamKinds)})
        for (const EventKind& kind : pool)
            if (code == QString::fromUtf16(kind.code)) return kind.slowest > kind.fastest ? &kind : nullptr;
    return nullptr;
}

} // namespace

bool MeetBuilder::isFieldEvent(const QString& event) {
    const EventKind* kind = resultKind(event);
    return kind && kind->capacity == 0;
}

QString MeetBuilder::standingRecord(const QString& event) const {
    const EventKind* kind = event.contains(u'%') ? nullptr : resultKind(event);
    if (!kind) return {};
    const int eighth = (kind->slowest - kind->fastest) / 80 * 10;
    return QString::number((kind->capacity == 0 ? kind->slowest - eighth : kind->fastest + eighth) / 100.0,
                           'f', 2);
}

QString MeetBuilder::resultOf(const QString& unit, const QString& name, const QString& event) const {
    const EventKind* kind = resultKind(event);
    if (!kind) return {};
    // FNV-1a over the seed and the texts: the same result wherever the entry runs.
    std::uint64_t h = 0xcbf29ce484222325ull ^ m_shape.seed;
    for (const QString& text : {unit, name, event}) {
        for (QChar c : text)
            h = (h ^ c.unicode()) * 0x100000001b3ull;
        h = (h ^ 0xffff) * 0x100000001b3ull;
    }
    Random random(h);
    const int tenths = (kind->slowest - kind->fastest) / 10 + 1;
    return QString::number((kind->fastest + 10 * random.below(tenths)) / 100.0, 'f', 2);
}

int MeetBuilder::resultCount() const {
    return int(std::count_if(m_heats.begin(), m_heats.end(), [](const Heat& h) { return !h.special; }));
}

void MeetBuilder::write(const QString& database) const {
    MeetRows rows(database);
    for (const Unit& u : m_units)
        rows.unit({{db::units::col::name, u.name}, {db::units::col::code, u.code}});
    for (const Event& e : m_events) {
        MeetRows::Row& row = rows.event(
            {{db::events::col::code, e.code}, {db::events::col::heatCapacity, QString::number(e.capacity)}});
        if (!e.remark.isEmpty()) row.set(db::events::col::remark, e.remark);
    }
    for (const QString& g : m_groups)
        rows.group({{db::groups::col::code, g}});
    for (const Entry& e : m_entries) {
        namespace col = db::athletes::col;
        rows.athlete({{col::id, e.id},
                      {col::name, e.name},
                      {col::sex, e.sex},
                      {col::unit, e.unit},
                      {col::group, e.group},
                      {col::event, e.event}});
    }
    for (const Heat& h : m_heats) {
        namespace col = db::heatrow::col;
        MeetRows::Row& row = rows.firstRoundHeat({{col::heatNumber, h.number},
                                                  {col::event, h.event},
                                                  {col::group, h.group},
                                                  {col::round, u"初赛"}});
        for (size_t i = 0; i < h.entries.size(); ++i) {
            const Entry& e = m_entries[size_t(h.entries[i])];
            const int at = int(i) + 1;
            if (h.special) {
                row.set(db::heatrow::columns()[size_t(db::heatrow::pos::slot(at))].name, e.id);
            } else {
                row.set(col::name(at), e.name).set(col::unit(at), e.unit).set(col::code(at), e.id);
            }
        }
    }
    for (const Heat& h : m_heats) {
        if (h.special) continue;
        namespace col = db::heat::col;
        MeetRows::Row& row = rows.heat({{col::heatNumber, h.number},
                                        {col::event, h.event},
                                        {col::group, h.group},
                                        {col::round, u"初赛"}});
        for (size_t i = 0; i < h.entries.size(); ++i) {
            const Entry& e = m_entries[size_t(h.entries[i])];
            const int lane = int(i) + 1;
            row.set(col::name(lane), e.name)
                .set(col::result(lane), h.results[qsizetype(i)])
                .set(col::unit(lane), e.unit)
                .set(col::code(lane), e.id)
                .set(col::place(lane), h.places[qsizetype(i)]);
        }
    }
    rows.write();
}

} // namespace testsupport
