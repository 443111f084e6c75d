#include "platform/ui/OptionButton.h"

namespace ui {

OptionButton::OptionButton(QWidget* parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Q_EMIT click();
    });
}

void OptionButton::setValue(bool on) {
    if (on) {
        setChecked(true);
        return;
    }
    // The exclusive group refuses to switch its last button off; for a moment it is not exclusive.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

} // namespace ui
