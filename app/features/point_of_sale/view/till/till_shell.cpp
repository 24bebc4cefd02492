/*
 * Builds the till page: a bar with the order tabs, and below it a body that is swapped between
 * catalogue or scanner beside a cart, a narrow layout, a payment pane and a collection pane. User
 * actions go out as events to the orders container of the shared environment, and its stateChanged
 * signal comes back to onOrdersState, which redraws the tabs and picks the body. The body follows
 * the front tab's view mode, the width and m_activeView, so rebuildBody has to run after any of
 * these changes. Longer flows are coroutines, which must check m_alive before they touch the page
 * again after a wait.
 */
#include "features/point_of_sale/view/till/till_shell.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "features/point_of_sale/view/state/catalog_tab_link.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/narrow_layout.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/layout/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tavrin::pos::till {

namespace oev = orders_event;
namespace cev = catalog_event;

namespace {

// One order tab of the wide strip.
class TabChip : public QAbstractButton {
public:
    // An empty onClose marks a chip that cannot be closed: it draws no cross and reserves less
    // room beside the label.
    TabChip(const QString& label, bool active, std::function<void()> onClose, QWidget* parent)
        : QAbstractButton(parent), m_active(active), m_onClose(std::move(onClose))
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFont(till::font(this, 13.5, 600));
        setFixedHeight(34);
        // The width follows the label within 140 to 180 pixels. With a cross, a 70 pixel label
        // asks for 126 and gets 140, one of 110 gets 166, and one of 150 asks for 206, gets 180
        // and is elided when painted.
        const int w = std::clamp(fontMetrics().horizontalAdvance(label) + (m_onClose ? 56 : 32), 140, 180);
        setFixedWidth(w);
        setAccessibleName(label);
    }
    [[nodiscard]] bool closable() const { return static_cast<bool>(m_onClose); }
    [[nodiscard]] QRect closeRect() const
    {
        // The cross sits 8 pixels from the trailing edge, which is the left one in Arabic.
        // Painting and hit testing both use this rectangle, so the two cannot drift apart.
        const int x = layoutDirection() == Qt::RightToLeft ? 8 : width() - 28;
        return {x, (height() - 20) / 2, 20, 20};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill = m_active ? s.primary : s.surface;
        const QColor fg = m_active ? s.surface : s.primary;
        p.setPen(QPen(m_active ? s.primary : ui::withOpacity(s.primary, 0.35), 1));
        p.setBrush(fill);
        // The half pixel inset puts the one pixel border on whole pixels; on the bare rectangle
        // half of the line would fall outside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // The label keeps 14 pixels free at each side, or 34 on the side of the cross. A closable
        // chip 180 wide in a left-to-right layout leaves it 133 pixels before it is elided.
        QRect text = rect().adjusted(14, 0, -14, 0);
        if (m_onClose) {
            if (layoutDirection() == Qt::RightToLeft)
                text.setLeft(34);
            else
                text.setRight(width() - 34);
            paintTillIcon(p, TillIcon::cross, QRectF(closeRect()).adjusted(2, 2, -2, -2), fg);
        }
        p.setPen(fg);
        p.drawText(text, Qt::AlignCenter, fontMetrics().elidedText(this->text(), Qt::ElideRight, text.width()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release on the cross never reaches the base class, so clicked is not emitted and
        // closing a tab does not select it first. The base class would also have lifted the
        // button, hence the setDown(false) by hand.
        if (m_onClose && closeRect().contains(e->position().toPoint())) {
            setDown(false);
            m_onClose();
            return;
        }
        QAbstractButton::mouseReleaseEvent(e);
    }

private:
    bool m_active;
    std::function<void()> m_onClose;
};

QPushButton* pillButton(QWidget* parent, const QString& text, TillIcon icon, bool filled)
{
    const auto& s = ui::Ctx::colorScheme(parent);
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves no focus frame drawn round the label while the sheet it opened stands;
    // the keyboard still reaches the pill.
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedHeight(36);
    b->setFont(till::font(parent, 13, 600));
    const QColor fg = filled ? s.onPrimary : s.primary;
    QImage img(36, 36, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the icon is painted. The inner
    // scope ends the painter before the image is turned into a pixmap.
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        paintTillIcon(p, icon, QRectF(0, 0, 36, 36), fg);
    }
    b->setIcon(QIcon(QPixmap::fromImage(img)));
    // The icon is painted at 36 pixels and shown at 18, which leaves enough detail for a screen
    // with a scale factor of two.
    b->setIconSize(QSize(18, 18));
    b->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 18px; padding: 0 16px; }")
                                  .arg(s.primary.name(), s.onPrimary.name())
                            : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 18px; padding: 0 16px; }")
                                  .arg(ui::withOpacity(s.primary, 0.08).name(QColor::HexArgb), s.primary.name(),
                                       ui::withOpacity(s.primary, 0.3).name(QColor::HexArgb)));
    b->setFont(till::font(parent, 13, 600));
    return b;
}

} // namespace

PosShellPage::PosShellPage(std::shared_ptr<TillEnvironment> env, QWidget* parent)
    : ui::EndDrawerHost(parent), m_env(std::move(env)), m_searchCtrl(new ui::TextController({}, this))
{
    setObjectName(QStringLiteral("posShellPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::Ctx::pageBackground(this));
    setPalette(pal);

    if (m_env->startCustomers)
        m_env->startCustomers();
    m_env->catalog->add(cev::Started{});
    // The starting side comes from the orders state. From here on the page keeps its own copy, and
    // toggleScanner and switchMainView change it together with sending ChangeView.
    m_activeView = m_env->orders->state().catalogView ? PosMainView::catalog : PosMainView::scanner;
    // The baseline that onOrdersState compares with to notice that another tab has come to the
    // front.
    m_lastOrders = m_env->orders->state();

    // The bar's own views; they survive the bar's rebuilds.
    const bool compactNow = isCompact();
    m_newOrder = pillButton(this, ui::tx(this, "New Order", "طلب جديد"), TillIcon::plus, true);
    connect(m_newOrder, &QPushButton::clicked, this, [this] { m_env->orders->add(oev::CreateNewOrder{}); });
    m_tabsArea = new QWidget(this);
    m_tabsLayout = new QHBoxLayout(m_tabsArea);
    m_tabsLayout->setContentsMargins(8, 0, 0, 0);
    m_newOrder->setContentsMargins(0, 0, 0, 0);
    m_tabsLayout->setSpacing(8);
    m_scannerPill = pillButton(this, {}, TillIcon::barcode, false);
    connect(m_scannerPill, &QPushButton::clicked, this, &PosShellPage::toggleScanner);

    ui::WideAppBar::Params bp;
    bp.onBack = [this] { handleBack(); };
    bp.showBack = true;
    bp.showSettings = true;
    bp.showLogo = false;
    bp.opaqueBackground = true;
    bp.showNotifications = false;
    bp.showSearch = false;
    bp.showLanguage = false;
    bp.showDarkMode = false;
    bp.menuWhenCompact = true;
    bp.logoVariant = ui::WideAppBarLogoVariant::tenant;
    // "New Order" keeps a gap from the back button: a spacing, since a layout mirrors its items in
    // Arabic but not its margins.
    auto* newOrderSlot = new QWidget(this);
    auto* slotLayout = new QHBoxLayout(newOrderSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->setSpacing(0);
    slotLayout->addSpacing(10);
    slotLayout->addWidget(m_newOrder);
    bp.wideLeading = {newOrderSlot, m_tabsArea};
    bp.wideTrailing = {m_scannerPill};
    bp.settingsProfile = cashierProfile();
    bp.settingsOptions = settingsOptions();
    // The bar asks for its settings button through this callback: an icon alone when compact,
    // otherwise a pill with the cashier's name. Either one runs the tap it is handed.
    bp.settingsButtonBuilder = [this](std::function<void()> tap, bool compact) -> QWidget* {
        if (compact)
            return ui::WideAppBar::buildIconButton(ui::Glyph::menu, tap, ui::tx(this, "Menu", "القائمة"), false, true, ui::kitEnv(this));
        auto* pill = pillButton(this, cashierProfile().name, TillIcon::person, false);
        // loadCashierInfo looks the pill up by this name to replace its text once the cashier is
        // known.
        pill->setObjectName(QStringLiteral("cashierPill"));
        connect(pill, &QPushButton::clicked, this, [tap] { tap(); });
        return pill;
    };
    m_bar = new ui::WideAppBar(bp, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    m_bodyHost = new QWidget(this);
    auto* hostLayout = new QVBoxLayout(m_bodyHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodyHost, 1);

    // resizeEvent replaces the drawer only when the page crosses the compact limit, so a page that
    // starts out compact has to get its drawer here.
    m_lastCompact = compactNow;
    if (compactNow)
        setEndDrawer(ui::WideAppBar::buildAppCompactSettingsDrawer(this, bp.settingsProfile, settingsOptions(), drawerOnlyOptions()));

    // The link goes first, so a tab that comes to the front has its catalogue back before the
    // body is rebuilt.
    if (m_env->linkCatalogToTabs)
        m_env->linkCatalogToTabs(this);
    connect(m_env->orders.get(), &BlocBase::stateChanged, this, &PosShellPage::onOrdersState);
    rebuildTabs();
    // Forced, so that the first body is built whatever kind and side the fields start with.
    rebuildBody(true);
    if (m_env->watchOutbox)
        m_outboxWatch = m_env->watchOutbox(this, [this](const db::OutboxSummary& s) { onOutboxSummary(s); });

    // QCoro tasks start at once and run on after their handle is dropped, so neither read holds up
    // the constructor. The page shows with its defaults and is filled in as the answers arrive.
    auto counter = initOrderCounter();
    Q_UNUSED(counter);
    auto cashier = loadCashierInfo();
    Q_UNUSED(cashier);
}

// Waiting coroutines and the tab menu hold weak pointers to m_alive. It is released with the
// page's members, after which lock() gives null and they leave the page alone.
PosShellPage::~PosShellPage() { *m_alive = false; }

bool PosShellPage::isCompact() const { return ui::windowWidth(this) < kNarrowBelow; }

// The width of the body picks the band, but the share is taken from the width of the window: a
// body in the wide band of a 1200 pixel window gets a cart of 396. The middle band has a fixed
// 380. No value means there is no room for a cart beside the catalogue, and rebuildBody then picks
// the narrow layout.
std::optional<double> PosShellPage::cartWidthFor(double bodyWidth, double windowWidth)
{
    if (bodyWidth >= kWideFrom)
        return 0.33 * windowWidth;
    if (bodyWidth >= kNarrowBelow)
        return 380.0;
    return std::nullopt;
}

QString PosShellPage::tabLabel(const QWidget* w, int id) { return ui::tx(w, "Order", "طلب") + QStringLiteral(" #") + QString::number(id); }

bool PosShellPage::isClosable(const PosOrdersState& state, const SectionState& tab)
{
    // A lone empty tab cannot be closed, while a lone tab with one line can, and with two tabs the
    // count alone is enough. Collecting, a finished receipt or locked payments rule it out in any
    // case.
    return (state.tabs.size() > 1 || tab.lineCount() > 0) && tab.viewMode != PosViewMode::collecting
           && !tab.payment.completedReceiptData && !tab.hasLockedPayments();
}

QCoro::Task<void> PosShellPage::initOrderCounter()
{
    if (!m_env->lastSequence)
        co_return;
    // The container outlives the page: the counter reaches it even if the page has gone.
    auto orders = m_env->orders;
    // If the callback is a lambda coroutine, its captures live in the callable and not in the
    // coroutine's frame. The local copy keeps them alive through the wait, even when the page and
    // its environment pointer are gone.
    auto read = m_env->lastSequence;
    auto pending = read();
    const std::optional<int> last = co_await std::move(pending);
    if (!last)
        co_return; // no counter and no first tab; "New Order" still opens one
    // The counter is sent ahead of the first order, so the container has it before it is asked to
    // open a tab. Tabs are looked at only now, after the wait, because one may have been opened in
    // the meantime and a second, unasked one would follow.
    orders->add(oev::InitCounter{*last});
    if (!orders->state().hasTabs())
        orders->add(oev::CreateNewOrder{});
}

QCoro::Task<void> PosShellPage::loadCashierInfo()
{
    if (!m_env->cashier)
        co_return;
    // Taken before the wait, while the page surely exists. After co_await no member may be read
    // until this pointer has locked.
    std::weak_ptr<bool> alive = m_alive;
    auto read = m_env->cashier;
    auto pending = read();
    const std::optional<PosCashier> cashier = co_await std::move(pending);
    if (!alive.lock() || !cashier)
        co_return; // none: the defaults stay
    m_cashierName = cashier->name;
    m_cashierRole = cashier->role;
    // The pill, the settings surface and the compact drawer all read the one profile.
    if (m_bar)
        m_bar->setSettingsProfile(cashierProfile());
    // Null when the bar shows the compact menu icon instead of the pill.
    auto* pill = findChild<QPushButton*>(QStringLiteral("cashierPill"));
    if (pill)
        pill->setText(cashierProfile().name);
    if (hasEndDrawer())
        setEndDrawer(ui::WideAppBar::buildAppCompactSettingsDrawer(this, cashierProfile(), settingsOptions(), drawerOnlyOptions()));
}

void PosShellPage::onOutboxSummary(const db::OutboxSummary& summary)
{
    // m_outbox is empty until the first summary, and an empty optional equals no value, so even a
    // summary of zeros gets through once. After that, repeats do not rebuild the options and the
    // drawer.
    if (m_outbox == summary)
        return;
    m_outbox = summary;
    // The settings surface and the compact drawer open with the new row from now on.
    if (m_bar)
        m_bar->setSettingsOptions(settingsOptions());
    if (hasEndDrawer())
        setEndDrawer(ui::WideAppBar::buildAppCompactSettingsDrawer(this, cashierProfile(), settingsOptions(), drawerOnlyOptions()));
}

ui::SettingOptionConfig PosShellPage::unsentSalesOption()
{
    const auto& s = ui::Ctx::colorScheme(this);
    const db::OutboxSummary summary = m_outbox.value_or(db::OutboxSummary{});
    // A refusal outranks the waiting count: it changes the icon, the colour and the button text as
    // well as the subtitle. With 3 sales waiting and none refused the row reads "3 waiting to be
    // sent"; with a refusal it reads "3 waiting · refused:" and the reason in the current
    // language.
    const bool refused = summary.refused > 0;
    const QString waiting = QString::number(summary.waitingSales);
    QString subtitle;
    // Both values go in through one arg call, which replaces the markers in a single pass. With
    // two chained calls, a percent marker inside the first value could be taken for a place to
    // fill.
    if (refused)
        subtitle = ui::tx(this, "%1 waiting · refused: %2", "%1 بانتظار الإرسال · مرفوضة: %2")
                       .arg(waiting, ui::Ctx::isAr(this) ? summary.refusalAr : summary.refusalEn);
    else if (summary.waitingSales > 0)
        subtitle = ui::tx(this, "%1 waiting to be sent", "%1 بانتظار الإرسال").arg(waiting);
    else
        subtitle = ui::tx(this, "All sales sent", "أُرسلت جميع المبيعات");
    const QColor tone = refused ? s.error : s.primary;
    return ui::SettingOptionConfig{refused ? ui::Glyph::warning : ui::Glyph::replay, ui::withOpacity(tone, 0.12), tone,
                                   ui::tx(this, "Unsent Sales", "المبيعات غير المرسلة"), subtitle,
                                   refused ? ui::tx(this, "Send again", "أعد الإرسال") : ui::tx(this, "Send", "إرسال"), [this] {
                                       closeSettings();
                                       if (m_env->sendNow)
                                           m_env->sendNow();
                                   }};
}

void PosShellPage::onOrdersState()
{
    const PosOrdersState& st = m_env->orders->state();
    // The comparison has to come before m_lastOrders is overwritten, or the two states would
    // always be equal.
    const bool indexChanged = frontTabChanged(m_lastOrders, st);
    m_lastOrders = st;
    // The field is refilled only when another tab comes to the front. Doing it on every state
    // change could overwrite what the user is typing with an older query.
    if (indexChanged && st.hasTabs())
        m_searchCtrl->setText(st.activeTab().catalog.searchQuery); // the field shows the tab's search
    rebuildTabs();
    rebuildBody();
}

void PosShellPage::rebuildTabs()
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The chips go with
    // the scroll area that holds them, and the menu button goes too, which is why its pointer is
    // cleared next.
    while (QLayoutItem* item = m_tabsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_tabMenuButton = nullptr;
    const PosOrdersState& st = m_env->orders->state();
    const bool compact = isCompact();
    if (compact) {
        if (st.hasTabs()) {
            auto* b = pillButton(m_tabsArea, tabLabel(this, st.activeTab().order.id), TillIcon::chevronDown, false);
            b->setObjectName(QStringLiteral("tabMenuButton"));
            b->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft); // arrow after the text
            b->setFixedSize(int(ui::windowWidth(this) / 2), 36);
            connect(b, &QPushButton::clicked, this, &PosShellPage::showTabMenu);
            m_tabMenuButton = b;
            m_tabsLayout->addWidget(b);
        }
    } else {
        auto* scroll = new QScrollArea(m_tabsArea);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(36); // the bar leaves 36 between its margins
        scroll->viewport()->setAutoFillBackground(false);
        auto* strip = new QWidget;
        strip->setAutoFillBackground(false);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 1, 0, 1);
        row->setSpacing(8);
        for (size_t i = 0; i < st.tabs.size(); ++i) {
            const SectionState& tab = st.tabs[i];
            // The close callback keeps the order's id, because the dialog it leads to can outlast
            // the present order of the tabs. The click below keeps the index, which holds since
            // the chips are rebuilt on every state change.
            std::function<void()> onClose;
            if (isClosable(st, tab))
                onClose = [this, id = tab.order.id] { confirmDeleteTab(id); };
            auto* chip = new TabChip(tabLabel(this, tab.order.id), int(i) == st.activeTabIndex, onClose, strip);
            connect(chip, &QAbstractButton::clicked, this, [this, i] { m_env->orders->add(oev::SelectTab{int(i)}); });
            row->addWidget(chip);
        }
        row->addStretch(1);
        scroll->setWidget(strip);
        strip->setAutoFillBackground(false); // setWidget turns it on
        // 188 is the widest chip, 180, plus the gap of 8. In a 1000 pixel window two tabs ask for
        // 376 and get it, while three ask for 564 and are held to 420, with the rest reached by
        // scrolling. The 200 keeps the limit from falling too low in small windows.
        const int full = int(st.tabs.size()) * 188;
        scroll->setMinimumWidth(std::min(full, std::max(200, int(ui::windowWidth(this) * 0.42))));
        m_tabsLayout->addWidget(scroll, 1);
    }
    // The scanner pill: wide windows, selling view only.
    const bool selling = !st.hasTabs() || st.activeTab().viewMode == PosViewMode::order;
    m_scannerPill->setVisible(!compact && selling);
    const bool catalogShown = st.catalogView;
    // The pill names the view a press leads to, not the one on show, and its icon follows the same
    // rule.
    m_scannerPill->setText(catalogShown ? ui::tx(this, "Scanner", "الماسح الضوئي") : ui::tx(this, "Catalog", "المنتجات"));
    {
        const auto& s = ui::Ctx::colorScheme(this);
        QImage img(36, 36, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        paintTillIcon(p, catalogShown ? TillIcon::barcode : TillIcon::catalog, QRectF(0, 0, 36, 36), s.primary);
        // Ended by hand, because the image is read while the painter is still in scope.
        p.end();
        m_scannerPill->setIcon(QIcon(QPixmap::fromImage(img)));
    }
}

std::vector<QAbstractButton*> PosShellPage::tabButtons() const
{
    std::vector<QAbstractButton*> out;
    // TabChip has no Q_OBJECT, so Qt's own lookup cannot tell it from other buttons and a
    // dynamic_cast picks it out. In a compact window the result is empty, as the menu button there
    // is a plain QPushButton.
    for (auto* b : m_tabsArea->findChildren<QAbstractButton*>())
        if (dynamic_cast<TabChip*>(b))
            out.push_back(b);
    return out;
}

// isHidden tells whether the pill itself was hidden. isVisible would also be false while the page
// has not been shown yet.
QAbstractButton* PosShellPage::scannerPill() const { return m_scannerPill->isHidden() ? nullptr : m_scannerPill; }

// The kind is checked as well, because in the narrow layout m_order points at the cart inside the
// drawer, which takes no width from the body.
double PosShellPage::cartWidth() const { return m_order && m_bodyKind == BodyKind::twoPane ? m_order->width() : 0; }

std::vector<PosShellPage::MenuEntry> PosShellPage::menuEntries() const
{
    std::vector<MenuEntry> out;
    const PosOrdersState& st = m_env->orders->state();
    for (size_t i = 0; i < st.tabs.size(); ++i)
        out.push_back({tabLabel(this, st.tabs[i].order.id), int(i) == st.activeTabIndex, isClosable(st, st.tabs[i])});
    return out;
}

void PosShellPage::showTabMenu()
{
    if (!m_tabMenuButton)
        return;
    // A copy and not a reference: the orders may change while the menu stands open, and a row has
    // to keep meaning the order it was drawn for.
    const PosOrdersState builtFrom = m_env->orders->state();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFixedWidth(m_tabMenuButton->width());
    menu->setMaximumHeight(int(0.3 * ui::windowHeight(this)));
    const auto& s = ui::Ctx::colorScheme(this);
    std::weak_ptr<bool> alive = m_alive;
    // The first timer belongs to the menu, so a menu that is gone before it fires drops the
    // choice. The second belongs to the page, since WA_DeleteOnClose destroys the menu once it
    // closes and a timer of the menu's would be lost with it.
    auto choose = [this, menu, alive, builtFrom](OrderTabMenuAction action) {
        // The entry closes the menu a moment after the tap; the choice applies after that frame.
        QTimer::singleShot(16, menu, [this, menu, alive, builtFrom, action] {
            menu->close();
            QTimer::singleShot(0, this, [this, alive, builtFrom, action] {
                if (alive.lock())
                    applyMenuAction(action, builtFrom);
            });
        });
    };
    // The entries and builtFrom are read in the same pass, before any other event can run, so row
    // i is tab i of the copy.
    const auto entries = menuEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* row = new QWidget(menu);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(12, 4, 6, 4);
        auto* label = new QPushButton(entries[i].label, row);
        label->setFlat(true);
        label->setFont(till::font(this, 13.5, entries[i].active ? 700 : 500));
        label->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 6px; }"));
        label->setFont(till::font(this, 13.5, entries[i].active ? 700 : 500));
        connect(label, &QPushButton::clicked, menu, [choose, i] { choose(OrderTabMenuAction::select(int(i))); });
        l->addWidget(label, 1);
        if (entries[i].closable) {
            auto* del = new QPushButton(row);
            del->setFlat(true);
            del->setToolTip(ui::tx(this, "Delete", "حذف"));
            QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            paintTillIcon(p, TillIcon::cross, QRectF(4, 4, 24, 24), s.error);
            p.end();
            del->setIcon(QIcon(QPixmap::fromImage(img)));
            connect(del, &QPushButton::clicked, menu, [choose, i] { choose(OrderTabMenuAction::remove(int(i))); });
            l->addWidget(del);
        }
        if (entries[i].active)
            row->setStyleSheet(QStringLiteral("background: %1;").arg(ui::withOpacity(s.primary, 0.08).name(QColor::HexArgb)));
        // A plain menu entry has one target, but a row here needs two, select and delete, so a
        // widget is wrapped in an action. The action owns the row and the menu owns the action, so
        // all of it goes when the menu closes.
        auto* action = new QWidgetAction(menu);
        action->setDefaultWidget(row);
        menu->addAction(action);
    }
    // popup returns at once, so the choice arrives later through the timers and not on return from
    // here.
    menu->popup(m_tabMenuButton->mapToGlobal(QPoint(0, m_tabMenuButton->height())));
}

void PosShellPage::applyMenuAction(const OrderTabMenuAction& action, const PosOrdersState& builtFrom)
{
    if (!action.isDelete) {
        m_env->orders->add(oev::SelectTab{action.index});
        return;
    }
    // The index is turned into an order id through the copy the menu was drawn from. If the menu
    // listed orders 7, 8 and 9 and 7 has gone since, index 1 still means order 8, where the
    // present list would give 9.
    if (action.index >= 0 && action.index < int(builtFrom.tabs.size()))
        confirmDeleteTab(builtFrom.tabs[size_t(action.index)].order.id);
}

// Checks the tab afresh, since it may have changed after the cross was drawn. An unknown order, a
// finished receipt or locked payments end it silently, and a tab that is collecting is paused
// instead of deleted. Only what is left leads to the question.
void PosShellPage::confirmDeleteTab(int orderId)
{
    const PosOrdersState& st = m_env->orders->state();
    auto it = std::find_if(st.tabs.begin(), st.tabs.end(), [&](const auto& t) { return t.order.id == orderId; });
    if (it == st.tabs.end() || it->payment.completedReceiptData)
        return;
    if (it->viewMode == PosViewMode::collecting) {
        if (st.hasTabs() && st.activeTab().order.id == orderId)
            m_env->orders->add(oev::PauseCollection{}); // back to its payment screen, tenders kept
        return;
    }
    if (it->hasLockedPayments())
        return;
    const QString title = ui::tx(this, "Delete Order", "حذف الطلب");
    const QString message = ui::Ctx::isAr(this) ? QStringLiteral("هل أنت متأكد أنك تريد حذف الطلب رقم #") + QString::number(orderId) + QStringLiteral("؟")
                                                : QStringLiteral("Are you sure you want to delete order #") + QString::number(orderId) + QStringLiteral("?");
    const QString confirm = ui::tx(this, "Delete", "حذف");
    // The answer holds the container and the order id but not the page, so a confirmDelete that
    // calls back late still works after the page has gone.
    auto orders = m_env->orders;
    auto onConfirm = [orders, orderId] { orders->add(oev::RemoveTab{QString::number(orderId)}); };
    if (m_env->confirmDelete) {
        m_env->confirmDelete(this, title, message, confirm, onConfirm);
        return;
    }
    QMessageBox box(QMessageBox::Question, title, message, QMessageBox::Cancel, this);
    auto* yes = box.addButton(confirm, QMessageBox::DestructiveRole);
    for (QAbstractButton* b : box.buttons())
        if (auto* push = qobject_cast<QPushButton*>(b))
            ui::markKitButton(push);
    box.exec();
    // exec gives no useful result for a button added by hand, so the clicked button itself is
    // compared. Escape counts as Cancel and leaves the order alone.
    if (box.clickedButton() == yes)
        onConfirm();
}

// Goes back one step at a time: from collecting to a pause or a cancel, from payment to the order,
// and from the order, or with no tab open, out of the till.
void PosShellPage::handleBack()
{
    const PosOrdersState& st = m_env->orders->state();
    if (st.hasTabs()) {
        const SectionState& tab = st.activeTab();
        if (tab.viewMode == PosViewMode::collecting) {
            if (!tab.payment.completedReceiptData) {
                // Tenders already entered must not be lost, so collecting is only paused when
                // there are some and cancelled when there are none. With a receipt on show neither
                // is sent.
                if (!tab.payment.tenders.empty())
                    m_env->orders->add(oev::PauseCollection{});
                else
                    m_env->orders->add(oev::CancelCollection{});
            }
            return;
        }
        if (tab.viewMode == PosViewMode::payment) {
            m_env->orders->add(oev::SwitchView{PosViewMode::order});
            return;
        }
    }
    if (m_env->leave)
        m_env->leave();
}

ui::SettingProfileConfig PosShellPage::cashierProfile() const
{
    // A missing or blank value falls back to the general word, so a name of two spaces shows as
    // "Cashier". Any other value is shown as it came, without trimming.
    const auto named = [this](const std::optional<QString>& v) { return v && !v->trimmed().isEmpty() ? *v : ui::tx(this, "Cashier", "كاشير"); };
    return {named(m_cashierName), named(m_cashierRole), ui::Glyph::person};
}

bool PosShellPage::stepBack()
{
    const PosOrdersState& st = m_env->orders->state();
    // False tells the caller that there was no step to take inside the till; true means the
    // request was dealt with here.
    if (!st.hasTabs() || st.activeTab().viewMode == PosViewMode::order)
        return false;
    handleBack(); // nothing on the success screen: the till stays either way
    return true;
}

void PosShellPage::toggleScanner()
{
    // The page's own side is flipped before the event goes out, so a state change that arrives
    // from it already builds the new side.
    m_activeView = m_activeView == PosMainView::catalog ? PosMainView::scanner : PosMainView::catalog;
    m_env->orders->add(oev::ChangeView{});
    if (m_env->scannerOpened)
        m_env->scannerOpened(); // both ways: the scanner waits for the next scan
    rebuildBody(true);
}

void PosShellPage::switchMainView()
{
    // ChangeView names no target view, so it is sent only when the catalogue is not already up.
    if (m_activeView == PosMainView::catalog)
        return;
    m_activeView = PosMainView::catalog;
    m_env->orders->add(oev::ChangeView{});
    rebuildBody(true);
}

QList<ui::SettingOptionConfig> PosShellPage::settingsOptions()
{
    const auto& s = ui::Ctx::colorScheme(this);
    // A theme without a valid tertiary colour lends its secondary one to the cash row.
    const QColor tertiary = s.tertiary.isValid() ? s.tertiary : s.secondary;
    QList<ui::SettingOptionConfig> out;
    out << ui::SettingOptionConfig{ui::Glyph::wallet, ui::withOpacity(tertiary, 0.12), tertiary,
                                   ui::tx(this, "Cash In/Out", "إيداع/سحب نقدي"), ui::tx(this, "Coming soon", "قريبًا"),
                                   ui::tx(this, "Open", "فتح"), [this] {
                                       ui::showCustomSnackBarOverlay(this, ui::tx(this, "Coming soon", "قريبًا"));
                                   }};
    out << ui::SettingOptionConfig{ui::Glyph::printer, ui::withOpacity(s.primary, 0.12), s.primary,
                                   ui::tx(this, "Printer Settings", "إعدادات الطابعة"),
                                   ui::tx(this, "Configure receipt printer", "تكوين طابعة الإيصالات"), ui::tx(this, "Change", "تغيير"),
                                   [this] {
                                       closeSettings();
                                       if (m_env->printerSettings)
                                           m_env->printerSettings(this);
                                   }};
    out << ui::SettingOptionConfig{ui::Glyph::update, ui::withOpacity(s.primary, 0.12), s.primary,
                                   ui::tx(this, "Reload Data", "إعادة تحميل البيانات"),
                                   ui::tx(this, "Sync latest data from server", "مزامنة أحدث البيانات من الخادم"),
                                   ui::tx(this, "Update", "تحديث"), [this] {
                                       closeSettings();
                                       showReloadOverlay();
                                   }};
    // The row exists only where the outbox is watched; without that there would be no figures to
    // put in it.
    if (m_env->watchOutbox)
        out << unsentSalesOption();
    out << ui::SettingOptionConfig{ui::Glyph::logout, ui::withOpacity(s.error, 0.12), s.error,
                                   ui::tx(this, "Close Session", "إغلاق الجلسة"),
                                   ui::tx(this, "End shift and count cash", "أنهِ وردية العمل وعدّ النقد"), ui::tx(this, "Close", "إغلاق"),
                                   [this] {
                                       closeSettings();
                                       auto run = runCloseSession();
                                       Q_UNUSED(run);
                                   }};
    return out;
}

void PosShellPage::closeSettings()
{
    closeEndDrawer();
    // The settings sheet is an overlay of the window holding the settings content.
    if (QWidget* top = window())
        for (auto* overlay : top->findChildren<ui::KitOverlay*>())
            if (overlay->findChild<ui::SettingMenuContent*>())
                overlay->dismiss();
}

QList<ui::SettingOptionConfig> PosShellPage::drawerOnlyOptions()
{
    const auto& s = ui::Ctx::colorScheme(this);
    const QString sub = ui::tx(this, "Quick Actions", "وصول سريع"), open = ui::tx(this, "Open", "فتح");
    const QColor bg = ui::withOpacity(s.primary, 0.12);
    QList<ui::SettingOptionConfig> out;
    // These rows are shown only in the compact drawer, so closing the drawer is enough and
    // closeSettings is not needed.
    out << ui::SettingOptionConfig{ui::Glyph::grid, bg, s.primary, ui::tx(this, "Catalog", "المنتجات"), sub, open, [this] {
                                       closeEndDrawer();
                                       switchMainView();
                                   }};
    out << ui::SettingOptionConfig{ui::Glyph::person, bg, s.primary, ui::tx(this, "Customers", "العملاء"), sub, open, [this] {
                                       closeEndDrawer();
                                       if (m_env->go)
                                           m_env->go(AppRoute::customersPage);
                                   }};
    out << ui::SettingOptionConfig{ui::Glyph::list, bg, s.primary, ui::tx(this, "All Orders", "جميع الطلبات"), sub, open, [this] {
                                       closeEndDrawer();
                                       if (m_env->go)
                                           m_env->go(AppRoute::posOrderHistory);
                                   }};
    return out;
}

QCoro::Task<void> PosShellPage::runCloseSession()
{
    if (!m_env->closeSession)
        co_return;
    setBusy(true);
    std::weak_ptr<bool> alive = m_alive;
    // Copied for the same reason as in initOrderCounter: the callable has to outlive the wait, and
    // the flow may end with the page gone.
    auto run = m_env->closeSession;
    auto pending = run(this);
    co_await std::move(pending);
    if (alive.lock())
        setBusy(false); // cleared however the flow ended
}

void PosShellPage::setBusy(bool busy)
{
    // The layer's pointer is itself the busy flag. Without this check a second setBusy(true) would
    // put another layer on top and lose the pointer to the first.
    if (busy == (m_busyLayer != nullptr))
        return;
    if (!busy) {
        delete m_busyLayer;
        m_busyLayer = nullptr;
        return;
    }
    class BusyLayer : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.fillRect(rect(), QColor(0, 0, 0, 66));
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. The
            // arc starts at twelve and runs 270 degrees round to three, which leaves the upper
            // right quarter open.
            p.drawArc(QRectF(width() / 2.0 - 20, height() / 2.0 - 20, 40, 40), 90 * 16, 270 * 16);
        }
        // A press that a widget ignores is passed on to its parent; accepting it keeps it from
        // reaching the page.
        void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    };
    m_busyLayer = new BusyLayer(this);
    // The layer is in no layout, so its size is set by hand here and again in resizeEvent.
    m_busyLayer->setGeometry(rect());
    m_busyLayer->show();
    m_busyLayer->raise();
}

void PosShellPage::showReloadOverlay()
{
    if (m_overlay)
        return;
    m_overlay = new ReloadDataOverlay(m_env, [this] { hideReloadOverlay(); }, this);
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
    // Takes the keyboard away from whatever had it on the page below.
    m_overlay->setFocus();
}

void PosShellPage::hideReloadOverlay()
{
    if (!m_overlay)
        return;
    m_overlay->hide();
    // The close request comes from a callback the overlay itself holds, so it may still be running
    // code of its own and is deleted only later. Hiding it removes it from view at once, and
    // clearing the pointer lets a new one open.
    m_overlay->deleteLater();
    m_overlay = nullptr;
}

// The front tab's view mode decides first and the width only matters while selling. An unforced
// call that finds the same kind and side keeps the panes, so a change in the cart does not throw
// them away.
void PosShellPage::rebuildBody(bool force)
{
    const PosOrdersState& st = m_env->orders->state();
    BodyKind kind;
    if (st.hasTabs() && st.activeTab().viewMode == PosViewMode::payment)
        kind = BodyKind::payment;
    else if (st.hasTabs() && st.activeTab().viewMode == PosViewMode::collecting)
        kind = BodyKind::collecting;
    else {
        // The body host has no width before its first layout, and the window's width stands in for
        // it until then.
        const double w = m_bodyHost->width() > 0 ? m_bodyHost->width() : ui::windowWidth(this);
        kind = cartWidthFor(w, ui::windowWidth(this)) ? BodyKind::twoPane : BodyKind::narrow;
    }
    const bool catalogLeft = m_activeView == PosMainView::catalog;
    if (!force && kind == m_bodyKind && catalogLeft == m_bodyCatalog) {
        if (kind == BodyKind::twoPane && m_order) {
            const double cw = *cartWidthFor(m_bodyHost->width(), ui::windowWidth(this));
            m_order->setFixedWidth(int(std::lround(cw)));
        }
        return;
    }
    m_bodyKind = kind;
    m_bodyCatalog = catalogLeft;
    // Deleting the body takes its panes along, so m_catalog, m_order and m_narrow are only
    // meaningful for the kind of body that set them.
    delete m_body;
    m_body = nullptr;
    m_body = new QWidget(m_bodyHost);
    m_bodyHost->layout()->addWidget(m_body);
    auto* layout = new QHBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto empty = [this] { return new QWidget(m_body); };
    if (kind == BodyKind::payment) {
        layout->addWidget(m_env->paymentPane ? m_env->paymentPane(m_body) : empty());
        return;
    }
    if (kind == BodyKind::collecting) {
        layout->addWidget(m_env->collectionPane ? m_env->collectionPane(m_body) : empty());
        return;
    }
    const bool narrow = kind == BodyKind::narrow;
    QWidget* left = nullptr;
    if (catalogLeft) {
        CatalogPane::Params cp;
        cp.env = m_env;
        // The text belongs to the page and not to the pane, so a search outlives the rebuilding of
        // the body.
        cp.searchController = m_searchCtrl;
        cp.isNarrow = narrow;
        // The bar's scanner pill is hidden in a compact window, so the catalogue gets its own way
        // to the scanner.
        if (narrow)
            cp.onScannerTap = [this] { toggleScanner(); };
        m_catalog = new CatalogPane(cp, m_body);
        left = m_catalog;
    } else {
        left = m_env->scannerView ? m_env->scannerView(narrow, m_body) : empty();
    }
    if (narrow) {
        m_narrow = new PosNarrowDrawerLayout(m_env, left, m_body);
        layout->addWidget(m_narrow);
        // The cart lives in the drawer of the narrow layout, which owns it; the page only keeps a
        // pointer.
        m_order = m_narrow->drawer()->cart();
        return;
    }
    layout->addWidget(left, 1);
    m_order = new OrderPane(m_env, false, m_body);
    // The optional holds a value here, because the same widths chose the two pane layout above. A
    // 1280 pixel window in the wide band gives 422.4, rounded to 422.
    const double cw = *cartWidthFor(m_bodyHost->width() > 0 ? m_bodyHost->width() : ui::windowWidth(this), ui::windowWidth(this));
    m_order->setFixedWidth(int(std::lround(cw)));
    // A child widget does not fill its background unless told to, and without this the page's
    // colour would show behind the cart.
    m_order->setAutoFillBackground(true);
    QPalette pal = m_order->palette();
    pal.setColor(QPalette::Window, cardFill(this));
    m_order->setPalette(pal);
    layout->addWidget(m_order);
}

void PosShellPage::resizeEvent(QResizeEvent* e)
{
    ui::EndDrawerHost::resizeEvent(e);
    const bool compact = isCompact();
    // The drawer and the tabs are rebuilt only when the limit is crossed, not at every step of a
    // drag. The wide side has no drawer, so it is taken away there.
    if (compact != m_lastCompact) {
        m_lastCompact = compact;
        setEndDrawer(compact ? ui::WideAppBar::buildAppCompactSettingsDrawer(
                                   this,
                                   cashierProfile(),
                                   settingsOptions(), drawerOnlyOptions())
                             : nullptr);
        rebuildTabs();
    }
    if (m_busyLayer)
        m_busyLayer->setGeometry(rect());
    if (m_overlay)
        m_overlay->setGeometry(rect());
    // The body host may still have its old width during this event, so the choice waits until the
    // event loop has run the layout. The timer is bound to the page and does not fire once the
    // page is destroyed.
    QTimer::singleShot(0, this, [this] { rebuildBody(); });
}

} // namespace tavrin::pos::till
