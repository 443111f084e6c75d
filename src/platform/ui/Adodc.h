#pragma once

// The data control of a window: a connection string, a record source and the one recordset it opens,
// which every window, grid and procedure that uses the control shares. refresh() runs the record source
// again as a new recordset (sort and filter empty, first row current, pending batch changes dropped);
// the recordset object stays the same, so grids bound to it follow. A record source replaced at run time
// stays for every later user of the control.
//
// The lock mode is fixed when the control is made: immediate (a changed row is stored when the current
// row changes) unless the window asks for batch mode.
//
// A control may instead share a table the meet keeps for the whole run (ado::SharedRecordset): it then
// opens and shows that recordset, and its record source is the shared one.
//
// As a widget it is a navigation bar (first, previous, next, last, and the caption between) that a
// window places where it shows one; it is hidden unless the window shows it. When its window unloads,
// the control lets its recordset go: its own, or a shared one when the control is the table's home.

#include "platform/ado/Recordset.h"
#include "platform/ado/SharedRecordset.h"

#include <memory>

#include <QMetaObject>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace ui {

class Adodc : public QWidget {
    Q_OBJECT

public:
    explicit Adodc(QWidget* parent = nullptr);
    Adodc(ado::LockType lock, QWidget* parent);
    ~Adodc() override;

    // A database file path, or the "Provider=…;Data Source=<path>" form.
    QString connectionString() const { return m_table->connectionString(); }
    void setConnectionString(const QString& connectionString);

    // "select * from 项目", "select * from 运动员 where 得分 = '0'", a table name.
    QString recordSource() const { return m_table->recordSource(); }
    void setRecordSource(const QString& recordSource);

    ado::LockType lockType() const { return m_table->lockType(); }

    // What the window's unload does with a shared table: close it (the window is the table's home, and
    // the next user opens it afresh) or keep it open for the others.
    enum class OnUnload { Close, Keep };
    // From now on the control shows `table` (opened when closed) instead of a recordset of its own.
    void share(ado::SharedRecordset& table, OnUnload onUnload);

    // Opens the record source on the connection, or opens it again as a new recordset. A missing
    // database file or a refused statement: vb::Error 3000, the recordset as it was.
    void refresh();

    // The control's recordset: the same object from one share() to the next (closed until refresh()).
    ado::Recordset& recordset() { return m_table->recordset(); }
    const ado::Recordset& recordset() const { return m_table->recordset(); }

    // The text in the navigation bar.
    QString caption() const;
    void setCaption(const QString& caption);

protected:
    bool event(QEvent* event) override;

private:
    void followWindow();
    void windowUnloading();
    void goPrevious();
    void goNext();

    std::unique_ptr<ado::SharedRecordset> m_own;
    ado::SharedRecordset* m_table;
    bool m_closesWithWindow = true;
    QLabel* m_caption = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QMetaObject::Connection m_unloadConnection;
};

} // namespace ui
