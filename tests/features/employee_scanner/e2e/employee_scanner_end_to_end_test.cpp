// The employee scanner on the running app, driven as a person would against the fake backend:
// sign in for personal use, open the landing's "Code Scanner" tile, scan with a keyboard wedge in
// continuous mode, meet a missing code and one whose answer times out, switch to single scans,
// open a record's signed page and close it, and find the settings again after a restart.
#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/web/app_web_view_page.h"
#include "features/employee_scanner/view/page/employee_scanner_page.h"
#include "features/employee_scanner/view/feed/scan_feed_header.h"
#include "features/employee_scanner/view/page/scanner_shells.h"
#include "features/employee_scanner/view/sheets/single_scan_sheet.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/landing/view/module_panels.h"
#include "support/fake_backend/employee_scanner_routes.h"

#include <QJsonArray>
#include <QLabel>
#include <QWindow>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

using Answer = EmployeeScannerBackendState::Answer;

QJsonObject scannerPass()
{
    return QJsonObject{{"type", "loyalty_pass"},
                       {"id", 1001},
                       {"header", QJsonObject{{"title", "Mona Saleh"}}},
                       {"actions", QJsonArray{QJsonObject{{"kind", "open_record"}, {"label", "Open pass"},
                                                          {"target", "loyalty_pass"}, {"id", 1001}}}}};
}

class EmployeeScannerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        scanner.signedHost = QStringLiteral("demo.stores.test");
        scanner.slowMs = 8000;
        scanner.codes.insert(QStringLiteral("PASS-1001"), {Answer::bare, scannerPass()});
        scanner.codes.insert(QStringLiteral("PASS-1002"), {Answer::enveloped, scannerPass()});
        scanner.codes.insert(QStringLiteral("SLOW-1"), {Answer::slow, scannerPass()});
        // A slow answer ends as a time-out well before the backend would send it.
        app.network = [](net::NetworkConfig& c) { c.transferTimeoutMs = 2500; };
        app.start(QLocale(QLocale::English));
        installEmployeeScannerRoutes(app.backend, scanner);
    }

    void signInForPersonalUse()
    {
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice) && shownNamed(app.page(), "personalChoice"); }, 10000));
        click(shownNamed(app.page(), "personalChoice"));
        click(shownNamed(app.page(), "continueButton"));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    }

    void openScannerFromTheLanding()
    {
        auto tile = [&]() -> QWidget* {
            if (auto* card = shownWhere<landing::LandingModuleCard>(app.window(), [](auto* c) { return c->title() == QLatin1String("Code Scanner"); }))
                return card;
            return shownWhere<landing::CompactModuleTile>(app.window(), [](auto* c) { return c->title() == QLatin1String("Code Scanner"); });
        };
        ASSERT_TRUE(waitUntil([&] { return tile() != nullptr; }, 10000)) << "no Code Scanner tile on the landing";
        click(tile());
        ASSERT_TRUE(waitUntil([&] { return page() != nullptr; }, 10000)) << "the tile did not open the scanner";
        settleAfterInput();
    }

    [[nodiscard]] employee_scanner::EmployeeScannerPage* page() const
    {
        return qobject_cast<employee_scanner::EmployeeScannerPage*>(app.page());
    }

    // A scanner types fast and ends with Enter.
    void wedgeScan(const QString& code)
    {
        QTest::qWait(950); // past the arbiter's cool-down
        QWindow* target = app.window()->windowHandle();
        for (QChar c : code)
            QTest::keyClick(target, c.toLatin1());
        QTest::keyClick(target, Qt::Key_Return);
        settleAfterInput();
    }

    QStringList shownTexts(const char* name) const
    {
        QStringList out;
        for (auto* l : app.window()->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (l->isVisible())
                out << l->text();
        return out;
    }

    ui::AppActionButton* button(const char* name) const
    {
        return shownNamed<ui::AppActionButton>(app.window(), QString::fromLatin1(name));
    }

    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    EmployeeScannerBackendState scanner;
    SignInToLandingApp app;
};

} // namespace

TEST_F(EmployeeScannerEndToEnd, ScansJoinTheFeedFailuresShowTheirCardsAndSettingsOutlastARestart)
{
    signInForPersonalUse();
    if (HasFatalFailure())
        return;
    openScannerFromTheLanding();
    if (HasFatalFailure())
        return;

    // Continuous mode: the card joins the feed and scanning stays live.
    wedgeScan(QStringLiteral("PASS-1001"));
    ASSERT_TRUE(waitUntil([&] { return shownTexts("scanTitle").size() == 1; }, 10000)) << scanner.resolved.join(", ").toStdString();
    EXPECT_EQ(shownTexts("scanTitle"), QStringList{QStringLiteral("Mona Saleh")});
    EXPECT_EQ(page()->feedHeader()->text(), QStringLiteral("Scanned codes  (1)"));
    EXPECT_EQ(scanner.resolved, QList<QString>{QStringLiteral("PASS-1001")});

    // A code the backend does not know, and one whose answer never comes in time.
    wedgeScan(QStringLiteral("UNKNOWN-9"));
    ASSERT_TRUE(waitUntil([&] { return shownTexts("scanErrorTitle").contains(QStringLiteral("Record not found")); }, 10000));
    EXPECT_FALSE(button("scanRetry")) << "a missing record offers a retry";
    wedgeScan(QStringLiteral("SLOW-1"));
    ASSERT_TRUE(waitUntil([&] { return shownTexts("scanErrorTitle").contains(QStringLiteral("No connection — check your network and rescan")); }, 15000))
        << shownTexts("scanErrorTitle").join(" | ").toStdString();
    ASSERT_TRUE(button("scanRetry"));
    EXPECT_EQ(page()->feedHeader()->text(), QStringLiteral("Scanned codes  (3)"));

    // The record's signed page opens in the app and closing it refreshes the card.
    const int before = scanner.resolved.size();
    auto* action = button("scanAction");
    ASSERT_TRUE(action);
    click(action);
    ui::AppWebViewPage* web = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (web = shownWhere<ui::AppWebViewPage>(app.window(), [](auto*) { return true; })) != nullptr; }, 10000))
        << "the signed page did not open";
    EXPECT_EQ(web->currentUri().host(), QStringLiteral("demo.stores.test"));
    EXPECT_EQ(scanner.actionUrls.size(), 1);
    web->close();
    ASSERT_TRUE(waitUntil([&] { return scanner.resolved.size() == before + 1; }, 10000)) << "the card was not resolved again";

    // Single scans: the sheet opens with the result, and closing it resumes once.
    // The wide header's mode switch: its second segment stops after each code.
    auto* header = qobject_cast<employee_scanner::EmployeeScannerWideShell*>(page()->shell())->header();
    QTest::mouseClick(header->modeToggle(), Qt::LeftButton, {}, header->modeToggle()->segmentRect(1).center());
    ASSERT_TRUE(waitUntil([&] { return !page()->bloc()->state().continuous; }));
    wedgeScan(QStringLiteral("PASS-1002"));
    ASSERT_TRUE(waitUntil([&] { return page()->resultSheet() && page()->resultSheet()->isVisible(); }, 10000));
    const qsizetype asked = scanner.resolved.size();
    wedgeScan(QStringLiteral("PASS-1001"));
    EXPECT_EQ(scanner.resolved.size(), asked) << "a scan got through while the sheet was open";
    click(button("scannerNext"));
    EXPECT_FALSE(page()->resultSheet());
    EXPECT_FALSE(page()->bloc()->state().paused);

    // The settings are stored: after a restart the scanner opens in single mode, muted.
    QTest::mouseClick(header->soundToggle(), Qt::LeftButton, {}, header->soundToggle()->segmentRect(1).center());
    ASSERT_TRUE(waitUntil([&] { return !page()->bloc()->state().soundOn; }));
    app.restart(QLocale(QLocale::English));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    openScannerFromTheLanding();
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(page()->bloc()->state().continuous);
    EXPECT_FALSE(page()->bloc()->state().soundOn);
    EXPECT_TRUE(page()->bloc()->state().feed.isEmpty()) << "scanned values outlived the page";
}
