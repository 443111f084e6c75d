#pragma once

// A fresh 预备进程 in a temporary program folder, heats built in a line, and a readable picture of lanes.
//
// An athlete "A7" has the unit "U-A7" unless given one ("A7@一中"), and the code "A7#", so a lane whose
// three cells belong to different athletes shows at once. Lanes are pictured as eight words: the name, "·"
// for Null and "_" for the empty text.

#include "arrangement/HeatRow.h"
#include "arrangement/HeatWriter.h"
#include "checkin/HeatTable.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/TempProgramFolder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace cifix {

using arrangement::HeatRow;

// A lane heat: one word per lane, "-" for a lane left Null, "name@unit" for an athlete of a given unit.
inline HeatRow heat(const std::optional<QString>& number, const QString& event, const QString& group,
                    const QStringList& lanes) {
    HeatRow h;
    h.heatNumber = number;
    h.event = event;
    h.group = group;
    h.round = QStringLiteral("初赛");
    for (int l = 1; l <= lanes.size(); ++l) {
        const QString& w = lanes[l - 1];
        if (w == u"-") continue;
        const QStringList parts = w.split(u'@');
        h.name(l) = parts[0];
        h.unit(l) =
            parts.size() > 1 ? parts[1] : (parts[0].isEmpty() ? QString() : QStringLiteral("U-") + parts[0]);
        h.code(l) = parts[0].isEmpty() ? QString() : parts[0] + u'#';
    }
    return h;
}

inline QString word(const arrangement::Cell& c) {
    if (!c) return QStringLiteral("·");
    return c->isEmpty() ? QStringLiteral("_") : *c;
}

// "number: name1 … name8" per heat.
inline QStringList names(const std::vector<checkin::TableHeat>& rows) {
    QStringList out;
    for (const checkin::TableHeat& t : rows) {
        QStringList lanes;
        for (int l = 1; l <= 8; ++l)
            lanes << word(t.heat.name(l));
        out << word(t.heat.heatNumber) + QStringLiteral(": ") + lanes.join(u' ');
    }
    return out;
}

class HeatTableTest : public testing::Test {
protected:
    void SetUp() override {
        m_connection = std::make_unique<ado::Connection>(m_folder.mainDatabase());
        m_heats.open(QStringLiteral("select * from 预备进程"), *m_connection);
    }

    void store(const std::vector<HeatRow>& rows) {
        arrangement::appendHeats(m_heats, rows);
        m_heats.requery();
    }

    // The table as stored, in insertion order.
    std::vector<checkin::TableHeat> stored() const {
        ado::Recordset fresh;
        fresh.open(QStringLiteral("select * from 预备进程"), *m_connection, ado::LockType::ReadOnly);
        return checkin::readHeatTable(fresh);
    }

    testsupport::TempProgramFolder m_folder;
    std::unique_ptr<ado::Connection> m_connection;
    ado::Recordset m_heats;
};

} // namespace cifix
