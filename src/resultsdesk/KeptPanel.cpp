#include "resultsdesk/KeptPanel.h"

#include "platform/vb/Runtime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// What tells a kept panel from any other file of that name.
const QString formatKey = u"kestrune"_s;
const QString formatName = u"heat panel"_s;
constexpr int formatVersion = 1;
// The meet the panel belongs to, by its number. A file kept before meets were numbered has none; a
// program that reads the format without it passes over it.
const QString meetKey = u"meet"_s;

// A panel is a few hundred characters; a longer file is not one, and is not read into memory.
constexpr qint64 readLimit = 1 << 20;

// The texts of a lane, in the order the file holds them.
const std::array<QString, 5> laneKeys{u"name"_s, u"unit"_s, u"code"_s, u"result"_s, u"place"_s};

std::array<QString*, 5> laneTexts(HeatPanel& panel, int i) {
    return {&panel.name[i], &panel.unit[i], &panel.code[i], &panel.result[i], &panel.place[i]};
}

QByteArray panelBytes(HeatPanel panel, qint32 meet) {
    QJsonObject o;
    o[formatKey] = formatName;
    o[u"version"_s] = formatVersion;
    if (meet != 0) o[meetKey] = meet;
    o[u"heatNumber"_s] = panel.heatNumber;
    o[u"event"_s] = panel.event;
    o[u"group"_s] = panel.group;
    o[u"round"_s] = panel.round;
    QJsonArray lanes;
    for (int i = 0; i < static_cast<int>(panel.name.size()); ++i) {
        QJsonObject lane;
        const auto texts = laneTexts(panel, i);
        for (std::size_t k = 0; k < laneKeys.size(); ++k)
            lane[laneKeys[k]] = *texts[k];
        lanes.append(lane);
    }
    o[u"lanes"_s] = lanes;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// The text under `key`, or nothing when it is missing or no text.
std::optional<QString> textOf(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (!v.isString()) return std::nullopt;
    return v.toString();
}

// The meet a panel names: 0 when it names none; nothing when what it names is no meet's number.
std::optional<qint32> meetOf(const QJsonObject& o) {
    if (!o.contains(meetKey)) return 0;
    const QJsonValue v = o.value(meetKey);
    const double number = v.toDouble(0.5);
    if (!v.isDouble() || number != static_cast<double>(static_cast<qint64>(number)) ||
        number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(number);
}

std::optional<std::pair<HeatPanel, qint32>> panelOf(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject o = document.object();
    if (o.value(formatKey).toString() != formatName || o.value(u"version"_s).toInt(-1) != formatVersion)
        return std::nullopt;
    const std::optional<qint32> meet = meetOf(o);
    if (!meet) return std::nullopt;
    HeatPanel panel;
    const std::pair<QString*, QString> heading[] = {{&panel.heatNumber, u"heatNumber"_s},
                                                    {&panel.event, u"event"_s},
                                                    {&panel.group, u"group"_s},
                                                    {&panel.round, u"round"_s}};
    for (const auto& [box, key] : heading) {
        const auto text = textOf(o, key);
        if (!text) return std::nullopt;
        *box = *text;
    }
    const QJsonValue lanesValue = o.value(u"lanes"_s);
    if (!lanesValue.isArray()) return std::nullopt;
    const QJsonArray lanes = lanesValue.toArray();
    if (lanes.size() != static_cast<qsizetype>(panel.name.size())) return std::nullopt;
    for (int i = 0; i < lanes.size(); ++i) {
        if (!lanes[i].isObject()) return std::nullopt;
        const QJsonObject lane = lanes[i].toObject();
        const auto texts = laneTexts(panel, i);
        for (std::size_t k = 0; k < laneKeys.size(); ++k) {
            const auto text = textOf(lane, laneKeys[k]);
            if (!text) return std::nullopt;
            *texts[k] = *text;
        }
    }
    return std::pair{std::move(panel), *meet};
}

} // namespace

QString keptPanelFile(const QString& meetFile) {
    return meetFile + u".panel"_s;
}

QString keptPanelWriteFile(const QString& file) {
    return shell::writingFile(file);
}

void writeKeptPanel(const QString& file, const HeatPanel& panel, qint32 meet, const shell::FileSync& sync) {
    shell::writeWholeFile(file, panelBytes(panel, meet), shell::Durability::Lasting,
                          shell::ReadOnlyFile::Refused, sync);
}

KeptPanelReading readKeptPanel(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) return {};
    // A link, a folder or a pipe in its place was not written by this program; a pipe is not opened, as
    // opening one waits for a writer.
    if (info.isSymLink()) return {std::nullopt, 0, u"它是一个链接，不是本程序保存的文件"_s};
    if (!info.isFile()) return {std::nullopt, 0, u"它不是普通文件"_s};
    if (info.size() > readLimit) return {std::nullopt, 0, u"文件过大，不是本程序保存的文件"_s};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, 0, u"无法打开：%1"_s.arg(f.errorString())};
    const QByteArray bytes = f.read(readLimit + 1);
    if (bytes.size() > readLimit) return {std::nullopt, 0, u"文件过大，不是本程序保存的文件"_s};
    std::optional<std::pair<HeatPanel, qint32>> kept = panelOf(bytes);
    if (!kept) return {std::nullopt, 0, u"文件已损坏或不完整"_s};
    return {std::move(kept->first), kept->second, {}};
}

bool keptForMeet(qint32 panelMeet, const MeetNumber& meet) {
    if (panelMeet != 0) return panelMeet == meet.now;
    return meet.before == 0;
}

namespace {

// Why a kept panel is set aside, and the name it is set aside under: "<file>.<tag>-<time>".
struct SetAside {
    QString why;
    QString tag;
};

// A name beside `file` that nothing holds yet: "<file>.<tag>-<time>", "-2", "-3"… appended when taken.
QString asideName(const QString& file, const QString& tag) {
    const QString base =
        file + u'.' + tag + u'-' + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

QString asideMessage(const QString& file, const QString& why, const QString& aside) {
    const QString start =
        u"上次程序结束时保存的栏目组文件"_s + why + u"，其中尚未添加到统计表的成绩没有恢复到栏目组中。\n"_s;
    if (aside.isEmpty())
        return start + u"该文件未能改名，仍在原处：\n"_s + QDir::toNativeSeparators(file) +
               u"\n请自行查看其中的成绩，并将它移走，否则程序下次因故结束时无法保存栏目组。"_s;
    return start + u"该文件已改名保存为：\n"_s + QDir::toNativeSeparators(aside) +
           u"\n请自行查看其中的成绩，核对后重新输入。"_s;
}

// Renamed, not read nor copied: a link stays a link, a pipe is not opened. What the user is told.
QString setAside(const QString& file, const SetAside& reason) {
    const QString aside = asideName(file, reason.tag);
    const bool renamed =
        std::rename(QFile::encodeName(file).constData(), QFile::encodeName(aside).constData()) == 0;
    return asideMessage(file, reason.why, renamed ? aside : QString());
}

// A write cut short (the program ended while keeping the panel) leaves its new file beside the kept one,
// which stays whole; at the start no write is under way, so it goes. Only a plain file of that one name of
// the program's own: anything else beside the kept panel is the user's.
void removeCutShortWrite(const QString& file) {
    const QByteArray fresh = QFile::encodeName(keptPanelWriteFile(file));
    struct stat st {};
    if (::lstat(fresh.constData(), &st) == 0 && S_ISREG(st.st_mode)) QFile::remove(keptPanelWriteFile(file));
}

} // namespace

KeptPanelAtStart keptPanelToRestore(const QString& file, const MeetNumber& meet,
                                    const ado::Recordset& heats) {
    removeCutShortWrite(file);
    KeptPanelReading reading = readKeptPanel(file);
    if (!reading.problem.isEmpty())
        return {std::nullopt, setAside(file, {u"无法读取（"_s + reading.problem + u"）"_s, u"unreadable"_s})};
    if (!reading.panel) return {};
    if (!keptForMeet(reading.meet, meet)) {
        const SetAside reason =
            reading.meet != 0
                ? SetAside{u"属于另一个运动会（另一个比赛数据库文件，可能是从别处复制来的，或比赛数据库文件已被替换）"_s,
                           u"other-meet"_s}
                : SetAside{u"由较早版本的程序保存，没有注明属于哪一个运动会，无法确定是本运动会的"_s,
                           u"unknown-meet"_s};
        return {std::nullopt, setAside(file, reason)};
    }
    if (!holdsUnaddedResults(heats, *reading.panel)) {
        forgetKeptPanel(file);
        return {};
    }
    return {std::move(reading.panel), {}};
}

void forgetKeptPanel(const QString& file) {
    const QFileInfo info(file);
    // A link is not ours and goes; a file that is no kept panel is the user's, told of at the start.
    if (info.isSymLink() || (info.exists() && readKeptPanel(file).panel)) QFile::remove(file);
}

QString restoredPanelMessage(const HeatPanel& panel) {
    const QString heat = vb::trim(panel.heatNumber);
    return u"上次程序结束时栏目组内"_s + (heat.isEmpty() ? QString() : u"第 "_s + heat + u" 小组"_s) +
           u"尚未添加到统计表的成绩已恢复到栏目组中，请核对后添加到统计表。"_s;
}

} // namespace resultsdesk
