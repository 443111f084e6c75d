/*
 * Carries a window from load to unload and turns Qt's resize, close and mouse events into calls of
 * its own handlers. The registry lists windows in load order; a window enters it before load()
 * runs and leaves it in unload(), or at the latest in its destructor. m_loaded is the shared
 * switch: resize and mouse handlers run only while it is set, and a second unload() returns at
 * once. Sizes go through layoutClient(), which splits the inner area between the menu bar and the
 * client surface.
 */
#include "platform/ui/Form.h"

#include "platform/ui/Handler.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

namespace {

// A vector rather than a map, because the order of entries is the load order that loadedForms()
// hands out and unloadAll() walks backwards.
std::vector<std::pair<std::type_index, Form*>>& registry() {
    static std::vector<std::pair<std::type_index, Form*>> forms;
    return forms;
}

// Harmless for a window that is no longer listed: unload() calls it first and the destructor calls
// it again.
void forget(const Form* f) {
    auto& forms = registry();
    forms.erase(
        std::remove_if(forms.begin(), forms.end(), [f](const auto& entry) { return entry.second == f; }),
        forms.end());
}

Form* g_mainForm = nullptr;

// These values index m_eventKeys, whose five bytes serve only by their addresses. A further event
// kind needs a longer array in the header as well.
enum EventKey { ResizeKey, MouseDownKey, MouseMoveKey, MouseUpKey, CloseKey };

} // namespace

Form* FormRegistry::find(std::type_index type) {
    for (const auto& [t, f] : registry())
        if (t == type) return f;
    return nullptr;
}

// Does not look for an existing entry; ui::form() calls find() first, which keeps it to one entry
// per type.
void FormRegistry::add(std::type_index type, Form* f) {
    registry().emplace_back(type, f);
}

QList<Form*> loadedForms() {
    QList<Form*> out;
    for (const auto& entry : registry())
        out << entry.second;
    return out;
}

// The pointer is cleared in the destructor, not in unload(), so for a short while mainForm() can
// still return a window that is already unloaded and hidden.
void setMainForm(Form* f) {
    g_mainForm = f;
}
Form* mainForm() {
    return g_mainForm;
}

void unloadAll() {
    // Works on a copy because each successful unload() erases its entry from the registry. A
    // window that an earlier Form_Unload already unloaded is skipped by its own m_loaded test.
    const QList<Form*> forms = loadedForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        Form* f = *it;
        // One window's failing unload does not keep the others loaded.
        detail::guarded([f] { f->unload(); });
    }
}

Form::Form() : QWidget(nullptr) {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    // Mouse moves over the bare background reach the window without a button held.
    m_client->setMouseTracking(true);
    // The client covers the window below the menu bar and receives the mouse events there, so the
    // window has to watch it to see them.
    m_client->installEventFilter(this);
    layoutClient();
}

Form::~Form() {
    // Needed for a window destroyed without unload(); otherwise find() would return a dangling
    // pointer.
    forget(this);
    if (g_mainForm == this) g_mainForm = nullptr;
    // The controls go with the widgets below; their list goes first.
    for (QWidget* w : std::as_const(m_controls))
        disconnect(w, &QObject::destroyed, this, nullptr);
}

void Form::load() {
    // Set before Form_Load so that a resize, or an unload(), made inside it already takes effect.
    m_loaded = true;
    Form_Load();
}

void Form::unload() {
    if (!m_loaded) return;
    int cancel = 0;
    Form_Unload(cancel);
    // Cancelling leaves before anything has changed: the window stays loaded, registered and as
    // visible as it was.
    if (cancel != 0) return;
    m_loaded = false;
    // Leaves the registry before the object dies, so a ui::form() call made in between creates a
    // fresh window instead of returning this one.
    forget(this);
    Q_EMIT unloading();
    hide();
    // Not now: the running handler may still be a member of this window.
    deleteLater();
}

QMenuBar* Form::menuBar() {
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setObjectName(QStringLiteral("menuBar"));
        // A menu never takes the keyboard focus from the control that has it.
        m_menuBar->setFocusPolicy(Qt::NoFocus);
        // Read before layoutClient() takes the bar's height off the client. With a client 300
        // pixels high and a bar of 22, the window is resized to 322 and the client is 300 again.
        const QSize inner = m_client->size();
        layoutClient();
        // The client area keeps its size: the window grows by the bar.
        resize(width(), m_menuBar->geometry().height() + inner.height());
        // A hidden window gets its resize event only when it is shown, so the new size is laid out
        // here directly.
        layoutClient();
    }
    return m_menuBar;
}

QWidget* Form::control(const QString& name) const {
    // Names are not checked for duplicates; the control registered first wins.
    for (QWidget* w : m_controls)
        if (w->objectName() == name) return w;
    return nullptr;
}

void Form::registerControl(QWidget* w, const QString& name) {
    w->setObjectName(name);
    // A Tag set before registration is kept. An empty string counts as a valid property, so every
    // registered control has one afterwards.
    if (!w->property("Tag").isValid()) setTag(w, QString());
    m_controls.append(w);
    // Keeps the list free of dangling pointers when a control is deleted before its window. The
    // pointer is only compared, never followed, as the control is already being destroyed.
    connect(w, &QObject::destroyed, this, [this, w] { m_controls.removeOne(w); });
}

namespace {
// The bar is as high as one line of menus from the moment it exists, so that menus added later leave the
// client area as it is.
int menuHeight(QMenuBar* bar, int width) {
    if (!bar) return 0;
    static int oneLine = 0;
    // Measured once, on a throwaway bar with one menu, because an empty bar would not show the
    // height of a line of menus.
    if (oneLine == 0) {
        QMenuBar sample;
        sample.addMenu(QStringLiteral("文件(&F)"));
        oneLine = sample.sizeHint().height();
    }
    // In a narrow window the menus may wrap onto more lines; then the larger height for this width
    // counts.
    return std::max(oneLine, bar->heightForWidth(width));
}
} // namespace

int Form::scaleWidth() const {
    return pxToTwipsX(QWidget::width());
}

int Form::scaleHeight() const {
    return pxToTwipsY(QWidget::height() - menuHeight(m_menuBar, QWidget::width()));
}

void Form::setScaleSize(int widthTwips, int heightTwips) {
    const int w = twipsToPxX(widthTwips);
    // The bar's height is taken for the new width, not the present one, since wrapping depends on
    // it.
    resize(w, twipsToPxY(heightTwips) + menuHeight(m_menuBar, w));
    layoutClient();
}

void Form::setOuterSize(int widthTwips, int heightTwips) {
    const QMargins m = frameMargins(this);
    // The frame is known only after a window has been shown; before that frameMargins() gives the
    // last one seen. A size smaller than the frame ends at 0.
    resize(std::max(0, twipsToPxX(widthTwips) - m.left() - m.right()),
           std::max(0, twipsToPxY(heightTwips) - m.top() - m.bottom()));
    layoutClient();
}

void Form::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QMargins m = frameMargins(this);
    const int outerW = QWidget::width() + m.left() + m.right();
    const int outerH = QWidget::height() + m.top() + m.bottom();
    // move() places the frame's corner, hence the outer size: on a screen 1920 pixels wide, a
    // window 800 wide overall starts at 560.
    move(area.x() + (area.width() - outerW) / 2, area.y() + (area.height() - outerH) / 2);
}

void Form::makeFloatingPanel() {
    // Changing the flags hides a window that is already showing; it needs show() afterwards.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

Form* Form::of(const QWidget* w) {
    // Starts with w itself, so a Form passed in is its own answer.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = qobject_cast<Form*>(const_cast<QWidget*>(p))) return f;
    return nullptr;
}

void Form::layoutClient() {
    const int mh = menuHeight(m_menuBar, QWidget::width());
    if (m_menuBar) m_menuBar->setGeometry(0, 0, QWidget::width(), mh);
    m_client->setGeometry(0, mh, QWidget::width(), std::max(0, QWidget::height() - mh));
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Laid out first, so that Form_Resize finds the client at its new size.
    layoutClient();
    if (m_loaded) runHandler(this, &m_eventKeys[ResizeKey], [this] { Form_Resize(); });
}

void Form::closeEvent(QCloseEvent* event) {
    // The window decides: unloading hides it, a window that keeps itself stays.
    event->ignore();
    runHandler(this, &m_eventKeys[CloseKey], [this] { closeBoxClicked(); });
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_client) return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = me->position().toPoint();
    // Events a control let through to its container are not over the background.
    if (m_client->childAt(at)) return false;
    // A move reports all buttons held, possibly none (0); a press or release reports just the
    // button that changed.
    const int button =
        mouseButtonCode(type == QEvent::MouseMove ? me->buttons() : Qt::MouseButtons(me->button()));
    const int shift = shiftCode(me->modifiers());
    const double x = pxToTwipsX(at.x());
    const double y = pxToTwipsY(at.y());
    if (!m_loaded) return false;
    switch (type) {
    case QEvent::MouseButtonPress:
        runHandler(this, &m_eventKeys[MouseDownKey], [=, this] { Form_MouseDown(button, shift, x, y); });
        break;
    case QEvent::MouseMove:
        runHandler(this, &m_eventKeys[MouseMoveKey], [=, this] { Form_MouseMove(button, shift, x, y); });
        break;
    default:
        runHandler(this, &m_eventKeys[MouseUpKey], [=, this] { Form_MouseUp(button, shift, x, y); });
        break;
    }
    // The event is only observed: the client still handles it as usual.
    return false;
}

QPushButton* ButtonRow::add(const QString& name, int width, const QString& caption) {
    QPushButton* button =
        m_form.addTo<QPushButton>(m_container, name, {m_left, m_top, width, m_height}, caption);
    // Moves on for the next button: from 120, a width of 1215 and a gap of 60 put it at 1395.
    m_left += width + m_gap;
    return button;
}

} // namespace ui
