#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/components/delivery_texts.h"

#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/json_reader.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "features/delivery/view/cards/delivery_order_cards.h"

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

// The attendance prompt is one for the whole app: a second page never opens another.
bool g_promptShowing = false;

} // namespace

OrdersDeliveryPage::OrdersDeliveryPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<DeliveryRealtimeService> realtime,
                                       DeliveryPageServices services, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_realtime(std::move(realtime)), m_services(std::move(services))
{
    if (!m_services.clock || !m_services.timers)
        throw std::logic_error("the delivery page needs the app's clock and timers");
    if (m_realtime)
        m_realtime->hold();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_reportedList = m_bloc->state().activeOrders;
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        syncTabs();
        syncFilter();
        syncResultCount();
        syncPull();
        reportFailure();
    });
}

OrdersDeliveryPage::~OrdersDeliveryPage()
{
    if (m_realtime)
        m_realtime->release();
}

bool OrdersDeliveryPage::event(QEvent* e)
{
    // Shown for the first time: the shell for the width it is about to take. Inside a parent its
    // layout has not given it that width yet; the parent's is it, so the page is not built for a
    // narrow placeholder first and again for its real width.
    if (e->type() == QEvent::Polish && !m_built)
        buildShell((parentWidget() && !isWindow() ? parentWidget()->width() : width()) >= kWideFrom);
    return QWidget::event(e);
}

void OrdersDeliveryPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const bool wide = e->size().width() >= kWideFrom;
    if (!m_built || wide != m_wide)
        buildShell(wide);
}

void OrdersDeliveryPage::takeOver(const OrdersDeliveryPage& replaced)
{
    m_carriedSearch = replaced.m_search ? replaced.m_search->editor()->text() : replaced.m_carriedSearch;
}

void OrdersDeliveryPage::refresh()
{
    addEvent(*m_bloc, E::Initialize{true, {OrderTarget::all}});
    addEvent(*m_bloc, E::ListActiveOrders{});
}

void OrdersDeliveryPage::push(AppRoute route, std::any extra)
{
    if (auto* nav = Navigator::of(this))
        nav->push(route, std::move(extra));
}

void OrdersDeliveryPage::goLanding()
{
    if (auto* nav = Navigator::of(this))
        nav->go(AppRoute::landing);
}

bool OrdersDeliveryPage::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && m_search && watched == m_search->editor())
        raiseSheetForSearch();
    return QWidget::eventFilter(watched, e);
}

void OrdersDeliveryPage::raiseSheetForSearch()
{
    if (!m_sheetSize)
        return;
    if (!m_sheetSize->isAttached()) {
        // Not laid out yet: once more after this frame, while the field still has the focus.
        QTimer::singleShot(0, this, [this] {
            if (m_sheetSize && m_sheetSize->isAttached() && m_search && m_search->editor()->hasFocus())
                raiseSheetForSearch();
        });
        return;
    }
    if (m_sheetSize->size() < kSheetRaiseBelow)
        m_sheetSize->animateTo(ui::DraggableSheetLayout::kMax, ui::AppMotion::duration(this, kSheetRaiseMs), QEasingCurve::OutCubic);
}

void OrdersDeliveryPage::syncPull()
{
    // A search's results are not pulled to refresh.
    if (m_pull)
        m_pull->setEnabled(!m_bloc->state().activeSearch);
}

void OrdersDeliveryPage::syncFilter()
{
    // Built again only when the filters change.
    const OrderFilters& f = m_bloc->state().filters;
    if (!m_filter || m_filterShown == f)
        return;
    m_filterShown = f;
    m_filter->setActiveCount(f.activeCount());
}

void OrdersDeliveryPage::syncTabs()
{
    if (!m_tabRow)
        return;
    const OrdersDeliveryState& s = m_bloc->state();
    if (m_tabsShown && m_tabsShown->statuses == s.statuses && m_tabsShown->filteredStatus == s.filteredStatus
        && m_tabsShown->ordersWithAction == s.ordersWithAction && m_tabsShown->ordersWithoutAction == s.ordersWithoutAction
        && m_tabsShown->activeSearch == s.activeSearch)
        return;
    m_tabsShown = s;
    ui::clearLayout(m_tabRow->layout());
    m_tabs.clear();
    // The compact sheet names a search's results in place of its chips.
    if (!m_wide && s.activeSearch) {
        m_tabRow->layout()->addWidget(plainText(tx(this, "Search result", "نتائج البحث"), m_tabRow));
        return;
    }
    const QString language = ui::kitEnv(this)->languageCode();
    const auto counts = m_tabCounter.counts(s.ordersWithAction, s.ordersWithoutAction);
    if (s.statuses.isEmpty()) {
        for (int i = 0; i < (m_wide ? 6 : 3); ++i)
            m_tabRow->layout()->addWidget(new ui::SkeletonBox(90, 32, 8, ui::SkeletonShape::rectangle, std::nullopt, m_tabRow));
    }
    const QString current = json::toText(s.filteredStatus.value(QLatin1String("en"))).value_or(QString());
    for (const StatusTab& tab : s.statuses) {
        const QString en = json::toText(tab.value(QLatin1String("en"))).value_or(QString());
        const bool selected = en == current;
        const QString label = json::toText(tab.value(language)).value_or(QString());
        QWidget* shown = nullptr;
        if (m_wide) {
            // Its count in the kit's badge; the selected tab ignores taps.
            shown = new DeliveryStatusTab(label, counts.value(en, 0), selected, [this, tab] {
                addEvent(*m_bloc, E::FilteredStatus{tab, false});
            }, m_tabRow);
        } else {
            auto* chip = new ui::AppFilterChip(label, selected, [this, tab] {
                // A tap while typing a search does nothing.
                if (m_search && m_search->editor()->hasFocus())
                    return;
                if (m_search)
                    m_search->editor()->clear();
                addEvent(*m_bloc, E::FilteredStatus{tab, false});
            }, m_tabRow);
            // A tap leaves the focus where it is, so a tap while typing is told apart.
            chip->setFocusPolicy(Qt::NoFocus);
            shown = chip;
        }
        m_tabs.append(shown);
        m_tabRow->layout()->addWidget(shown);
    }
    static_cast<QHBoxLayout*>(m_tabRow->layout())->addStretch(1);
}

void OrdersDeliveryPage::syncResultCount()
{
    if (!m_resultCount)
        return;
    const auto& list = m_bloc->state().activeOrders;
    m_resultCount->setText(list.isLoaded() ? QString::number(delivery::resultCount(list.list)) + QLatin1Char(' ') + tx(this, "Orders", "الطلبات")
                                           : QString());
}

void OrdersDeliveryPage::reportFailure()
{
    const OrdersListState& list = m_bloc->state().activeOrders;
    if (list == m_reportedList)
        return;
    m_reportedList = list;
    if (list.kind != OrdersListState::Kind::error || !list.failure)
        return;
    if (list.failure->exception.statusCode() == 400) {
        // One prompt at a time.
        if (g_promptShowing || !m_services.openAttendancePrompt)
            return;
        g_promptShowing = true;
        m_services.openAttendancePrompt(this, [] { g_promptShowing = false; });
        return;
    }
    // The message in the driver's language, never the failure's log line.
    const ui::AppIcon icon = list.failure->icon == FailureIcon::NetworkCheck ? ui::AppIcon::wifi : ui::AppIcon::errorCircle;
    ui::Ctx::showSnackBarMessage(this, icon, ui::kitEnv(this)->text(list.failure->exception.message()), true);
}

} // namespace tavrin::delivery
