#pragma once

// The rows of a recordset as a table model for a data grid: one column per field in field order, headed
// by the field name, one row per row of the recordset's view (its sort and filter applied, pending batch
// rows included). Values are read from the recordset when a cell is painted, never copied, so a grid
// over tens of thousands of rows opens at once. Every change the recordset announces (its own or one
// made through another view of the same rows) reaches the grid.
//
// The model does not write: typed edits go through the data grid, which owns the rules for them.

#include "platform/ado/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <functional>

namespace ui {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordsetModel(QObject* parent = nullptr);

    // nullptr unbinds. The model follows the recordset until it is destroyed.
    void setRecordset(ado::Recordset* recordset);
    ado::Recordset* recordset() const { return m_recordset; }

    // Whether cells may take typed edits at all (an updatable recordset and the grid's own permission).
    void setEditable(bool on);

    // The text a cell holds, as an edit starts from it: Null and Empty show nothing, numbers in their plain
    // text (vb::shownNumber).
    QString cellText(int row, int column) const;
    // How the numbers of a field are shown in place of their plain text (an edit still starts from the
    // plain text); an empty function shows them plainly again. Kept across recordsets and rebinds.
    using NumberText = std::function<QString(double)>;
    void setNumberText(const QString& field, NumberText shown);
    // The text a cell shows: cellText, or its number as setNumberText asks.
    QString shownText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void aboutToReset();
    void reset();
    void currentMoved();

    QPointer<ado::Recordset> m_recordset;
    QList<QMetaObject::Connection> m_connections;
    bool m_resetting = false;
    bool m_editable = true;
    int m_markedRow = -1;                     // the row whose row selector shows the current-row mark
    QHash<QString, NumberText> m_numberTexts; // by field name
};

} // namespace ui
