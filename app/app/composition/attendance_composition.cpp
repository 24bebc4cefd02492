/*
 * Turns the first page of today's attendance roster into a list of distinct users for another
 * area. The returned function resolves the roster use case at each call and starts the coroutine,
 * which passes a failed fetch on as its own error.
 */
#include "app/composition/attendance_composition.h"

#include "core/di/service_locator.h"
#include "features/attendance/application/attendance_use_cases.h"

#include <QSet>

namespace tavrin::composition {

namespace {

PageRequest todaysFirstPage() { return PageRequest::first(QJsonObject{{QStringLiteral("today"), 1}}, 20); }

// A plain function, not a capturing lambda: the task outlives the std::function that started it.
QCoro::Task<Result<std::vector<User>>> present(std::shared_ptr<attendance::AttendanceHistoryUseCase> roster)
{
    const Result<Paginated<attendance::AttendanceRecordEntity>> page = co_await (*roster)(todaysFirstPage());
    if (!page)
        co_return std::unexpected(page.error());
    std::vector<User> people;
    // Rows for users 7, 9 and 7 give 7 then 9, with the name taken from the first row of 7.
    QSet<qint64> seen;
    for (const auto& row : page->items) {
        if (seen.contains(row.userId))
            continue;
        seen.insert(row.userId);
        people.push_back(User{row.userId, row.userDetails.name});
    }
    co_return people;
}

} // namespace

PresentEmployees presentEmployees(ServiceLocator& sl)
{
    // The locator is held by reference, so it must outlive the returned function.
    return [&sl] { return present(sl.get<attendance::AttendanceHistoryUseCase>()); };
}

} // namespace tavrin::composition
