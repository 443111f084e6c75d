#pragma once

// The option button: the buttons of one container (a frame, or the window) exclude one another; none is
// on when the window loads, and code may switch the one that is on off again. Click is raised when a
// button comes on, by the user or by code.

#include <QRadioButton>

namespace ui {

class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionButton(QWidget* parent = nullptr);
    OptionButton(const QString& caption, QWidget* parent);

    bool value() const { return isChecked(); }
    void setValue(bool on);

Q_SIGNALS:
    void click();
};

} // namespace ui
