#pragma once

// The check box with its Value 0 (clear) or 1 (ticked). Click is raised whenever the value changes, by
// the user or by code.

#include <QCheckBox>

namespace ui {

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);
    CheckBox(const QString& caption, QWidget* parent);

    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

Q_SIGNALS:
    void click();
};

} // namespace ui
