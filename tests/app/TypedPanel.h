#pragma once

// The typing of the panel kill test (PanelKillTest.cpp, and Desk.Types in DeskChild.cpp): one heat typed into
// the main window's heat panel key by key, as a desk's user types it, and the panel as it stands after each
// key. The round is picked first and the results are typed after the names, key by key, so that every panel
// with a result also holds the whole heading and every name; then the places, each typed alone into its box
// once the results are kept.

#include "app/FrmChair.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "resultsdesk/HeatPanel.h"

#include <QString>

#include <vector>

namespace typedpanel {

enum class Box { Round, HeatNumber, Event, Group, Name, Unit, Result, Place };

// One key: what it adds to a box (the round's pick sets the whole text; a name is committed whole, as an
// input method commits it); lane 1 to 8 for a lane's box.
struct Key {
    Box box;
    int lane;
    QString text;
};

inline std::vector<Key> keys() {
    using namespace Qt::StringLiterals;
    std::vector<Key> all{{Box::Round, 0, u"决赛"_s}};
    const auto typed = [&all](Box box, int lane, const QString& text) {
        for (const QChar c : text)
            all.push_back({box, lane, QString(c)});
    };
    typed(Box::HeatNumber, 0, u"3"_s);
    typed(Box::Event, 0, u"100米"_s);
    typed(Box::Group, 0, u"甲组"_s);
    const QString names[] = {u"王五"_s, u"赵六"_s, u"孙七"_s, u"周八"_s, u"吴九"_s};
    for (int lane = 1; lane <= 5; ++lane) {
        all.push_back({Box::Name, lane, names[lane - 1]});
        all.push_back({Box::Unit, lane, u"一中"_s});
    }
    const QString results[] = {u"12.9"_s, u"13.05"_s, u"1:02.35"_s, u"12.91"_s, u"13.5"_s};
    for (int lane = 1; lane <= 5; ++lane)
        typed(Box::Result, lane, results[lane - 1]);
    const QString places[] = {u"1"_s, u"3"_s, u"5"_s, u"2"_s, u"4"_s};
    for (int lane = 1; lane <= 5; ++lane)
        typed(Box::Place, lane, places[lane - 1]);
    return all;
}

// The panel after the first `count` keys, from an empty one.
inline resultsdesk::HeatPanel after(std::size_t count) {
    const std::vector<Key> all = keys();
    resultsdesk::HeatPanel panel;
    for (std::size_t k = 0; k < count && k < all.size(); ++k) {
        const Key& key = all[k];
        const auto lane = static_cast<std::size_t>(key.lane - 1);
        switch (key.box) {
        case Box::Round:
            panel.round = key.text;
            break;
        case Box::HeatNumber:
            panel.heatNumber += key.text;
            break;
        case Box::Event:
            panel.event += key.text;
            break;
        case Box::Group:
            panel.group += key.text;
            break;
        case Box::Name:
            panel.name[lane] += key.text;
            break;
        case Box::Unit:
            panel.unit[lane] += key.text;
            break;
        case Box::Result:
            panel.result[lane] += key.text;
            break;
        case Box::Place:
            panel.place[lane] += key.text;
            break;
        }
    }
    return panel;
}

// Whether the panel holds a result: only then is it kept beside the meet (no row of the table holds it).
inline bool holdsResult(const resultsdesk::HeatPanel& panel) {
    for (const QString& result : panel.result)
        if (!result.isEmpty()) return true;
    return false;
}

// The key typed into the window's panel, at the end of its box's text as the user's cursor stands.
inline void type(FrmChair& chair, const Key& key) {
    if (key.box == Box::Round) {
        chair.CmbProp->setText(key.text);
        return;
    }
    const auto lane = static_cast<std::size_t>(key.lane - 1);
    ui::TextBox* box = nullptr;
    switch (key.box) {
    case Box::HeatNumber:
        box = chair.TexXz;
        break;
    case Box::Event:
        box = chair.TexXiang;
        break;
    case Box::Group:
        box = chair.TexZu;
        break;
    case Box::Name:
        box = chair.TexName[lane];
        break;
    case Box::Unit:
        box = chair.TexUnit[lane];
        break;
    case Box::Result:
        box = chair.TexScode[lane];
        break;
    case Box::Place:
        box = chair.TexSort[lane];
        break;
    case Box::Round:
        break;
    }
    box->end(false);
    box->insert(key.text);
}

// Every box of the window's panel, as the panel's reading takes them.
inline resultsdesk::HeatPanel shown(const FrmChair& chair) {
    resultsdesk::HeatPanel panel;
    panel.heatNumber = chair.TexXz->text();
    panel.event = chair.TexXiang->text();
    panel.group = chair.TexZu->text();
    panel.round = chair.CmbProp->text();
    for (std::size_t i = 0; i < panel.name.size(); ++i) {
        panel.name[i] = chair.TexName[i]->text();
        panel.unit[i] = chair.TexUnit[i]->text();
        panel.code[i] = chair.TexNumb[i]->text();
        panel.result[i] = chair.TexScode[i]->text();
        panel.place[i] = chair.TexSort[i]->text();
    }
    return panel;
}

} // namespace typedpanel
