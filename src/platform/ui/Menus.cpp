/*
 * Builds menus, items and separators and gives each its object name as it is made. The menu
 * builders share named(), and popupMenu() shows a finished menu without blocking.
 */
#include "platform/ui/Menus.h"

#include <QCursor>

namespace ui {

namespace {

QMenu* named(QMenu* menu, const QString& name) {
    menu->setObjectName(name);
    // The entry that opens a submenu is an action of its own, so it needs the name too.
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    return named(bar->addMenu(caption), name);
}

QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption) {
    return named(parent->addMenu(caption), name);
}

QAction* addItem(QWidget* menuOrBar, const QString& name, const QString& caption) {
    // QWidget::addAction() takes no ownership; the parent given here does.
    auto* item = new QAction(caption, menuOrBar);
    item->setObjectName(name);
    menuOrBar->addAction(item);
    return item;
}

QAction* addSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

QMenu* addPopupMenu(QWidget* owner, const QString& name, const QString& caption) {
    auto* menu = new QMenu(caption, owner);
    return named(menu, name);
}

void popupMenu(QMenu* menu) {
    menu->popup(QCursor::pos());
}

} // namespace ui
