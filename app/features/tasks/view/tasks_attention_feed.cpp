/*
 * Supplies the landing page with task cards and the callbacks that load, watch and open them.
 * tasksAttentionFeed returns a function that checks the session on each call and then wires a feed
 * to the shared TasksBloc. The feed's cards come from the container's landing list through
 * taskAttentionCard, and opening one sends an event to the same container before navigating. The
 * callbacks run later, so they hold the navigator and the nearby widget through QPointer, which
 * turns null when the object is destroyed.
 */
#include "features/tasks/view/tasks_attention_feed.h"

#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/page/task_tones.h"
#include "features/tasks/view/state/tasks_bloc.h"

#include <QPointer>

namespace tavrin::tasks {

namespace {

bool wideWindow(const QWidget* from)
{
    // Measures the top-level window, since the widget itself may be a narrow part of a wide one.
    // Without a widget the answer is false, which leads to the pushed details page.
    const QWidget* w = from ? from->window() : nullptr;
    return w && !ui::isCompactWidth(w->width());
}

QString lang(const QWidget* w) { return ui::kitEnv(w)->languageCode(); }

} // namespace

landing::AttentionCard taskAttentionCard(const TaskEntity& t, const std::shared_ptr<TasksBloc>& bloc, Navigator* navigator,
                                         const QWidget* context)
{
    QPointer<Navigator> nav(navigator);
    const QString language = lang(context);
    const bool ar = language == QLatin1String("ar");
    const auto& scheme = ui::Ctx::colorScheme(context);
    // A copy taken now: the card keeps these labels until it is built again, even if the dropdowns
    // load in the meantime.
    const DropdownsLists lists = bloc->state().dropdownsLists();
    landing::AttentionCard c;
    c.title = t.name;
    if (t.dueDate)
        c.subtitle = t.dueDateLocalized(language);
    c.status = TaskEntity::getLocalizedValue(t.status, lists.statuses, t.status, language);
    c.statusColor = statusColor(t, scheme);
    c.chips.append({TaskEntity::getLocalizedValue(t.type, lists.types, t.type, language), scheme.onSurface});
    c.chips.append({TaskEntity::getLocalizedValue(t.priority, lists.priorities, t.priority, language),
                    t.priorityColorFor(scheme.isDark())});
    c.actionLabel = ar ? QStringLiteral("عرض التفاصيل") : QStringLiteral("View Details");
    c.open = [bloc, nav, t](QWidget* from) {
        // Sent before any navigation, and also when the navigator is gone. The lambda owns its
        // copy of the task, so the card still opens after the landing list has changed.
        addEvent(*bloc, TasksEvent::SelectedTask{t, false, true});
        if (!nav)
            return;
        if (wideWindow(from))
            nav->go(AppRoute::tasksLanding);
        else
            nav->push(AppRoute::taskDetails);
    };
    return c;
}

landing::LandingParts::Feed tasksAttentionFeed(ServiceLocator& sl, Navigator& navigator)
{
    QPointer<Navigator> nav(&navigator);
    // Kept as a plain pointer, so the locator must outlive the returned feed function.
    ServiceLocator* locator = &sl;
    return [locator, nav](const session::AppSessionSnapshot& session, const QWidget* near) -> std::optional<landing::AttentionFeed> {
        // The permission is tested first and the registration before get(), so a session without
        // access never causes the container to be built here.
        if (!session::AppSessionSnapshotExt(session).canAccessTasks() || !locator->isRegistered<TasksBloc>())
            return std::nullopt;
        // The board's one container, built with the first panel that shows it.
        auto bloc = locator->get<TasksBloc>();
        QPointer<const QWidget> context(near);
        landing::AttentionFeed f;
        f.icon = ui::AppIcon::checkCircle;
        f.title = lang(near) == QLatin1String("ar") ? QStringLiteral("مهامي") : QStringLiteral("My Tasks");
        f.cards = [bloc, nav, context] {
            QList<landing::AttentionCard> out;
            for (const TaskEntity& t : bloc->landingPriorityTasks())
                out << taskAttentionCard(t, bloc, nav, context);
            return out;
        };
        f.loading = [bloc] { return bloc->landingPriorityLoading(); };
        f.hasMore = [bloc] { return bloc->landingPriorityMeta().hasMore; };
        f.viewAll = [bloc, nav](QWidget*) {
            addEvent(*bloc, TasksEvent::InitialEvent{});
            if (nav)
                nav->go(AppRoute::tasksLanding);
        };
        // Holds the container weakly, so a watcher does not keep it alive. If it is already gone
        // the returned function is empty and must be tested before it is called; otherwise calling
        // it ends the watch, or does nothing once the container has gone.
        f.watch = [weak = std::weak_ptr(bloc)](std::function<void()> changed) -> std::function<void()> {
            auto b = weak.lock();
            if (!b)
                return {};
            const int id = b->watchLanding(std::move(changed));
            return [weak, id] {
                if (auto b2 = weak.lock())
                    b2->unwatchLanding(id);
            };
        };
        // The chips read the dropdown lists: asked for first when not loaded yet.
        f.refresh = [bloc] {
            // Also true while a load is running or after one has failed, so a refresh asks again
            // in those cases.
            if (!bloc->state().taskDropdowns.isLoaded())
                addEvent(*bloc, TasksEvent::GetDropdownValues{});
            bloc->refreshLandingPriority();
        };
        return f;
    };
}

} // namespace tavrin::tasks
