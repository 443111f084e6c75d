#pragma once

// The door a walk reads the meet's tables as stored through, handed to logic that may not include the
// owner (meet/MeetData.h, which is this door): the rows as stored now, read only, not the entries' pending
// batch. A source that reads 比赛进程 first stores the row of the results table being edited
// (meet/EditedHeatRow.h), so the walk reads the corrections the main window's grid shows; a refused store
// raises vb::Error 3000 with the database's reason, the edit kept, and nothing is read. Every walk that
// reads 比赛进程 as stored reads it through this door, never on the connection of a recordset it was handed
// (tests/layering/check_layers.py refuses that).
//
//   void check(meet::StoredTables& tables) {
//       ado::RowReader finals = tables.readStored(u"select 项目码, 组码 from 比赛进程 where 属性 = ?"_s,
//                                                  {vb::Variant(meet::finalRound)});
//       while (finals.next()) ...
//   }

#include "platform/ado/RowReader.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace ado {
class Recordset;
}

namespace meet {

class StoredTables {
public:
    // A read-only recordset over a table name or a statement (with its `?` parameters). A refused open:
    // vb::Error 3000.
    virtual std::unique_ptr<ado::Recordset> stored(const QString& source,
                                                   const std::vector<vb::Variant>& parameters = {}) = 0;
    // The rows of a source without an ORDER BY (one is refused), read once, forwards, in table order
    // (ado::RowReader), for a walk that only compares or adds up what they hold.
    virtual ado::RowReader readStored(const QString& source,
                                      const std::vector<vb::Variant>& parameters = {}) = 0;

protected:
    StoredTables() = default;
    StoredTables(const StoredTables&) = default;
    StoredTables& operator=(const StoredTables&) = default;
    virtual ~StoredTables() = default;
};

} // namespace meet
