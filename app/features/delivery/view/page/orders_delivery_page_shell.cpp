// The driver's page shells: the wide and the compact one, their bars and the search row. The
// page's following of the container is in orders_delivery_page.cpp.
#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/components/delivery_texts.h"

#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "features/delivery/view/cards/delivery_carousel_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/modals/order_filters_modal.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

} // namespace

QWidget* OrdersDeliveryPage::titleBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 8, 24, 8);
    // The last word and four full stops in the primary colour.
    const QString title = tx(this, "Order Delivery", "توصيل الطلبات");
    const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
    auto* first = plainText(blank > 0 ? title.left(blank) : title, bar);
    row->addWidget(first);
    if (blank > 0) {
        auto* rest = plainText(title.mid(blank) + QStringLiteral("...."), bar);
        ui::setLabelColor(rest, ui::kitEnv(this)->theme().scheme.primary);
        row->addWidget(rest);
    }
    row->addStretch(1);
    const auto button = [this, bar](ui::Glyph glyph, const QString& tip, const char* name, std::function<void()> action) {
        auto* b = ui::WideAppBar::buildIconButton(glyph, std::move(action), tip, false, false, ui::kitEnv(this), bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(tip);
        return b;
    };
    // The scan page stays open for the next code.
    row->addWidget(button(ui::Glyph::qrCode, tx(this, "Scan Order", "امسح الطلب"), "deliveryScanButton",
                          [this] { push(AppRoute::ordersDeliveryScan, false); }));
    row->addWidget(button(ui::Glyph::wallet, tx(this, "Wallet balance", "رصيد المحفظة"), "deliveryWalletButton",
                          [this] { push(AppRoute::ordersDeliveryWallet); }));
    return bar;
}

QWidget* OrdersDeliveryPage::searchRow(bool wide, QWidget* parent)
{
    ui::AppSearchBar::Options o;
    o.hintText = tx(this, "Search…", "بحث…");
    o.semanticLabel = tx(this, "Search by orderId or Customer name", "ابحث برقم الطلب أو اسم العميل");
    o.timers = m_services.timers;
    // The wide field waits for typing to pause; the compact one leaves the wait to the container.
    o.debounceMs = wide ? kSearchDebounceMs : 0;
    o.onChanged = [this](const QString& text) { addEvent(*m_bloc, E::SearchOrder{text.trimmed()}); };
    o.onSubmitted = [this](const QString& text) { addEvent(*m_bloc, E::SearchOrder{text.trimmed()}); };
    o.onCleared = [this] { addEvent(*m_bloc, E::ReturnLocalList{}); };
    if (!wide)
        o.onTap = [this] {
            if (m_search && m_search->editor()->text().trimmed().isEmpty())
                addEvent(*m_bloc, E::Initialize{false, {OrderTarget::selectedStatus}});
        };
    m_search = new ui::AppSearchBar(o, nullptr, parent);
    if (!m_carriedSearch.isEmpty()) {
        // The container already searched it: the text is shown, not sent again.
        const QSignalBlocker quiet(m_search->editor());
        m_search->editor()->setText(std::exchange(m_carriedSearch, QString()));
        m_search->reporter().setLastReported(m_search->editor()->text());
    }
    // The filters open beside the search, over the container's current filters and choices.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_search->setParent(row);
    line->addWidget(m_search, 1);
    m_filter = new DeliveryFilterButton(wide, [this] {
        std::weak_ptr<OrdersDeliveryBloc> weak = m_bloc;
        openOrderFilters(this, m_bloc->state(), [weak](const OrderFilters& f) {
            if (auto bloc = weak.lock())
                addEvent(*bloc, E::ApplyFilters{f});
        });
    }, row);
    m_filterShown.reset();
    line->addWidget(m_filter, 0, Qt::AlignVCenter);
    return row;
}

void OrdersDeliveryPage::buildShell(bool wide)
{
    m_built = true;
    m_wide = wide;
    if (m_shell)
        m_shell->deleteLater();
    m_tabs.clear();
    m_tabsShown.reset();
    m_shell = new QWidget(this);
    auto* col = new QVBoxLayout(m_shell);
    col->setContentsMargins(0, 0, 0, 0);
    if (wide) {
        // The kit's bar in its search layout; its back control leads to the landing.
        ui::WideAppBar::Params bar;
        bar.showSearch = true;
        bar.showLanguage = true;
        bar.showDarkMode = true;
        col->addWidget(new ui::WideAppBar(std::move(bar), m_shell));
        col->addWidget(titleBar(m_shell));
    } else {
        ui::CompactAppBar::Params bar;
        bar.title = tx(this, "Order Delivery", "توصيل الطلبات");
        bar.onBack = [this] { goLanding(); };
        bar.timers = m_services.timers;
        col->addWidget(new ui::CompactAppBar(std::move(bar), m_shell));
    }
    m_tabRow = new QWidget(m_shell);
    auto* tabLine = new QHBoxLayout(m_tabRow);
    tabLine->setSpacing(wide ? 0 : 6);
    auto* body = new QWidget(m_shell);
    auto* bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(24, 8, 24, 8);
    if (wide) {
        // A strip with a line along its bottom edge; its row of tabs scrolls sideways.
        auto* strip = new QWidget(m_shell);
        strip->setObjectName(QStringLiteral("deliveryTabStrip"));
        auto* stripCol = new QVBoxLayout(strip);
        stripCol->setContentsMargins(24, 0, 24, 0);
        stripCol->setSpacing(0);
        auto* sideways = new QScrollArea(strip);
        sideways->setFrameShape(QFrame::NoFrame);
        sideways->setWidgetResizable(true);
        sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        sideways->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sideways->setFixedHeight(48);
        sideways->viewport()->setAutoFillBackground(false);
        m_tabRow->layout()->setContentsMargins(0, 0, 0, 0);
        sideways->setWidget(m_tabRow);
        m_tabRow->setAutoFillBackground(false);
        stripCol->addWidget(sideways);
        stripCol->addWidget(new ui::AppDivider(1, false, 1.0, {}, 0, 0, strip));
        col->addWidget(strip);
        bodyCol->addWidget(searchRow(true, body));
        m_resultCount = plainText(QString(), body);
        bodyCol->addWidget(m_resultCount);
    } else {
        bodyCol->addWidget(searchRow(false, body));
        bodyCol->addWidget(m_tabRow);
        m_resultCount = nullptr;
        // Typing wants the whole height: the sheet rises when the search takes the focus.
        m_search->editor()->installEventFilter(this);
    }
    m_list = new DeliveryOrdersList(m_bloc, wide, *m_services.clock, *m_services.timers, body);
    bodyCol->addWidget(m_list, 1);
    if (wide) {
        // The list beside the selected entry's details.
        auto* split = new QWidget(m_shell);
        auto* row = new QHBoxLayout(split);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(body, 3);
        m_sheet = nullptr;
        m_sheetSize = nullptr;
        m_detail = new DeliveryOrderDetailPane(m_bloc, *m_services.clock, *m_services.timers, m_services.detailOverlays,
                                               m_services.contact, split);
        row->addWidget(m_detail, 4);
        col->addWidget(split, 1);
        auto* footer = new ui::AppWideFooter([this] { refresh(); }, [this] { push(AppRoute::ordersDeliveryWallet); },
                                             tx(this, "Wallet balance", "رصيد المحفظة"), m_shell, ui::AppIcon::wallet);
        footer->setObjectName(QStringLiteral("deliveryFooter"));
        col->addWidget(footer);
    } else {
        m_detail = nullptr;
        // The wallet and statistics cards behind a sheet that holds the list and is dragged by its
        // handle between 57 % and 98 % of the height.
        auto* behind = new QWidget;
        auto* behindCol = new QVBoxLayout(behind);
        behindCol->setContentsMargins(16, 0, 16, 0);
        behindCol->addWidget(new DeliveryCarousel(m_bloc, behind));
        behindCol->addStretch(1);
        m_sheetSize = new ui::DraggableSheetController(m_shell);
        m_sheet = new ui::DraggableSheetLayout(behind, m_sheetSize, [body](QWidget*, ui::DraggableSheetController*, bool) {
            return body;
        }, m_shell);
        col->addWidget(m_sheet, 1);
        // Pulling the list down reloads it as the wide footer's reload does.
        m_pull = new ui::PullToRefresh(m_list->scrollArea(), {[this] { refresh(); }});
    }
    layout()->addWidget(m_shell);
    syncTabs();
    syncFilter();
    syncResultCount();
    syncPull();
    addEvent(*m_bloc, E::ListActiveOrders{});
}

} // namespace tavrin::delivery
