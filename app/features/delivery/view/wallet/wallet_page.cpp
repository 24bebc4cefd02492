/*
 * Shows the driver's wallet from the shared delivery container and asks it for the first load,
 * refreshes and further transactions. The page has two layers: a shell with the app bar, replaced
 * when the width crosses the wide limit, and a body, rebuilt from the container's state by sync()
 * when what it shows has changed. Scrolling folds the compact header and, near the end of the
 * list, starts a timer that sends the request for more. The result comes back as a state change,
 * and the rebuilt list takes up the old scroll position.
 */
#include "features/delivery/view/wallet/wallet_page.h"

#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "features/delivery/view/wallet/wallet_figures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

const QString kAnimation = QStringLiteral("assets/icons/empty_box_lottie.json");

QString failureMessage(const Failure& f, bool arabic)
{
    const L10nText m = f.exception.message();
    const QString shown = (arabic ? m.ar : m.en).trimmed();
    // A message that is blank in the chosen language gives the general text, not the message in
    // the other language.
    if (!shown.isEmpty())
        return shown;
    return arabic ? QString::fromUtf8("حدث خطأ ما !") : QStringLiteral("Something went wrong!");
}

QScrollArea* scrollOver(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // Has to follow setWidget(), which switches the content's background filling on; set earlier,
    // it would be undone and the content would cover the page's own surface.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// Only the exact type "credit" is read as a payment; every other type is worded as a transfer out.
// A credit for order 1042 with account type "Cash" and amount "50.00" gives "Order #1042 payment",
// "Cash payment" and "+ 50.00". A missing order number leaves nothing after the "#".
TransactionRowText transactionRowText(const Transaction& t, bool arabic)
{
    TransactionRowText r;
    r.credit = t.type == QLatin1String("credit");
    if (r.credit) {
        r.title = arabic ? QString::fromUtf8("دفعة الطلب #") + t.orderId.value_or(QString())
                         : QStringLiteral("Order #") + t.orderId.value_or(QString()) + QStringLiteral(" payment");
        r.subtitle = arabic ? QString::fromUtf8("الدفع عبر ") + t.accountType : t.accountType + QStringLiteral(" payment");
        r.amount = QStringLiteral("+ ") + t.amount;
    } else {
        r.title = (arabic ? QString::fromUtf8("التحويل إلى") : QStringLiteral("Transfered to")) + QLatin1Char(' ') + t.facilitatedBy;
        r.subtitle = (arabic ? QString::fromUtf8("محصّل من ") : QStringLiteral("Collected from ")) + t.accountType;
        // A transfer out gets a leading space and no minus sign; the row tells it apart by icon
        // and colour.
        r.amount = QLatin1Char(' ') + t.amount;
    }
    // The day is that of the device's time zone, so a moment late in the evening UTC can show the
    // next day's date. An invalid date leaves the text empty.
    r.date = t.date.isValid() ? t.date.toLocalTime().toString(QStringLiteral("MM-dd-yyyy")) : QString();
    return r;
}

// Says whether this scroll position should ask for more. It must lie in the end share of the
// range, be more than the minimum travel away from the last accepted position, and come while no
// request is waiting.
bool WalletLoadMoreTrigger::onScroll(int position, int maxExtent, bool waiting)
{
    // A range of 0 means the whole list fits, so there is no end to scroll to.
    if (maxExtent <= 0 || position < kEndShare * maxExtent)
        return false;
    if (std::abs(position - m_last) <= kMinTravelPx || waiting)
        return false;
    // Stored only on acceptance, so travel adds up over many small scroll steps instead of being
    // measured from one step to the next.
    m_last = position;
    return true;
}

WalletPage::WalletPage(std::shared_ptr<OrdersDeliveryBloc> bloc, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_debounce(timers.create())
{
    // The rest of the class uses the container without a null check, so a page without one must
    // not come into being.
    if (!m_bloc)
        throw std::logic_error("the wallet page needs the delivery container");
    setObjectName(QStringLiteral("walletPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_debounce->setSingleShot(true);
    connect(m_debounce.get(), &Timer::timeout, this, [this] { addEvent(*m_bloc, E::LoadMoreWallet{}); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { sync(false); });
    // Sent after the connection is made, so a state change it causes is heard. With no shell yet,
    // sync() just returns, and buildShell() later draws from the state as it then is.
    addEvent(*m_bloc, E::LoadWallet{});
}

WalletPage::~WalletPage()
{
    // The container is shared and may outlive the page. Qt would drop the connections itself only
    // in the base destructor, when this class's members are already gone, so a signal in between
    // must not reach sync().
    disconnect(m_bloc.get(), nullptr, this, nullptr);
    QObject::disconnect(m_navConnection);
    m_debounce->stop();
}

bool WalletPage::event(QEvent* e)
{
    // The shell is built by whichever comes first, this event or a resize. Polish comes before the
    // first showing, and m_built keeps it from building a second shell.
    if (e->type() == QEvent::Polish && !m_built)
        buildShell(width() >= kWideFrom);
    return QWidget::event(e);
}

void WalletPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool wide = e->size().width() >= kWideFrom;
    // Only crossing kWideFrom replaces a shell that exists; other resizes leave it to the layouts,
    // so the list is not rebuilt at each pixel of a drag.
    if (!m_built || wide != m_wide)
        buildShell(wide);
}

void WalletPage::refresh() { addEvent(*m_bloc, E::LoadWallet{}); }

// A page outside any navigator counts as on top, so its compact body is still drawn.
bool WalletPage::onTop() const
{
    auto* nav = Navigator::of(const_cast<WalletPage*>(this));
    return !nav || nav->currentPage() == this;
}

void WalletPage::openTransfer()
{
    if (auto* nav = Navigator::of(this))
        nav->push(AppRoute::ordersDeliveryWalletTransfer);
}

void WalletPage::buildShell(bool wide)
{
    m_built = true;
    m_wide = wide;
    // Deletion waits for the event loop, so the old list is still alive when buildBody() reads its
    // scroll position, and the place is kept when the layout switches.
    if (m_shell)
        m_shell->deleteLater();
    m_shell = new QWidget(this);
    m_shellColumn = new QVBoxLayout(m_shell);
    m_shellColumn->setContentsMargins(0, 0, 0, 0);
    m_shellColumn->setSpacing(0);
    const auto back = [this] {
        if (auto* nav = Navigator::of(this))
            nav->pop();
    };
    if (wide) {
        // The search layout: the search field, the language and the look beside the back control.
        ui::WideAppBar::Params p;
        p.onBack = back;
        p.showBack = true;
        p.showSearch = true;
        p.showSettings = false;
        p.showLanguage = true;
        p.showDarkMode = true;
        m_shellColumn->addWidget(new ui::WideAppBar(p, m_shell));
    } else {
        ui::CompactAppBar::Params p;
        p.title = ui::tx(this, "Wallet", "المحفظة");
        p.onBack = back;
        m_shellColumn->addWidget(new ui::CompactAppBar(p, m_shell));
    }
    layout()->addWidget(m_shell);
    // Connected once, with the first shell that finds a navigator; later shells reuse it. A change
    // of location forces a sync because it can cover or uncover this page without changing the
    // wallet.
    if (!m_navConnection)
        if (auto* nav = Navigator::of(this))
            m_navConnection = connect(nav, &Navigator::locationChanged, this, [this] { sync(true); });
    // The old body is a child of the old shell and is deleted with it, so only the pointer is
    // dropped.
    m_body = nullptr;
    sync(true);
}

// Decides whether the body must be dropped, kept or rebuilt. Without force it is rebuilt only if
// there is none or the data it shows differs from the state; force is for changes outside the
// data, such as a new shell or location.
void WalletPage::sync(bool force)
{
    if (!m_shell)
        return;
    const OrdersDeliveryState& s = m_bloc->state();
    // The compact body is drawn only while the page is on top.
    if (!m_wide && !onTop()) {
        if (m_body) {
            m_body->deleteLater();
            m_body = nullptr;
            m_rows.clear();
        }
        m_shownWallet.reset();
        return;
    }
    // The balance figures are compared only in the wide layout, because only its tracker card
    // shows them; in the compact one a change to them alone rebuilds nothing.
    if (!force && m_body && m_shownWallet == s.wallet && (!m_wide || m_shownBalance == s.walletBalance))
        return;
    m_shownWallet = s.wallet;
    m_shownBalance = s.walletBalance;
    buildBody();
}

void WalletPage::buildBody()
{
    // Read before m_scroll is pointed at the new list below.
    const int keptScroll = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    // Deferred, because a rebuild can be set off from inside the old body, for example by its
    // refresh action, whose handler may still be running.
    if (m_body)
        m_body->deleteLater();
    // These members describe the old body, and fillList() sets only those its case needs, so each
    // has to be cleared first.
    m_rows.clear();
    m_progress = nullptr;
    m_feedback = nullptr;
    m_placeholders = 0;
    m_header = nullptr;
    const OrdersDeliveryState& s = m_bloc->state();
    m_body = new QWidget(m_shell);
    auto* content = new QWidget(m_body);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(16, 8, 16, 16);
    list->setSpacing(8);
    fillList(list);
    list->addStretch(1);
    m_scroll = scrollOver(content, m_body);
    new ui::PullToRefresh(m_scroll, {[this] { refresh(); }});
    if (m_wide) {
        auto* row = new QHBoxLayout(m_body);
        row->setContentsMargins(24, 16, 24, 16);
        row->setSpacing(24);
        auto* start = new QWidget(m_body);
        auto* startCol = new QVBoxLayout(start);
        startCol->setContentsMargins(0, 0, 0, 0);
        startCol->setSpacing(16);
        startCol->addWidget(walletBalanceCard(s.wallet, start));
        startCol->addWidget(new WalletTrackerCard(walletFigures(s.walletBalance), start));
        auto* transfer = new ui::AppActionButton(ui::tx(this, "Transfer", "تحويل"), start);
        transfer->setObjectName(QStringLiteral("walletTransfer"));
        transfer->setAppIcon(ui::AppIcon::transfer);
        transfer->setFilled(true);
        transfer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        transfer->setOnPressed([this] { openTransfer(); });
        startCol->addWidget(transfer);
        startCol->addStretch(1);
        // The figures and the history share the width 5 to 7 whatever either holds: a long
        // message or a placeholder never squeezes the other side.
        auto* figures = scrollOver(start, m_body);
        figures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        figures->setObjectName(QStringLiteral("walletFigures"));
        // The Ignored policy leaves the size hints out, so the stretch factors alone decide: 1200
        // px between the two gives 500 and 700.
        for (QScrollArea* side : {figures, m_scroll.data()})
            side->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        row->addWidget(figures, 5);
        row->addWidget(m_scroll, 7);
    } else {
        auto* col = new QVBoxLayout(m_body);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        const QWidget* top = window();
        // The window's height is read at this moment; the header keeps the sizes made from it
        // until the body is next built.
        m_header = new WalletHeader(s.wallet, top ? top->height() : 800, [this] { openTransfer(); }, m_body);
        col->addWidget(m_header);
        col->addWidget(m_scroll, 1);
    }
    m_shellColumn->addWidget(m_body, 1);
    auto* bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this](int v) { onScroll(v); });
    if (keptScroll > 0) {
        // A rebuilt list keeps its place, without asking for more.
        m_body->layout()->activate();
        const QSignalBlocker quiet(bar);
        bar->setValue(keptScroll);
        // The blocked signal would have folded the header through onScroll(), so that is done by
        // hand; otherwise the header would stand open over a scrolled list.
        if (m_header)
            m_header->setShrinkOffset(keptScroll);
    }
}

// Draws one of four cases, tested in this order: failure, still loading, loaded but empty, and the
// transactions. The failure comes first because a failed wallet is not loaded either and would
// otherwise show placeholders for good.
void WalletPage::fillList(QVBoxLayout* list)
{
    const WalletSection& w = m_bloc->state().wallet;
    const bool arabic = ui::kitEnv(this)->isAr();
    QWidget* host = list->parentWidget();
    if (const Failure* f = w.transactions.failure()) {
        auto* fb = new ui::AppFeedbackState(failureMessage(*f, arabic), kAnimation, true, [this] { refresh(); }, 80, host);
        fb->setObjectName(QStringLiteral("walletError"));
        m_feedback = fb;
        list->addWidget(fb);
        return;
    }
    if (!w.transactions.isLoaded()) {
        for (int i = 0; i < 3; ++i)
            list->addWidget(new ui::SkeletonBox(std::nullopt, 64, 10, ui::SkeletonShape::rectangle, std::nullopt, host));
        m_placeholders = 3;
        return;
    }
    const QList<Transaction> items = w.transactions.itemsOrEmpty();
    if (items.isEmpty()) {
        auto* fb = new ui::AppFeedbackState(ui::tx(this, "No wallet transactions yet", "لم يتم إجراء أي تحويلات بعد"), kAnimation,
                                            false, {}, 80, host);
        fb->setObjectName(QStringLiteral("walletEmpty"));
        m_feedback = fb;
        list->addWidget(fb);
        return;
    }
    for (const Transaction& t : items) {
        QWidget* row = transactionRow(t, host);
        m_rows << row;
        list->addWidget(row);
    }
    if (w.transactions.canLoadMore()) {
        auto* spinner = new QProgressBar(host);
        spinner->setObjectName(QStringLiteral("walletLoadingMore"));
        // An empty range turns the bar into Qt's busy indicator, which moves without showing a
        // share.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(48, 6);
        auto* holder = new QWidget(host);
        auto* centre = new QHBoxLayout(holder);
        centre->addStretch(1);
        centre->addWidget(spinner);
        centre->addStretch(1);
        m_progress = holder;
        // The spinner's holder joins the rows, so m_rows is one longer than the transactions while
        // more can be loaded: 20 transactions give 21 entries. The spinner requests nothing;
        // scrolling does.
        m_rows << holder;
        list->addWidget(holder);
    }
}

// Builds one row of icon, texts and amount. The wording and the credit flag come from
// transactionRowText(), and that flag alone picks the icon and the amount's colour. The middle
// column takes the spare width, which pushes the amount and date to the row's end.
QWidget* WalletPage::transactionRow(const Transaction& t, QWidget* parent)
{
    const TransactionRowText r = transactionRowText(t, ui::kitEnv(this)->isAr());
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("walletTransaction"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(12);
    auto* icon = new QLabel(tile);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(ui::glyphPixmap(r.credit ? ui::Glyph::banknotes : ui::Glyph::store, 24, scheme.primary));
    row->addWidget(icon);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    auto* title = walletText(r.title, 14, 600, tile);
    title->setObjectName(QStringLiteral("transactionTitle"));
    auto* subtitle = walletText(r.subtitle, 12, 400, tile);
    ui::setLabelColor(subtitle, scheme.onSurfaceVariant);
    middle->addWidget(title);
    middle->addWidget(subtitle);
    row->addLayout(middle, 1);
    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    auto* amount = walletText(r.amount, 14, 700, tile);
    amount->setObjectName(QStringLiteral("transactionAmount"));
    ui::setLabelColor(amount, r.credit ? walletTeal(this) : walletDeepOrange(this));
    amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    auto* date = walletText(r.date, 12, 400, tile);
    ui::setLabelColor(date, scheme.onSurfaceVariant);
    date->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    end->addWidget(amount);
    end->addWidget(date);
    row->addLayout(end);
    return tile;
}

// The header follows every scroll value, while the request for more goes through the trigger and
// the timer.
void WalletPage::onScroll(int value)
{
    if (m_header)
        m_header->setShrinkOffset(value);
    if (!m_scroll)
        return;
    // A running timer counts as waiting, so further scrolling neither restarts nor delays it: one
    // request goes out kDebounceMs after the scroll that was accepted.
    if (m_trigger.onScroll(value, m_scroll->verticalScrollBar()->maximum(), m_debounce->isActive()))
        m_debounce->start(WalletLoadMoreTrigger::kDebounceMs);
}

} // namespace tavrin::delivery
