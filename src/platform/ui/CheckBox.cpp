/*
 * Passes each toggled signal on as click(), so setting the value already held raises nothing.
 */
#include "platform/ui/CheckBox.h"

namespace ui {

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::toggled, this, [this] { Q_EMIT click(); });
}

} // namespace ui
