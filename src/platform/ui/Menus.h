#pragma once

// Menus of a window, built in code. Every menu and item carries its fixed name as objectName
// ("mnuXiang"), the name handlers and tests find it by; captions keep their access keys ("文件(&F)"). An item
// placed directly on the bar acts when clicked. A top-level menu that is not on the bar is shown as a pop-up
// at the mouse. Menus never take the keyboard focus from the control that has it.
//
//   QMenu* file = ui::addMenu(menuBar(), u"mnuFile"_s, u"文件(&F)"_s);
//   ui::addItem(file, u"mnuOut"_s, u"导出检录进程表(&O)"_s, this, &FrmChair::mnuOut_Click);
//   ui::addSeparator(file, u"mnuSep1"_s);
//   ui::addItem(menuBar(), u"mnuHelp"_s, u"帮助(&H)"_s, this, &FrmChair::mnuHelp_Click);

#include "platform/ui/Handler.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ui {

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption);
QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
// An item (on a menu, or directly on a bar) that does nothing until wired.
QAction* addItem(QWidget* menuOrBar, const QString& name, const QString& caption);
QAction* addSeparator(QMenu* menu, const QString& name);

// An item wired to a handler member through the handler boundary.
template <class Receiver, class R>
QAction* addItem(QWidget* menuOrBar, const QString& name, const QString& caption, Receiver* receiver,
                 void (R::*handler)()) {
    QAction* item = addItem(menuOrBar, name, caption);
    on(item, &QAction::triggered, receiver, handler);
    return item;
}

// A top-level menu kept off the bar, for pop-up use (its owner holds it).
QMenu* addPopupMenu(QWidget* owner, const QString& name, const QString& caption);
// Shows the pop-up at the mouse. It returns at once; the chosen item's handler runs after the running
// handler has returned.
void popupMenu(QMenu* menu);

} // namespace ui
