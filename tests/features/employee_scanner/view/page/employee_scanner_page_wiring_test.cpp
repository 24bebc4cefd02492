// The scanner page as the app builds it: through the slice's page hook over the locator the
// injection container fills, with only the scanner's backend scripted. Each row uses one hook of
// the page and checks what the screen shows, so a hook the product leaves unset fails here.
#include "../../../../app/root/wired_pages.h"

#include "support/kit_motion.h"

#include "core/routing/navigator.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/widgets/web/app_web_view_page.h"
#include "features/employee_scanner/data/models/scan_entry_models.h"
#include "features/employee_scanner/domain/repositories/employee_scanner_repository.h"
#include "features/employee_scanner/view/page/employee_scanner_page.h"
#include "features/employee_scanner/view/page/employee_scanner_pages.h"
#include "features/employee_scanner/view/page/scan_feedback.h"
#include "features/employee_scanner/view/page/scanner_camera_overlay.h"
#include "features/employee_scanner/view/page/scanner_orb.h"
#include "features/employee_scanner/view/page/scanner_settings_sheet.h"
#include "features/employee_scanner/view/page/scanner_shells.h"
#include "features/employee_scanner/view/components/hardware_scanner_panel.h"
#include "features/employee_scanner/view/feed/scan_feed_card.h"
#include "features/employee_scanner/view/feed/scan_feed_header.h"
#include "features/employee_scanner/view/feed/scan_feed_list.h"
#include "features/employee_scanner/view/page/scanner_glass_card.h"
#include "features/employee_scanner/view/sheets/single_scan_sheet.h"
#include "features/employee_scanner/view/page/scanner_status_text.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_switch.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/employee_scanner/view/feed/scan_feed_error_card.h"
#include "features/employee_scanner/view/feed/scan_feed_loading_card.h"
#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "support/kit_motion.h"
#include "support/fake_camera.h"
#include "support/fake_time.h"

#include <QApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::employee_scanner;

namespace {

// Answers every code with one card, or with a refusal for the codes listed; records each call.
class ScriptedScannerRepository final : public EmployeeScannerRepository {
public:
    // The codes in the order they reached the backend, repeats included. A code is noted before
    // any wait or refusal, so a slow or failing scan counts at once and a retry shows as the same
    // code again.
    QList<QString> resolved;
    QList<CodeActionParams> signedFor;
    // Read when an answer is built, not when the repository is made: a test changes it between two
    // calls to tell a refreshed card from the first one.
    QString title = QStringLiteral("Mona Saleh");
    // The app's time, for the codes whose answer takes three seconds.
    TimerFactory* timers = nullptr;
    // The marks in a code combine. SLOW adds a wait of 3000 ms and then falls through, so
    // SLOW-OFFLINE-2 waits and then fails as offline, because OFFLINE is looked for anywhere in
    // the code. MISSING has to stand at the start, so SLOW-MISSING-1 would wait and get a card.
    // Without timers the SLOW codes answer at once. The parameters are taken by value, which keeps
    // them alive in the coroutine across the wait.
    QCoro::Task<Result<ScanEntry>> resolveScan(ResolveScanParams params) override
    {
        resolved << params.scan.value;
        if (params.scan.value.startsWith(QLatin1String("SLOW")) && timers)
            co_await tavrin::delay(*timers, 3000);
        if (params.scan.value.contains(QLatin1String("OFFLINE")))
            co_return fail(Failure::ofRemoteCall(RestClientException::connection({QStringLiteral("x"), {}}, std::nullopt, {})));
        if (params.scan.value.startsWith(QLatin1String("MISSING")))
            co_return fail(Failure::ofRemoteCall(RestClientException::customBackend({QStringLiteral("No"), {}}, 404, {})));
        const QJsonObject card{{"type", "loyalty_pass"}, {"id", 5}, {"header", QJsonObject{{"title", title}}},
                               {"actions", QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", "Open pass"},
                                                                  {"target", "loyalty_pass"}, {"id", 5}}}}};
        co_return ScanEntryModel::fromMap(card).toEntity();
    }
    QCoro::Task<Result<QUrl>> actionUrl(CodeActionParams params) override
    {
        // Noted before the link is built, so the count numbers the signature: the first link ends
        // in s1, the second in s2.
        signedFor << params;
        co_return QUrl(QStringLiteral("https://t1.stores.test/records/loyalty_pass/5?signature=s%1").arg(signedFor.size()));
    }
};

// A vibration motor that notes each impact with the fake time it came at.
struct RecordingHaptics final : ScanHaptics {
    // Borrowed, not owned. While it is null, impacts are still recorded, with the time 0.
    const tavrin::testing::FakeTime* time = nullptr;
    QList<std::pair<HapticImpact, qint64>> impacts;
    void impact(HapticImpact strength) override { impacts.append({strength, time ? time->nowMs() : 0}); }
    // Drops the times, for tests that care about the kind and order of the impacts and not about
    // the gap between them.
    [[nodiscard]] QList<HapticImpact> strengths() const
    {
        QList<HapticImpact> out;
        for (const auto& [strength, at] : impacts)
            out << strength;
        return out;
    }
};

// The whole page under test with the doubles it talks to. Tests move time themselves: settle()
// also runs the kit's time past running changes, so a test that measures a duration uses flush()
// or pump() after an exact advance.
struct WiredScanner : tavrin::testing::WiredPages {
    std::shared_ptr<ScriptedScannerRepository> repo;
    std::shared_ptr<RecordingHaptics> haptics;

    WiredScanner() : WiredScanner(std::make_shared<ScriptedScannerRepository>()) {}
    // The lambda holds its own copies of the pointers, and the base is constructed before the
    // members, so moving r and h into the members afterwards takes nothing from the locator's
    // setup. A null camera leaves the app's own registration in place. A given one is handed out
    // by a factory that returns the same object at each request, so the test's handle remains the
    // camera in use.
    explicit WiredScanner(std::shared_ptr<ScriptedScannerRepository> r, std::shared_ptr<RecordingHaptics> h = std::make_shared<RecordingHaptics>(),
                          std::shared_ptr<scanning::CameraController> camera = nullptr)
        : WiredPages(QSize(480, 860),
                     [r, h, camera](ServiceLocator& sl) {
                         sl.overrideForTest<EmployeeScannerRepository>(std::shared_ptr<EmployeeScannerRepository>(r));
                         sl.overrideForTest<ScanHaptics>(std::shared_ptr<ScanHaptics>(h));
                         if (camera)
                             sl.overrideForTest<scanning::CameraController>([camera](ServiceLocator&) { return camera; },
                                                                            ServiceLocator::Kind::Factory);
                     }),
          repo(std::move(r)), haptics(std::move(h))
    {
        // Both doubles get the app's time before the page is registered and opened, so a scan
        // cannot reach them while they have no clock.
        haptics->time = app.time.get();
        repo->timers = app.time.get();
        registerEmployeeScannerPages(*nav, app.sl);
        // The window is shown before the route is opened. The native window that wedgeScan() types
        // into exists only once the widget has been created for the screen.
        window.show();
        nav->go(AppRoute::employeeScanner);
        settle();
    }
    // Looked up afresh at each call, because a rebuild or a navigation replaces the page. It is
    // null when the current page is of another type.
    [[nodiscard]] EmployeeScannerPage* page() const { return qobject_cast<EmployeeScannerPage*>(nav->currentPage()); }
    // A scanner types fast and ends with Enter; what follows is timed by the test.
    void wedgeScan(const QString& code)
    {
        // The second that passes first separates this scan from the one before. No fake time
        // passes between the keys themselves, so they arrive as one burst. They are sent to the
        // native window rather than to a widget, which leaves it to the page's own input handling
        // to pick them up.
        app.time->advance(1000);
        QWindow* target = window.windowHandle();
        for (QChar c : code)
            QTest::keyClick(target, c.toLatin1());
        QTest::keyClick(target, Qt::Key_Return);
        flush();
    }
    template <class W>
    QList<W*> named(const char* name) const
    {
        // An empty list from here is what tests read as "not on the screen", for widgets that are
        // hidden as well as for those that do not exist.
        return shown<W>(QString::fromLatin1(name));
    }
    // This and wide() give null while the other shell stands. A resize across the page's limit
    // replaces the shell, so a pointer taken before it must not be used after it.
    [[nodiscard]] EmployeeScannerCompactShell* compact() const { return qobject_cast<EmployeeScannerCompactShell*>(page()->shell()); }
    [[nodiscard]] EmployeeScannerWideShell* wide() const { return qobject_cast<EmployeeScannerWideShell*>(page()->shell()); }
    void click(QWidget* w, QPoint at = {})
    {
        // A failed ASSERT in a helper returns from the helper alone, and the calling test goes on.
        // The default point is null and means the centre, so an explicit (0, 0) is also taken as
        // the centre.
        ASSERT_TRUE(w && w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        settle();
    }
    // The compact window's switches are in the settings sheet.
    void flipInSettings(ui::AppSwitch* (ScannerSettingsSheet::*which)() const)
    {
        // The switch is named by a pointer to the sheet's getter, because the sheet does not exist
        // until this click opens it. A tap on the barrier closes the sheet again, and the time
        // that follows lets it leave, so that the caller's next lookups do not find it.
        click(compact()->settingsButton());
        const auto sheets = shown<ScannerSettingsSheet>();
        ASSERT_EQ(sheets.size(), 1);
        click((sheets[0]->*which)());
        ui::ModalNavigator::of(sheets[0])->top()->tapBarrier();
        settle();
        time.advance(tavrin::testing::kFlashGoneMs);
        settle();
    }
    // A flip, not a setting: it reaches single mode from the continuous default, and a second call
    // would go back.
    void chooseSingleScan() { flipInSettings(&ScannerSettingsSheet::continuousSwitch); }
    // A compact window lists the feed in its sheet, which opens from its bar.
    void openSheet()
    {
        // The control toggles, so with the sheet already open the click would close it. The check
        // makes such a call fail instead of testing the wrong state.
        ASSERT_FALSE(compact()->sheetOpen());
        click(compact()->sheetToggle());
        ASSERT_TRUE(compact()->sheetOpen());
    }
};

// The centre of a segment of one of the wide header's switches.
QPoint segmentAt(ui::AppSegmentedIconToggle* t, int i)
{
    // In the toggle's own coordinates, which is what click() expects for its point.
    return t->segmentRect(i).center();
}

} // namespace

TEST(EmployeeScannerPageWiring, AWedgeScanJoinsTheFeedInContinuousMode)
{
    WiredScanner w;
    // The sheet is still collapsed for this scan: the card must stay out of sight while the bar
    // counts it. The second scan comes with the sheet open and must show its title.
    w.wedgeScan(QStringLiteral("PASS-1000"));
    EXPECT_TRUE(w.named<QLabel>("scanTitle").isEmpty()) << "the collapsed sheet lists the feed";
    EXPECT_EQ(w.named<QLabel>("scannerSheetCount").value(0)->text(), QStringLiteral("1"));
    w.openSheet();
    ASSERT_EQ(w.named<ui::AppTextLink>("scannerClear").size(), 1);
    w.click(w.named<ui::AppTextLink>("scannerClear")[0]);
    EXPECT_TRUE(w.page()->bloc()->state().feed.isEmpty()) << "the sheet's clear link left the feed";
    // Starts the record again, so the check below names the second scan alone. The header's count
    // of 1 after it also proves that the clear link removed the first card.
    w.repo->resolved.clear();
    ASSERT_TRUE(w.page()) << "the scanner route has no page";
    w.wedgeScan(QStringLiteral("PASS-1001"));
    EXPECT_EQ(w.repo->resolved, QList<QString>{QStringLiteral("PASS-1001")});
    EXPECT_EQ(w.page()->feedHeader()->text(), QStringLiteral("Scanned codes  (1)"));
    ASSERT_EQ(w.named<QLabel>("scanTitle").size(), 1);
    EXPECT_EQ(w.named<QLabel>("scanTitle")[0]->text(), QStringLiteral("Mona Saleh"));
}

TEST(EmployeeScannerPageWiring, AnOpenRecordActionShowsTheSignedPageAndRefreshesOnClose)
{
    WiredScanner w;
    w.openSheet();
    w.wedgeScan(QStringLiteral("PASS-1001"));
    const auto actions = w.named<ui::AppActionButton>("scanAction");
    ASSERT_EQ(actions.size(), 1);
    // Changed before the action is pressed, so the new title can only come from a resolve made
    // after this point.
    w.repo->title = QStringLiteral("Mona Saleh (Gold)");
    QTest::mouseClick(actions[0], Qt::LeftButton);
    w.settle();
    ASSERT_EQ(w.repo->signedFor.size(), 1);
    const auto pages = w.shown<ui::AppWebViewPage>();
    ASSERT_EQ(pages.size(), 1) << "the signed page did not open in the app";
    EXPECT_EQ(pages[0]->currentUri().host(), QStringLiteral("t1.stores.test"));
    pages[0]->close();
    w.settle();
    // Two calls: the scan itself and the refresh when the signed page closes.
    EXPECT_EQ(w.repo->resolved.size(), 2) << "closing the page did not resolve the card again";
    EXPECT_EQ(w.named<QLabel>("scanTitle")[0]->text(), QStringLiteral("Mona Saleh (Gold)"));
}

TEST(EmployeeScannerPageWiring, SingleScanShowsOneSheetAndClosingItResumes)
{
    WiredScanner w;
    w.chooseSingleScan();
    ASSERT_FALSE(w.page()->bloc()->state().continuous);
    w.wedgeScan(QStringLiteral("PASS-1001"));
    ASSERT_EQ(w.named<QWidget>("SingleScanSheet").size(), 1);
    EXPECT_TRUE(w.page()->bloc()->state().paused);
    // This code is typed while the container is paused. The count below stays at 1 because the
    // scan is dropped before it reaches the backend, not refused by it.
    w.wedgeScan(QStringLiteral("PASS-1002"));
    EXPECT_EQ(w.repo->resolved.size(), 1) << "a scan got through while the sheet was open";
    QTest::mouseClick(w.named<ui::AppActionButton>("scannerNext")[0], Qt::LeftButton);
    w.settle();
    EXPECT_TRUE(w.named<QWidget>("SingleScanSheet").isEmpty());
    EXPECT_FALSE(w.page()->bloc()->state().paused);
    // A 404 is final, so its card has no retry. A connection failure does have one, as the test of
    // the following sheet checks with SLOW-OFFLINE-2.
    w.wedgeScan(QStringLiteral("MISSING-1"));
    // The sheet's card alone: single mode on a compact window has no continuous sheet.
    EXPECT_EQ(w.named<QLabel>("scanErrorTitle").size(), 1);
    EXPECT_TRUE(w.named<ui::AppActionButton>("scanRetry").isEmpty()) << "a not-found card offers a retry";
}

TEST(EmployeeScannerPageWiring, ASingleScanOpensItsSheetAsItStartsResolvingAndTheSheetFollowsItsItem)
{
    for (const auto& [width, shape] : {std::pair{480, ui::ModalShape::bottomSheet}, std::pair{1280, ui::ModalShape::sideSheet}}) {
        SCOPED_TRACE(width);
        WiredScanner w;
        // Single mode is chosen before the window is resized, because chooseSingleScan() goes
        // through the compact shell's settings sheet and there is no compact shell at 1280.
        w.chooseSingleScan();
        w.window.resize(width, 860);
        w.settle();
        // A slow answer: the sheet stands with the loading card from the capture on.
        w.wedgeScan(QStringLiteral("SLOW-PASS-1"));
        // The pointer is kept for the whole round. Comparing it with resultSheet() later proves
        // that the answer and the retry change this sheet's content and do not open another sheet.
        SingleScanModalBody* sheet = w.page()->resultSheet();
        ASSERT_TRUE(sheet) << "the sheet waits for the answer";
        ui::ModalRoute* route = ui::ModalNavigator::routeOf(sheet);
        ASSERT_TRUE(route);
        EXPECT_EQ(route->property("modalShape").toInt(), int(shape)) << "not the adaptive modal's form for the width";
        EXPECT_FALSE(route->barrierDismissible());
        ASSERT_TRUE(sheet->loadingCard() && sheet->loadingCard()->isVisible());
        EXPECT_FALSE(sheet->nextButton()->isVisible()) << "the loading card has a way out";
        // The barrier must not close this sheet: closing is what resumes scanning, and here it has
        // to go through the sheet's own buttons.
        route->tapBarrier();
        w.settle();
        ASSERT_EQ(w.page()->resultSheet(), sheet) << "a tap outside closed the sheet";
        // Exactly the wait of a SLOW code. The second inside wedgeScan() passes before the keys
        // are typed, so it takes nothing from these 3000 ms.
        w.app.time->advance(3000);
        w.settle();
        ASSERT_TRUE(sheet->success() && sheet->success()->isVisible());
        EXPECT_FALSE(sheet->loadingCard()->isVisible());
        EXPECT_EQ(sheet->success()->title()->text(), QStringLiteral("Mona Saleh"));
        ASSERT_TRUE(sheet->nextButton()->isVisible());
        EXPECT_TRUE(w.page()->bloc()->state().paused);
        w.click(sheet->nextButton());
        w.app.time->advance(tavrin::testing::kFlashGoneMs);
        w.settle();
        EXPECT_FALSE(w.page()->resultSheet());
        EXPECT_FALSE(w.page()->bloc()->state().paused) << "closing the sheet did not resume";

        // A failed answer: "Re-try" keeps the sheet and shows the loading card again; "Dismiss" closes it.
        w.wedgeScan(QStringLiteral("SLOW-OFFLINE-2"));
        sheet = w.page()->resultSheet();
        ASSERT_TRUE(sheet);
        w.app.time->advance(3000);
        w.settle();
        ASSERT_TRUE(sheet->errorCard() && sheet->errorCard()->isVisible());
        ASSERT_TRUE(sheet->errorCard()->retryButton()->isVisible());
        ASSERT_TRUE(sheet->errorCard()->dismissButton()->isVisible()) << "the sheet's error card has no Dismiss";
        w.click(sheet->errorCard()->retryButton());
        ASSERT_EQ(w.page()->resultSheet(), sheet) << "Re-try closed the sheet";
        EXPECT_TRUE(sheet->loadingCard()->isVisible());
        EXPECT_FALSE(sheet->errorCard()->isVisible());
        EXPECT_EQ(w.shown<SingleScanModalBody>().size(), 1) << "the retry opened a second sheet";
        w.app.time->advance(3000);
        w.settle();
        ASSERT_TRUE(sheet->errorCard()->isVisible());
        w.click(sheet->errorCard()->dismissButton());
        w.app.time->advance(tavrin::testing::kFlashGoneMs);
        w.settle();
        EXPECT_FALSE(w.page()->resultSheet()) << "Dismiss left the sheet open";
        EXPECT_EQ(w.page()->bloc()->state().feed.size(), 1) << "Dismiss left the failed item, or took the result";
        EXPECT_FALSE(w.page()->bloc()->state().paused);
        // Three calls for two captures: the pass, the offline code, and the same offline code once
        // more for the retry.
        EXPECT_EQ(w.repo->resolved, (QList<QString>{QStringLiteral("SLOW-PASS-1"), QStringLiteral("SLOW-OFFLINE-2"),
                                                    QStringLiteral("SLOW-OFFLINE-2")}));
    }
}

TEST(EmployeeScannerPageWiring, ALanguageSwitchKeepsTheFeedAndScanningGoesOn)
{
    WiredScanner w;
    w.openSheet();
    w.wedgeScan(QStringLiteral("PASS-1001"));
    // A QPointer turns null when the page is deleted, so it can tell a page that lives on during
    // the switch from one that is gone. The container is held separately and survives both.
    QPointer<EmployeeScannerPage> before = w.page();
    const auto bloc = before->bloc();
    w.nav->rebuildPages();
    // The replaced page lives on while the switch shows; the container's next state is the new
    // page's alone.
    ASSERT_TRUE(before);
    // The event makes the container emit while the old and the new page both exist. If the old
    // page still reacted, it would work on widgets that are on their way out.
    bloc->add(scanner_event::SoundToggled{});
    QCoreApplication::processEvents();
    w.settle();
    ASSERT_TRUE(w.page());
    EXPECT_FALSE(before) << "the page was not built again";
    EXPECT_EQ(w.page()->bloc(), bloc) << "the rebuilt page made a new container";
    EXPECT_TRUE(w.compact()->sheetOpen()) << "the open sheet closed with the switch";
    EXPECT_EQ(w.named<QLabel>("scanTitle").size(), 1);
    w.wedgeScan(QStringLiteral("PASS-1002"));
    EXPECT_EQ(w.repo->resolved.size(), 2) << "the rebuilt page does not listen to the scanner";
    // The count of 2 joins the card from before the switch with the scan made after it: the feed
    // belongs to the container, not to the page.
    EXPECT_EQ(w.page()->feedHeader()->text(), QStringLiteral("Scanned codes  (2)"));
}

TEST(EmployeeScannerPageWiring, FromNineTwentyWideTheWideShellStandsTheFeedBesideThePaneBelowItTheCompactShell)
{
    WiredScanner w;
    w.wedgeScan(QStringLiteral("PASS-1001"));
    // Starting from 480, the widths cross the limit at each step, so four resizes build four
    // shells. 920 and 919 pin the limit to the pixel: 920 is already wide, 919 still compact.
    for (const auto& [width, wide] : {std::pair{920, true}, std::pair{919, false}, std::pair{1280, true}, std::pair{480, false}}) {
        SCOPED_TRACE(width);
        w.window.resize(width, 860);
        w.settle();
        EXPECT_EQ(w.page()->isWide(), wide);
        ASSERT_EQ(w.wide() != nullptr, wide);
        ASSERT_EQ(w.compact() != nullptr, !wide);
        // The feed is visible on a compact window only with the sheet open. openSheet() also
        // checks that a newly built compact shell comes with its sheet closed.
        if (!wide)
            w.openSheet();
        // Each shell shows the one card, and only its own controls.
        EXPECT_EQ(w.named<QLabel>("scanTitle").size(), 1);
        EXPECT_EQ(w.named<ScannerHeaderBar>("ScannerHeaderBar").size(), wide ? 1 : 0);
        EXPECT_EQ(w.named<ScannerDock>("ScannerDock").size(), wide ? 0 : 1);
        EXPECT_EQ(w.shown<EmployeeScannerShell>().size(), 1) << "the old shell is still shown";
        if (wide) {
            // The feed on the start side, wider than the input pane on the end side.
            QWidget* feed = w.named<QWidget>("ScanFeedList")[0];
            QWidget* pane = w.named<QWidget>("WideScannerPane")[0];
            EXPECT_GT(feed->width(), pane->width());
            // The start side is the left one here, as these tests run in English. In a
            // right-to-left language the comparison would turn round.
            EXPECT_LT(feed->mapTo(w.page(), QPoint()).x(), pane->mapTo(w.page(), QPoint()).x());
        }
    }
    // The last width was 480, so this scan is heard after four changes of shell. A total of 2
    // means that it was neither lost nor handled twice.
    w.wedgeScan(QStringLiteral("PASS-1002"));
    EXPECT_EQ(w.repo->resolved.size(), 2) << "the rebuilt shell lost the scanner";
}

TEST(EmployeeScannerPageWiring, AFailureShowsInThePanelForOnePointEightSeconds)
{
    WiredScanner w;
    EXPECT_EQ(w.page()->statusLine()->text(), QStringLiteral("Ready to scan"));
    w.wedgeScan(QStringLiteral("MISSING-1"));
    EXPECT_EQ(w.page()->statusLine()->text(), QStringLiteral("Record not found"));
    // 1799 ms is the last moment at which the message must still stand, and 1 ms more is the first
    // at which it must be gone. flush() is used because settling could run time on and blur that
    // border.
    w.app.time->advance(1799);
    w.flush();
    EXPECT_EQ(w.page()->statusLine()->text(), QStringLiteral("Record not found"));
    w.app.time->advance(1);
    w.flush();
    EXPECT_EQ(w.page()->statusLine()->text(), QStringLiteral("Ready to scan"));
    // A second failure starts the time again.
    w.wedgeScan(QStringLiteral("MISSING-2"));
    w.app.time->advance(1000);
    w.flush();
    EXPECT_EQ(w.page()->statusLine()->text(), QStringLiteral("Record not found"));
}

TEST(EmployeeScannerPageWiring, TheNewestResultOpensAloneAndItsHighlightFadesOverOnePointSixSeconds)
{
    WiredScanner w;
    w.openSheet();
    EXPECT_EQ(w.named<QLabel>("scannerSheetEmptyText").size(), 1) << "the open sheet of an empty feed invites a scan";
    EXPECT_EQ(w.page()->feedHeader()->text(), QStringLiteral("Scanned codes"));
    w.wedgeScan(QStringLiteral("PASS-1001"));
    w.app.time->advance(700); // with the scan's own wait, the first result is 1.7 s old at the second
    w.wedgeScan(QStringLiteral("PASS-1002"));
    EXPECT_TRUE(w.named<QLabel>("scannerSheetEmptyText").isEmpty());
    const auto& feed = w.page()->bloc()->state().feed;
    ASSERT_EQ(feed.size(), 2);
    // Cards are looked up by the item's id and not by their place. The feed has the newest first,
    // so index 0 is PASS-1002 and index 1 is PASS-1001.
    auto* newest = qobject_cast<ScanFeedCard*>(w.page()->feedList()->cardFor(itemId(feed[0])));
    auto* older = qobject_cast<ScanFeedCard*>(w.page()->feedList()->cardFor(itemId(feed[1])));
    ASSERT_TRUE(newest && older);
    // One body open: the newest card's, the older one closed.
    EXPECT_TRUE(newest->expanded());
    EXPECT_FALSE(older->expanded());
    // Lets the opening and closing of the bodies finish first. A body that is still closing would
    // show its action too, and the count below would be 2 instead of 1.
    w.app.time->advance(ScanFeedCard::kHeightMs);
    w.settle();
    EXPECT_EQ(w.named<ui::AppActionButton>("scanAction").size(), 1);
    EXPECT_GT(newest->highlight(), 0.5) << "the new result is not highlighted";
    EXPECT_EQ(older->highlight(), 0) << "the highlight of a result of 1.7 s has not faded";
    // Added to the time already passed, this puts the newest card beyond the 1600 ms fade, so its
    // highlight must be exactly 0 and not merely small.
    w.app.time->advance(1600);
    w.settle();
    EXPECT_EQ(newest->highlight(), 0);
    // A tap on the open card's header closes it: its chevron turns back, its body goes.
    w.click(newest->header());
    w.app.time->advance(ScanFeedCard::kHeightMs);
    w.settle();
    EXPECT_FALSE(newest->expanded());
    EXPECT_EQ(newest->chevron()->turn(), 0);
    EXPECT_TRUE(w.named<ui::AppActionButton>("scanAction").isEmpty()) << "closing the open card left a body";
}

TEST(EmployeeScannerPageWiring, TheDockSwitchesToTheUnavailableCameraOnceAScannerIsKnownWhichOffersItBack)
{
    WiredScanner w;
    ASSERT_NE(w.page()->cameraAdapter(), nullptr) << "the app registers a camera reader";
    // With no camera overridden, the page falls back to the hardware surface. Tests that pass a
    // FakeCamera start on the camera surface instead.
    EXPECT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::hardware) << "no camera works on this build";
    ScannerDock* dock = w.compact()->dock();
    // No scanner known: the dock names the input in use instead of offering the switch.
    EXPECT_FALSE(dock->segment()->isVisible());
    ASSERT_TRUE(dock->sourceLabel()->isVisible());
    EXPECT_EQ(dock->sourceLabel()->text(), QStringLiteral("External scanner"));
    w.wedgeScan(QStringLiteral("PASS-1001"));
    ASSERT_TRUE(dock->segment()->isVisible()) << "a known scanner did not bring the switch";
    EXPECT_FALSE(dock->sourceLabel()->isVisible());
    // The lit segment does nothing; the other one switches once.
    w.click(dock->segment(), dock->segment()->segmentRect(ScannerInputSurface::hardware).center());
    EXPECT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::hardware);
    w.click(dock->segment(), dock->segment()->segmentRect(ScannerInputSurface::camera).center());
    ASSERT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::camera);
    EXPECT_TRUE(dock->isDark()) << "over the camera the dock is dark";
    EXPECT_TRUE(w.compact()->glass()) << "over the camera the top buttons are glass";
    ASSERT_EQ(w.named<QWidget>("CameraUnavailable").size(), 1);
    EXPECT_EQ(w.named<ui::AppActionButton>("cameraRetry").size(), 1);
    // Retrying and going back to the scanner make sense for a camera that does not work. The way
    // to the system's settings is for a denied permission, which this build never reported.
    EXPECT_TRUE(w.named<ui::AppActionButton>("cameraOpenSettings").isEmpty()) << "no permission was denied";
    ASSERT_EQ(w.named<ui::AppActionButton>("cameraUseScanner").size(), 1);
    w.click(w.named<ui::AppActionButton>("cameraUseScanner")[0]);
    EXPECT_TRUE(w.named<QWidget>("CameraUnavailable").isEmpty());
    EXPECT_EQ(w.named<QWidget>("HardwareScannerPanel").size(), 1);
    EXPECT_FALSE(w.compact()->glass());
}

TEST(EmployeeScannerPageWiring, ACaptureVibratesOnceAFailureTwice120MsApartAndSaysWhyOnce)
{
    WiredScanner w;
    w.wedgeScan(QStringLiteral("PASS-1001"));
    EXPECT_EQ(w.haptics->strengths(), QList<HapticImpact>{HapticImpact::medium}) << "a captured code vibrates once";
    w.haptics->impacts.clear();

    w.wedgeScan(QStringLiteral("MISSING-1"));
    // The failing scan gives two impacts straight away: medium for the capture, then the first
    // heavy one for the refusal. The second heavy one must still be outstanding.
    ASSERT_EQ(w.haptics->strengths(), (QList<HapticImpact>{HapticImpact::medium, HapticImpact::heavy}));
    const qint64 firstHeavy = w.haptics->impacts[1].second;
    // 119 ms is one short of the gap, so the count stays at 2. The next millisecond brings the
    // third impact, 120 ms after the first heavy one.
    w.app.time->advance(119);
    w.flush();
    EXPECT_EQ(w.haptics->impacts.size(), 2);
    w.app.time->advance(1);
    w.flush();
    ASSERT_EQ(w.haptics->impacts.size(), 3);
    EXPECT_EQ(w.haptics->impacts[2].first, HapticImpact::heavy);
    EXPECT_EQ(w.haptics->impacts[2].second - firstHeavy, 120);
    auto* snack = ui::SnackBarMessenger::of(w.page())->current();
    ASSERT_NE(snack, nullptr) << "the failure says why";
    const auto labels = snack->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](QLabel* l) { return l->text() == QLatin1String("Record not found"); }));
    // With the scanner's own mark, in the error look.
    const QImage qr = ui::iconPixmap(ui::AppIcon::qrScanner, 20, ui::themeOf(snack).scheme.onError, 2, snack->devicePixelRatioF()).toImage();
    EXPECT_TRUE(std::ranges::any_of(labels, [&](QLabel* l) { return !l->pixmap().isNull() && l->pixmap().toImage() == qr; }))
        << "the failure's snack bar has another icon";

    // Another state with the same failed flow (the beep turned off in the wide header) gives no
    // second feedback.
    w.haptics->impacts.clear();
    // The window goes wide because the sound switch stands directly in the wide header. Its second
    // segment is the muted one.
    w.window.resize(1280, 860);
    w.settle();
    auto* sound = w.wide()->header()->soundToggle();
    w.click(sound, segmentAt(sound, 1));
    // 500 ms is well past the 120 ms gap, so a repeated failure signal would have shown both of
    // its impacts by now.
    w.app.time->advance(500);
    w.flush();
    EXPECT_FALSE(w.page()->bloc()->state().soundOn);
    EXPECT_TRUE(w.haptics->impacts.isEmpty());
    EXPECT_EQ(ui::SnackBarMessenger::of(w.page())->queued(), 0);
}

TEST(EmployeeScannerFeedback, SoundAndVibrationFollowTheirSwitchesAndAFailureNeverBeeps)
{
    tavrin::testing::FakeTime time;
    struct Case {
        bool haptics, sound;
        int beeps;
        QList<HapticImpact> impacts;
    };
    // All four combinations of the two switches, with the beeps and impacts expected from a
    // success. With vibration on and sound off, for example, a success gives one medium impact and
    // no beep.
    for (const Case& c : {Case{true, true, 1, {HapticImpact::medium}}, Case{true, false, 0, {HapticImpact::medium}},
                          Case{false, true, 1, {}}, Case{false, false, 0, {}}}) {
        auto haptics = std::make_shared<RecordingHaptics>();
        int beeps = 0;
        // Made anew for each case with its own counter and recorder, so nothing carries over. The
        // beep is a callback, which lets the test count calls without any audio.
        ScanFeedback feedback(haptics, [&] { ++beeps; }, time);
        feedback.success(c.haptics, c.sound);
        EXPECT_EQ(beeps, c.beeps) << c.haptics << c.sound;
        EXPECT_EQ(haptics->strengths(), c.impacts) << c.haptics << c.sound;
        feedback.error(c.haptics);
        time.advance(ScanFeedback::kSecondImpactMs);
        EXPECT_EQ(beeps, c.beeps) << "an error beeps";
        // The recorder was not cleared after the success, so the list holds that medium impact
        // first and then the two heavy ones of the error, the second of them after
        // kSecondImpactMs.
        if (c.haptics)
            EXPECT_EQ(haptics->strengths(), (QList<HapticImpact>{HapticImpact::medium, HapticImpact::heavy, HapticImpact::heavy}));
        else
            EXPECT_TRUE(haptics->impacts.isEmpty());
    }
}

TEST(EmployeeScannerPageWiring, EachWidthsBackControlLeadsToTheLanding)
{
    struct Way {
        int width;
        const char* control;
        // A function rather than a widget, because the table is written before any page exists. It
        // is called once the page stands at its width.
        std::function<QWidget*(EmployeeScannerPage&)> find;
    };
    const std::vector<Way> ways{
        {1280, "the wide bar's back control", [](EmployeeScannerPage& p) -> QWidget* { return p.wideBar()->control(QStringLiteral("back")); }},
        {919, "the compact back button", [](EmployeeScannerPage& p) { return p.compactBack(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.control);
        WiredScanner w;
        w.window.resize(way.width, 860);
        w.settle();
        ASSERT_TRUE(w.page());
        // One back control at a time: the bar's on a wide window, the compact shell's own below.
        const bool wide = way.width >= EmployeeScannerPage::kWideWidth;
        // Checks both ways round: the expected control exists and the other one does not, so a
        // width can neither lose its way back nor show two.
        EXPECT_EQ(w.page()->wideBar() != nullptr, wide);
        EXPECT_EQ(w.page()->compactBack() != nullptr, !wide);
        QWidget* control = way.find(*w.page());
        ASSERT_TRUE(control && control->isVisible());
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        w.settle();
        EXPECT_EQ(w.nav->currentRoute(), AppRoute::landing);
    }
}

TEST(EmployeeScannerPageWiring, TheWideFootersReloadArmsTheInputsAgainAndSupportOpensTheSupportChat)
{
    WiredScanner w;
    EXPECT_EQ(w.page()->footer(), nullptr) << "the compact layout has no footer";
    w.window.resize(1280, 860);
    w.settle();
    auto* footer = qobject_cast<ui::AppWideFooter*>(w.page()->footer());
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(footer->isVisible());

    QTest::mouseClick(footer->reloadButton(), Qt::LeftButton);
    w.settle();
    // The shell is built again over the new inputs.
    footer = w.page()->footer();
    ASSERT_TRUE(footer && footer->isVisible());
    // The exact list catches two faults at once: an empty one would mean that the new inputs are
    // deaf, and a double entry that the old ones still listen.
    w.wedgeScan(QStringLiteral("PASS-1001"));
    EXPECT_EQ(w.repo->resolved, QList<QString>{QStringLiteral("PASS-1001")}) << "one scan, heard by the new inputs only";

    // The support chat is another area's: the page asks the kit's hook, which the app binds.
    auto* kit = ui::kitEnv(w.page());
    // The app's own binding is kept and put back before the check. The replacement refers to a
    // local list, so it must not stay in the hook after the test has ended.
    const auto bound = kit->hooks.openSupportChat;
    QList<QWidget*> asked;
    kit->hooks.openSupportChat = [&](QWidget* from) { asked << from; };
    QTest::mouseClick(footer->secondaryButton(), Qt::LeftButton);
    w.settle();
    kit->hooks.openSupportChat = bound;
    // The hook receives the page itself, not the button that was pressed.
    EXPECT_EQ(asked, QList<QWidget*>{w.page()}) << "the support button opened nothing";
}

TEST(EmployeeScannerPageWiring, TheSettingsSheetsSwitchesToggleTheStoredSettingsAndFollowTheContainer)
{
    WiredScanner w;
    w.click(w.compact()->settingsButton());
    const auto sheets = w.shown<ScannerSettingsSheet>();
    ASSERT_EQ(sheets.size(), 1);
    auto* sheet = sheets[0];
    // A function, so that each use reads the container's current state. A copy taken here would go
    // on showing the settings from before the clicks.
    const auto& state = [&]() -> const EmployeeScannerState& { return w.page()->bloc()->state(); };
    EXPECT_TRUE(sheet->continuousSwitch()->isOn());
    EXPECT_TRUE(sheet->soundSwitch()->isOn());
    EXPECT_TRUE(sheet->hapticsSwitch()->isOn());

    QTest::mouseClick(sheet->soundSwitch(), Qt::LeftButton);
    w.settle();
    // Three things are checked for one click: the setting changed, the switch shows it, and its
    // neighbour was left alone. The last would fail if two switches were wired to the same event.
    EXPECT_FALSE(state().soundOn);
    EXPECT_FALSE(sheet->soundSwitch()->isOn()) << "the switch follows the container";
    EXPECT_TRUE(state().hapticsOn) << "the beep's switch leaves the vibration";
    QTest::mouseClick(sheet->continuousSwitch(), Qt::LeftButton);
    w.settle();
    EXPECT_FALSE(state().continuous);
    EXPECT_FALSE(sheet->continuousSwitch()->isOn());
    EXPECT_TRUE(w.compact()->modeChip()->text().contains(QLatin1String("Single scan"))) << "the mode chip did not follow";
    // Back to continuous, so the scan at the end of the test joins the feed and opens no sheet of
    // its own.
    QTest::mouseClick(sheet->continuousSwitch(), Qt::LeftButton);
    w.settle();
    EXPECT_TRUE(state().continuous);

    // A tap outside closes it; the next scan still vibrates.
    auto* modals = ui::ModalNavigator::of(sheet);
    ASSERT_EQ(modals->depth(), 1);
    modals->top()->tapBarrier();
    w.settle();
    w.time.advance(tavrin::testing::kFlashGoneMs);
    w.settle();
    EXPECT_TRUE(w.shown<ScannerSettingsSheet>().isEmpty());
    w.wedgeScan(QStringLiteral("PASS-1001"));
    // One medium impact in all: the scan's. The flips of the switches before it left no vibration
    // behind.
    EXPECT_EQ(w.haptics->strengths(), QList<HapticImpact>{HapticImpact::medium});
}

TEST(EmployeeScannerPageWiring, TheBackgroundStopsTheInputsAndTheForegroundStartsThemAgain)
{
    WiredScanner w;
    w.page()->onApplicationState(Qt::ApplicationSuspended);
    w.settle();
    w.wedgeScan(QStringLiteral("PASS-1001"));
    EXPECT_TRUE(w.repo->resolved.isEmpty()) << "a scan was heard in the background";
    // On the way back the application passes through the inactive state. Starting the inputs there
    // would be too early, so the scan typed now must still be ignored.
    w.page()->onApplicationState(Qt::ApplicationInactive);
    w.settle();
    w.wedgeScan(QStringLiteral("PASS-1002"));
    EXPECT_TRUE(w.repo->resolved.isEmpty()) << "an inactive application is still in the background";
    w.page()->onApplicationState(Qt::ApplicationActive);
    w.settle();
    w.wedgeScan(QStringLiteral("PASS-1003"));
    // The list holds the third code alone, which shows that the two typed earlier were dropped and
    // not kept back for the return.
    EXPECT_EQ(w.repo->resolved, QList<QString>{QStringLiteral("PASS-1003")});
}

TEST(EmployeeScannerPageWiring, AWorkingCameraShowsItsPictureRunsOnlyWhileLiveOnItsSurfaceAndResolvesWhatItSees)
{
    auto camera = std::make_shared<tavrin::testing::FakeCamera>();
    WiredScanner w(std::make_shared<ScriptedScannerRepository>(), std::make_shared<RecordingHaptics>(), camera);
    // The camera surface is the start only because a working camera was passed in. The checks of
    // running below rest on that.
    ASSERT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::camera) << "a computer with a camera starts on it";
    ASSERT_NE(w.page()->livePanel(), nullptr);
    EXPECT_TRUE(w.page()->livePanel()->isVisible());
    EXPECT_TRUE(w.named<QWidget>("CameraUnavailable").isEmpty());
    EXPECT_TRUE(camera->running) << "the camera runs while it is the live surface";

    w.app.time->advance(1000);
    camera->seeOnly(QStringLiteral("PASS-7"));
    w.settle();
    EXPECT_EQ(w.repo->resolved, QList<QString>{QStringLiteral("PASS-7")});

    // The same button pauses and resumes. It is looked up by name at each press, since its place
    // on the screen can change with the state.
    QTest::mouseClick(w.named<ui::AppActionButton>("scannerPause")[0], Qt::LeftButton);
    w.settle();
    EXPECT_FALSE(camera->running) << "pausing stops the camera";
    QTest::mouseClick(w.named<ui::AppActionButton>("scannerPause")[0], Qt::LeftButton);
    w.settle();
    EXPECT_TRUE(camera->running) << "resuming on the camera starts it again";

    // A wedge scan makes the scanner known and moves the screen to it.
    w.wedgeScan(QStringLiteral("PASS-8"));
    ASSERT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::hardware);
    EXPECT_FALSE(camera->running) << "the camera rests behind the hardware panel";
    EXPECT_FALSE(w.page()->livePanel()->isVisible());
    // Pausing and resuming on the hardware surface must not wake the camera. Resuming depends on
    // the surface in use, not on whether the camera ran earlier.
    QTest::mouseClick(w.named<ui::AppActionButton>("scannerPause")[0], Qt::LeftButton);
    w.settle();
    QTest::mouseClick(w.named<ui::AppActionButton>("scannerPause")[0], Qt::LeftButton);
    w.settle();
    EXPECT_FALSE(camera->running) << "resuming on the hardware surface leaves the camera stopped";
}

TEST(EmployeeScannerPageWiring, APausedCameraShowsThePausedScreenWhosePlayButtonResumes)
{
    auto camera = std::make_shared<tavrin::testing::FakeCamera>();
    WiredScanner w(std::make_shared<ScriptedScannerRepository>(), std::make_shared<RecordingHaptics>(), camera);
    // A function, because the chip leaves the screen while paused and returns afterwards. A list
    // taken once would not show either change.
    auto chip = [&] { return w.named<QLabel>("cameraStatusChip"); };
    ASSERT_EQ(chip().size(), 1);
    EXPECT_EQ(chip()[0]->text(), QStringLiteral("Point at a pass or request code"));
    EXPECT_TRUE(w.named<QWidget>("cameraPaused").isEmpty());

    QTest::mouseClick(w.named<ui::AppActionButton>("scannerPause")[0], Qt::LeftButton);
    w.settle();
    ASSERT_TRUE(w.page()->bloc()->state().paused);
    EXPECT_EQ(w.named<QWidget>("cameraPaused").size(), 1);
    EXPECT_TRUE(chip().isEmpty()) << "the chip gives way to the paused screen";
    EXPECT_TRUE(w.named<ScannerCameraOverlay>("ScannerCameraOverlay").isEmpty()) << "no scan frame while paused";

    // This is the button on the paused screen, not the dock's pause button, so the test covers a
    // second way to resume.
    auto resume = w.named<ui::AppActionButton>("cameraResume");
    ASSERT_EQ(resume.size(), 1);
    QTest::mouseClick(resume[0], Qt::LeftButton);
    w.settle();
    EXPECT_FALSE(w.page()->bloc()->state().paused);
    EXPECT_TRUE(camera->running) << "the paused screen's button starts the camera again";
    EXPECT_TRUE(w.named<QWidget>("cameraPaused").isEmpty());
    ASSERT_EQ(chip().size(), 1);
}

TEST(EmployeeScannerPageWiring, EachCameraCaptureFlashesOnceForHalfASecond)
{
    auto camera = std::make_shared<tavrin::testing::FakeCamera>();
    auto repo = std::make_shared<ScriptedScannerRepository>();
    WiredScanner w(repo, std::make_shared<RecordingHaptics>(), camera);
    auto* flash = w.page()->captureFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->isVisible());
    // The number of plays is checked next to visibility, because a flash that ran twice in a row
    // would look the same at any single moment.
    EXPECT_EQ(flash->plays(), 0);

    w.app.time->advance(1000);
    camera->seeOnly(QStringLiteral("PASS-7"));
    w.settle();
    ASSERT_EQ(repo->resolved, QList<QString>{QStringLiteral("PASS-7")});
    EXPECT_EQ(flash->plays(), 1);
    EXPECT_TRUE(flash->isVisible());
    // 50 ms beyond the flash's length, so the check does not sit on its very last frame.
    w.time.advance(ScannerCaptureFlash::kMs + 50);
    w.settle();
    EXPECT_FALSE(flash->isVisible()) << "the flash runs once and is gone";

    // A scan from the hardware scanner moves to its panel and does not flash the hidden picture.
    w.wedgeScan(QStringLiteral("PASS-8"));
    EXPECT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::hardware);
    // Still 1: the code typed at the scanner was captured while the camera's picture was giving
    // way, and must not count as a camera capture.
    EXPECT_EQ(flash->plays(), 1);
}

TEST(EmployeeScannerPageWiring, TheOrbRipplesWhileListeningLightsRedForAFailureAndRestsWhenPaused)
{
    WiredScanner w;
    auto* orb = w.page()->orb();
    ASSERT_NE(orb, nullptr);
    EXPECT_TRUE(orb->ripples()) << "a listening scanner ripples";
    w.wedgeScan(QStringLiteral("MISSING-1"));
    // Lit and rippling exclude each other: the failure stops the ripples, and they come back when
    // the flash ends. flush() after the exact flash time keeps the moment of change in view.
    EXPECT_TRUE(orb->lit());
    EXPECT_FALSE(orb->ripples());
    EXPECT_EQ(orb->icon(), ui::AppIcon::exclamationCircle);
    EXPECT_EQ(orb->accent(), ui::themeOf(w.page()).scheme.error);
    w.app.time->advance(HardwareScannerPanel::kErrorFlashMs);
    w.flush();
    EXPECT_FALSE(orb->lit()) << "the failure's light goes with its flash";
    EXPECT_TRUE(orb->ripples());
    QTest::mouseClick(w.named<ui::AppActionButton>("scannerPause")[0], Qt::LeftButton);
    w.settle();
    EXPECT_FALSE(orb->on()) << "a paused scanner's orb is muted";
}

TEST(EmployeeScannerPageWiring, TheWideHeadersSwitchesActOnTheUnselectedSegmentAndOfferTheSurfaceOnlyWithAScannerKnown)
{
    WiredScanner w;
    w.window.resize(1280, 860);
    w.settle();
    ScannerHeaderBar* header = w.wide()->header();
    // The title is rich text with two colours of the theme in it. The expected text is built by
    // the same function from the header's own theme, so a change of palette does not break the
    // test.
    EXPECT_EQ(header->title()->text(), ScannerHeaderBar::titleMarkup(QStringLiteral("Scan code"), ui::themeOf(header).scheme.onSurface,
                                                                     ui::themeOf(header).scheme.primary));
    EXPECT_FALSE(header->surfaceToggle()->isVisible()) << "no scanner known yet";
    const auto& state = [&]() -> const EmployeeScannerState& { return w.page()->bloc()->state(); };

    // The selected segment does not react; the other one flips the setting once.
    auto* mode = header->modeToggle();
    // Segment 0 stands for continuous mode, which is already on, so nothing may change. Segment 1
    // then switches to single mode.
    w.click(mode, segmentAt(mode, 0));
    EXPECT_TRUE(state().continuous);
    w.click(mode, segmentAt(mode, 1));
    EXPECT_FALSE(state().continuous);
    EXPECT_FALSE(mode->property("on").toBool());
    EXPECT_EQ(mode->accessibleName(), QStringLiteral("Stops after each code"));
    auto* sound = header->soundToggle();
    w.click(sound, segmentAt(sound, 1));
    EXPECT_FALSE(state().soundOn);
    EXPECT_EQ(sound->accessibleName(), QStringLiteral("Muted"));
    // A second click on the muted segment. If the switch toggled on each click, the sound would be
    // back on here.
    w.click(sound, segmentAt(sound, 1));
    EXPECT_FALSE(state().soundOn) << "the selected segment reacted";

    w.wedgeScan(QStringLiteral("PASS-1001"));
    // Single mode was chosen above, so the scan opened its sheet. It has to be closed before the
    // header can be used again.
    QTest::mouseClick(w.named<ui::AppActionButton>("scannerNext")[0], Qt::LeftButton);
    w.settle();
    ASSERT_TRUE(header->surfaceToggle()->isVisible()) << "a known scanner did not bring the surface switch";
    w.click(header->surfaceToggle(), segmentAt(header->surfaceToggle(), 0));
    EXPECT_EQ(state().surface, ScannerInputSurface::camera);
}

TEST(EmployeeScannerPageWiring, TheWidePaneShowsTheCameraWithItsPauseOrTheHeroPanelWithItsOwn)
{
    auto camera = std::make_shared<tavrin::testing::FakeCamera>();
    WiredScanner w(std::make_shared<ScriptedScannerRepository>(), std::make_shared<RecordingHaptics>(), camera);
    w.window.resize(1280, 860);
    w.settle();
    ASSERT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::camera);
    ASSERT_TRUE(w.page()->livePanel() && w.page()->livePanel()->isVisible());
    // The picture in a 4:3 frame, with the camera's pause below it.
    const QSize frame = w.named<QWidget>("scannerCameraFrame").value(0)->size();
    // A 4:3 frame has a height of 0.75 times its width. The tolerance of 0.01 allows for sizes
    // rounded to whole pixels.
    EXPECT_NEAR(double(frame.height()) / frame.width(), 0.75, 0.01);
    auto* pause = w.wide()->cameraPause();
    ASSERT_TRUE(pause->isVisible());
    EXPECT_TRUE(w.named<QWidget>("HardwareScannerPanel").isEmpty());
    w.click(pause);
    EXPECT_TRUE(w.page()->bloc()->state().paused);
    EXPECT_FALSE(camera->running);
    w.click(pause);
    EXPECT_FALSE(w.page()->bloc()->state().paused);
    EXPECT_TRUE(camera->running);

    // On the hardware surface: the hero card with its own button, which follows live.
    w.wedgeScan(QStringLiteral("PASS-1"));
    ASSERT_EQ(w.named<QWidget>("HardwareScannerPanel").size(), 1);
    EXPECT_FALSE(pause->isVisible());
    // The card in the wide pane uses the small orb of 55. The full panel of the compact window has
    // the large one of 130, in the hero style.
    EXPECT_EQ(w.page()->orb()->size(), 55);
    EXPECT_FALSE(w.page()->orb()->heroStyle());
    auto panelPause = w.named<ui::AppActionButton>("scannerPanelPause");
    ASSERT_EQ(panelPause.size(), 1);
    w.click(panelPause[0]);
    EXPECT_TRUE(w.page()->bloc()->state().paused);
}

TEST(EmployeeScannerPageWiring, TheDockButtonStopsInTheErrorTintExactlyWhileLive)
{
    WiredScanner w;
    ui::AppActionButton* button = w.compact()->dock()->pauseButton();
    const QColor error = ui::themeOf(button).scheme.error;
    ASSERT_TRUE(w.page()->bloc()->state().isLive());
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Pause"));
    // QColor::rgb() leaves out the alpha, so this compares the hue of the button's tint with the
    // error colour and lets the tint be translucent.
    EXPECT_EQ(button->backgroundColor().rgb(), error.rgb());
    EXPECT_EQ(button->size(), QSize(46, 46));
    EXPECT_EQ(button->cornerRadius(), 14);
    w.click(button);
    ASSERT_FALSE(w.page()->bloc()->state().isLive());
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Resume"));
    EXPECT_NE(button->backgroundColor().rgb(), error.rgb());
    w.click(button);
    EXPECT_TRUE(w.page()->bloc()->state().isLive());
}

TEST(EmployeeScannerPageWiring, TheCompactDockStandsClearOfTheSheetOrUnderTheScanWindowAndTheSheetOnlyInContinuousMode)
{
    // 480 x 800: continuous, the dock's bottom 150 + 16 above the edge; single with the camera,
    // its top 56 below the window (the 250 side at 0.5 → bottom 525); single without, 4 above.
    struct Case {
        bool continuous, camera;
        int top;
    };
    // Traced at 800 high with a dock of 90: continuous gives 800 - 150 - 16 - 90 = 544 as the top,
    // with or without the camera. Single mode with the camera gives 400 + 125 + 56 = 581, and
    // without it 800 - 4 - 90 = 706. The width is 480 less 16 on either side, so 448.
    for (const Case& c : {Case{true, true, 800 - 166 - 90}, Case{true, false, 800 - 166 - 90}, Case{false, true, 581},
                          Case{false, false, 800 - 4 - 90}})
        EXPECT_EQ(EmployeeScannerCompactShell::dockRect(QSize(480, 800), 90, c.continuous, c.camera), QRect(16, c.top, 448, 90))
            << c.continuous << c.camera;
    // Taller screens leave a larger gap.
    EXPECT_EQ(EmployeeScannerCompactShell::dockRect(QSize(480, 1000), 90, true, false).bottom() + 1, 1000 - 150 - 20);

    WiredScanner w;
    auto* shell = w.compact();
    const QRect dock = shell->dock()->geometry();
    // Ties the tested formula to the real dock: same window, its actual height, continuous, no
    // camera. Without this line the function could be right and not be used by the layout.
    EXPECT_EQ(dock, EmployeeScannerCompactShell::dockRect(shell->size(), dock.height(), true, false));
    ASSERT_TRUE(shell->sheet()->isVisible());
    EXPECT_LE(dock.bottom(), shell->sheet()->geometry().top()) << "the dock covers the sheet";
    EXPECT_EQ(shell->dock()->caption()->text(), QStringLiteral("Continuous — results collect in the bottom panel"));
    w.chooseSingleScan();
    EXPECT_FALSE(shell->sheet()->isVisible()) << "single mode keeps the continuous sheet";
    EXPECT_EQ(shell->dock()->caption()->text(), QStringLiteral("Single scan — each result opens in a window"));
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. That
    // leaves the 4 pixels of single mode without a camera.
    EXPECT_EQ(shell->dock()->geometry().bottom() + 1, shell->height() - 4);
}

TEST(EmployeeScannerPageWiring, TheFullPanelsOrbFloatsInItsDashedRingWhileListeningAndStopsWhereItStandsWhenPaused)
{
    WiredScanner w;
    ScannerOrb* orb = w.page()->orb();
    ASSERT_TRUE(orb->heroStyle()) << "the compact window's panel is the full one";
    EXPECT_EQ(orb->size(), 130);
    ASSERT_TRUE(orb->floating());
    EXPECT_TRUE(orb->ringRunning());
    EXPECT_EQ(orb->dashedRingColor(), orb->accent());
    // Over one 3.6 s cycle it goes up and down its whole way.
    double low = orb->floatOffset(), high = low;
    for (int i = 0; i < 8; ++i) {
        w.time.advance(ScannerOrb::kFloatMs / 8);
        low = std::min(low, orb->floatOffset());
        high = std::max(high, orb->floatOffset());
    }
    EXPECT_GT(high - low, 1.8 * ScannerOrb::kFloatPx);

    w.click(w.compact()->dock()->pauseButton());
    ASSERT_TRUE(w.page()->bloc()->state().paused);
    orb = w.page()->orb();
    EXPECT_FALSE(orb->floating());
    EXPECT_FALSE(orb->ringRunning());
    EXPECT_EQ(orb->ringPhase(), 0);
    EXPECT_EQ(orb->dashedRingColor(), ui::themeOf(orb).scheme.outlineVariant) << "a resting orb's ring is muted";
    const double held = orb->floatOffset();
    // A third of a cycle, because after a whole one a float that was still moving would be back at
    // the same offset and the check would miss it.
    w.time.advance(ScannerOrb::kFloatMs / 3);
    EXPECT_EQ(orb->floatOffset(), held) << "the float moved while paused";
    w.click(w.compact()->dock()->pauseButton());
    EXPECT_TRUE(orb->floating());
    EXPECT_TRUE(orb->ringRunning());

    // Started again, the float goes on from where it stopped.
    auto* solo = new ScannerOrb(130, w.page(), true);
    solo->show();
    solo->set(true, false, ui::AppIcon::qrScanner, Qt::green);
    w.time.advance(ScannerOrb::kFloatMs / 3);
    const double before = solo->floatOffset();
    solo->set(false, false, ui::AppIcon::qrScanner, Qt::green);
    w.time.advance(1000);
    EXPECT_EQ(solo->floatOffset(), before);
    solo->set(true, false, ui::AppIcon::qrScanner, Qt::green);
    // No time passes between the restart and this line, so the offset must be the held one. An orb
    // that began its cycle again would be back at its starting offset.
    EXPECT_NEAR(solo->floatOffset(), before, 0.01) << "the float did not go on from where it stopped";
    // The card-sized orb never floats.
    auto* card = new ScannerOrb(55, w.page());
    card->show();
    card->set(true, false, ui::AppIcon::qrScanner, Qt::green);
    EXPECT_FALSE(card->floating());
    EXPECT_TRUE(card->ringRunning());
}

TEST(EmployeeScannerPageWiring, TheWidePanesUnavailableCameraHasItsRecoveryActionsBelowItInPlaceOfThePause)
{
    WiredScanner w;
    w.window.resize(1280, 860);
    w.settle();
    // The scan makes the scanner known, which brings up the surface switch in the header. Its
    // segment 0 is the camera.
    w.wedgeScan(QStringLiteral("PASS-1001"));
    auto* surface = w.wide()->header()->surfaceToggle();
    w.click(surface, segmentAt(surface, 0));
    ASSERT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::camera);
    const auto actions = w.named<QWidget>("CameraErrorActions");
    ASSERT_EQ(actions.size(), 1) << "the recovery actions are not under the camera";
    QWidget* panel = w.named<QWidget>("CameraUnavailable").value(0);
    ASSERT_TRUE(panel);
    // In the wide pane the actions stand outside the panel and start at or below its lower edge.
    // On a compact window the panel holds them itself, which the test of the compact camera
    // checks.
    EXPECT_FALSE(panel->isAncestorOf(actions[0]));
    EXPECT_GE(actions[0]->mapTo(w.page(), QPoint()).y(), panel->mapTo(w.page(), QPoint(0, panel->height())).y());
    EXPECT_FALSE(w.wide()->cameraPause()->isVisible());
    const auto useScanner = w.named<ui::AppActionButton>("cameraUseScanner");
    ASSERT_EQ(useScanner.size(), 1);
    EXPECT_TRUE(actions[0]->isAncestorOf(useScanner[0]));
    w.click(useScanner[0]);
    EXPECT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::hardware);
    EXPECT_TRUE(w.named<QWidget>("CameraErrorActions").isEmpty());
}

namespace {

// Events only: settling would also run the kit's time past every change.
void pump()
{
    // Several rounds, because handling one event can post another, as when a click leads to a
    // state change and that to a repaint. One round could stop half-way.
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(EmployeeScannerPageWiring, TheStatusTextCrossFadesToEachNewTextAndTheOrbEasesToAndFromItsLitSize)
{
    WiredScanner w;
    {
        // A text of its own shows the rule without the page: the first text and a repeated one
        // appear at once, and a different one fades. It is deleted at the end of the block so that
        // it does not stay on the page for the checks below.
        auto* solo = new ScannerStatusText(w.page());
        solo->show();
        solo->showText(QStringLiteral("Ready"));
        EXPECT_FALSE(solo->fading()) << "the first text faded in";
        solo->showText(QStringLiteral("Ready"));
        EXPECT_FALSE(solo->fading()) << "the same text faded";
        solo->showText(QStringLiteral("Paused"));
        EXPECT_TRUE(solo->fading());
        EXPECT_EQ(solo->previousText(), QStringLiteral("Ready"));
        w.time.advance(ScannerStatusText::kFadeMs);
        EXPECT_FALSE(solo->fading());
        EXPECT_TRUE(solo->previousText().isEmpty()) << "the old text outlived its fade";
        delete solo;
    }
    ScannerStatusText* status = w.page()->statusText();
    ASSERT_EQ(status->text(), QStringLiteral("Ready to scan"));
    // The click is sent directly and followed by pump(), because w.click() settles and the fade
    // would be over before it could be seen.
    QTest::mouseClick(w.compact()->dock()->pauseButton(), Qt::LeftButton);
    pump();
    EXPECT_EQ(status->text(), QStringLiteral("Scanner paused"));
    EXPECT_TRUE(status->fading()) << "the panel's status did not cross-fade";
    EXPECT_EQ(status->previousText(), QStringLiteral("Ready to scan"));
    w.time.advance(ScannerStatusText::kFadeMs);
    EXPECT_FALSE(status->fading());
    w.click(w.compact()->dock()->pauseButton());

    // A failure lights the orb: it grows over 200 ms, and shrinks back the same way after its flash.
    ScannerOrb* orb = w.page()->orb();
    ASSERT_EQ(orb->scale(), 1);
    // Does what wedgeScan() does, but ends with pump() in place of flush(), so that the orb is
    // caught at the start of its growth.
    w.app.time->advance(1000);
    for (QChar c : QStringLiteral("MISSING-1"))
        QTest::keyClick(w.window.windowHandle(), c.toLatin1());
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
    pump();
    ASSERT_TRUE(orb->lit());
    EXPECT_LT(orb->scale(), ScannerOrb::kLitScale) << "the orb jumped to its lit size";
    // Half of the growth, where the orb must be between its two sizes. The full kGrowMs after it
    // brings the total to one and a half times the growth, so the end size must be reached
    // exactly.
    w.time.advance(ScannerOrb::kGrowMs / 2);
    EXPECT_GT(orb->scale(), 1);
    w.time.advance(ScannerOrb::kGrowMs);
    EXPECT_DOUBLE_EQ(orb->scale(), ScannerOrb::kLitScale);
    // The flash counts from the failure; the orb grew in its first part.
    w.app.time->advance(HardwareScannerPanel::kErrorFlashMs - ScannerOrb::kGrowMs / 2 - ScannerOrb::kGrowMs);
    pump();
    ASSERT_FALSE(orb->lit());
    EXPECT_GT(orb->scale(), 1) << "the orb jumped back to its resting size";
    w.time.advance(ScannerOrb::kGrowMs);
    EXPECT_DOUBLE_EQ(orb->scale(), 1);
}

namespace {

// A press on the sheet's bar, a move by `up` pixels (negative: down) and a release.
void dragSheet(QWidget* sheet, int up, bool release = true)
{
    // 20 pixels below the sheet's top edge, half-way across: on the bar, which shows in the
    // collapsed sheet as well as in the open one.
    const QPoint start(sheet->width() / 2, 20);
    const QPointF global = sheet->mapToGlobal(QPointF(start));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(sheet, &press);
    // The path is kept in global coordinates, because the sheet grows or shrinks under the
    // pointer. Going up lowers y, hence the minus. The local position is worked out again for the
    // move and for the release, as the sheet's top has moved in between.
    const QPointF to = global - QPointF(0, up);
    // As in Qt's own move events, no button caused the event, while the left one is reported as
    // held. Without it the move would not count as a drag.
    QMouseEvent move(QEvent::MouseMove, sheet->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(sheet, &move);
    if (!release)
        return;
    QMouseEvent up_(QEvent::MouseButtonRelease, sheet->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(sheet, &up_);
}

} // namespace

TEST(EmployeeScannerPageWiring, TheCompactSheetFollowsADragOnItsBarAndOpensOnlyWhenLetGoPastHalfTheWay)
{
    WiredScanner w;
    w.wedgeScan(QStringLiteral("PASS-1"));
    EmployeeScannerCompactShell* shell = w.compact();
    QWidget* sheet = shell->sheet();
    ASSERT_TRUE(sheet->isVisible());
    const int peek = EmployeeScannerCompactShell::kSheetPeek;
    // The distance between the collapsed and the open height. All drags below are parts of it, so
    // the test holds for any window size.
    const int travel = shell->sheetOpenHeight() - peek;
    ASSERT_EQ(sheet->height(), peek);

    // Held mid-way, the sheet stands where the pointer took it, its list showing.
    dragSheet(sheet, travel / 3, false);
    EXPECT_TRUE(shell->sheetDragging());
    // The sheet follows the pointer pixel for pixel, with no animation in between: a third of the
    // way gives exactly the peek plus that third.
    EXPECT_EQ(sheet->height(), peek + travel / 3);
    EXPECT_TRUE(w.page()->findChild<QWidget*>(QStringLiteral("scannerSheetBody"))->isVisible());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), sheet->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(sheet, &release);
    EXPECT_FALSE(shell->sheetOpen()) << "a third of the way opened it";
    EXPECT_EQ(sheet->height(), peek);

    struct Case {
        bool openBefore;
        int up;
        bool openAfter;
    };
    // With a travel of 400, for example, 240 up opens and 160 up falls back; from the open state
    // 240 down closes and 120 down stays open. A move of 2 leaves it closed, and one of five times
    // the travel ends at the open height, not beyond it.
    for (const Case& c : {Case{false, travel * 6 / 10, true}, Case{false, travel * 4 / 10, false}, Case{true, -travel * 6 / 10, false},
                          Case{true, -travel * 3 / 10, true}, Case{false, 2, false}, Case{false, 5 * travel, true}}) {
        shell->setSheetOpen(c.openBefore);
        dragSheet(sheet, c.up);
        EXPECT_EQ(shell->sheetOpen(), c.openAfter) << c.openBefore << " " << c.up;
        // No time passes after the release, so the sheet has to stand at one of its two heights at
        // once.
        EXPECT_EQ(sheet->height(), c.openAfter ? shell->sheetOpenHeight() : peek) << c.openBefore << " " << c.up;
        EXPECT_FALSE(shell->sheetDragging());
    }
    // The chevron still opens and closes it.
    shell->setSheetOpen(false);
    w.openSheet();
    w.click(shell->sheetToggle());
    EXPECT_FALSE(shell->sheetOpen());
}

TEST(EmployeeScannerPageWiring, TheCompactUnavailableCameraUsesTheWindowsBandWith132BelowItElseOneCentredColumn)
{
    WiredScanner w;
    w.wedgeScan(QStringLiteral("PASS-1001"));
    ScannerDock* dock = w.compact()->dock();
    // The segment is there to be clicked because the scan above made the scanner known.
    w.click(dock->segment(), dock->segment()->segmentRect(ScannerInputSurface::camera).center());
    ASSERT_EQ(w.page()->bloc()->state().surface, ScannerInputSurface::camera);
    QWidget* panel = w.named<QWidget>("CameraUnavailable").value(0);
    ASSERT_TRUE(panel);
    QWidget* message = panel->findChild<QWidget*>(QStringLiteral("cameraMessage"));
    QWidget* actions = panel->findChild<QWidget*>(QStringLiteral("CameraErrorActions"));
    ASSERT_TRUE(message && actions) << "the compact camera does not hold its actions";
    ASSERT_TRUE(actions->isAncestorOf(w.named<ui::AppActionButton>("cameraRetry").value(0)));

    // Tall: the message in the band of the continuous window (at 0.43), the actions 16 below it.
    QRectF window = ScannerLayout::windowIn(QSizeF(panel->size()), 0.43);
    // A precondition for the checks that follow, not a result: with less than 132 below the window
    // the single column would apply. If the fixture's window changes, this line says so first.
    ASSERT_GE(panel->height() - window.bottom(), 132);
    EXPECT_NEAR(message->geometry().center().y(), window.center().y(), 1.5);
    EXPECT_NEAR(actions->y(), window.top() + window.height() + 16, 1);
    EXPECT_EQ(actions->x(), 20);
    EXPECT_EQ(actions->width(), panel->width() - 40);
    // Compares a place inside the panel with the dock's place in the shell, which holds as long as
    // the panel begins at the shell's top edge.
    EXPECT_LE(actions->geometry().bottom() + 1, dock->y()) << "the actions stand under the dock";

    // Short: one column, the actions 16 under the message, centred above the dock.
    w.window.resize(480, 420);
    w.settle();
    // Worked out again for the new size. The width stays at 480, so the shell is not replaced and
    // the pointers to the message and the actions remain valid.
    window = ScannerLayout::windowIn(QSizeF(panel->size()), 0.43);
    ASSERT_LT(panel->height() - (window.top() + window.height()), 132);
    EXPECT_EQ(actions->y(), message->geometry().bottom() + 1 + 16);
    EXPECT_GE(message->y(), 20);
    EXPECT_LE(actions->geometry().bottom() + 1, dock->y()) << "the actions stand under the dock";
    // The space above the message must equal the space between the actions and the dock. 1.5
    // pixels allow for an odd remainder that cannot be split evenly.
    EXPECT_NEAR(message->y(), dock->y() - (actions->geometry().bottom() + 1), 1.5) << "the column is not centred above the dock";
}

TEST(EmployeeScannerPageWiring, TheWideHeroCardStandsAboveItsButtonAndEasesItsEmphasisWithListeningAndFailures)
{
    WiredScanner w;
    w.window.resize(1280, 860);
    w.settle();
    ScannerGlassCard* card = w.page()->heroCard();
    ASSERT_TRUE(card && card->isVisible());
    ui::AppActionButton* button = w.named<ui::AppActionButton>("scannerPanelPause").value(0);
    ASSERT_TRUE(button);
    EXPECT_FALSE(card->isAncestorOf(button)) << "the button stands inside the card";
    // 13 pixels between the card's lower edge and the button; the 1 turns QRect's last row into
    // that edge.
    EXPECT_EQ(button->y(), card->geometry().bottom() + 1 + 13);
    const ui::Theme& theme = ui::themeOf(card);
    ASSERT_TRUE(card->emphasised()) << "a listening scanner's card is not emphasised";
    EXPECT_EQ(card->emphasis(), 1);
    EXPECT_EQ(card->borderColor(), ui::withOpacity(theme.appColors().success, 0.55));

    // Sent directly and followed by pump(), so the emphasis can be seen on its way down. Settling
    // would show just the end of it.
    QTest::mouseClick(button, Qt::LeftButton);
    pump();
    ASSERT_TRUE(w.page()->bloc()->state().paused);
    EXPECT_FALSE(card->emphasised());
    EXPECT_GT(card->emphasis(), 0) << "the emphasis dropped at once";
    w.time.advance(ScannerGlassCard::kEmphasisMs);
    EXPECT_EQ(card->emphasis(), 0);
    EXPECT_EQ(card->borderColor(), ui::withOpacity(theme.scheme.outlineVariant, 0.5));

    // A failure's flash emphasises it in the error colour.
    w.click(button);
    w.wedgeScan(QStringLiteral("MISSING-1"));
    card = w.page()->heroCard();
    EXPECT_TRUE(card->emphasised());
    EXPECT_EQ(card->borderColor(), ui::withOpacity(theme.scheme.error, 0.55));
}
