#pragma once

// A window of the program. One instance per window class, held by the registry: ui::form<FrmX>() loads the
// window on first use (hidden), and any use of one of its controls or procedures goes through it.
//
//   - The constructor is Form_Initialize (once per object): it builds the controls with add<…>() and wires
//     the handlers with ui::on(…).
//   - Form_Load() runs right after, the window still hidden. show() shows it modeless, hide() hides it and
//     keeps every control and state.
//   - unload() runs Form_Unload, tells the window's data controls to let their recordsets go (unloading())
//     and destroys the object once the running handler has returned; the next ui::form<FrmX>() creates it
//     afresh in its design state. The close box unloads unless the window overrides closeBoxClicked().
//
// Controls are placed absolutely in twips on client(), the area below the menu bar.

#include "platform/ui/Geometry.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <typeindex>
#include <utility>

class QMenuBar;
class QPushButton;

namespace ui {

class Form : public QWidget {
    Q_OBJECT

public:
    ~Form() override;

    // False once unloaded (the object lives on until the running handler returns).
    bool isLoaded() const { return m_loaded; }
    // Runs Form_Unload; unless it cancels, hides the window and lets the object go.
    void unload();

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& text) { setWindowTitle(text); }

    // The surface the controls stand on (below the menu bar).
    QWidget* client() const { return m_client; }
    // The window's menu bar, made on first use.
    QMenuBar* menuBar();

    // The window's controls in the order they were made.
    const QList<QWidget*>& controls() const { return m_controls; }
    QWidget* control(const QString& name) const;

    // Makes a control of type W named `name` on the client area (or in `container`, a frame or a picture
    // box), at `where` (twips, relative to its container). The arguments go to W's constructor before the
    // parent: add<QPushButton>(u"CmdaDD"_s, {120, 120, 1215, 495}, u"添 加"_s).
    template <class W, class... A> W* add(const QString& name, const TwipsRect& where, A&&... args) {
        return addTo<W>(m_client, name, where, std::forward<A>(args)...);
    }
    template <class W, class... A>
    W* addTo(QWidget* container, const QString& name, const TwipsRect& where, A&&... args) {
        W* w = new W(std::forward<A>(args)..., container);
        ui::setGeometry(w, where);
        registerControl(w, name);
        return w;
    }
    // Registers a control made otherwise: name, empty Tag, its place in the order of controls().
    void registerControl(QWidget* w, const QString& name);

    // ---- size and place (twips) ----
    // Inner size: the client area below the menu bar (ScaleWidth/ScaleHeight).
    int scaleWidth() const;
    int scaleHeight() const;
    void setScaleSize(int widthTwips, int heightTwips);
    // Outer size, frame included (Width/Height).
    void setOuterSize(int widthTwips, int heightTwips);
    // Left = (screen width − outer width) / 2, Top likewise.
    void centre();
    // A floating panel: a tool window without caption or frame (moved by dragging its own surface).
    void makeFloatingPanel();

    // The window that holds w (nullptr when none).
    static Form* of(const QWidget* w);

Q_SIGNALS:
    // The window unloads: its data controls let their recordsets go now.
    void unloading();

protected:
    Form();

    virtual void Form_Load() {}
    // Setting cancel to non-zero keeps the window loaded.
    virtual void Form_Unload(int& /*cancel*/) {}
    virtual void Form_Resize() {}
    // Mouse over the window's own background (not over a control), twips in client coordinates.
    // Arguments: button, shift (Geometry.h codes), x, y.
    virtual void Form_MouseDown(int, int, double, double) {}
    virtual void Form_MouseMove(int, int, double, double) {}
    virtual void Form_MouseUp(int, int, double, double) {}
    // The close box of the window frame. Unloads the window unless a window says otherwise.
    virtual void closeBoxClicked() { unload(); }

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct FormRegistry;
    void load();
    void layoutClient();

    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QList<QWidget*> m_controls;
    bool m_loaded = false;
    // Identities of this window's event kinds for the handler boundary (resize, mouse, close).
    char m_eventKeys[5] = {};
};

// A row of buttons a window's design lays left to right: each button stands `gap` twips after the one
// before, all at one top and height, in a frame or on the client area.
class ButtonRow {
public:
    ButtonRow(Form& form, QWidget* container, int left, int top, int height, int gap)
        : m_form(form), m_container(container), m_left(left), m_top(top), m_height(height), m_gap(gap) {}

    // Makes the next button of the row, `width` twips wide.
    QPushButton* add(const QString& name, int width, const QString& caption);

private:
    Form& m_form;
    QWidget* m_container;
    int m_left;
    int m_top;
    int m_height;
    int m_gap;
};

// The registry of the loaded windows.
struct FormRegistry {
    static Form* find(std::type_index type);
    static void add(std::type_index type, Form* f);
    static void load(Form* f) { f->load(); }
};

// The one instance of window T, loaded (hidden) when it is not.
template <class T> T& form() {
    static_assert(std::is_base_of_v<Form, T>, "a window derives from ui::Form");
    if (Form* f = FormRegistry::find(typeid(T))) return static_cast<T&>(*f);
    T* made = new T();
    FormRegistry::add(typeid(T), made);
    FormRegistry::load(made);
    return *made;
}

// Whether window T is loaded; never loads it.
template <class T> bool isLoaded() {
    return FormRegistry::find(typeid(T)) != nullptr;
}

// The loaded instance of T, nullptr when not loaded; never loads it.
template <class T> T* loadedForm() {
    return static_cast<T*>(FormRegistry::find(typeid(T)));
}

// The loaded windows in the order they were loaded.
QList<Form*> loadedForms();

// The program's main window, set by it when it is made; nullptr before that and once it is gone. Windows
// that wait for it before they lay out their controls ask whether it shows.
void setMainForm(Form* f);
Form* mainForm();

// Unloads every loaded window, the last loaded first (each runs its Form_Unload).
void unloadAll();

} // namespace ui
