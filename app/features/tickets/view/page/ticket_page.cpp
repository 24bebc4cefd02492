/*
 * Fills the ticket sheet: the list or a ticket's details in the first pane, the chat or the new
 * ticket form in the second. ChatModal::show() puts a TicketPageContent on an overlay, and the
 * page, the list and the chat share one TicketChatBloc. A tap becomes an event; the new state
 * comes back through stateChanged, and syncPanes(), rebuild() and follow() redraw from it. A state
 * may arrive while one is still being handled, so the page and the chat go through runUnnested().
 * Replaced widgets are hidden at once and deleted later, as the tap may come from inside them.
 */
#include "features/tickets/view/page/ticket_page.h"

#include "core/common/status_chip.h"
#include "core/common/string_utils.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/tickets/view/components/ticket_details.h"
#include "features/tickets/view/components/ticket_icons.h"
#include "features/tickets/view/components/ticket_text.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QAbstractTextDocumentLayout>
#include <QtMath>

namespace tavrin::tickets {

namespace {

// Empties a layout but keeps the layout itself. takeAt() hands each item over, so it is deleted
// here; a nested layout is its own item, which is why its contents are cleared before it goes.
// Widgets are hidden at once because deleteLater() would leave them on screen until control
// returns to the event loop.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Later: the tap that changed the state may come from inside.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        else if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

// A plain widget that runs an action when pressed.
class TapArea : public QWidget {
public:
    TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acts on the release, and only inside the area, so a press can still be called off by
        // dragging away. Labels made by plainText() have no text interaction and let the release
        // through to here.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Returns the label, but the TapArea around it is what takes the tap: a caller has to lay out
// parentWidget(), as the Re-try link does. Adding the label itself to another layout would pull it
// out of the area.
QLabel* linkLabel(const QString& text, const QColor& c, std::function<void()> onTap, QWidget* parent)
{
    auto* host = new TapArea(std::move(onTap), parent);
    auto* l = plainText(text, ui::TextRole::labelMedium, c, host);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    auto* h = new QHBoxLayout(host);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(l);
    return l;
}

// One line that cuts its text with an ellipsis instead of growing.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    void setFullText(const QString& text)
    {
        m_full = text;
        fit();
    }
    // No least width, so a layout may squeeze the label as far as it likes; only the height is
    // held.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Measured from the whole text, not from the cut one the label holds now: otherwise a
        // label once shortened would ask for the short width and not grow back.
        return {fontMetrics().horizontalAdvance(m_full) + 2, QLabel::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        fit();
    }

private:
    void fit() { setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, width()))); }
    QString m_full;
};

// The sheet's rounded surface, painted: a style sheet here would restyle every field inside.
class SheetSurface : public QWidget {
public:
    SheetSurface(QColor fill, QColor border) : m_fill(fill), m_border(border) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_border, 1));
        p.setBrush(m_fill);
        // Half a pixel in on each side: the border is 1 wide and centred on the path, so its outer
        // half would otherwise fall outside the widget and be cut.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }

private:
    QColor m_fill, m_border;
};

// An empty or failed list's animation, tinted in `tint`.
QWidget* listAnimation(const QString& asset, const QColor& tint, QWidget* parent)
{
    auto* view = new ui::LottieView(asset, 96, true, parent);
    view->setObjectName(QStringLiteral("listAnimation"));
    view->setProperty("asset", asset);
    view->setColorOverrides(ui::ColorLottieDelegates::of(tint, ui::withOpacity(tint, 0.35)));
    return view;
}

} // namespace

// ---- TicketAvatar

TicketAvatar::TicketAvatar(qint64 unread, QWidget* parent) : QWidget(parent), m_unread(unread)
{
    setObjectName(QStringLiteral("ticketAvatar"));
    setFixedSize(kSize + kBadgeOut, kSize + kBadgeOut);
    // The accessible description carries the exact count, where the badge stops at 99+.
    if (unread > 0)
        setAccessibleDescription(QString::number(unread));
}

// Empty without unread comments, which paintEvent() takes as no badge. Otherwise a pill 18 high,
// as wide as its text plus 8 but not under 18: a text up to 10 wide sits in a full circle, and a
// count of 120 is measured as "99+", the same text paintEvent() draws.
QRectF TicketAvatar::badgeRect() const
{
    if (m_unread <= 0)
        return {};
    const QString text = m_unread > 99 ? QStringLiteral("99+") : QString::number(m_unread);
    const QFontMetricsF fm(ui::themeOf(this).font(ui::TextRole::labelSmall));
    const double w = std::max(18.0, fm.horizontalAdvance(text) + 8);
    // On the avatar's top end corner.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double x = rtl ? 0 : width() - w;
    return {x, 0, w, 18};
}

void TicketAvatar::paintEvent(QPaintEvent*)
{
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The circle keeps to the bottom start corner, which leaves kBadgeOut pixels free above it and
    // at its end side for the badge to stand out.
    const QRectF circle(rtl ? kBadgeOut : 0, kBadgeOut, kSize, kSize);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withOpacity(scheme.primary, 0.14));
    p.drawEllipse(circle);
    paintTicketGlyph(p, circle.adjusted(9, 9, -9, -9), scheme.primary);
    if (const QRectF badge = badgeRect(); !badge.isEmpty()) {
        p.setBrush(scheme.error);
        p.drawRoundedRect(badge, 9, 9);
        p.setPen(scheme.onError);
        p.setFont(ui::themeOf(this).font(ui::TextRole::labelSmall));
        p.drawText(badge, Qt::AlignCenter, m_unread > 99 ? QStringLiteral("99+") : QString::number(m_unread));
    }
}

// Matches the status to the letter, lower case included: "Open" or an unknown word falls through
// to the grey at the end.
QColor ticketStatusTone(const QString& status)
{
    if (status == QLatin1String("complete"))
        return QColor(0xFF009688);
    if (status == QLatin1String("open"))
        return QColor(0xFF448AFF);
    if (status == QLatin1String("processing"))
        return QColor(0xFFFFC107);
    return QColor(0xFF9E9E9E);
}

// The sheet takes 49 % of the window's width and 75 % of its height, a hundredth of the width away
// from its side. In a window of 1000 by 1120, dy is 1000, so the sheet stands at y = 120 and
// measures 490 by 840; x is 10 left to right and 500 right to left, where its right edge reaches
// 990.
QRect chatSheetRect(QSize window, bool rtl)
{
    const double w = window.width(), h = window.height();
    const double dx = rtl ? 0.5 * w : 0.99 * w;
    const double dy = h / 1.12;
    return QRectF(w - dx, h - dy, 0.49 * w, 0.75 * h).toRect();
}

// ---- ChatPanel

namespace {

// The send button: a paper plane in the primary colour, flying to the box's end side.
class SendButton : public QAbstractButton {
public:
    explicit SendButton(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // Focus by Tab only: a click on the button leaves the cursor in the message box.
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(40, 40);
    }
    [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& scheme = ui::kitEnv(this)->theme().scheme;
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(scheme.primary, 0.10));
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        paintPaperPlane(p, QRectF(rect()).adjusted(9, 9, -9, -9), scheme.primary,
                        layoutDirection() == Qt::RightToLeft);
    }
    // paintEvent() reads underMouse() for the round highlight, so the pointer's coming and going
    // each ask for a repaint.
    void enterEvent(QEnterEvent* e) override
    {
        QAbstractButton::enterEvent(e);
        update();
    }
    void leaveEvent(QEvent* e) override
    {
        QAbstractButton::leaveEvent(e);
        update();
    }
};

// "No chats yet" under its animation, played once.
QWidget* noChatsView(QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("noChats"));
    auto* v = new QVBoxLayout(view);
    v->addStretch(1);
    auto* animation = new ui::LottieView(QStringLiteral("assets/icons/start_chat.json"), 120, false, view);
    animation->setObjectName(QStringLiteral("noChatsAnimation"));
    const auto& scheme = ui::kitEnv(parent)->theme().scheme;
    animation->setColorOverrides(ui::ColorLottieDelegates::of(scheme.primary, scheme.secondary));
    v->addWidget(animation, 0, Qt::AlignHCenter);
    QLabel* text = plainText(ui::tx(parent, "No chats yet", "لا توجد محادثات بعد"), ui::TextRole::bodyLarge,
                             scheme.onSurfaceVariant, view);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    v->addWidget(text);
    v->addStretch(1);
    return view;
}

} // namespace

ChatPanel::ChatPanel(std::shared_ptr<TicketChatBloc> bloc, qint64 ticketId, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_ticketId(ticketId)
{
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 8);
    v->setSpacing(8);

    // Two rows, so a narrow pane keeps every part: the title with the menu, then the time with
    // the participants and the status.
    auto* bar = new QVBoxLayout;
    bar->setSpacing(2);
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    auto eliding = [this](ui::TextRole role, const QColor& color) {
        auto* l = new ElidingLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setFont(ui::themeOf(this).font(role));
        ui::setLabelColor(l, color);
        // Ignored lets the row give the label whatever width is left instead of what a long text
        // wants; ElidingLabel then cuts the text to fit.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return l;
    };
    m_title = eliding(ui::TextRole::titleSmall, scheme.onSurface);
    m_time = eliding(ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    top->addWidget(m_title, 1);
    bottom->addWidget(m_time, 1);
    m_chipHost = new QWidget(this);
    new QHBoxLayout(m_chipHost);
    m_chipHost->layout()->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_chipHost);
    m_participantsHost = new QWidget(this);
    new QHBoxLayout(m_participantsHost);
    m_participantsHost->layout()->setContentsMargins(0, 0, 0, 0);
    bar->addLayout(top);
    bar->addLayout(bottom);
    bar->addWidget(m_participantsHost);
    const QString createLabel = ui::tx(this, "Create Ticket", "إنشاء تذكرة");
    const QString detailsLabel = ui::tx(this, "Ticket Details", "تفاصيل التذكرة");
    ui::DropDownOptions menu;
    menu.mode = ui::DropDownMode::custom;
    menu.itemLabel = [](const QVariant& item) { return item.toString(); };
    menu.itemsLoader = [createLabel, detailsLabel]() -> QCoro::Task<QVariantList> {
        co_return QVariantList{createLabel, detailsLabel};
    };
    // An item comes back as its label, so the two texts also tell the entries apart and have to
    // differ in each language. "Create Ticket" becomes entry 0, any other item entry 1.
    menu.onChanged = [this, createLabel](std::optional<QVariant> item) {
        if (item)
            chooseMenu(item->toString() == createLabel ? 0 : 1);
    };
    // Its share of the window, and never less than its longest entry takes, as the app's style
    // draws an entry (a kit button in its font, padding and least width) inside the menu's frame.
    int texts = 0;
    for (const QString& label : {createLabel, detailsLabel}) {
        // Never shown: the button is there to be measured in the look an entry has, and is gone at
        // the end of each round. ensurePolished() has the style applied before sizeHint() is read.
        QPushButton probe(label, this);
        probe.hide();
        ui::markKitButton(&probe);
        probe.setFlat(true);
        probe.setStyleSheet(QStringLiteral("QPushButton{padding:6px 10px;min-height:0;}"));
        probe.setFont(ui::themeOf(this).font(ui::TextRole::bodySmall));
        probe.ensurePolished();
        texts = std::max(texts, probe.sizeHint().width() + 12 + 4);
    }
    menu.maxWidth = std::max(kMenuShare * window()->width(), double(texts));
    m_menu = new ui::DropDownCustom(std::move(menu), this);
    m_menu->setObjectName(QStringLiteral("chatMenu"));
    auto* dots = new QLabel(m_menu);
    dots->setTextFormat(Qt::PlainText);
    dots->setPixmap(ui::glyphPixmap(ui::Glyph::more, 18, scheme.onSurfaceVariant));
    // The icon is a child lying on the menu, so it steps aside for the mouse and the clicks land
    // on the menu itself.
    dots->setAttribute(Qt::WA_TransparentForMouseEvents);
    dots->setGeometry(3, 3, 18, 18);
    top->addWidget(m_menu, 0, Qt::AlignVCenter);
    v->addLayout(bar);

    // The key tells the thread which entry a row stands for. create makes a bare bubble that knows
    // nothing of its entry; all it shows comes through bind, that is, from bindRow().
    Thread::Binding b;
    b.key = [](const ThreadEntry& e) { return e.key; };
    b.create = [](int, QWidget* parent) { return new MsgBubble(parent); };
    b.bind = [this](QWidget* row, const ThreadEntry& e, const ui::ListRowState&) { bindRow(row, e); };
    ui::RowListView::Options o;
    o.flow = ui::RowListView::Flow::bottomUp;
    o.spacing = 0; // each message keeps its own gap above it
    o.padding = QMargins(0, 4, 0, 8);
    o.estimatedHeight = 80;
    m_thread = new Thread(std::move(b), o, this);
    m_thread->setObjectName(QStringLiteral("chatThread"));
    m_thread->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_thread->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_thread->setFrameShape(QFrame::NoFrame);
    // The sheet's surface shows through.
    m_thread->viewport()->setAutoFillBackground(false);
    // Near the oldest message, after the pager's wait: the next older page.
    m_thread->setOnLoadMore([weak = std::weak_ptr(m_bloc)] {
        if (auto b = weak.lock())
            b->add(TicketChatEvent::FetchChat{});
    });
    v->addWidget(m_thread, 1);

    auto* boxRow = new QHBoxLayout;
    m_box = new QPlainTextEdit(this);
    m_box->setObjectName(QStringLiteral("messageBox"));
    m_box->setPlaceholderText(ui::tx(this, "  Type your message", "اكتب رسالتك"));
    // The height depends on the text, the width and the font. The filter catches a new width or
    // style, the connection below catches a text that grows or shrinks.
    m_box->installEventFilter(this);
    connect(m_box->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ChatPanel::fitMessageBox);
    fitMessageBox();
    boxRow->addWidget(m_box, 1);
    auto* send = new SendButton(this);
    send->setObjectName(QStringLiteral("sendButton"));
    send->setAccessibleName(ui::tx(this, "Send", "إرسال"));
    connect(send, &QAbstractButton::clicked, this, &ChatPanel::send);
    m_send = send;
    boxRow->addWidget(send, 0, Qt::AlignBottom);
    v->addLayout(boxRow);

    // Connected last, once every child exists, because follow() writes to them. The call to sync()
    // then takes in the state that is already there, for which no signal will come.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &ChatPanel::sync);
    sync();
}

// With a region up, such as the empty view, no bubbles are reported. The cast holds because the
// binding's create makes nothing but MsgBubble.
QList<MsgBubble*> ChatPanel::bubbles() const
{
    QList<MsgBubble*> out;
    if (m_thread->region())
        return out;
    for (QWidget* w : m_thread->rowWidgets())
        out << static_cast<MsgBubble*>(w);
    return out;
}

bool ChatPanel::showsEmptyState() const
{
    return m_thread->region() && m_thread->region()->objectName() == QLatin1String("noChats");
}

// A text of blanks only is not sent and stays in the box. Any other goes out trimmed, with this
// panel's ticket id, and the box is cleared without waiting for the outcome: sending and failure
// show on the message's own bubble.
void ChatPanel::send()
{
    const QString text = m_box->toPlainText().trimmed();
    if (text.isEmpty())
        return;
    m_bloc->add(TicketChatEvent::SendChat{SendChatParams{text, m_ticketId}});
    m_box->clear();
}

bool ChatPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_box && (e->type() == QEvent::Resize || e->type() == QEvent::Polish))
        fitMessageBox();
    return QWidget::eventFilter(watched, e);
}

void ChatPanel::fitMessageBox()
{
    // One line to three, as many as the text takes, inside the theme's padding; an empty box's
    // hint that wraps in a narrow pane gets its lines, so none of it hides below the box's edge.
    const QMargins inset = m_box->contentsMargins();
    const int margin = qCeil(m_box->document()->documentMargin());
    const int chrome = inset.top() + inset.bottom() + 2 * margin;
    const QFontMetrics fm = m_box->fontMetrics();
    const int line = fm.lineSpacing();
    // At least 1, since a box narrower than its insets would hand the text measuring a negative
    // width.
    const int textWidth = std::max(1, m_box->width() - inset.left() - inset.right() - 2 * margin);
    const int hint = fm.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, m_box->placeholderText()).height();
    // Rounds up to whole lines: with a line of 16, a hint 33 high gives (33 + 15) / 16 = 3 lines
    // and one 32 high gives 2.
    const int hintLines = (hint + line - 1) / line;
    // The plain text layout measures its document in lines.
    const int textLines = qCeil(m_box->document()->documentLayout()->documentSize().height());
    const int lines = std::clamp(m_box->toPlainText().isEmpty() ? hintLines : textLines, 1, 3);
    // With a line of 16 and a chrome of 10, two lines make 42; five are held to three, 58, and the
    // rest scrolls. The new height resizes the box and brings the event filter back here, which
    // settles because the same height comes out again.
    m_box->setFixedHeight(lines * line + chrome);
    // A bar only once the text outgrows the box: a pixel of rounding must not draw one.
    m_box->setVerticalScrollBarPolicy(textLines > 3 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Acts only after kMenuDelayMs. The panel and the entry travel as arguments because a coroutine
// keeps its parameters but not the closure of a lambda that ends with this statement; a capture
// would be read after it is gone. The QPointer tells after the wait whether the panel still lives.
void ChatPanel::chooseMenu(int entry)
{
    runDetached([](QPointer<ChatPanel> self, TimerFactory* timers, int which) -> QCoro::Task<> {
        co_await delay(*timers, kMenuDelayMs);
        if (!self)
            co_return;
        if (which == 0)
            self->m_bloc->add(TicketChatEvent::DeselectTicket{});
        else
            self->m_bloc->add(TicketChatEvent::TicketInfoShow{true});
    }(this, &ui::kitEnv(this)->timers(), entry));
}

// A state that arrives while follow() runs only sets m_buildAgain, and the loop then calls
// follow() once more with the newest state. Without this a nested run would change the header and
// the thread in the middle of the outer one.
void ChatPanel::sync()
{
    // Marking read below may change the state at once.
    runUnnested(m_building, m_buildAgain, [this] { follow(); });
}

void ChatPanel::follow()
{
    const auto& state = m_bloc->state();
    if (!state.selectedTicket || state.selectedTicket->id != m_ticketId)
        return; // the page takes this panel away
    const Ticket& ticket = *state.selectedTicket;
    showHeader(ticket);
    m_bloc->add(TicketChatEvent::MarkAsRead{ticket});

    // The thread only when its messages changed: a read mark or another pane's change is none.
    const auto session = ui::kitEnv(this)->session();
    // No session: no comment is own; -1 is no user's id.
    const qint64 me = session && session->userId ? *session->userId : -1;
    const ChatList& msgs = ticket.msgs;
    // The user counts as well as the messages: another id changes which bubbles are own, even over
    // the same comments. m_threadSet makes the first run go through whatever the remembered values
    // are.
    const bool same = m_threadSet && me == m_meShown && msgs.comments.size() == m_commentsShown.size()
                      && msgs.comments.isSharedWith(m_commentsShown) && msgs.localeMsg == m_localShown;
    // Ahead of the early return, because whether more pages exist can change while the messages
    // stay the same, for instance when the last page brings nothing new.
    m_thread->setPaging(msgs.pagination.hasMorePages, false);
    if (same)
        return;
    m_threadSet = true;
    // Recorded before entriesOf() is called, which reads m_meShown to tell own messages from
    // others.
    m_meShown = me;
    m_commentsShown = msgs.comments;
    m_localShown = msgs.localeMsg;
    if (msgs.comments.isEmpty() && msgs.localeMsg.isEmpty()) {
        // An empty view that is already up stays, or its animation would start over.
        if (!showsEmptyState())
            m_thread->showRegion(noChatsView(m_thread));
        m_thread->setEntries({});
        return;
    }
    m_thread->setEntries(entriesOf(ticket));
    if (m_thread->region())
        m_thread->showRegion(nullptr);
}

// Rebuilds the header only when one of its four shown parts differs, so a new message or a read
// mark leaves the chip and the avatars in place. The casts hold because the constructor makes both
// labels as ElidingLabel.
void ChatPanel::showHeader(const Ticket& ticket)
{
    auto shown = std::make_tuple(ticket.title, ticket.createdAt, ticket.status, ticket.participants);
    if (m_headerShown == shown)
        return;
    m_headerShown = std::move(shown);
    static_cast<ElidingLabel*>(m_title)->setFullText(ticket.title);
    static_cast<ElidingLabel*>(m_time)->setFullText(ticket.createdAt);
    clearLayout(m_chipHost->layout());
    auto* chip = new StatusChip(ticketStatusTone(ticket.status), ticket.status, true, m_chipHost);
    // The chip may not shrink below its natural size; in a tight row the time beside it gives way,
    // since that label can cut its text.
    chip->setMinimumSize(chip->sizeHint());
    m_chipHost->layout()->addWidget(chip);
    clearLayout(m_participantsHost->layout());
    // The old stack goes with the cleared layout, so the pointer is dropped with it. It stays null
    // for a ticket without participants.
    m_participants = nullptr;
    if (!ticket.participants.isEmpty()) {
        const auto& sc = ui::kitEnv(this)->theme().scheme;
        QLabel* caption = plainText(ui::tx(this, "Participants", "المشاركون في المحادثة"), ui::TextRole::labelSmall,
                                    sc.onSurfaceVariant, m_participantsHost);
        caption->setWordWrap(true);
        m_participantsHost->layout()->addWidget(caption);
        QStringList initials;
        for (const User& u : ticket.participants)
            initials << StringUtils::getNameInitials(u.name);
        m_participants = new AvatarStack(initials, 22, 3, m_participantsHost);
        m_participantsHost->layout()->addWidget(m_participants);
    }
}

// Only a server comment has a commentator: entriesOf() leaves chat unset on a local entry, so that
// case has to return before chat is touched. A commentator without a name shows as two dashes.
QString ThreadEntry::senderName() const
{
    if (local)
        return {};
    return chat->commentator.name.isEmpty() ? QStringLiteral("--") : chat->commentator.name;
}

// Typed messages have text ids while the thread wants numbers as keys. An id gets its number when
// first seen, counting down from m_nextLocalKey, and keeps it, so the same message has the same
// key each time the entries are built anew.
qint64 ChatPanel::localKey(const QString& id)
{
    auto it = m_localKeys.constFind(id);
    if (it != m_localKeys.cend())
        return *it;
    const qint64 key = m_nextLocalKey--;
    m_localKeys.insert(id, key);
    return key;
}

// Puts the server's comments and the messages typed here into one list, top to bottom. Comments
// 12, 11 and 10 with one message still sending come out as 10, 11, 12 and then the typed one.
QList<ThreadEntry> ChatPanel::entriesOf(const Ticket& ticket)
{
    const ChatList& msgs = ticket.msgs;
    QList<ThreadEntry> out;
    out.reserve(msgs.comments.size() + msgs.localeMsg.size());
    // Oldest first: the comments come newest first.
    const QList<ChatComments::Entry>& comments = msgs.comments.entries();
    for (auto it = comments.crbegin(); it != comments.crend(); ++it) {
        ThreadEntry e;
        e.key = (*it)->id;
        // The test for zero or more matters without a session: m_meShown is then -1, and no
        // comment may pass for an own one, whatever id its commentator carries.
        e.own = m_meShown >= 0 && (*it)->commentator.id == m_meShown;
        e.chat = *it;
        out << std::move(e);
    }
    // Then what was typed here, under them; a confirmed one is among the comments now.
    for (const LocalMessage& m : msgs.localeMsg) {
        if (m.status == MessageStatus::recieved)
            continue;
        ThreadEntry e;
        e.key = localKey(m.id);
        e.local = true;
        e.own = true;
        // A copy of its own, so the entry does not point into the state it was built from.
        e.typed = std::make_shared<const LocalMessage>(m);
        out << std::move(e);
    }
    return out;
}

// Turns an entry into what a bubble shows. A server comment takes its side, sender and delivered
// mark from the entry, with a gap of 10. A typed message is marked as sending, or as failed with a
// tap that sends it again. The data starts from a fresh MsgBubble::Data each time, so nothing from
// an earlier entry is carried over.
void ChatPanel::bindRow(QWidget* row, const ThreadEntry& e)
{
    MsgBubble::Data d;
    d.time = e.time();
    d.message = e.message();
    d.isSender = e.own;
    if (!e.local) {
        d.delivered = e.own;
        d.senderName = e.senderName();
        static_cast<MsgBubble*>(row)->setData(std::move(d), 10);
        return;
    }
    const LocalMessage& m = *e.typed;
    d.isSending = m.status == MessageStatus::sending;
    if (m.status == MessageStatus::failed) {
        d.sent = true;
        d.failure = true;
        d.error = ui::tx(this, "Error occurred  ", "حدث خطأ");
        // The tap holds its own copy of the message, so it sends what failed even if the row has
        // since been given another entry. While a send is loading the tap does nothing.
        d.onTap = [weak = std::weak_ptr(m_bloc), m] {
            auto b = weak.lock();
            if (b && !b->state().sendChat.isLoading())
                b->add(TicketChatEvent::SendChat{m});
        };
    }
    // Local messages stand 1.5 % of the window's height apart.
    static_cast<MsgBubble*>(row)->setData(std::move(d), qRound(0.015 * window()->height()));
}

// ---- TicketsList

TicketsList::TicketsList(std::shared_ptr<TicketChatBloc> bloc, QLineEdit* search, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_search(search)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    auto* row = new QHBoxLayout;
    // Loading afresh takes two events in this order, Started and then FetchTickets{true}. The
    // round button and the pull share this function; the Re-try link and a state marked
    // triggerRebuild send the same pair.
    auto refresh = [weak = std::weak_ptr(m_bloc)] {
        if (auto b = weak.lock()) {
            b->add(TicketChatEvent::Started{false, true});
            b->add(TicketChatEvent::FetchTickets{true});
        }
    };
    ui::SearchComponent::Options opts;
    opts.hintText = ui::tx(this, "search", "بحث");
    opts.onSubmitted = [weak = std::weak_ptr(m_bloc)](const QString& text) {
        auto b = weak.lock();
        // Blank text starts no search. The test looks at the trimmed text, but the event carries
        // the text as it was typed.
        if (!b || text.trimmed().isEmpty())
            return;
        b->add(TicketChatEvent::Started{false, true});
        b->add(TicketChatEvent::SearchTickets{text});
    };
    auto back = [weak = std::weak_ptr(m_bloc)] {
        if (auto b = weak.lock())
            b->add(TicketChatEvent::ReturnMainList{});
    };
    // Deleting the text by hand leaves the search just as clearing the box does.
    opts.onChanged = [back](const QString& text) {
        if (text.isEmpty())
            back();
    };
    opts.onCleared = back;
    row->addWidget(new ui::SearchComponent(std::move(opts), m_search, this), 1);
    auto* refreshButton = new ui::KitIconButton(ui::Glyph::replay, this);
    refreshButton->setObjectName(QStringLiteral("refreshTickets"));
    connect(refreshButton, &QAbstractButton::clicked, this, refresh);
    m_refresh = refreshButton;
    row->addWidget(refreshButton);
    auto* newTicket = new ui::KitIconButton(ui::Glyph::plus, this);
    newTicket->setObjectName(QStringLiteral("newTicket"));
    newTicket->setAccessibleName(ui::tx(this, "Create Ticket", "إنشاء تذكرة"));
    newTicket->setToolTip(newTicket->accessibleName());
    newTicket->hide();
    connect(newTicket, &QAbstractButton::clicked, this, [this] {
        if (m_onNewTicket)
            m_onNewTicket();
    });
    m_newTicket = newTicket;
    row->addWidget(newTicket);
    v->addLayout(row);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_body = new QVBoxLayout(m_content);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(m_content);
    // The sheet's surface shows through (setWidget makes the content fill itself).
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->widget()->setAutoFillBackground(false);
    v->addWidget(m_scroll, 1);
    // Does what the round button does; rebuild() keeps it to a loaded list outside a search.
    m_pull = new ui::PullToRefresh(m_scroll, {refresh});
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &TicketsList::onScrolled);
    // One single-shot timer holds the request for more tickets back by kLoadDelayMs. Which request
    // it makes is settled when it fires, not when the list was scrolled, since a search may have
    // begun or ended in between.
    m_loadTimer = ui::kitEnv(this)->timers().create();
    m_loadTimer->setSingleShot(true);
    connect(m_loadTimer.get(), &Timer::timeout, this, [this] {
        if (m_bloc->state().isSearch())
            m_bloc->add(TicketChatEvent::SearchTickets{std::nullopt});
        else
            m_bloc->add(TicketChatEvent::FetchTickets{false});
    });

    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        rebuild();
        // Every new state while the list has failed tells it again.
        const auto& slice = m_bloc->state().streaming;
        if (slice.isError() && slice.failure())
            ui::showCustomSnackBarOverlay(this, slice.failure()->exception.message().resolve(ui::kitEnv(this)->languageCode()),
                                          true);
    });
    // The connection above comes first, so the states these events bring already reach rebuild().
    // A list made while a search is on puts the query back into the box, with the cursor at its
    // end, so the text matches the results shown.
    if (m_bloc->state().triggerRebuild) {
        m_bloc->add(TicketChatEvent::Started{false, true});
        m_bloc->add(TicketChatEvent::FetchTickets{true});
    } else if (m_bloc->state().isSearch()) {
        m_search->setText(m_bloc->searchQuery().value_or(QString()));
        m_search->setCursorPosition(static_cast<int>(m_search->text().size()));
    }
    rebuild();
}

void TicketsList::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only crossing kNarrowWidth matters, because it changes where the status chip goes. The
    // rebuild waits for the event loop, so the rows are not replaced in the middle of a resize,
    // and the QPointer covers a list deleted before then.
    if (const bool narrow = width() < kNarrowWidth; narrow != m_narrow) {
        m_narrow = narrow;
        QTimer::singleShot(0, this, [self = QPointer(this)] {
            if (self)
                self->rebuild();
        });
    }
}

bool TicketsList::loadPending() const { return m_loadTimer->isActive(); }

// An empty function takes the button away. The page hands one in only while it shows one pane at a
// time, when the form is not beside the list.
void TicketsList::offerNewTicket(std::function<void()> onTap)
{
    m_onNewTicket = std::move(onTap);
    m_newTicket->setVisible(bool(m_onNewTicket));
}

// Asks for more once the bar has gone at least kLoadAt of its way. The next request needs a move
// of more than kLoadStepPx from where the last one was made and no timer running, so small moves
// near the end do not pile up requests. A list with nothing to scroll has a maximum of 0 and asks
// for nothing.
void TicketsList::onScrolled(int position)
{
    const int max = m_scroll->verticalScrollBar()->maximum();
    if (max <= 0 || position < kLoadAt * max)
        return;
    if (std::abs(position - m_lastLoadAt) <= kLoadStepPx || m_loadTimer->isActive())
        return;
    m_lastLoadAt = position;
    m_loadTimer->start(kLoadDelayMs);
}

QString TicketsList::statusText() const { return m_status ? m_status->text() : QString(); }

// Throws the whole content away and builds what the state calls for: placeholders while loading, a
// message with a retry link on failure, a notice when there are no tickets, otherwise the rows.
// m_rows and m_status are reset along with the widgets they point to, so statusText() does not
// read a label that is about to be deleted.
void TicketsList::rebuild()
{
    const auto& state = m_bloc->state();
    const auto& slice = state.streaming;
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    clearLayout(m_body);
    m_rows.clear();
    m_status = nullptr;
    m_refresh->setVisible(!state.isSearch());
    // Off to begin with: only the path that reaches the rows can turn it on again, so each early
    // return below leaves the pull disabled.
    m_pull->setEnabled(false);
    if (slice.isInitial() || slice.isLoading()) {
        // Four shimmering rows, each 9 % of the window's height.
        const double rowHeight = 0.09 * window()->height();
        ui::SkeletonListOptions o;
        o.itemCount = 4;
        o.separator = 8;
        o.shrinkWrap = true;
        o.itemBuilder = [rowHeight](int) -> QWidget* { return ui::AppSkeleton::box(rowHeight); };
        QWidget* shimmer = ui::AppSkeleton::list(m_content, std::move(o));
        shimmer->setObjectName(QStringLiteral("ticketPlaceholders"));
        m_body->addWidget(shimmer);
        m_body->addStretch(1);
        return;
    }
    if (slice.isError()) {
        // An error may come without its failure; the message is then empty, but the animation and
        // the retry link still stand.
        const QString message = slice.failure() ? slice.failure()->exception.message().resolve(ui::kitEnv(this)->languageCode()) : QString();
        m_body->addWidget(listAnimation(QStringLiteral("assets/icons/fail.json"), scheme.error, m_content), 0,
                          Qt::AlignHCenter);
        m_status = plainText(message, ui::TextRole::bodyMedium, ui::withOpacity(scheme.error, 0.7), m_content);
        m_status->setWordWrap(true);
        m_body->addWidget(m_status, 0, Qt::AlignHCenter);
        QLabel* retry = linkLabel(ui::tx(this, "Re-try", "إعادة المحاولة"), scheme.primary,
                                  [weak = std::weak_ptr(m_bloc)] {
                                      if (auto b = weak.lock()) {
                                          b->add(TicketChatEvent::Started{false, true});
                                          b->add(TicketChatEvent::FetchTickets{true});
                                      }
                                  },
                                  m_content);
        retry->parentWidget()->setObjectName(QStringLiteral("retry"));
        m_body->addWidget(retry->parentWidget(), 0, Qt::AlignHCenter);
        m_body->addStretch(1);
        return;
    } else if (!slice.tickets() || slice.tickets()->tickets.isEmpty()) {
        m_body->addWidget(listAnimation(QStringLiteral("assets/icons/empty_tickets.json"), scheme.primary, m_content), 0,
                          Qt::AlignHCenter);
        m_status = plainText(ui::tx(this, "No items to display", "القائمة فارغة حاليا"), ui::TextRole::bodyMedium,
                              scheme.onSurfaceVariant, m_content);
        // A narrow list pane wraps the line rather than cutting it.
        m_status->setWordWrap(true);
        m_status->setAlignment(Qt::AlignCenter);
    }
    // Only the notice for an empty list gets here: the failure branch sets m_status too, but has
    // already laid it out and returned.
    if (m_status) {
        m_body->addWidget(m_status, 0, Qt::AlignHCenter);
        m_body->addStretch(1);
        return;
    }
    m_pull->setEnabled(!state.isSearch());
    for (const Ticket& t : slice.tickets()->tickets) {
        // Each row holds a copy of its ticket, so the tap does not depend on the state the row was
        // built from. The tap may lead to a rebuild while the row's own handler is still running,
        // which works because clearLayout() deletes later.
        auto* row = new TapArea([weak = std::weak_ptr(m_bloc), t] {
            if (auto b = weak.lock())
                b->add(TicketChatEvent::SelectTicket{t});
        }, m_content);
        row->setObjectName(QStringLiteral("ticketRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(4, 6, 4, 6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* title = plainText(t.title, ui::TextRole::titleSmall, scheme.onSurface, row);
        title->setWordWrap(true);
        texts->addWidget(title);
        for (const QString& line : {QStringLiteral(" ID: %1").arg(t.id), t.createdAt}) {
            QLabel* l = plainText(line, ui::TextRole::bodySmall, scheme.onSurfaceVariant, row);
            l->setWordWrap(true); // a narrow pane wraps rather than runs past its edge
            texts->addWidget(l);
        }
        h->addWidget(new TicketAvatar(t.unreadComments, row), 0, Qt::AlignTop);
        h->addLayout(texts, 1);
        auto* chip = new StatusChip(ticketStatusTone(t.status), t.status, false, row);
        // A narrow pane puts the chip under the texts rather than past its edge.
        if (m_narrow)
            texts->addWidget(chip, 0, Qt::AlignLeading);
        else
            h->addWidget(chip);
        m_body->addWidget(row);
        m_rows << row;
    }
    // The spinner stands under the last row as long as more tickets can be fetched; the fetch
    // itself is started by onScrolled(), not by the spinner.
    if (!slice.hasReachedMax()) {
        auto* more = new ui::AppSpinner(20, 2, {}, m_content);
        more->setObjectName(QStringLiteral("moreTickets"));
        m_body->addWidget(more, 0, Qt::AlignHCenter);
    }
    m_body->addStretch(1);
}

// ---- TicketPageContent

TicketPageContent::TicketPageContent(TicketSheetDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps)), m_bloc(m_deps.bloc), m_search(new QLineEdit(this))
{
    // The search box belongs to the page and is lent to each TicketsList in turn, so it stays
    // hidden until a list has taken it in.
    m_search->hide();
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_first = new QWidget(this);
    new QVBoxLayout(m_first);
    m_first->layout()->setContentsMargins(0, 0, 0, 0);
    m_second = new QWidget(this);
    m_second->setObjectName(QStringLiteral("secondPane"));
    new QVBoxLayout(m_second);
    m_second->layout()->setContentsMargins(0, 0, 0, 0);
    m_second->layout()->setSpacing(0);
    // One pane at a time: the way back to the list, over the form or the chat.
    m_backBar = new QWidget(m_second);
    auto* bar = new QHBoxLayout(m_backBar);
    bar->setContentsMargins(6, 6, 6, 0);
    bar->setSpacing(2);
    auto* back = new ui::KitIconButton(ui::startChevron(ui::kitEnv(this)->isAr()), m_backBar);
    back->setObjectName(QStringLiteral("backToTickets"));
    back->setAccessibleName(ui::tx(this, "Tickets", "التذاكر"));
    connect(back, &QAbstractButton::clicked, this, &TicketPageContent::goBack);
    m_back = back;
    bar->addWidget(back);
    QLabel* backLabel = plainText(ui::tx(this, "Tickets", "التذاكر"), ui::TextRole::labelLarge,
                                  ui::kitEnv(this)->theme().scheme.primary, m_backBar);
    backLabel->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so eventFilter() watches for the left button's release and
    // calls goBack(), as the arrow beside it does.
    backLabel->installEventFilter(this);
    m_backLabel = backLabel;
    bar->addWidget(backLabel);
    bar->addStretch(1);
    m_backBar->hide();
    m_second->layout()->addWidget(m_backBar);
    // The panes keep their 4 : 5 share whatever their contents ask.
    m_first->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With the rule 1 wide, a page of 901 leaves 900 to share out: 400 for the first pane and 500
    // for the second.
    h->addWidget(m_first, 4);
    // The rule faces the list: on the second pane's start edge, mirrored in Arabic.
    auto* rule = new QFrame(this);
    m_rule = rule;
    rule->setObjectName(QStringLiteral("paneRule"));
    rule->setFixedWidth(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("#paneRule{background:%1;}")
                            .arg(ui::css(ui::withOpacity(ui::kitEnv(this)->theme().scheme.outlineVariant, 0.6))));
    h->addWidget(rule);
    h->addWidget(m_second, 5);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &TicketPageContent::sync);
    sync();
}

bool TicketPageContent::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_backLabel && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        goBack();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// Does its work only when the width crosses kTwoPanesFrom; other resizes leave the panes to the
// layout. Going down to one pane has to choose which of the two stays in view, while going back up
// shows the first one again whatever m_onSecond says.
void TicketPageContent::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool onePane = width() < kTwoPanesFrom;
    if (onePane == m_onePane)
        return;
    m_onePane = onePane;
    if (m_onePane) {
        // What the two panes were showing: the details when they were open, else a ticket's chat.
        const auto& state = m_bloc->state();
        m_onSecond = state.selectedTicket && !state.showTicketInfo;
    }
    showPanes();
}

// Applies m_onePane and m_onSecond to the widgets and decides nothing itself, so it can be called
// after a change to either. The details get the pane's whole width, and the list its new ticket
// button, only with one pane. Both are told again on each call because syncPanes() may just have
// made them anew.
void TicketPageContent::showPanes()
{
    const bool second = showsSecondPane();
    const bool first = !m_onePane || !m_onSecond;
    m_first->setVisible(first);
    m_rule->setVisible(!m_onePane);
    m_second->setVisible(second);
    m_backBar->setVisible(m_onePane);
    if (m_details)
        m_details->setWholeWidth(m_onePane);
    if (m_list)
        m_list->offerNewTicket(m_onePane ? std::function<void()>([this] { openForm(); }) : std::function<void()>());
}

// The flag is set before the event goes out: the state it brings may reach syncPanes() at once,
// and for a closed ticket that leaves m_onSecond as it finds it. The call to showPanes() covers
// the case where no ticket was open and so no new state is on its way.
void TicketPageContent::goBack()
{
    m_onSecond = false;
    // The list shows instead of the chat: its ticket is no longer open (new messages count as unread).
    if (m_bloc->state().selectedTicket)
        m_bloc->add(TicketChatEvent::DeselectTicket{});
    showPanes();
}

// Builds no form itself: syncPanes() keeps one in the second pane whenever no ticket is selected.
// Deselecting is therefore enough to swap a chat for the form, and with no ticket open the flag
// alone brings the pane into view.
void TicketPageContent::openForm()
{
    m_onSecond = true;
    if (m_bloc->state().selectedTicket)
        m_bloc->add(TicketChatEvent::DeselectTicket{});
    showPanes();
}

void TicketPageContent::sync()
{
    // A pane built here may send events whose states arrive before it is in place.
    runUnnested(m_inSync, m_syncAgain, [this] { syncPanes(); });
}

// Brings both panes in line with the state, in a fixed order: which side a single pane shows, list
// or details, chat or form, and last the fade and what is visible. Widgets that still fit the
// state are kept, so a second run over the same state builds nothing.
void TicketPageContent::syncPanes()
{
    const auto& state = m_bloc->state();
    const std::optional<qint64> id = state.selectedTicket ? std::optional(state.selectedTicket->id) : std::nullopt;
    const qint64 selectedId = id.value_or(0);
    const bool details = state.showTicketInfo && state.selectedTicket;

    // One pane at a time: a newly opened ticket shows its chat, the chat's "Ticket Details" the
    // details, and their collapse the chat again; a closed ticket leaves the pane as it is.
    if (id && id != m_lastSelected) {
        m_onSecond = true;
        if (m_onePane && state.showTicketInfo) {
            // The details stand in for the list, which is out of sight: they open from the chat.
            m_lastSelected = id;
            // Remembered as already seen, so the state that comes back with the details closed
            // counts as no change and the chat stays in front. This run stops here and leaves the
            // building of the panes to that state.
            m_lastDetails = false;
            m_bloc->add(TicketChatEvent::TicketInfoShow{false});
            return;
        }
    } else if (id && details != m_lastDetails) {
        m_onSecond = !details;
    }
    m_lastSelected = id;
    m_lastDetails = details;

    if (details) {
        if (m_list) {
            // The search text outlives the list: the box is the page's.
            m_search->hide();
            // Has to happen before the list goes, because a child would be deleted together with
            // it.
            m_search->setParent(this);
            m_list->hide();
            m_list->deleteLater();
            m_list = nullptr;
        }
        // A live change of the ticket shows at once; a new message alone does not rebuild it.
        const Ticket& t = *state.selectedTicket;
        // Tied by reference just for the comparison. What m_detailsShown keeps is a copy, since
        // the state these references point into will be replaced. A field added to the details has
        // to be added here and in the copy below, or a change to it will not show.
        const auto shown = std::tie(t.id, t.title, t.description, t.status, t.severity, t.responsibleUser, t.participants,
                                    t.createdForUser);
        if (!m_details || !m_detailsShown || *m_detailsShown != shown) {
            if (m_details) {
                m_details->hide();
                m_details->deleteLater();
            }
            m_details = new TicketDetails(m_bloc, t, m_first);
            m_detailsShown = DetailsKey(t.id, t.title, t.description, t.status, t.severity, t.responsibleUser,
                                        t.participants, t.createdForUser);
            m_first->layout()->addWidget(m_details);
        }
    } else {
        if (m_details) {
            m_details->hide();
            m_details->deleteLater();
            m_details = nullptr;
        }
        if (!m_list) {
            m_list = new TicketsList(m_bloc, m_search, m_first);
            // The box has been hidden since the page was made or the last list went, so it has to
            // be shown again once a new list holds it.
            m_search->show();
            m_first->layout()->addWidget(m_list);
        }
    }

    // What the second pane shows now, pictured before it goes: the change cross-fades.
    QWidget* const before = m_chat ? static_cast<QWidget*>(m_chat) : m_form.data();
    // True when the chat gives way to another ticket or to none, and when the form gives way to a
    // ticket. On the first run neither exists, so there is nothing to fade from.
    const bool replacing = (m_chat && (!id || m_chat->ticketId() != selectedId)) || (id && m_form);
    QPixmap last;
    QRect lastRect;
    if (replacing && before && before->isVisible() && !before->size().isEmpty()) {
        // Taken before the pane is hidden further down. The rectangle is in m_second's
        // coordinates, which is where crossFade() lays the picture.
        last = before->grab();
        lastRect = before->geometry();
    }

    if (m_chat && (!id || m_chat->ticketId() != selectedId)) {
        m_chat->hide();
        m_chat->deleteLater();
        m_chat = nullptr;
    }
    if (id && m_form) {
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
    }
    // Whatever no longer fits is gone by now, so after the two checks exactly one of them stands
    // in the pane: the chat with a ticket selected, the form without one.
    if (id && !m_chat) {
        m_chat = new ChatPanel(m_bloc, selectedId, m_second);
        m_second->layout()->addWidget(m_chat);
    }
    if (!id && !m_form) {
        m_form = new CreateTicketForm(m_bloc, m_deps.loads, m_second);
        m_second->layout()->addWidget(m_form);
    }
    if (!last.isNull())
        crossFade(last, lastRect, m_chat ? static_cast<QWidget*>(m_chat) : m_form.data());
    showPanes();
}

void TicketPageContent::crossFade(const QPixmap& last, QRect where, QWidget* incoming)
{
    // A fade still running ends where it was going; the new one starts from what shows now.
    endFade();
    // A picture, not the old pane itself: the old pane's requests and timers end with it now.
    auto* ghost = new QLabel(m_second);
    ghost->setTextFormat(Qt::PlainText);
    ghost->setObjectName(QStringLiteral("paneFadingOut"));
    ghost->setPixmap(last);
    // The picture is in no layout: it is placed by hand and raised, so it lies over the incoming
    // pane without taking room from it.
    ghost->setGeometry(where);
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* out = new QGraphicsOpacityEffect(ghost);
    ghost->setGraphicsEffect(out);
    ghost->show();
    ghost->raise();
    m_fadingOut = ghost;
    QPointer<QGraphicsOpacityEffect> in;
    if (incoming) {
        in = new QGraphicsOpacityEffect(incoming);
        // Set to nothing before the first frame, or the new pane would show whole through the
        // fading picture.
        in->setOpacity(0);
        incoming->setGraphicsEffect(in);
    }
    auto* fade = new ui::Tween(m_second, kPaneFadeMs, QEasingCurve::InOutQuad);
    fade->setObjectName(QStringLiteral("paneCrossFade"));
    m_fade = fade;
    // The two opacities add up to 1: at 0.25 the picture has 0.75 and the new pane 0.25. The new
    // pane's effect is checked on each frame because it is deleted along with the pane if that
    // goes during the fade.
    fade->onFrame = [fade, out, in] {
        out->setOpacity(1 - fade->value());
        if (in)
            in->setOpacity(fade->value());
    };
    // The effect is taken off only if it is still this fade's own, as the pane may carry another
    // by then. The tween is deleted later rather than here, because this function runs as its
    // callback.
    fade->onFinished = [this, fade, incoming = QPointer(incoming), in] {
        // Off once shown: an effect would keep drawing the pane through a cached picture.
        if (incoming && in && incoming->graphicsEffect() == in)
            incoming->setGraphicsEffect(nullptr);
        if (m_fadingOut) {
            m_fadingOut->hide();
            m_fadingOut->deleteLater();
        }
        m_fadingOut = nullptr;
        fade->deleteLater();
    };
    fade->start();
}

void TicketPageContent::endFade()
{
    if (m_fade)
        m_fade->finish();
}

// ---- ChatModal

ui::KitOverlay* ChatModal::show(QWidget* context, const TicketSheetDeps& deps)
{
    QWidget* window = context->window();
    ui::KitEnvironment* env = ui::kitEnv(context);
    const auto& scheme = env->theme().scheme;
    // A theme without a valid scrim colour falls back to black.
    const QColor scrim = scheme.scrim.isValid() ? scheme.scrim : QColor(Qt::black);
    auto* overlay = new ui::KitOverlay(window, ui::withOpacity(scrim, 0.10));
    auto* panel = new SheetSurface(scheme.surface, ui::withOpacity(scheme.outlineVariant, 0.5));
    panel->setObjectName(QStringLiteral("ticketSheet"));
    panel->setLayoutDirection(env->direction());
    // The panel needs its environment before the page is built inside it: the constructors of the
    // page and its panes read theme, language and timers through kitEnv(). The layout direction
    // set above is inherited by them and decides which way avatars, badges and the send icon face.
    ui::setKitEnv(panel, env);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new TicketPageContent(deps, panel));
    const bool rtl = env->isAr();
    // The overlay gets a function, not a fixed rectangle, so the sheet's place can be worked out
    // from whatever size is handed in, with the side already settled by the language.
    overlay->setPanel(panel, [rtl](QSize s) { return chatSheetRect(s, rtl); });
    return overlay;
}

} // namespace tavrin::tickets
