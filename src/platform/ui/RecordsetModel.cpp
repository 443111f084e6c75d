/*
 * Translates the change signals of a recordset into the begin/end calls that Qt's item models
 * require, so attached views follow rows as they come, go and change. setRecordset swaps the
 * signal connections, and the lambdas and private handlers then translate each signal. Cell text
 * is fetched on demand: data goes to shownText for display and to cellText for editing. The
 * handlers share m_markedRow, the view row marked in the vertical header, and m_resetting, which
 * is true between the two halves of an announced reset.
 */
#include "platform/ui/RecordsetModel.h"

#include <QtDebug>

#include <exception>

using namespace Qt::StringLiterals;

namespace ui {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

// The whole swap is one model reset, so views drop their old indexes and read the new shape once.
// The former recordset's connections are cut first; otherwise its signals would go on driving a
// model that now shows other rows.
void RecordsetModel::setRecordset(ado::Recordset* recordset) {
    beginResetModel();
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_recordset = recordset;
    m_markedRow = -1;
    if (recordset) {
        using RS = ado::Recordset;
        m_connections << connect(recordset, &RS::viewAboutToBeReset, this, &RecordsetModel::aboutToReset)
                      << connect(recordset, &RS::viewReset, this, &RecordsetModel::reset)
                      << connect(recordset, &RS::rowsAboutToBeAppended, this,
                                 [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); })
                      << connect(recordset, &RS::rowsAppended, this, [this] { endInsertRows(); })
                      << connect(recordset, &RS::rowAboutToBeRemoved, this,
                                 [this](int row) {
                                     // Rows below the removed one move up: with the mark on row 5,
                                     // removing row 2 moves it to 4. If the marked row itself
                                     // goes, there is no mark until currentMoved or reset reads
                                     // the current row again.
                                     if (m_markedRow == row)
                                         m_markedRow = -1;
                                     else if (m_markedRow > row)
                                         --m_markedRow;
                                     beginRemoveRows(QModelIndex(), row, row);
                                 })
                      << connect(recordset, &RS::rowRemoved, this, [this] { endRemoveRows(); })
                      << connect(recordset, &RS::rowChanged, this,
                                 [this](int row) {
                                     // Without columns there is no valid index to announce, so the
                                     // signal is skipped.
                                     const int last = columnCount() - 1;
                                     if (last >= 0)
                                         Q_EMIT dataChanged(index(row, 0), index(row, last),
                                                            {Qt::DisplayRole, Qt::EditRole});
                                 })
                      << connect(recordset, &RS::currentChanged, this, &RecordsetModel::currentMoved)
                      << connect(recordset, &QObject::destroyed, this, [this] {
                             // The recordset went with its window: show nothing rather than dangle.
                             beginResetModel();
                             // QPointer is cleared before destroyed is emitted, so m_recordset is
                             // already null here and the row and column counts are 0.
                             m_connections.clear();
                             m_markedRow = -1;
                             // Should the recordset die between the two halves of a reset, a flag
                             // left set would make currentMoved ignore later moves.
                             m_resetting = false;
                             endResetModel();
                         });
        m_markedRow = recordset->currentViewRow();
    }
    endResetModel();
}

void RecordsetModel::setEditable(bool on) {
    m_editable = on;
}

void RecordsetModel::aboutToReset() {
    // A second announcement before the end is absorbed, because beginResetModel and endResetModel
    // must pair up.
    if (m_resetting) return;
    m_resetting = true;
    beginResetModel();
}

void RecordsetModel::reset() {
    // Some changes announce only their end; the model is reset all the same.
    if (!m_resetting) beginResetModel();
    m_resetting = false;
    // Row numbers from before the reset mean nothing now, so the mark is read afresh, and before
    // endResetModel, when views start asking again.
    m_markedRow = m_recordset ? m_recordset->currentViewRow() : -1;
    endResetModel();
}

void RecordsetModel::currentMoved() {
    // In mid-reset the view's row numbers are not settled; reset reads the current row itself at
    // the end.
    if (m_resetting || !m_recordset) return;
    const int before = m_markedRow;
    m_markedRow = m_recordset->currentViewRow();
    if (before == m_markedRow) return;
    const int rows = rowCount();
    // A move from row 3 to row 7 repaints just those two header cells. Either number may be -1 or
    // past the end, hence the range checks.
    if (before >= 0 && before < rows) Q_EMIT headerDataChanged(Qt::Vertical, before, before);
    if (m_markedRow >= 0 && m_markedRow < rows)
        Q_EMIT headerDataChanged(Qt::Vertical, m_markedRow, m_markedRow);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    // In a table model cells have no children, so a valid parent has no rows.
    if (parent.isValid() || !m_recordset || !m_recordset->isOpen()) return 0;
    return m_recordset->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_recordset) return 0;
    return m_recordset->fieldCount();
}

QString RecordsetModel::cellText(int row, int column) const {
    if (!m_recordset || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return m_recordset->viewValue(row, column).shownText();
}

void RecordsetModel::setNumberText(const QString& field, NumberText shown) {
    if (shown)
        m_numberTexts.insert(field, std::move(shown));
    else
        m_numberTexts.remove(field);
    // Only the display role is announced, since the text an edit starts from stays the same.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString RecordsetModel::shownText(int row, int column) const {
    // Positions out of range also go to cellText, which answers them with an empty string, so the
    // lookups below see valid rows and columns only.
    if (m_numberTexts.isEmpty() || !m_recordset || row < 0 || row >= rowCount() || column < 0 ||
        column >= columnCount())
        return cellText(row, column);
    const auto shown = m_numberTexts.constFind(m_recordset->fieldName(column));
    if (shown == m_numberTexts.constEnd()) return cellText(row, column);
    const vb::Variant value = m_recordset->viewValue(row, column);
    // Only numbers pass through the field's function; other values in the same column keep their
    // plain text.
    return value.isNumber() ? (*shown)(value.number()) : value.shownText();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // Asked inside Qt's painting, where no handler boundary can catch: a cell that cannot be read shows
    // nothing rather than end the program.
    try {
        if (role == Qt::DisplayRole) return shownText(index.row(), index.column());
        return cellText(index.row(), index.column());
    } catch (const std::exception& e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
    } catch (...) {
        qWarning("a cell could not be read");
    }
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !m_recordset) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? m_recordset->fieldName(section) : QString();
    // Row selectors carry no numbers; the current row is marked.
    return section == m_markedRow ? u"▸"_s : QString();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable && m_recordset && !m_recordset->isReadOnly()) f |= Qt::ItemIsEditable;
    return f;
}

} // namespace ui
