#include "arrangement/EntrySnapshot.h"

#include "db/TableAthletes.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace arrangement {

namespace {

QString wholeTable() {
    return u"select * from "_s + db::athletes::table;
}

bool selectsWholeTable(const QString& source) {
    const QString s = source.simplified();
    return s.compare(wholeTable(), Qt::CaseInsensitive) == 0 || s == db::athletes::table;
}

} // namespace

std::vector<EntryRow> entrySnapshot(const ado::Recordset& shared) {
    std::vector<EntryRow> rows;
    if (!shared.isOpen()) return rows;
    // A clone sees the same rows and pending values without the filter another window may have set.
    const std::unique_ptr<ado::Recordset> view = shared.clone();

    if (selectsWholeTable(shared.source())) {
        // The order the arrangement walks: a sort the shared rows took is taken by their clone too.
        view->setSort(shared.sort());
        return meet::entryRows(*view);
    }

    // A narrower statement: the rows it holds (with their pending changes) stand in for their stored
    // versions; rows it selects in the table but no longer holds are pending deletes.
    ado::Recordset all;
    all.open(wholeTable(), shared.connection(), ado::LockType::ReadOnly);
    // Read again as the shared rows were read; without them pending deletes would be arranged.
    QSet<ado::Bookmark> selected;
    {
        ado::Recordset same;
        same.open(shared.source(), shared.connection(), ado::LockType::ReadOnly);
        for (int r = 0; r < same.recordCount(); ++r)
            selected.insert(same.viewBookmark(r));
    }
    QHash<ado::Bookmark, int> held;
    for (int r = 0; r < view->recordCount(); ++r)
        held.insert(view->viewBookmark(r), r);

    const meet::EntryReader fromAll(all);
    const meet::EntryReader fromView(*view);
    QSet<ado::Bookmark> stored;
    rows.reserve(static_cast<size_t>(all.recordCount() + view->recordCount()));
    for (int r = 0; r < all.recordCount(); ++r) {
        const ado::Bookmark bm = all.viewBookmark(r);
        stored.insert(bm);
        if (const auto h = held.constFind(bm); h != held.constEnd())
            rows.push_back(fromView.row(*h));
        else if (!selected.contains(bm))
            rows.push_back(fromAll.row(r));
    }
    for (int r = 0; r < view->recordCount(); ++r)
        if (!stored.contains(view->viewBookmark(r))) rows.push_back(fromView.row(r));
    return rows;
}

} // namespace arrangement
