/*
 * Opens the close-session modal and moves it between its two pages. show() loads the session's
 * figures, starts a push of waiting sales, fills one CloseSessionShared and pushes the modal as a
 * route on the window's navigator. The summary page writes the counted cash and the note into that
 * shared state, next() builds the PIN page that reads them, and previous() throws that page away.
 * The route must be set before enter(), close() or closeAtOnce() can act on it.
 */
#include "features/point_of_sale/view/closing/close_session_modal.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/point_of_sale/view/closing/close_session_pin_page.h"
#include "features/point_of_sale/view/closing/close_session_summary_page.h"
#include "features/point_of_sale/view/closing/closing_style.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/state/close_session_rules.h"

#include <QPainter>
#include <QPointer>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::pos::closing {

using R = CloseSessionRules;

QCoro::Task<void> CloseSessionModal::show(std::shared_ptr<ClosingEnvironment> env, QPointer<QWidget> context)
{
    if (!env || !env->loadFigures)
        co_return;
    // The callable and its task stay in this coroutine's frame: a coroutine lambda keeps its
    // captures in the callable, which must outlive the wait even if the environment's copy is
    // replaced.
    auto load = env->loadFigures;
    auto pending = load();
    const auto figures = co_await std::move(pending);
    // The widget may have been deleted during the wait, which the QPointer shows as null; there is
    // then no window to open on.
    if (!context)
        co_return;
    if (!figures) {
        ui::showCustomSnackBarOverlay(context, figures.error().exception.cause(), true, env->timers);
        co_return;
    }
    if (!*figures)
        co_return; // no open session: nothing to close
    if (env->triggerPush)
        env->triggerPush();

    auto shared = std::make_shared<CloseSessionShared>();
    shared->figures = **figures;
    shared->countedCash = R::expectedCash(shared->figures);
    shared->gate = env->makeGate ? env->makeGate() : nullptr;
    QWidget* window = context->window();
    shared->narrow = window->width() < R::kSheetBelow;

    auto* modal = new CloseSessionModal(env, shared, window); // the window's theme while it is built
    const bool narrow = shared->narrow;
    auto* nav = ui::ModalNavigator::of(window);
    // In a window 800 high, a sheet takes its own height between 600 (75 %) and 736 (92 %): a hint
    // of 500 gives 600, 700 stays 700, 900 gives 736. QRect::bottom() is one less than top plus
    // height, hence the + 1.
    ui::ModalRoute* route = nav->push(modal, [narrow](const QRect& win, const QWidget* panel) {
        if (narrow) {
            const int h = std::min(int(win.height() * 0.92), std::max(panel->sizeHint().height(), int(win.height() * 0.75)));
            return QRect(win.left(), win.bottom() + 1 - h, win.width(), h);
        }
        const int w = R::dialogWidth(win.width());
        Q_UNUSED(panel);
        const int h = R::dialogMaxHeight(win.height()); // the summary scrolls: give it all the room allowed
        return QRect(win.left() + (win.width() - w) / 2, win.top() + (win.height() - h) / 2, w, h);
    });
    route->setBarrierColor(ui::withOpacity(ui::Ctx::colorScheme(window).outline, 0.3));
    route->setBarrierDismissible(true);
    modal->setRoute(route);
    modal->enter(narrow);
    co_return;
}

CloseSessionModal* CloseSessionModal::openIn(const QWidget* window)
{
    auto* nav = ui::ModalNavigator::of(window);
    if (!nav || !nav->top())
        return nullptr;
    return qobject_cast<CloseSessionModal*>(nav->top()->panel());
}

CloseSessionModal::CloseSessionModal(std::shared_ptr<ClosingEnvironment> env, std::shared_ptr<CloseSessionShared> shared, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_shared(std::move(shared))
{
    setObjectName(QStringLiteral("closeSessionModal"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);
    // Only the summary is built here; the PIN page waits for next().
    m_summary = new CloseSessionSummaryPage(m_env, m_shared, this, m_stack);
    m_stack->addWidget(m_summary);
    const auto& s = ui::Ctx::colorScheme(this);
    setStyleSheet(QStringLiteral("#closeSessionModal{background:%1;border-radius:16px;}").arg(rgba(s.surface)));
}

void CloseSessionModal::enter(bool narrow)
{
    m_entry = ui::presentModal(m_route, narrow ? ui::AdaptiveModalShape::bottomSheet : ui::AdaptiveModalShape::dialog,
                               ui::AdaptiveModalMotion::rise);
    if (narrow) {
        QPointer<CloseSessionModal> self(this);
        ui::closeOnDragDown(m_route, [self] {
            if (self)
                self->close();
        });
    }
}

bool CloseSessionModal::showsPinPage() const { return m_pin && m_stack->currentWidget() == m_pin; }

void CloseSessionModal::next()
{
    // The PIN page starts afresh every time it is shown.
    if (m_pin)
        m_pin->deleteLater();
    m_pin = new CloseSessionPinPage(m_env, m_shared, this, m_stack);
    m_stack->addWidget(m_pin);
    m_stack->setCurrentWidget(m_pin);
}

void CloseSessionModal::previous()
{
    // The back button's own click leads here, so the page that holds it may only be deleted later,
    // once that signal has returned. Deleting it also drops the typed PIN.
    m_stack->setCurrentWidget(m_summary);
    if (m_pin) {
        m_stack->removeWidget(m_pin);
        m_pin->deleteLater();
        m_pin = nullptr;
    }
}

void CloseSessionModal::close()
{
    if (!m_route || m_route->isPopped())
        return;
    auto* nav = ui::ModalNavigator::of(m_route);
    // pop() is used only while this route is on top, so that a route lying above it is not the one
    // removed.
    if (nav && nav->top() == m_route)
        nav->pop();
    else
        m_route->tapBarrier();
}

void CloseSessionModal::closeAtOnce()
{
    if (!m_route || m_route->isPopped())
        return;
    // An exit already running is brought to its end; otherwise the exit is emptied first, so that
    // close() has nothing to play.
    if (m_route->isClosing()) {
        ui::finishModalExit(m_route);
        return;
    }
    m_route->setExitTransition({});
    close();
}

} // namespace tavrin::pos::closing
