// The attendance dashboard's roster (the location screen over an in-process repository and its
// container) beside a bare page of the same widgets (the header, the two cards' heads, the empty
// history and the roster cards), through the shared list bench (bench/support). A live change is
// the roster read again with one of the rows in view changed: the backend sends the dashboard no
// live events, so a reread is the only way a row changes. The backend's answers are made before
// the clock runs, as a page's rows are: making them is the data source's work, not the app's.
#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/attendance/view/components/attendance_lists.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "support/list_bench.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <map>
#include <vector>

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

// Each change is one of the rows in view changed, from one version to the other and back: the
// n-th change turns row n % kInView, so the answers repeat every kAnswers changes and each differs
// from the one before it in one row.
constexpr int kInView = 10;
constexpr int kAnswers = 2 * kInView;

// The version of row `at` in the answer to the n-th change (0 before any).
int versionAfter(int n, int at)
{
    const int k = n % kAnswers;
    return at <= k ? ((k - at) / kInView + 1) % 2 : 0;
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

    // The backend's rows, made before the clock runs: a page's data arrives made, and making it
    // is no work of the page.
    std::map<int, QList<AttendanceRecordEntity>> pages;
    // The roster as the backend answers each change: the page again, with one row changed.
    std::map<int, std::vector<QList<AttendanceRecordEntity>>> answers;
    for (const int rows : {1000, 10000}) {
        for (int i = 0; i < rows; ++i)
            pages[rows] << rosterRecord(i, 0);
        for (int k = 0; k < kAnswers; ++k) {
            QList<AttendanceRecordEntity> answer = pages[rows];
            for (int at = 0; at < kInView; ++at)
                if (versionAfter(k, at) != 0)
                    answer[at] = rosterRecord(at, versionAfter(k, at));
            answers[rows].push_back(std::move(answer));
        }
    }

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        rowsAsked = rows;
        repo->today = pages[rows];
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
    subject.change = [&](int n) {
        repo->today = answers[rowsAsked][std::size_t(n % kAnswers)];
        bloc->add(LocationAttendanceEvent::GetActiveAttendance{});
    };
    subject.changed = [&](int n) {
        const int at = n % kInView;
        return subtitleOf(screen->roster()->widgetFor(recordKey(repo->today.at(at))))
               == QStringLiteral("Cashier v%1 • Acme").arg(versionAfter(n, at));
    };
    subject.rowsMade = [&] { return screen ? screen->roster()->rowsMade() : 0; };
    subject.close = [&] {
        if (bloc)
            bloc->close();
        screen = nullptr;
    };

    bench::BareRows bare;
    // What the dashboard shows beside its rows, the same widgets: the header with its title and
    // refresh, the history card over its empty text and the roster card's head.
    bare.chrome = [](QWidget* parent) {
        const auto& scheme = ui::themeOf(parent).scheme;
        auto* chrome = new QWidget(parent);
        auto* col = new QVBoxLayout(chrome);
        auto* header = new QHBoxLayout();
        auto* accent = new ui::AppDivider(4, true, 1.0, scheme.primary, 0, 0, chrome);
        accent->setFixedHeight(28);
        header->addWidget(accent);
        header->addWidget(styled(QStringLiteral("Attendance Dashboard"), chrome, ui::TextRole::headlineSmall, scheme.onSurface), 1);
        header->addWidget(kitButton(QStringLiteral("attendanceRefresh"), QStringLiteral("Refresh"), ui::AppIcon::reload, chrome));
        col->addLayout(header);
        auto card = [&](const QString& title, const QString& subtitle) {
            auto* head = new QHBoxLayout();
            auto* bar = new ui::AppDivider(4, true, 1.0, scheme.primary, 0, 0, chrome);
            bar->setFixedHeight(22);
            head->addWidget(bar);
            head->addWidget(styled(title, chrome, ui::TextRole::titleMedium, scheme.onSurface), 1);
            col->addLayout(head);
            col->addWidget(styled(subtitle, chrome, ui::TextRole::bodySmall, scheme.onSurfaceVariant));
            col->addWidget(ui::AppDivider::standard(false, scheme.outlineVariant, 0, 0, chrome));
        };
        card(QStringLiteral("History"), QStringLiteral("All attendance records are listed below"));
        QLabel* none = styled(QStringLiteral("No Attendance History"), chrome, ui::TextRole::bodyMedium, scheme.onSurfaceVariant);
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
        card(QStringLiteral("Active Attendance"), QStringLiteral("All active attendees are listed below"));
        return chrome;
    };
    bare.make = [](QWidget* parent) { return new ActiveAttendanceCard(parent); };
    bare.bind = [](QWidget* w, int index, int version) {
        static_cast<ActiveAttendanceCard*>(w)->bind(rosterRecord(index, version), QStringLiteral("Acme"));
    };

    return bench::runListBench({.name = QStringLiteral("attendance_dashboard_bench")}, subject, bare, argc, argv);
}
