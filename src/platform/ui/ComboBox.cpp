#include "platform/ui/ComboBox.h"

#include "platform/ui/FocusOut.h"
#include "platform/ui/KeyAscii.h"
#include "platform/vb/Error.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>

namespace ui {

ComboBox::ComboBox(QWidget* parent) : ComboBox(DropDownCombo, parent) {}

ComboBox::ComboBox(Style style, QWidget* parent) : QComboBox(parent), m_style(style) {
    setEditable(style == DropDownCombo);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    if (QLineEdit* edit = lineEdit()) {
        // No completion while typing: the typed text stays what was typed.
        setCompleter(nullptr);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_listIndex = -1; });
    }
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_listIndex = index;
        Q_EMIT click();
    });
    setCurrentIndex(-1);
    setFixedHeight(sizeHint().height());
}

void ComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setFixedHeight(sizeHint().height());
}

void ComboBox::keepNothingPicked(int previousIndex, const QString& previousText) {
    // QComboBox picks the first item added to an empty box; the windows expect nothing picked.
    if (previousIndex < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(previousText);
    }
}

void ComboBox::addItem(const QString& text) {
    const int index = listIndex();
    const QString typed = currentText();
    QComboBox::addItem(text);
    keepNothingPicked(index, typed);
}

void ComboBox::addItems(const QStringList& texts) {
    for (const QString& t : texts)
        addItem(t);
}

void ComboBox::insertItem(int index, const QString& text) {
    const int picked = listIndex();
    const QString typed = currentText();
    QComboBox::insertItem(index, text);
    keepNothingPicked(picked, typed);
    if (picked >= 0 && index <= picked) m_listIndex = picked + 1;
}

void ComboBox::removeItem(int index) {
    if (index < 0 || index >= count()) vb::raise(vb::err::InvalidArgument);
    const QString typed = currentText();
    QComboBox::removeItem(index);
    if (m_listIndex == index) {
        m_listIndex = -1;
        setCurrentIndex(-1);
    } else if (m_listIndex > index) {
        --m_listIndex;
    }
    if (isEditable() && m_listIndex < 0) setEditText(typed);
}

void ComboBox::clear() {
    QComboBox::clear();
    m_listIndex = -1;
    if (isEditable()) setEditText(QString());
}

QString ComboBox::list(int index) const {
    // Reading past the last item gives an empty text, not an error: callers walk a list up to a count they
    // hold, which may run past the items.
    return index >= 0 && index < count() ? itemText(index) : QString();
}

int ComboBox::listIndex() const {
    return isEditable() ? m_listIndex : currentIndex();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= count()) vb::raise(vb::err::InvalidArgument);
    setCurrentIndex(index);
    m_listIndex = index;
    if (index < 0) {
        if (isEditable()) setEditText(QString());
        return;
    }
    Q_EMIT click();
}

void ComboBox::setText(const QString& text) {
    const int match = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!isEditable()) {
        if (match >= 0) setCurrentIndex(match);
        return;
    }
    if (match >= 0) setCurrentIndex(match);
    setEditText(text);
    m_listIndex = match;
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    routeFocusOut(
        this, event, [this](bool& cancel) { Q_EMIT validate(cancel); }, [this] { Q_EMIT lostFocus(); });
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    routeKeyPress(
        event, [this](int& code) { Q_EMIT keyPress(code); },
        [this](QKeyEvent* key) {
            // Enter in the edit part picks nothing: the box would otherwise pick the item equal to the
            // typed text and raise Click, so a typed text would count as picked.
            if (isEditable() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                key->ignore();
                return;
            }
            QComboBox::keyPressEvent(key);
        });
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    // Scrolling over a box the user is not working in picks nothing (and raises no Click).
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace ui
