#pragma once

// The multi-line text box. Lines are kept with "\n"; a window that counts CR LF lines converts. ScrollBars:
// 0 none, 1 horizontal, 2 vertical, 3 both; without a horizontal bar long lines wrap at the box's width,
// at word boundaries unless the text holds a line of over 10,000 characters.

#include <QPlainTextEdit>

namespace ui {

class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);
    MultiLineTextBox(int scrollBars, QWidget* parent);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    int scrollBars() const { return m_scrollBars; }
    void setScrollBars(int bars);

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text);

Q_SIGNALS:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int m_scrollBars = 0;
};

} // namespace ui
