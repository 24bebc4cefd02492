/*
 * Shows a single order full page in the compact layout and keeps it in step with the shared orders
 * container. The page listens for state changes, compares them with the copies it remembers, and
 * then pops itself, passes on a new operation flow or hands the order to its scaffold. The
 * scaffold makes the app bar, information column and action bar afresh from its members, while the
 * tabs and the items section live on and are updated in place. Members that a redraw reads must
 * therefore be set before the rebuild calls.
 */
#include "features/orders/view/mobile/orders_mobile_detail_page.h"

#include "core/constant/order_status.h"
#include "core/routing/navigator.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/components/print_action_button.h"
#include "features/orders/view/detail/order_detail_sections.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::orders {

namespace {

// Used as the bar's own height, its geometry and the top margin of the column below it. The bar
// lies over the background instead of in the layout, so these must agree or the tabs slide under
// it.
constexpr int kAppBarHeight = 97;

bool isMain(const OrderEntity& order) { return order.type == OrderType::order; }

OrderStatus statusOf(const OrderEntity& order) { return orderStatusFromWire(order.status); }

// Gives the waybill link from whichever details the order carries. An empty string counts as no
// link, so callers need to test the optional alone.
std::optional<QString> documentLinkOf(const OrderEntity& order)
{
    std::optional<QString> link;
    if (const auto* m = order.mainDetails())
        link = m->waybillFileLink;
    else if (const auto* s = order.subDetails())
        link = s->waybillFileLink;
    if (link && link->isEmpty())
        return std::nullopt;
    return link;
}

// Takes a widget off the page at once but deletes it later from the event loop. A tap on an action
// button can end in rebuildBar, which discards the bar holding that very button, so deleting it
// directly would destroy the button inside its own handler. Null is accepted, which covers the
// first build.
void discard(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// A scroll of sections that lets the page's background show through.
QScrollArea* transparentScroll(const QString& name)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// The sections of the information tab, in the order staff read them.
QWidget* infoColumn(const OrderPtr& orderPtr, const ConfigPtr& config, bool checking, const DetailContext& ctx)
{
    const OrderEntity& order = *orderPtr;
    const bool main = isMain(order);
    const auto* mainDetails = order.mainDetails();
    const auto* sub = order.subDetails();
    const OrderStatus status = statusOf(order);
    // Stays empty without a configuration. The first argument of statusFor is true for anything
    // that is not a main order.
    std::optional<OrderStatusDef> statusDef;
    if (config)
        statusDef = config->statusFor(!main, order.status);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("mobileDetailInfo"));
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 12, 0, 20);
    col->setSpacing(14);
    // Skips null, so a section builder that returns nothing leaves no gap in the column.
    const auto add = [&](QWidget* w) {
        if (w)
            col->addWidget(w);
    };
    // The hint needs all three: a main order, a check under way, and a status of pending or
    // placed. Leaving the check removes it, because the column is built again then.
    if (main && checking && (status == OrderStatus::pending || status == OrderStatus::placed)) {
        auto* badge = ui::KavBadge::custom(ctx.infoContainer, ctx.info,
                                           ctx.tx(QStringLiteral("Check if order items are available right now."),
                                                  QStringLiteral("تحقق من توفر عناصر الطلب.")),
                                           std::nullopt, ui::KavBadgeSize::md, ui::AppIcon::info, ctx.info);
        badge->setUppercase(false);
        badge->setObjectName(QStringLiteral("availabilityBadge"));
        add(badge);
    }
    if (DetailNoteSection::noteOf(order))
        add(DetailNoteSection::build(order, false, ctx));
    add(detailOrderInfoSection(order, statusDef, ctx));
    // A sub order has its driver section in every status, a main order once it is complete.
    if (!main || status == OrderStatus::complete)
        add(detailDriverSection(orderPtr, ctx));
    if (sub && sub->parentSummary)
        add(subOrderParentSection(order, ctx));
    // For a sub order the waybill wins over the pickup code: with a non-empty link the code is
    // left out even if qrData is set.
    if (sub) {
        if (sub->waybillFileLink && !sub->waybillFileLink->isEmpty())
            add(subOrderWaybillSection(orderPtr, ctx));
        else if (order.qrData)
            add(orderPickupQrSection(orderPtr, ctx));
    }
    if (mainDetails) {
        add(detailClientSection(mainDetails->customer, false, ctx));
        const bool hasLink = mainDetails->waybillFileLink && !mainDetails->waybillFileLink->isEmpty();
        // A main order shows the code under tighter terms than a sub order: it must be ready for
        // pickup, have no waybill link and carry qrData.
        if (status == OrderStatus::readyForPickup && !hasLink && order.qrData)
            add(orderPickupQrSection(orderPtr, ctx));
        if (!mainDetails->subOrders.empty())
            add(detailSubOrdersSection(mainDetails->subOrders, false, true, ctx));
        add(detailPricingFooter(*mainDetails, order.items, false, ctx));
    }
    // Takes up the spare height when the column is shorter than the viewport, so the sections stay
    // at the top instead of spreading out.
    col->addStretch(1);
    return column;
}

// Buttons on rows that each take as many as fit, every row centred.
class CentredWrap : public QWidget {
public:
    // The buttons become children of this widget and are deleted with it. The list keeps plain
    // pointers in display order.
    explicit CentredWrap(QList<QWidget*> buttons) : m_buttons(std::move(buttons))
    {
        for (QWidget* b : m_buttons)
            b->setParent(this);
    }
    // Makes the enclosing layout ask heightForWidth, so the action bar grows when the buttons wrap
    // onto more rows.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return arrange(w, false); }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    // The zero width lets the page become narrower than a row of buttons. Before the widget has a
    // width of its own, the height is worked out for 320.
    QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 320)}; }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(width(), true); }

private:
    static constexpr int kSpacing = 8;
    // Measures and, with `place`, also positions the rows, so the reported height and the real
    // layout come from the same arithmetic. With width 320 and buttons 150, 150 and 100 wide, all
    // 40 high, the first row uses 150 + 8 + 150 = 308, as adding the third would need 416. That
    // row starts at x = 6, the second at x = 110 and y = 48, and the result is 88.
    int arrange(int width, bool place) const
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int top = 0;
        for (int first = 0; first < m_buttons.size();) {
            int used = 0, height = 0, last = first;
            while (last < m_buttons.size()) {
                const QSize s = m_buttons[last]->sizeHint();
                const int next = used + (last > first ? kSpacing : 0) + s.width();
                // The first button of a row is taken even when it is wider than the row. Without
                // that test `last` would stay at `first` and the outer loop would never end.
                if (last > first && next > width)
                    break;
                used = next;
                height = std::max(height, s.height());
                ++last;
            }
            if (place) {
                // A row wider than the widget starts at 0 instead of a negative x, and its button
                // is cut to the available width below.
                int x = std::max(0, (width - used) / 2);
                for (int i = first; i < last; ++i) {
                    const QSize s = m_buttons[i]->sizeHint();
                    const int w = std::min(s.width(), width);
                    // Right to left mirrors x, so the first button sits at the right end of its
                    // row. Every button gets the height of the tallest in the row.
                    m_buttons[i]->setGeometry(rtl ? width - x - w : x, top, w, height);
                    x += w + kSpacing;
                }
            }
            top += height + kSpacing;
            first = last;
        }
        // Takes off the gap added after the last row. With no buttons this would be -8, hence the
        // floor of 0.
        return std::max(0, top - kSpacing);
    }
    QList<QWidget*> m_buttons;
};

// The print runs on its own copies: the bar that started it may be rebuilt meanwhile.
// g++ 12: the awaited call takes a named local, never a temporary built in the expression.
QCoro::Task<> printOrderFrom(std::function<QCoro::Task<>(QWidget*, OrderPtr)> print, QWidget* from, OrderPtr order)
{
    if (!print)
        co_return;
    auto run = print(from, std::move(order));
    co_await std::move(run);
}

// The tab bar's look: the indicator under the whole tab, the chosen label in the primary colour.
QString tabBarStyle(const DetailContext& ctx, const QFont& font)
{
    // The first arg call fills %1 and %2 together, the next fills %3 and the last fills both uses
    // of %4, so the calls must keep this order. A font sized in points reports a pixel size of -1
    // and gets 14 instead.
    return QStringLiteral("QTabBar{background:transparent;}"
                          "QTabBar::tab{background:transparent;color:%1;padding:12px 8px;border:none;"
                          "border-bottom:2px solid %2;font-size:%3px;font-weight:600;}"
                          "QTabBar::tab:selected{color:%4;border-bottom:3px solid %4;}")
        .arg(ctx.muted.name(QColor::HexArgb), ui::withOpacity(ctx.outline, 0.25).name(QColor::HexArgb))
        .arg(font.pixelSize() > 0 ? font.pixelSize() : 14)
        .arg(ctx.primary.name(QColor::HexArgb));
}

} // namespace

void openOrdersMobileDetail(QWidget* context, OrdersMobileDetailArgs args, std::function<void()> onClosed)
{
    // When any of these conditions fails, nothing is pushed and onClosed is not called either.
    Navigator* nav = context ? Navigator::of(context) : nullptr;
    if (!nav || !args.bloc || !nav->hasPage(AppRoute::ordersMobileDetail))
        return;
    nav->push(AppRoute::ordersMobileDetail, std::any(std::move(args)), [onClosed = std::move(onClosed)](const std::any&) {
        if (onClosed)
            onClosed();
    });
}

// ---- scaffold

OrdersMobileDetailScaffold::OrdersMobileDetailScaffold(OrdersBloc& bloc, OrderPtr order, ConfigPtr config,
                                                       const DetailContext& ctx, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_order(std::move(order)), m_config(std::move(config)), m_ctx(ctx)
{
    setObjectName(QStringLiteral("ordersMobileDetailScaffold"));
    // The page's context comes without a configuration, so it is put in here, and again wherever
    // m_ctx or m_config is replaced.
    m_ctx.config = m_config;
    m_background = new ui::AppGradientBackground(this);
    m_column = new QVBoxLayout(m_background);
    m_column->setContentsMargins(0, kAppBarHeight, 0, 0);
    m_column->setSpacing(0);

    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("mobileDetailTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    // Tab positions double as indexes into m_views: information is 0 and items is 1. The widgets
    // added to the stack below must follow the same order, and confirmAvailability relies on 1 as
    // well.
    m_tabs->addTab(m_ctx.tx(QStringLiteral("Order Information"), QStringLiteral("معلومات الطلب")));
    m_tabs->addTab(m_ctx.tx(QStringLiteral("Order Items"), QStringLiteral("عناصر الطلب")));
    m_column->addWidget(m_tabs);

    styleTabs();

    m_views = new QStackedWidget;
    m_infoScroll = transparentScroll(QStringLiteral("mobileDetailInfoScroll"));
    m_views->addWidget(m_infoScroll);
    auto* itemsScroll = transparentScroll(QStringLiteral("mobileDetailItemsScroll"));
    auto* itemsBox = new QWidget;
    auto* itemsCol = new QVBoxLayout(itemsBox);
    itemsCol->setContentsMargins(0, 12, 0, 20);
    m_items = new DetailItemsSection(
        m_order->items, false,
        // Stored without a redraw: the bar only reads it when the check is confirmed. Outside
        // the check the section's reports mean nothing.
        [this](QList<ItemAvailability> s) {
            if (m_checking)
                m_selection = std::move(s);
        },
        [this] { QTimer::singleShot(0, this, [this] { leaveCheck(); }); }, m_ctx);
    itemsCol->addWidget(m_items);
    itemsCol->addStretch(1);
    itemsScroll->setWidget(itemsBox);
    // Must follow setWidget, which switches the fill on. Set earlier, it would be undone and the
    // box would cover the background.
    itemsBox->setAutoFillBackground(false);
    m_views->addWidget(itemsScroll);
    m_column->addWidget(m_views, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_views, &QStackedWidget::setCurrentIndex);

    buildAppBar();
    rebuildInfo();
    rebuildBar();
}

OrdersMobileDetailScaffold::~OrdersMobileDetailScaffold() = default;

int OrdersMobileDetailScaffold::currentTab() const { return m_tabs->currentIndex(); }

bool OrdersMobileDetailScaffold::offersConfirm() const { return statusOf(*m_order) == OrderStatus::pending; }

void OrdersMobileDetailScaffold::setOrder(OrderPtr order, ConfigPtr config)
{
    if (!order)
        return;
    // An order is the same one only if both id and type match. A fresh copy of it keeps a check
    // under way and its selection; moving from main order 7 to a sub order numbered 7 drops both.
    // The comparison has to come before m_order is replaced.
    if (order->id != m_order->id || order->type != m_order->type) {
        m_checking = false;
        m_selection.clear();
    }
    m_order = std::move(order);
    m_config = std::move(config);
    m_ctx.config = m_config;
    buildAppBar();
    rebuildInfo();
    syncItems();
    rebuildBar();
}

void OrdersMobileDetailScaffold::setFlow(const OperationFlow& flow)
{
    // rebuildBar replaces every button, so an equal flow returns early and leaves the ones on
    // screen alone.
    if (flow == m_flow)
        return;
    m_flow = flow;
    rebuildBar();
}

void OrdersMobileDetailScaffold::setContext(const DetailContext& ctx)
{
    m_ctx = ctx;
    // The assignment above also overwrote the configuration, so it is restored before anything is
    // drawn.
    m_ctx.config = m_config;
    m_tabs->setTabText(0, m_ctx.tx(QStringLiteral("Order Information"), QStringLiteral("معلومات الطلب")));
    m_tabs->setTabText(1, m_ctx.tx(QStringLiteral("Order Items"), QStringLiteral("عناصر الطلب")));
    styleTabs();
    m_items->setContext(m_ctx);
    buildAppBar();
    rebuildInfo();
    rebuildBar();
}

void OrdersMobileDetailScaffold::confirmAvailability()
{
    // The first call enters the check and opens the items tab; the next sends the selection and
    // leaves, staying on the current tab. The selection is sent before it is cleared.
    if (m_checking) {
        confirmItemAvailability(m_bloc, *m_order, m_selection);
        m_checking = false;
        m_selection.clear();
    } else {
        // Set before syncItems, because the selection callback ignores whatever the section
        // reports while this is false.
        m_checking = true;
        m_tabs->setCurrentIndex(1);
    }
    rebuildInfo();
    syncItems();
    rebuildBar();
}

void OrdersMobileDetailScaffold::styleTabs()
{
    m_tabs->setFont(ui::textFont(ui::TextRole::titleSmall, m_ctx.fmt.arabic));
    m_tabs->setStyleSheet(tabBarStyle(m_ctx, m_tabs->font()));
}

void OrdersMobileDetailScaffold::leaveCheck()
{
    // The call arrives late, so the check may already have ended through a confirmation or another
    // order. Nothing is sent to the container on this path.
    if (!m_checking)
        return;
    m_checking = false;
    m_selection.clear();
    rebuildInfo();
    syncItems();
    rebuildBar();
}

void OrdersMobileDetailScaffold::buildAppBar()
{
    discard(m_appBar);
    QList<QWidget*> actions;
    if (statusOf(*m_order) == OrderStatus::processing) {
        PrintActionButton::Options po;
        po.tooltip = m_ctx.tx(QStringLiteral("Print waybill"), QStringLiteral("طباعة البوليصة"));
        po.iconSize = 20;
        po.color = m_ctx.primary;
        // The button is shown for every order in processing, but it is disabled when the env
        // supplies no print function.
        po.enabled = bool(m_ctx.env.printOrder);
        auto* print = new PrintActionButton([print = m_ctx.env.printOrder, order = m_order](QWidget* from) {
            return printOrderFrom(print, from, order);
        }, po);
        print->setObjectName(QStringLiteral("mobileDetailPrint"));
        actions << print;
    }
    if (const auto link = documentLinkOf(*m_order)) {
        const QString tooltip = m_ctx.tx(QStringLiteral("Waybill"), QStringLiteral("بوليصة الشحن"));
        auto* waybill = new ui::AppToolbarIconButton(ui::AppIcon::image, tooltip, m_ctx.primary);
        waybill->setObjectName(QStringLiteral("mobileDetailWaybill"));
        waybill->setAccessibleName(tooltip);
        if (m_ctx.env.openDocument)
            waybill->setOnTap([this, open = m_ctx.env.openDocument, link = *link] {
                open(this, m_order, orderDocumentTitle(*m_order, m_ctx.fmt), link);
            });
        actions << waybill;
    }
    ui::CompactAppBar::Params bar;
    bar.title = m_ctx.tx(QStringLiteral("Order Details"), QStringLiteral("تفاصيل الطلب"));
    bar.centerTitle = true;
    bar.showBack = true;
    bar.compactHeight = kAppBarHeight;
    bar.compactActions = actions;
    bar.onBack = [this] {
        // Only the page on top shows its bar, so the top page is this one.
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop())
            nav->pop();
        else
            ui::kitEnv(this)->popPage(this);
    };
    m_appBar = new ui::CompactAppBar(std::move(bar), this);
    m_appBar->setObjectName(QStringLiteral("mobileDetailAppBar"));
    // No layout manages the bar, so it is placed by hand here and again on every resize. A child
    // added to a visible parent stays hidden until shown, and raise puts it above the background.
    m_appBar->setGeometry(0, 0, width(), kAppBarHeight);
    m_appBar->raise();
    m_appBar->show();
}

void OrdersMobileDetailScaffold::rebuildInfo()
{
    // Read before the old column is taken out, as the new one starts at the top. When it is put
    // back, the scroll bar limits it to its range: 300 becomes 120 if the maximum is now 120.
    const int scrollPos = m_info ? m_infoScroll->verticalScrollBar()->value() : 0;
    // takeWidget hands ownership to the caller, so the old column must be discarded here or it
    // would leak.
    QWidget* old = m_infoScroll->takeWidget();
    discard(old);
    m_info = infoColumn(m_order, m_config, m_checking, m_ctx);
    m_infoScroll->setWidget(m_info);
    // As with the items box, setWidget has just switched the fill on.
    m_info->setAutoFillBackground(false);
    m_infoScroll->verticalScrollBar()->setValue(scrollPos);
}

void OrdersMobileDetailScaffold::syncItems() { m_items->setInputs(m_order->items, m_checking); }

void OrdersMobileDetailScaffold::rebuildBar()
{
    discard(m_bar);
    // The old bar is deleted later, so the pointer would not clear itself yet. Without this line
    // the early returns below would leave actionBar() pointing at a discarded widget.
    m_bar = nullptr;
    if (!m_ctx.env.actionButtons)
        return;
    // Left empty unless the order is pending, so the maker of the buttons gets no confirm action
    // to call in other statuses.
    std::function<void()> onConfirm;
    if (offersConfirm())
        onConfirm = [this] { confirmAvailability(); };
    const QList<QWidget*> buttons =
        m_ctx.env.actionButtons(OrderActionButtonsRequest{m_order, m_checking, true, m_flow, onConfirm});
    if (buttons.isEmpty())
        return;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("mobileDetailActionBar"));
    auto* v = new QVBoxLayout(bar);
    // The bottom margin keeps the buttons clear of the window's lower edge.
    v->setContentsMargins(0, 10, 0, 16);
    // One or two buttons share the full width equally. Three or more keep their preferred widths
    // and wrap onto centred rows.
    if (buttons.size() <= 2) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        for (QWidget* b : buttons) {
            b->setSizePolicy(QSizePolicy::Expanding, b->sizePolicy().verticalPolicy());
            row->addWidget(b, 1);
        }
        v->addLayout(row);
    } else {
        v->addWidget(new CentredWrap(buttons));
    }
    m_bar = bar;
    // The tabs and views are added once in the constructor, so the new bar lands at the bottom.
    // The views have the stretch and give up the height it needs.
    m_column->addWidget(bar);
}

void OrdersMobileDetailScaffold::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::themeOf(this).surfaces().card);
}

void OrdersMobileDetailScaffold::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_background->setGeometry(rect());
    // The page's margins follow the window the page ends up in.
    const auto pad = ui::HorizontalPadding(this).getHorizontalPadding();
    m_column->setContentsMargins(int(pad.left()), kAppBarHeight, int(pad.right()), 0);
    if (m_appBar)
        m_appBar->setGeometry(0, 0, width(), kAppBarHeight);
}

// ---- page

OrdersMobileDetailPage::OrdersMobileDetailPage(std::shared_ptr<OrdersBloc> bloc, OrderDetailEnv env, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_env(std::move(env)), m_feedback(m_bloc->state()),
      m_layout(new QVBoxLayout(this))
{
    // m_feedback is initialised from m_bloc, not from the parameter, which has been moved from.
    // This depends on the header declaring m_bloc before m_feedback.
    setObjectName(QStringLiteral("ordersMobileDetailPage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    const OrdersState& s = m_bloc->state();
    m_selectedId = s.scope().selectedOrderId;
    m_selected = s.scope().selectedOrder();
    m_config = s.config;
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &OrdersMobileDetailPage::onState);
    rebuild();
    // The route builds the page before it joins the window; the first show reads it again. A
    // page taken out of the window (the stack rebuilt for another language or look) is on its
    // way out and draws nothing again: rebuilding it while it is detached never ends.
    followDetailEnvironment(this, [this] {
        if (m_scaffold && parentWidget())
            m_scaffold->setContext(context());
    });
}

OrdersMobileDetailPage::~OrdersMobileDetailPage() = default;

OrdersMobileDetailPage* OrdersMobileDetailPage::fromArgs(const OrdersMobileDetailArgs& args)
{
    if (!args.bloc)
        return nullptr;
    // The env needs the page and the page needs the env, so the maker gets an empty holder that is
    // filled once the page exists. It may keep the holder but finds null in it during the call
    // itself. The holder goes back to null when the page is destroyed.
    auto host = std::make_shared<QPointer<QWidget>>();
    auto* page = new OrdersMobileDetailPage(args.bloc, args.env ? args.env(args.bloc, host) : OrderDetailEnv{});
    *host = page;
    return page;
}

bool OrdersMobileDetailPage::isCurrent() const
{
    Navigator* nav = Navigator::of(const_cast<OrdersMobileDetailPage*>(this));
    if (!nav || nav->currentPage() != this)
        return false;
    // An open dialog counts as being on top of the page. Without a modal navigator the navigator's
    // answer stands.
    const ui::ModalNavigator* modals = ui::ModalNavigator::of(this);
    return !modals || !modals->canPop();
}

DetailContext OrdersMobileDetailPage::context() const
{
    DetailContext ctx = detailContextFor(this, false);
    ctx.env = m_env;
    return ctx;
}

void OrdersMobileDetailPage::onState()
{
    const OrdersState& s = m_bloc->state();
    const DatasetScope& scope = s.scope();

    // The selection went away (the list cleared it, or an operation's sheet led back).
    const std::optional<qint64> selectedId = scope.selectedOrderId;
    const bool idChanged = selectedId != m_selectedId;
    m_selectedId = selectedId;
    // Pops on the step from a selection to none: 42 to none closes the page, while 42 to 43 or
    // none to none does not. Under a dialog the new value is still remembered, so that change does
    // not close the page later.
    if (idChanged && !selectedId && isCurrent()) {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) {
            nav->pop();
            // The page is on its way out after the pop, so nothing below may run on it.
            return;
        }
    }

    const bool flowChanged = m_feedback.update(this, s);
    if (flowChanged && m_scaffold)
        m_scaffold->setFlow(scope.action);

    OrderPtr selected = scope.selectedOrder();
    // Compares pointers, so a new copy of the same order counts as a change, while state changes
    // that touch neither the order nor the configuration redraw nothing here.
    if (selected != m_selected || s.config != m_config) {
        m_selected = std::move(selected);
        m_config = s.config;
        rebuild();
    }
}

void OrdersMobileDetailPage::rebuild()
{
    // Falls back to the last order shown, so a selection cleared under a dialog does not blank the
    // page. The spinner can therefore appear only before the first order.
    OrderPtr shown = m_selected ? m_selected : m_lastOrder;
    if (!shown) {
        if (!m_spinner) {
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("mobileDetailSpinner"));
            auto* v = new QVBoxLayout(box);
            v->addStretch(1);
            v->addWidget(new ui::AppSpinner(32, 3.0, {}, box), 0, Qt::AlignCenter);
            v->addStretch(1);
            m_spinner = box;
            m_layout->addWidget(box);
        }
        return;
    }
    m_lastOrder = shown;
    discard(m_spinner);
    m_spinner = nullptr;
    if (m_scaffold) {
        // Reusing the scaffold keeps the chosen tab, the scroll position and a running check.
        m_scaffold->setOrder(shown, m_config);
        return;
    }
    m_scaffold = new OrdersMobileDetailScaffold(*m_bloc, shown, m_config, context());
    // A new scaffold starts with an idle flow, so an operation already under way has to be handed
    // over here; onState passes on later changes only.
    m_scaffold->setFlow(m_feedback.flow());
    m_layout->addWidget(m_scaffold);
}

} // namespace tavrin::orders
