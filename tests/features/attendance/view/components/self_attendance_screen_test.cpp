// The own attendance screen's body reads its texts larger than the app's, in either language.
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;
using namespace tavrin::testing;

namespace {

// The fixed moment given to the screen and the bloc as their current time.
const QDateTime kNow(QDate(2026, 3, 18), QTime(10, 0, 0), Qt::UTC);

// Nobody clocked in: an empty month.
class NoShift final : public SelfAttendanceRepository {
public:
    // The actions succeed with an empty text. They are here to complete the interface; the test
    // triggers none of them.
    QCoro::Task<Result<L10nText>> startAttendance(UserAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endSelfAttendance(UserAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> startBreak(qint64) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endBreak(qint64) override { co_return L10nText{}; }
    QCoro::Task<Result<EmpAttendanceHist>> getEmployeeAttendanceHistory(std::optional<QJsonObject>) override
    {
        // A successful answer without days: the history still reaches loaded, and the body shows
        // the notice and the check-in button looked up below.
        co_return EmpAttendanceHist{};
    }
};

// The expected size, worked out from the window's own unscaled theme: a size of 14 gives 16.8 and
// so 17 pixels. The floor of 1 is there because a font's pixel size has to be above zero.
int scaledPx(const QWidget& window, ui::TextRole role)
{
    return std::max(1, int(std::lround(ui::themeOf(&window).style(role).size * 1.2)));
}

} // namespace

class OwnTextScale : public ::testing::TestWithParam<const char*> {};

// Measures the scale in three ways, since the body draws text in three: the font set on a label,
// the theme a button finds and the theme the calendar finds.
TEST_P(OwnTextScale, TheBodysTextsAreOnePointTwoTimesTheThemesSizes)
{
    FakeTime time(kNow);
    ui::KitEnvironment env;
    ui::KitTimeLease lease(env, time, time);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    dressForLook(window, env, false, QString::fromLatin1(GetParam()));
    auto* box = new QVBoxLayout(&window);
    auto repo = std::make_shared<NoShift>();
    // The real use cases over the empty repository. The clock is captured by reference and is
    // declared first, so it outlives the bloc.
    auto bloc = std::make_shared<SelfAttendanceBloc>(
        SelfAttendanceUseCases{std::make_shared<EmployeeAttendanceHistoryUseCase>(repo), std::make_shared<StartAttendanceUseCase>(repo),
                               std::make_shared<EndSelfAttendanceUseCase>(repo), std::make_shared<StartBreakUseCase>(repo),
                               std::make_shared<EndBreakUseCase>(repo), std::make_shared<RequestDeviceResetUseCase>()},
        [] { return QStringLiteral("device"); }, [&time] { return time.now(); });
    // A label beside the screen keeps the app's size.
    auto* beside = new QLabel(QStringLiteral("beside"), &window);
    box->addWidget(beside);
    auto* screen = new SelfAttendanceScreen(bloc, [&time] { return time.now(); }, time, &window);
    box->addWidget(screen);
    window.resize(1100, 900);
    window.show();
    screen->refresh();
    // The body depends on the history, so the widgets are looked up only once the load has ended.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().historyStatus == SelfAttendanceState::Load::loaded; }));

    auto* notice = screen->findChild<QLabel*>(QStringLiteral("attendanceNotClockedIn"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->font().pixelSize(), scaledPx(window, ui::TextRole::bodyMedium));
    // A kit button of the body, its words included.
    auto* checkIn = screen->findChild<ui::AppActionButton*>(QStringLiteral("attendanceCheckIn"));
    ASSERT_NE(checkIn, nullptr);
    // Asked from the button itself, so this is the theme in force at its place in the widget tree,
    // not the window's.
    const int buttonPx = ui::themeOf(checkIn).font(ui::TextRole::labelLarge).pixelSize();
    EXPECT_EQ(buttonPx, scaledPx(window, ui::TextRole::labelLarge));
    // The calendar paints with the body's theme too.
    EXPECT_EQ(ui::themeOf(screen->calendar()).font(ui::TextRole::titleMedium).pixelSize(),
              scaledPx(window, ui::TextRole::titleMedium));
    // Only the body: the window's own texts keep their size.
    EXPECT_EQ(ui::themeOf(beside).font(ui::TextRole::bodyMedium).pixelSize(),
              std::max(1, int(std::lround(ui::themeOf(&window).style(ui::TextRole::bodyMedium).size))));
    bloc->close();
}

// Each language gets its own window and theme, so a scale applied in one of them only would fail.
INSTANTIATE_TEST_SUITE_P(BothLanguages, OwnTextScale, ::testing::Values("en", "ar"));
