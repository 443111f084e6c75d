#pragma once

// The tab strip: a row of tabs over a framed page area. The pages themselves are frames of the window
// laid over that area and brought to the front by the window's Click handler, so which frame is in front
// does not depend on the selected tab. Tabs count from 1.

#include <QString>
#include <QStringList>
#include <QWidget>

class QTabBar;

namespace ui {

class TabStrip : public QWidget {
    Q_OBJECT

public:
    explicit TabStrip(QWidget* parent = nullptr);
    TabStrip(const QStringList& captions, QWidget* parent);

    int tabCount() const;
    void addTab(const QString& caption);
    QString caption(int index) const;
    void setCaption(int index, const QString& caption);

    // The selected tab (1-based). Selecting a tab raises Click, as a click on it does.
    int selectedIndex() const;
    void setSelectedIndex(int index);

    QTabBar* tabBar() const { return m_bar; }

Q_SIGNALS:
    // A tab was clicked (also the one already selected) or selected by code.
    void click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void checkIndex(int index) const;

    QTabBar* m_bar;
    bool m_selecting = false;
};

} // namespace ui
