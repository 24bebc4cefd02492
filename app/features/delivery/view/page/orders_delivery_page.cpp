#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/components/delivery_texts.h"

#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEvent>
#include <QResizeEvent>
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
