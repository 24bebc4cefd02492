// The attendance dashboard's roster (the location screen over an in-process repository and its
// container) beside a bare page of the same roster cards, through the shared list bench
// (bench/support). A live change is the roster read again with one of the rows in view changed.
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/attendance/view/components/attendance_lists.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "support/list_bench.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavrin;
using namespace tavrin::attendance;

namespace {

const QDateTime kNow(QDate(2026, 3, 18), QTime(10, 20), Qt::UTC);

AttendanceRecordEntity rosterRecord(int i, int version)
{
    const QDateTime start = kNow.addSecs(-60 * (i % 600));
    return AttendanceRecordEntity::make(start, std::nullopt, QStringLiteral("on time"), QStringLiteral("E-%1").arg(i), i, start,
                                        {QStringLiteral("Employee %1").arg(i), {}, QStringLiteral("Cashier v%1").arg(version), {}},
                                        nullptr);
}

// Today's roster as one page; the history, empty.
class Roster final : public LocationAttendanceRepository {
public:
    QList<AttendanceRecordEntity> today;
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override
    {
        const bool isToday = request.filters.value("today").toInt() == 1;
        co_return Paginated<AttendanceRecordEntity>{isToday ? today : QList<AttendanceRecordEntity>{},
                                                    std::make_shared<net::UrlMeta>(std::nullopt)};
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    SystemClock clock;
    QtTimerFactory timers;
    ui::KitTimeLease lease(*ui::defaultKitEnv(), clock, timers);

    auto repo = std::make_shared<Roster>();
    std::shared_ptr<LocationAttendanceBloc> bloc;
    LocationAttendanceScreen* screen = nullptr;
    int rowsAsked = 0;
    const auto subtitleOf = [](QWidget* w) {
        auto* l = w ? w->findChild<QLabel*>(QStringLiteral("attendanceRosterSubtitle")) : nullptr;
        return l ? l->text() : QString();
    };

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        rowsAsked = rows;
        repo->today.clear();
        for (int i = 0; i < rows; ++i)
            repo->today << rosterRecord(i, 0);
        bloc = std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(repo));
        screen = new LocationAttendanceScreen(bloc, true, window);
        screen->setCompanyName(QStringLiteral("Acme"));
        auto* l = new QVBoxLayout(window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(screen);
        screen->refresh();
    };
    subject.opened = [&] {
        return screen && screen->roster()->count() == rowsAsked && screen->roster()->widgetAt(0)
               && screen->roster()->widgetAt(0)->isVisible();
    };
    // Each change is one of the first ten rows, the ones in view.
    subject.change = [&](int n) {
        const int at = n % 10;
        repo->today[at] = rosterRecord(at, n + 1);
        bloc->add(LocationAttendanceEvent::GetActiveAttendance{});
    };
    subject.changed = [&](int n) {
        const int at = n % 10;
        return subtitleOf(screen->roster()->widgetFor(recordKey(repo->today[at])))
               == QStringLiteral("Cashier v%1 • Acme").arg(n + 1);
    };
    subject.rowsMade = [&] { return screen ? screen->roster()->rowsMade() : 0; };
    subject.close = [&] {
        if (bloc)
            bloc->close();
        screen = nullptr;
    };

    bench::BareRows bare;
    bare.make = [](QWidget* parent) { return new ActiveAttendanceCard(parent); };
    bare.bind = [](QWidget* w, int index, int version) {
        static_cast<ActiveAttendanceCard*>(w)->bind(rosterRecord(index, version), QStringLiteral("Acme"));
    };

    return bench::runListBench({.name = QStringLiteral("attendance_dashboard_bench")}, subject, bare, argc, argv);
}
