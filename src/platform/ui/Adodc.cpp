/*
 * Builds a navigation bar over the recordset reached through m_table, which points at the
 * control's own SharedRecordset until share() aims it at another. Settings, refresh() and the
 * buttons go through that pointer, so they act on whichever table is current. followWindow() ties
 * the control to the unloading signal of the window it sits in, and windowUnloading() then closes
 * the recordset unless share() was told to keep it.
 */
#include "platform/ui/Adodc.h"

#include "platform/ui/Form.h"
#include "platform/ui/Handler.h"
#include "platform/vb/Error.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

Adodc::Adodc(QWidget* parent) : Adodc(ado::LockType::Optimistic, parent) {}

// Members are initialised in the order the header declares them, so m_own exists before m_table
// takes its address.
Adodc::Adodc(ado::LockType lock, QWidget* parent)
    : QWidget(parent), m_own(std::make_unique<ado::SharedRecordset>(QString(), QString(), lock)),
      m_table(m_own.get()) {
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    auto button = [this, bar](const QString& name, const QString& text, Qt::ArrowType arrow) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        if (arrow != Qt::NoArrow)
            b->setArrowType(arrow);
        else
            b->setText(text);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        bar->addWidget(b);
        return b;
    };
    m_first = button(u"first"_s, u"|◀"_s, Qt::NoArrow);
    m_previous = button(u"previous"_s, {}, Qt::LeftArrow);
    m_caption = new QLabel(this);
    m_caption->setObjectName(u"caption"_s);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Sunken);
    bar->addWidget(m_caption, 1);
    m_next = button(u"next"_s, {}, Qt::RightArrow);
    m_last = button(u"last"_s, u"▶|"_s, Qt::NoArrow);

    // The buttons act like any handler of the window: a row that cannot be stored shows why.
    on(m_first, &QToolButton::clicked, this, [this] {
        if (recordset().isOpen()) recordset().moveFirst();
    });
    on(m_previous, &QToolButton::clicked, this, [this] { goPrevious(); });
    on(m_next, &QToolButton::clicked, this, [this] { goNext(); });
    on(m_last, &QToolButton::clicked, this, [this] {
        if (recordset().isOpen()) recordset().moveLast();
    });

    // Most windows keep their data control out of sight.
    hide();
    followWindow();
}

Adodc::~Adodc() = default;

void Adodc::setConnectionString(const QString& connectionString) {
    m_table->setConnectionString(connectionString);
}

void Adodc::setRecordSource(const QString& recordSource) {
    m_table->setRecordSource(recordSource);
}

// The table is not owned and must outlive its use here. The control's own recordset stays
// allocated but is no longer reached.
void Adodc::share(ado::SharedRecordset& table, OnUnload onUnload) {
    m_table = &table;
    m_closesWithWindow = onUnload == OnUnload::Close;
    table.opened();
}

void Adodc::refresh() {
    m_table->refresh();
}

QString Adodc::caption() const {
    return m_caption->text();
}

void Adodc::setCaption(const QString& caption) {
    m_caption->setText(caption);
}

// The arrows stop at the first and the last row instead of running off the rows.
void Adodc::goPrevious() {
    ado::Recordset& rs = recordset();
    // View row 0 is the first row, so there is nothing before it. From past the end, the previous
    // row is the last one.
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.currentViewRow() == 0) return;
    if (rs.eof()) {
        rs.moveLast();
        return;
    }
    rs.movePrevious();
    if (rs.bof()) rs.moveFirst();
}

void Adodc::goNext() {
    ado::Recordset& rs = recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.currentViewRow() == rs.recordCount() - 1) return;
    if (rs.bof()) {
        rs.moveFirst();
        return;
    }
    rs.moveNext();
    if (rs.eof()) rs.moveLast();
}

bool Adodc::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange) followWindow();
    if (event->type() == QEvent::Resize) {
        // Square buttons, as on the data control's own bar, leave the room between them to the caption.
        const int side = std::min(height(), width() / 6);
        for (QToolButton* b : {m_first, m_previous, m_next, m_last})
            b->setFixedWidth(side);
    }
    return handled;
}

void Adodc::followWindow() {
    // The old connection goes first: after a change of parent the control would otherwise still
    // close its recordset when the former window unloads.
    disconnect(m_unloadConnection);
    if (Form* window = Form::of(this))
        m_unloadConnection = connect(window, &Form::unloading, this, &Adodc::windowUnloading);
}

void Adodc::windowUnloading() {
    if (!m_closesWithWindow) return;
    // The row being edited is stored first; when it cannot be, the user learns why.
    try {
        recordset().close();
    } catch (const vb::Error& e) {
        showHandlerError(e.description().isEmpty() ? vb::Error::standardDescription(e.number())
                                                   : e.description());
    }
}

} // namespace ui
