/*
 * Shows the orders in processing as kitchen tickets laid out in columns, each with its waiting
 * time, any note, its items, a print button and a ready button. The bloc's state is the source:
 * onState compares it with the last seen list and action flow and calls rebuild, which discards
 * the old tickets and makes new ones, so a ticket is a snapshot of one moment. Scrolling and the
 * underfill check send LoadMore back to the bloc, and the new pages return through onState. The
 * first load waits until the view is first shown, and a ticker calls rebuild so that clocks and
 * colours move on.
 */
#include "features/orders/view/kitchen/orders_kitchen_view.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/components/order_components.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin::orders {

namespace {

// An upper limit, not a target: when the board is wider than whole columns of this size, one more
// column is added and they all narrow.
constexpr int kMaxColumnWidth = 350;
constexpr int kGap = 12;
// Sets how late a ticket can be in showing the next minute or urgency colour when no new data
// arrives: about half a minute.
constexpr int kTickMs = 30'000;

// Takes the note from whichever details the order carries, main first. A missing note and one of
// spaces alone both give an empty string, and the ticket then leaves out its note box.
QString noteOf(const OrderEntity& o)
{
    std::optional<QString> note;
    if (const auto* m = o.mainDetails())
        note = m->note;
    else if (const auto* s = o.subDetails())
        note = s->note;
    return note ? note->trimmed() : QString();
}

// An Arabic name that is missing, empty or not a string falls back to the English one. If that is
// missing too the result is an empty string, so the row shows the quantity alone.
QString itemName(const OrderItemEntity& item, bool arabic)
{
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    const QJsonValue v = item.name.value(lang);
    if (v.isString() && !v.toString().isEmpty())
        return v.toString();
    return item.name.value(QStringLiteral("en")).toString();
}

// Forces plain text because QLabel otherwise guesses the format, and a note or item name that
// looks like markup would be rendered instead of shown as typed.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setOpenExternalLinks(false);
    return l;
}

void setColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// Places tickets in as many columns of at most 350 pixels as fit, each next ticket under the
// shortest column.
class MasonryBoard : public QWidget {
public:
    explicit MasonryBoard(QWidget* parent) : QWidget(parent) {}
    // Replaces the list without deleting the previous widgets; the caller retires those. The board
    // keeps raw pointers, so a new list must be set before retired tickets are really deleted, or
    // the next resize would touch freed widgets.
    void setTickets(QList<QWidget*> tickets)
    {
        m_tickets = std::move(tickets);
        relayout();
    }
    // Adds one gap to the width because n columns have only n - 1 gaps between them. Width 350
    // gives 362 / 362 = 1 column; width 1000 gives 1012 / 362 = 2.8, rounded up to 3 columns of
    // (1000 - 24) / 3 = 325 pixels. The lower bound keeps a board with no width yet at one column.
    [[nodiscard]] static int columnsFor(int width) { return std::max(1, int(std::ceil(double(width + kGap) / (kMaxColumnWidth + kGap)))); }
    [[nodiscard]] int columns() const { return columnsFor(width() - 2 * kGap); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override { return layoutFor(w, false); }
    // Before the board has a width, 800 stands in so that a height can still be computed.
    [[nodiscard]] QSize sizeHint() const override { return {kMaxColumnWidth, heightForWidth(width() > 0 ? width() : 800)}; }
    // The scroll area resizes the board to its viewport but not below its minimum height, so this
    // minimum is what creates the scroll range. The height depends on the width alone, so the
    // resize that it causes settles at once.
    void relayout() { setMinimumHeight(layoutFor(width(), true)); }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    // Measures and places with the same arithmetic, so the reported height matches the placed
    // tickets. With `place` false no widget is moved, which lets the const size queries use it.
    int layoutFor(int w, bool place) const
    {
        const int inner = std::max(1, w - 2 * kGap);
        const int n = columnsFor(inner);
        const int colW = (inner - (n - 1) * kGap) / n;
        QList<int> heights(n, kGap);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (QWidget* t : m_tickets) {
            // On a tie the leftmost index wins. With two columns and tickets 100, 50 and 30 high,
            // the columns start at 12, grow to 124 and 74, and the third ticket lands in the
            // second column at y = 74.
            const int c = int(std::min_element(heights.begin(), heights.end()) - heights.begin());
            const int h = t->heightForWidth(colW);
            if (place) {
                const int x = kGap + c * (colW + kGap);
                // In right-to-left layouts the x position is mirrored, so the first column stands
                // at the right edge.
                t->setGeometry(rtl ? w - x - colW : x, heights[c], colW, h);
                t->show();
            }
            heights[c] += h + kGap;
        }
        // The tallest column already includes a gap after its last ticket, which serves as the
        // bottom margin.
        return m_tickets.isEmpty() ? 0 : *std::max_element(heights.begin(), heights.end());
    }
    QList<QWidget*> m_tickets;
};

} // namespace

// Tests the higher limit first, since 30 minutes also passes the lower test. 14 gives info, 15 to
// 29 warning, 30 and more error; a negative wait, from a creation time ahead of the clock, gives
// info.
KitchenUrgency kitchenUrgencyFor(qint64 minutes)
{
    if (minutes >= 30)
        return KitchenUrgency::error;
    if (minutes >= 15)
        return KitchenUrgency::warning;
    return KitchenUrgency::info;
}

// Whole minutes, cut off rather than rounded: 899 seconds is 14, so a ticket turns to warning only
// at the full 15 minutes. An invalid time on either side counts as no wait.
qint64 minutesWaited(const QDateTime& createdAt, const QDateTime& now)
{
    if (!createdAt.isValid() || !now.isValid())
        return 0;
    return createdAt.toLocalTime().secsTo(now) / 60;
}

// For parent 42 the English line reads "Parent Order-42".
QString parentOrderLine(qint64 parentId, bool arabic)
{
    return (arabic ? QStringLiteral("الطلب الرئيسي") : QStringLiteral("Parent Order")) + QLatin1Char('-') +
           QString::number(parentId);
}

// ---- ticket

KitchenTicket::KitchenTicket(OrderPtr order, bool busy, const QDateTime& now, std::function<QCoro::Task<>(OrderPtr)> printFn,
                             std::function<void(OrderPtr)> onMarkReady, QWidget* parent)
    : QWidget(parent), m_order(std::move(order)), m_printFn(std::move(printFn))
{
    setObjectName(QStringLiteral("kitchenTicket"));
    ui::KitEnvironment* env = ui::kitEnv(parent);
    const bool ar = env->isAr();
    const ui::Theme& t = ui::themeOf(parent);
    const ui::AppColors app = t.appColors();
    const FormatContext ctx{ar, now};

    // Language, colours and waiting time are fixed here from `now` and the parent's environment.
    // The ticket has no way to update them later, which is why the board makes new tickets on each
    // tick and environment change. Created at 10:00 and built at 10:17, it waits 17 minutes and
    // gets the warning colours.
    m_urgency = kitchenUrgencyFor(minutesWaited(m_order->createdAt, now));
    switch (m_urgency) {
    case KitchenUrgency::info:
        m_foreground = app.onInfoContainer;
        m_background = app.infoContainer;
        break;
    case KitchenUrgency::warning:
        m_foreground = app.onWarningContainer;
        m_background = app.warningContainer;
        break;
    case KitchenUrgency::error:
        // A scheme may lack the container colours; the plain error pair then takes their place.
        m_foreground = t.scheme.onErrorContainer.isValid() ? t.scheme.onErrorContainer : t.scheme.onError;
        m_background = t.scheme.errorContainer.isValid() ? t.scheme.errorContainer : t.scheme.error;
        break;
    }

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 12);
    col->setSpacing(8);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("kitchenTicketHeader"));
    auto* hcol = new QVBoxLayout(m_header);
    hcol->setContentsMargins(12, 8, 12, 8);
    hcol->setSpacing(2);
    auto* hrow = new QHBoxLayout;
    hrow->setSpacing(6);
    auto* ref = plainLabel(orderRef(*m_order, ctx), m_header);
    ref->setObjectName(QStringLiteral("kitchenTicketRef"));
    QFont rf = ui::textFont(ui::TextRole::titleSmall, ar);
    rf.setWeight(QFont::DemiBold);
    ref->setFont(rf);
    ref->setMinimumWidth(40);
    // Ignoring the size hint lets a long reference be cut off instead of widening the ticket past
    // its column; the clock, elapsed time and print button keep their room.
    ref->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setColor(ref, m_foreground);
    hrow->addWidget(ref, 1);
    auto* clock = new QLabel(m_header);
    clock->setTextFormat(Qt::PlainText);
    clock->setPixmap(orderGlyphPixmap(OrderGlyph::clock, 14, m_foreground));
    hrow->addWidget(clock);
    m_elapsed = plainLabel(orderElapsedSince(m_order->createdAt, ctx), m_header);
    m_elapsed->setObjectName(QStringLiteral("kitchenTicketElapsed"));
    m_elapsed->setFont(ui::textFont(ui::TextRole::labelMedium, ar));
    setColor(m_elapsed, m_foreground);
    hrow->addWidget(m_elapsed);

    auto* printBtn = new ui::KitIconButton(ui::Glyph::printer, m_header);
    printBtn->setObjectName(QStringLiteral("kitchenTicketPrint"));
    ui::KitIconButton::Look pl;
    pl.size = 30;
    pl.iconSize = 16;
    pl.icon = m_foreground;
    pl.hoverIcon = m_foreground;
    pl.hoverFill = ui::withOpacity(m_foreground, 0.08);
    printBtn->setLook(pl);
    printBtn->setToolTip(env->tx(QStringLiteral("print"), QStringLiteral("طباعة")));
    m_print = printBtn;
    connect(printBtn, &QAbstractButton::clicked, this, [this] { print(); });
    hrow->addWidget(printBtn);
    m_printSpinner = new ui::KitSpinner(16, 2, m_header);
    m_printSpinner->setColor(m_foreground);
    m_printSpinner->hide();
    hrow->addWidget(m_printSpinner);
    hcol->addLayout(hrow);

    // Only a sub-order whose parent summary is present gets the extra header line.
    if (const auto* s = m_order->subDetails(); s && s->parentSummary) {
        auto* prow = new QHBoxLayout;
        prow->setSpacing(4);
        auto* tree = new QLabel(m_header);
        tree->setTextFormat(Qt::PlainText);
        tree->setPixmap(orderGlyphPixmap(OrderGlyph::tree, 12, ui::withOpacity(m_foreground, 0.8)));
        prow->addWidget(tree);
        auto* parentLine = plainLabel(parentOrderLine(s->parentSummary->id, ar), m_header);
        parentLine->setObjectName(QStringLiteral("kitchenTicketParent"));
        parentLine->setFont(ui::textFont(ui::TextRole::labelSmall, ar));
        setColor(parentLine, ui::withOpacity(m_foreground, 0.8));
        prow->addWidget(parentLine, 1);
        hcol->addLayout(prow);
    }
    col->addWidget(m_header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(6);
    if (const QString note = noteOf(*m_order); !note.isEmpty()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("kitchenTicketNote"));
        box->setAutoFillBackground(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Window, ui::withOpacity(app.info, 0.12));
        box->setPalette(p);
        auto* nrow = new QHBoxLayout(box);
        nrow->setContentsMargins(8, 6, 8, 6);
        auto* icon = new QLabel(box);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::glyphPixmap(ui::Glyph::info, 14, app.info));
        nrow->addWidget(icon, 0, Qt::AlignTop);
        auto* text = plainLabel(note, box);
        text->setWordWrap(true);
        setColor(text, t.scheme.onSurface);
        nrow->addWidget(text, 1);
        body->addWidget(box);
    }
    for (const OrderItemEntity& item : m_order->items) {
        auto* irow = new QHBoxLayout;
        irow->setSpacing(8);
        auto* qty = plainLabel(QString::number(item.quantity), this);
        QFont qf = ui::textFont(ui::TextRole::labelLarge, ar);
        qf.setBold(true);
        qty->setFont(qf);
        qty->setAlignment(Qt::AlignCenter);
        qty->setMinimumWidth(28);
        qty->setAutoFillBackground(true);
        QPalette qp = qty->palette();
        qp.setColor(QPalette::Window, t.scheme.surfaceContainerHighest);
        qp.setColor(QPalette::WindowText, t.scheme.onSurface);
        qty->setPalette(qp);
        irow->addWidget(qty, 0, Qt::AlignTop);
        auto* name = plainLabel(itemName(item, ar), this);
        name->setObjectName(QStringLiteral("kitchenTicketItem"));
        name->setWordWrap(true);
        setColor(name, t.scheme.onSurface);
        irow->addWidget(name, 1);
        body->addLayout(irow);
    }
    col->addLayout(body);

    m_ready = new ui::AppActionButton(env->tx(QStringLiteral("Ready For Pickup"), QStringLiteral("جاهز للاستلام")), this);
    m_ready->setObjectName(QStringLiteral("kitchenTicketReady"));
    m_ready->setButtonStyle(ui::AppButtonStyles::primary());
    m_ready->setBusy(busy);
    m_ready->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A busy ticket gets no handler at all, so a press cannot send the same order again while its
    // change is running.
    if (!busy)
        m_ready->setOnPressed([this, onMarkReady = std::move(onMarkReady)] {
            if (onMarkReady)
                onMarkReady(m_order);
        });
    auto* brow = new QHBoxLayout;
    brow->setContentsMargins(12, 0, 12, 0);
    brow->addWidget(m_ready, 1);
    col->addLayout(brow);
}

QString KitchenTicket::elapsedText() const { return m_elapsed->text(); }

// The board sizes each ticket through this, because notes and item names wrap and a narrower
// column makes them taller.
int KitchenTicket::heightForWidth(int w) const { return layout()->totalHeightForWidth(w); }

void KitchenTicket::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ui::Theme& t = ui::themeOf(this);
    QPainterPath path;
    // The half pixel inset puts the one pixel outline on whole pixels, so it stays sharp and is
    // not cut at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(path, t.isDark() ? t.scheme.surfaceContainerHigh : QColor(Qt::white));
    p.save();
    p.setClipPath(path);
    // The header widget paints no background itself; its strip is filled here, under the rounded
    // clip, so the colour follows the top corners. QRect::bottom() is one less than the real edge,
    // hence the + 1.
    p.fillRect(QRect(0, 0, width(), m_header->geometry().bottom() + 1), m_background);
    p.restore();
    p.setPen(QPen(ui::withOpacity(t.scheme.outlineVariant, 0.6), 1));
    p.drawPath(path);
}

// Swaps the print button for a spinner while the print function runs. A second call during that
// time, or a ticket without a print function, returns at once.
QCoro::Task<> KitchenTicket::print()
{
    if (m_printing || !m_printFn)
        co_return;
    m_printing = true;
    m_print->hide();
    m_printSpinner->show();
    auto alive = m_alive;
    // Copies of the function and the order live in the coroutine frame, because a rebuild can
    // delete this ticket while the print is awaited. The function's captures must outlast the
    // await as well.
    auto fn = m_printFn;
    auto order = m_order;
    // Checks the shared flag before touching any member, since `this` may be gone when the await
    // ends.
    auto reset = [this, alive] {
        if (!*alive)
            return;
        m_printing = false;
        m_printSpinner->hide();
        m_print->show();
    };
    try {
        co_await fn(order);
    } catch (...) {
        // A failed print also brings the button back; the exception then goes on to the caller.
        reset();
        throw;
    }
    reset();
}

// ---- board

OrdersKitchenView::OrdersKitchenView(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    setObjectName(QStringLiteral("ordersKitchenView"));
    // A print function passed in wins; the document printer is the fallback. It holds the view
    // through a QPointer, which reads null after the view is destroyed instead of dangling.
    if (!m_p.printOrder && m_p.documents) {
        m_p.printOrder = [env = m_p.documents, self = QPointer<QWidget>(this)](OrderPtr order) -> QCoro::Task<> {
            co_await printOrderDocument(env, self.data(), std::move(order));
        };
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("kitchenScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_board = new MasonryBoard(m_scroll);
    m_board->setObjectName(QStringLiteral("kitchenBoard"));
    m_scroll->setWidget(m_board);
    // Must come after setWidget, which switches automatic background filling on for the widget it
    // is given.
    m_board->setAutoFillBackground(false); // the view paints the page behind the tickets
    col->addWidget(m_scroll);

    // The loading-more badge floats over the board's bottom edge.
    m_badge = new QWidget(this);
    m_badge->setObjectName(QStringLiteral("kitchenLoadingMore"));
    m_badge->setFixedSize(36, 36);
    auto* bl = new QVBoxLayout(m_badge);
    bl->setContentsMargins(8, 8, 8, 8);
    bl->addWidget(new ui::KitSpinner(20, 2, m_badge));
    m_badge->setAutoFillBackground(true);
    m_badge->hide();

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    // Each new layout changes the scroll range, so this notices a resize that leaves the tickets
    // too short to scroll. Changes before the first rebuild has finished are ignored.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (m_built)
            loadMoreIfViewportUnderfilled();
    });
    connect(m_p.bloc, &BlocBase::stateChanged, this, &OrdersKitchenView::onState);
    connect(ui::kitEnv(this), &ui::KitEnvironment::changed, this, [this] { rebuild(); });

    // The clocks and urgency colours advance without new data.
    m_ticker = ui::kitEnv(this)->timers().create();
    m_ticker->setSingleShot(false);
    connect(m_ticker.get(), &Timer::timeout, this, [this] { rebuild(); });
    m_ticker->start(kTickMs);

    // Starts from the current action, so an operation that was already in the state is not
    // reported to onOperation as new.
    m_seenFlow = m_p.bloc->state().scope().action;
    rebuild();
}

OrdersKitchenView::~OrdersKitchenView() = default;

void OrdersKitchenView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_started)
        return;
    m_started = true;
    // Queued so that the show finishes before the bloc gets the event. m_started makes this happen
    // once, so hiding and showing the view again loads nothing.
    QTimer::singleShot(0, this, [this] { loadProcessing(); });
}

void OrdersKitchenView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::pageBackgroundFor(ui::themeOf(this).isDark()));
}

void OrdersKitchenView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The badge is in no layout, so it is placed by hand: in a view of 800 by 600 it sits at (382,
    // 548), centred and 16 pixels above the bottom.
    m_badge->move((width() - m_badge->width()) / 2, height() - m_badge->height() - 16);
}

// Reads the kitchen tab of the `all` dataset whatever dataset the state's current scope has, as do
// the two load events.
OrderList OrdersKitchenView::processingList() const
{
    return m_p.bloc->state().scopeOf(OrderDataset::all).tabList(QString::fromLatin1(kKitchenTab));
}

void OrdersKitchenView::loadProcessing()
{
    addEvent(*m_p.bloc, OrdersEvent::LoadTab{OrderDataset::all, QString::fromLatin1(kKitchenTab), false});
}

void OrdersKitchenView::loadMoreProcessing()
{
    addEvent(*m_p.bloc, OrdersEvent::LoadMore{OrderDataset::all, QString::fromLatin1(kKitchenTab)});
}

void OrdersKitchenView::onScroll()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // A maximum of 0 means there is nothing to scroll; loadMoreIfViewportUnderfilled deals with
    // that case.
    if (bar->maximum() > 0 && bar->value() >= bar->maximum() - kKitchenLoadMoreEdge)
        loadMoreProcessing();
}

// An action change and a list change each lead to one rebuild, and a state that differs in neither
// costs nothing. The action branch returns early because its rebuild reads the new list too.
void OrdersKitchenView::onState()
{
    const OperationFlow flow = m_p.bloc->state().scope().action;
    if (!(flow == m_seenFlow)) {
        m_seenFlow = flow;
        // Must precede the rebuild, which reads the mark to decide which ticket is busy. Whether
        // the action succeeded or failed, the ready button becomes usable again.
        if (!flow.isLoading())
            m_markingReady.reset();
        if (m_p.onOperation)
            m_p.onOperation(flow);
        rebuild();
        return;
    }
    if (!(processingList() == m_seenList))
        rebuild();
}

// Lists direct children of the board, so retired tickets, which rebuild detaches, no longer count
// even while their deletion is pending.
QList<KitchenTicket*> OrdersKitchenView::tickets() const
{
    return m_board->findChildren<KitchenTicket*>(QString(), Qt::FindDirectChildrenOnly);
}

// Asks for visibility relative to this view, so the answer holds even when the view itself is not
// on screen.
bool OrdersKitchenView::loadingMoreBadgeShown() const { return m_badge->isVisibleTo(const_cast<OrdersKitchenView*>(this)); }

int OrdersKitchenView::columnCount() const { return static_cast<MasonryBoard*>(m_board)->columns(); }

// Replaces the whole content from the current state: either tickets in the scroll area or one
// placeholder in its stead. One `now` serves all tickets, so their waiting times agree with each
// other.
void OrdersKitchenView::rebuild()
{
    const OrderList list = processingList();
    m_seenList = list;
    ui::KitEnvironment* env = ui::kitEnv(this);
    const QDateTime now = env->clock().now();

    QList<OrderPtr> orders;
    // The tab's list can hold orders of other statuses, so a loaded list that is not empty may
    // still give no tickets.
    for (const OrderPtr& o : list.itemsOrEmpty())
        if (o->wireStatus() == OrderStatus::processing)
            orders << o;

    auto* board = static_cast<MasonryBoard*>(m_board);
    // Deletion is deferred because a ticket's own ready button can lead here through markReady,
    // and its click handler is then still running.
    for (KitchenTicket* t : tickets())
        t->deleteLater();
    for (KitchenTicket* t : tickets())
        t->setParent(nullptr);
    if (m_placeholder)
        m_placeholder->deleteLater();
    m_placeholder = nullptr;

    if (orders.isEmpty()) {
        board->setTickets({});
        QWidget* ph = nullptr;
        // A failure is checked first, so with no tickets to show it wins over the empty and
        // loading views. The error view's retry sends the same LoadTab as the first load.
        if (const Failure* f = list.failure()) {
            auto* error = new ListErrorView(*f, [this] { loadProcessing(); }, this);
            error->setObjectName(QStringLiteral("kitchenError"));
            ph = error;
        } else if (list.isLoaded() && !list.canLoadMore() && !list.isLoadingMore()) {
            auto* empty = new EmptyList(false, this);
            empty->setObjectName(QStringLiteral("kitchenEmpty"));
            ph = empty;
        } else {
            // Nothing to show yet: the first page is coming, or the pages so far held other
            // statuses and the next ones may hold tickets.
            auto* w = new QWidget(this);
            w->setObjectName(QStringLiteral("kitchenLoading"));
            auto* c = new QVBoxLayout(w);
            c->addWidget(new ui::KitSpinner(28, 3, w), 0, Qt::AlignCenter);
            ph = w;
            // The check runs on a later turn of the event loop, when m_scroll is already hidden,
            // and a hidden scroll area counts as underfilled. Pages without any processing order
            // are thus passed over one after another.
            if (list.isLoaded())
                loadMoreIfViewportUnderfilled();
        }
        m_placeholder = ph;
        m_scroll->hide();
        layout()->addWidget(ph);
        ph->show();
        m_badge->hide();
        m_built = true;
        return;
    }

    m_scroll->show();
    QList<QWidget*> widgets;
    for (const OrderPtr& o : orders) {
        // Matches type and id together, as the mark stores both to tell an order from a sub-order
        // with the same number.
        const bool busy = m_markingReady && m_markingReady->first == o->type && m_markingReady->second == o->id;
        widgets << new KitchenTicket(o, busy, now, m_p.printOrder, [this](OrderPtr order) { markReady(order); }, board);
    }
    board->setTickets(widgets);
    m_badge->setVisible(list.isLoadingMore());
    m_badge->raise();
    m_built = true;
    loadMoreIfViewportUnderfilled();
}

// Asks for another page when the tickets do not fill the viewport, since the user then cannot
// scroll to trigger onScroll. The check is queued to let the layout settle, and the flag folds
// several requests into one. A new page changes the list, which rebuilds and checks again until
// the viewport is filled or nothing more can be loaded.
void OrdersKitchenView::loadMoreIfViewportUnderfilled()
{
    if (!processingList().canLoadMore() || m_underfillCheckScheduled)
        return;
    m_underfillCheckScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_underfillCheckScheduled = false;
        // A view that is off screen fetches no further pages.
        if (!isVisible())
            return;
        // Asked again because the state may have changed while the check was queued.
        if (!processingList().canLoadMore())
            return;
        QScrollBar* bar = m_scroll->verticalScrollBar();
        if (!m_scroll->isVisible() || bar->maximum() <= 0 || bar->value() >= bar->maximum() - kKitchenLoadMoreEdge)
            loadMoreProcessing();
    });
}

// Marks the order busy, then hands it to the callback if there is one, else sends the bloc event
// that fits its type. The mark is cleared in onState, once the action flow has changed and is not
// loading, in both cases.
void OrdersKitchenView::markReady(const OrderPtr& order)
{
    m_markingReady = std::pair{order->type, order->id};
    // Rebuilds before sending, so the busy button is in place before any answer can arrive;
    // clearing the mark first would leave it stuck.
    rebuild();
    if (m_p.markReady) {
        m_p.markReady(order);
        return;
    }
    if (order->type == OrderType::subOrder)
        addEvent(*m_p.bloc, OrdersEvent::SetSubOrderReadyForPickup{order->id, order->status});
    else
        addEvent(*m_p.bloc, OrdersEvent::SetOrderReadyForPickup{order->id, order->status});
}

} // namespace tavrin::orders
