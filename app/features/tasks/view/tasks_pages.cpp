/*
 * Registers the board and the task details page with the navigator and gathers the services both
 * need. The locator overload wraps tasksPageServicesFrom in a function and passes it to the
 * general one, which calls it when a page is built, not at registration. A page that replaces one
 * of its own kind takes over the old page's services and unsaved input instead.
 */
#include "features/tasks/view/tasks_pages.h"

#include "features/tasks/view/page/task_details_page.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/networking/document_fetcher.h"
#include "core/routing/navigator.h"
#include "features/tasks/view/tasks_attention_feed.h"

namespace tavrin::tasks {

namespace {

// The fetcher stays alive for as long as a download it began runs.
QCoro::Task<Result<net::FetchedDocument>> fetchThrough(std::shared_ptr<net::DocumentFetcher> fetcher, QUrl link)
{
    // Both parameters are taken by value, so the coroutine frame owns them while it is suspended.
    auto fetching = fetcher->fetch(std::move(link));
    co_return co_await std::move(fetching);
}

} // namespace

TasksPageServices tasksPageServicesFrom(ServiceLocator& sl)
{
    TasksPageServices s;
    s.bloc = sl.get<TasksBloc>();
    // Held weakly so that pages do not prolong the session. The callbacks below read the snapshot
    // on each call and so follow permission changes; with no session they answer false and
    // nullopt.
    std::weak_ptr<session::AppSessionBloc> session = sl.get<session::AppSessionBloc>();
    s.canSeeTeam = [session] {
        const auto b = session.lock();
        const session::SnapshotPtr snap = b ? b->snapshot() : nullptr;
        return snap && session::AppSessionSnapshotExt(*snap).hasAnyPermission(
                           {KavPermission::manageMyTeamTasks, KavPermission::manageAllTasks});
    };
    s.userName = [session]() -> std::optional<QString> {
        const auto b = session.lock();
        const session::SnapshotPtr snap = b ? b->snapshot() : nullptr;
        return snap ? session::AppSessionSnapshotExt(*snap).displayName() : std::nullopt;
    };
    // Without a registered fetcher fetchAttachment is left unset, so test it before calling.
    if (sl.isRegistered<net::DocumentFetcher>())
        s.fetchAttachment = [fetcher = sl.get<net::DocumentFetcher>()](QUrl link) {
            return fetchThrough(fetcher, std::move(link));
        };
    return s;
}

void registerTasksPages(Navigator& navigator, ServiceLocator& sl)
{
    // Captured by address in the page builders, so the locator must live as long as the navigator
    // may build pages.
    auto* locator = &sl;
    registerTasksPages(navigator, [locator] { return tasksPageServicesFrom(*locator); });
    sl.get<SharedScope>()->read<landing::LandingParts>()->tasksFeed = tasksAttentionFeed(sl, navigator);
}

void registerTasksPages(Navigator& navigator, std::function<TasksPageServices()> services)
{
    navigator.registerPage(AppRoute::tasksLanding, [services](const RouterState& r) -> QWidget* {
        // Built again for another language or look: the board keeps its tab and the comment
        // being written.
        if (auto* replaced = dynamic_cast<TasksPage*>(r.replacing.data())) {
            auto* page = new TasksPage(replaced->services());
            page->takeOver(*replaced);
            return page;
        }
        TasksPageServices s = services();
        // Without a container no page is made and the navigator receives null.
        return s.bloc ? new TasksPage(std::move(s)) : nullptr;
    });
    navigator.registerPage(AppRoute::taskDetails, [services](const RouterState& r) -> QWidget* {
        if (auto* replaced = dynamic_cast<TaskDetailsPage*>(r.replacing.data())) {
            auto* page = new TaskDetailsPage(replaced->services());
            // Only the draft is carried over by hand; the selected task lives in the container,
            // which the copied services still point to.
            page->details()->restoreDraft(replaced->details()->draft());
            return page;
        }
        TasksPageServices s = services();
        return s.bloc ? new TaskDetailsPage(std::move(s)) : nullptr;
    });
}

} // namespace tavrin::tasks
