// The people present, as the composition hands them to another area: over the roster use case the
// app registers, with only the roster repository scripted.
#include "app/composition/attendance_composition.h"
#include "features/attendance/domain/repositories/attendance_repositories.h"
#include "features/tickets/domain/people_present.h"

#include "../root/root_app.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;

namespace {

// Keeps a copy of the request it is given, then answers with the failure if one is set, otherwise
// with one row per entry in people. The coroutine reads both fields when it runs, so a test can
// fill them in after the app has been built.
class ScriptedRoster final : public LocationAttendanceRepository {
public:
    std::vector<PageRequest> requests;
    std::optional<Failure> failure;
    // Id and name of each row to return. An id may appear twice, and both rows are returned:
    // dropping repeats is left to the code under test.
    QList<std::pair<qint64, QString>> people;
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override
    {
        requests.push_back(request);
        if (failure)
            co_return std::unexpected(*failure);
        QList<AttendanceRecordEntity> rows;
        // All rows share this fixed start time, so they differ only by id and name, and their
        // order is that of people.
        const QDateTime start(QDate(2026, 1, 15), QTime(8, 0));
        for (const auto& [id, name] : people)
            rows.append(AttendanceRecordEntity::make(start, std::nullopt, QStringLiteral("on time"), {}, id, start,
                                                     {name, {}, {}, {}}, nullptr));
        co_return Paginated<AttendanceRecordEntity>{rows, std::make_shared<net::UrlMeta>(std::nullopt)};
    }
};

// The order of the members matters: app's initialiser copies roster, so roster has to be
// constructed first.
struct Composed {
    std::shared_ptr<ScriptedRoster> roster = std::make_shared<ScriptedRoster>();
    tavrin::testing::RootApp app{[r = roster](ServiceLocator& sl) {
        // Registered under the interface type, because that is the type the override is keyed by.
        // The pointer is shared, so what a test sets on roster is what the app's use case sees.
        sl.overrideForTest<LocationAttendanceRepository>(std::shared_ptr<LocationAttendanceRepository>(r));
    }};
};

} // namespace

TEST(PresentEmployees, TodaysFirstPageOfTwentyEachUserOnceInTheRostersOrder)
{
    Composed c;
    // A second shift of the same person lists them once, where they first appear.
    c.roster->people = {{4, QStringLiteral("Huda")}, {2, QStringLiteral("Omar")}, {4, QStringLiteral("Huda")},
                        {9, QStringLiteral("Sara")}};
    const Result<std::vector<User>> found = QCoro::waitFor(composition::presentEmployees(c.app.sl)());
    ASSERT_TRUE(found.has_value());
    const std::vector<User> expected{{4, QStringLiteral("Huda")}, {2, QStringLiteral("Omar")}, {9, QStringLiteral("Sara")}};
    EXPECT_EQ(*found, expected);
    // Stops here on a wrong count, since the lines below index the first request. A count of one
    // also shows that no second page was fetched.
    ASSERT_EQ(c.roster->requests.size(), 1u);
    EXPECT_EQ(c.roster->requests[0].page, 1);
    EXPECT_EQ(c.roster->requests[0].perPage, 20);
    // A missing filter would read as 0, so this fails if the key is dropped as well as if its
    // value changes.
    EXPECT_EQ(c.roster->requests[0].filters.value("today").toInt(), 1);
}

TEST(PresentEmployees, TheRostersFailureComesBackAsIs)
{
    Composed c;
    c.roster->failure = Failure::local(QStringLiteral("roster down"));
    const Result<std::vector<User>> found = QCoro::waitFor(composition::presentEmployees(c.app.sl)());
    ASSERT_FALSE(found.has_value());
    EXPECT_EQ(found.error(), *c.roster->failure);
}

// The tickets' create form lists whom the app's roster finds present, through the hook the
// container hands the tickets.
TEST(PresentEmployees, TheTicketsHookListsTheRostersPeople)
{
    Composed c;
    c.roster->people = {{4, QStringLiteral("Huda")}, {2, QStringLiteral("Omar")}, {4, QStringLiteral("Huda")}};
    const auto hooks = c.app.sl.get<tickets::TicketsHooks>();
    // Fatal, because the next statement calls through both the pointer and the hook.
    ASSERT_TRUE(hooks && hooks->peoplePresent) << "the tickets were registered without the roster";
    const Result<QList<tickets::PersonPresent>> found = QCoro::waitFor(hooks->peoplePresent());
    ASSERT_TRUE(found.has_value());
    const QList<tickets::PersonPresent> expected{{4, QStringLiteral("Huda")}, {2, QStringLiteral("Omar")}};
    EXPECT_EQ(*found, expected);
}
