#include "resultsdesk/KeptPanel.h"

#include "platform/shell/Files.h"
#include "platform/vb/Runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// What tells a kept panel from any other file of that name.
const QString formatKey = u"kestrune"_s;
const QString formatName = u"heat panel"_s;
constexpr int formatVersion = 1;

// A panel is a few hundred characters; a longer file is not one, and is not read into memory.
constexpr qint64 readLimit = 1 << 20;

// The texts of a lane, in the order the file holds them.
const std::array<QString, 5> laneKeys{u"name"_s, u"unit"_s, u"code"_s, u"result"_s, u"place"_s};

std::array<QString*, 5> laneTexts(HeatPanel& panel, int i) {
    return {&panel.name[i], &panel.unit[i], &panel.code[i], &panel.result[i], &panel.place[i]};
}

QByteArray panelBytes(HeatPanel panel) {
    QJsonObject o;
    o[formatKey] = formatName;
    o[u"version"_s] = formatVersion;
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

std::optional<HeatPanel> panelOf(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject o = document.object();
    if (o.value(formatKey).toString() != formatName || o.value(u"version"_s).toInt(-1) != formatVersion)
        return std::nullopt;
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
    return panel;
}

} // namespace

QString keptPanelFile(const QString& meetFile) {
    return meetFile + u".panel"_s;
}

void keepPanelAtEndRequest(const QString& file, const ado::Recordset& heats, const HeatPanel& panel) {
    if (!holdsUnaddedResults(heats, panel)) {
        forgetKeptPanel(file);
        return;
    }
    // The rename would write through a link to the file it names: the link itself goes.
    if (QFileInfo(file).isSymLink()) QFile::remove(file);
    shell::writeFileAtomically(file, panelBytes(panel));
}

std::optional<HeatPanel> readKeptPanel(const QString& file) {
    const QFileInfo info(file);
    // A link, a folder or a pipe in its place was not written by this program.
    if (info.isSymLink() || !info.isFile() || info.size() > readLimit) return std::nullopt;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.read(readLimit + 1);
    if (bytes.size() > readLimit) return std::nullopt;
    return panelOf(bytes);
}

std::optional<HeatPanel> keptPanelToRestore(const QString& file, const ado::Recordset& heats) {
    std::optional<HeatPanel> panel = readKeptPanel(file);
    if (!panel) return std::nullopt;
    if (!holdsUnaddedResults(heats, *panel)) {
        forgetKeptPanel(file);
        return std::nullopt;
    }
    return panel;
}

void forgetKeptPanel(const QString& file) {
    const QFileInfo info(file);
    if (info.exists() || info.isSymLink()) QFile::remove(file);
}

QString restoredPanelMessage(const HeatPanel& panel) {
    const QString heat = vb::trim(panel.heatNumber);
    return u"上次程序结束时栏目组内"_s + (heat.isEmpty() ? QString() : u"第 "_s + heat + u" 小组"_s) +
           u"尚未添加到统计表的成绩已恢复到栏目组中，请核对后添加到统计表。"_s;
}

} // namespace resultsdesk
