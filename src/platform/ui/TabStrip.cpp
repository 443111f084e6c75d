#include "platform/ui/TabStrip.h"

#include "platform/vb/Error.h"

#include <QEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace ui {

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this)) {
    m_bar->setObjectName(QStringLiteral("tabs"));
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->installEventFilter(this);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int) {
        if (!m_selecting) Q_EMIT click();
    });
    // A click on the tab already selected changes nothing in the bar but is a click all the same.
    connect(m_bar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == m_bar->currentIndex()) Q_EMIT click();
    });
}

TabStrip::TabStrip(const QStringList& captions, QWidget* parent) : TabStrip(parent) {
    m_selecting = true;
    for (const QString& c : captions)
        m_bar->addTab(c);
    m_selecting = false;
}

int TabStrip::tabCount() const {
    return m_bar->count();
}

void TabStrip::addTab(const QString& caption) {
    m_selecting = true;
    m_bar->addTab(caption);
    m_selecting = false;
}

void TabStrip::checkIndex(int index) const {
    if (index < 1 || index > m_bar->count()) vb::raise(vb::err::Subscript);
}

QString TabStrip::caption(int index) const {
    checkIndex(index);
    return m_bar->tabText(index - 1);
}

void TabStrip::setCaption(int index, const QString& caption) {
    checkIndex(index);
    m_bar->setTabText(index - 1, caption);
}

int TabStrip::selectedIndex() const {
    return m_bar->currentIndex() + 1;
}

void TabStrip::setSelectedIndex(int index) {
    checkIndex(index);
    if (m_bar->currentIndex() == index - 1) {
        Q_EMIT click();
        return;
    }
    m_bar->setCurrentIndex(index - 1);
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
    // Tabs change by a click only: scrolling the wheel over them selects nothing and raises no Click.
    if (watched == m_bar && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

void TabStrip::paintEvent(QPaintEvent*) {
    // The page area under the tabs, drawn as the style draws a tab page.
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int barHeight = m_bar->sizeHint().height();
    frame.rect = QRect(0, barHeight - 1, width(), height() - barHeight + 1);
    frame.tabBarSize = m_bar->sizeHint();
    frame.shape = QTabBar::RoundedNorth;
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

} // namespace ui
