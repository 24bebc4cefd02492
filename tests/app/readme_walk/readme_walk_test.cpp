// README.md's "Trying it as a store", walk by walk, on the running app against the demo backend
// as scripts/run.sh starts it: each tile, each /_dev/trigger command, each demo code and document
// the README names, and what it says a person then sees.
#include "readme_walk_app.h"
#include "support/cups_sandbox.h"

#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/date_picker/app_time_picker_dialog.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

using namespace tavrin;
using namespace tavrin::testing;
using namespace tavrin::testing::readme;

namespace {

class ReadmeWalk : public ::testing::Test {
protected:
    DemoApp demo;
    void TearDown() override
    {
        if (demo.app.time)
            demo.app.time->skip(kFlashGoneMs);
    }

    // The till's settings, from the cashier's name (once the till takes input again).
    void openTillSettings()
    {
        ASSERT_TRUE(waitUntil([&] {
            if (shows(QStringLiteral("THEME & LANGUAGE")))
                return true;
            clickText(QStringLiteral("Huda Salem"), 1000);
            demo.settle();
            return waitForText(QStringLiteral("THEME & LANGUAGE"), 1000);
        }, 15000)) << dump().toStdString();
    }

    // On the till: the first item, "Continue", cash with 30 more, "Validate" and the cash received.
    void sellOneItemForCash()
    {
        ASSERT_TRUE(waitUntil([] { return shownText("plus") != nullptr; })) << dump().toStdString();
        click(shownText("plus"));
        ASSERT_TRUE(clickText("Continue"));
        demo.settle();
        ASSERT_TRUE(waitForText("Validate")) << dump().toStdString();
        ASSERT_TRUE(clickText("Cash"));
        ASSERT_TRUE(clickText("+30"));
        ASSERT_TRUE(clickText("Validate"));
        demo.settle();
        ASSERT_TRUE(clickText("✓  Cash Received — Confirm")) << dump().toStdString();
        demo.settle();
    }
};

} // namespace

namespace {

// The reference a person reads off the payment's end, without the marks that keep it left to right.
QString shownReference()
{
    static const QRegularExpression form(QStringLiteral("^\\d{8}-BR100-[A-Z0-9]{6}-[A-Z0-9]{5}-\\d{6}$"));
    for (QString t : textsOnScreen()) {
        t.remove(QChar(0x2066)).remove(QChar(0x2069));
        if (form.match(t).hasMatch())
            return t;
    }
    return {};
}

int itemsShown() { return countShown(QStringLiteral("plus")); }

TEST_F(ReadmeWalk, AStoreComputerIsSetUpAndItsTillSellsAndClosesTheSession)
{
    demo.setUpAStore();
    ASSERT_FALSE(HasFatalFailure());
    // The till's catalogue and open session come by themselves while the landing shows.
    ASSERT_TRUE(waitUntil([&] { return demo.state.gateway->callsTo(QStringLiteral("/sync")).size() >= 1; }, 15000));
    pause(500);
    ASSERT_TRUE(clickText("Point of Sale"));
    demo.settle();
    ASSERT_TRUE(waitForText("Huda Salem", 15000)) << dump().toStdString();
    int items = 0;
    for (const char* category : {"Grocery", "Coffee", "Bakery"}) {
        ASSERT_TRUE(clickText(QString::fromLatin1(category))) << category;
        ASSERT_TRUE(waitUntil([] { return itemsShown() > 0; })) << category;
        items += itemsShown();
    }
    EXPECT_EQ(items, 24) << "three categories, 24 items";
    ASSERT_TRUE(clickText("All"));

    // The settings from the cashier's name.
    openTillSettings();
    ASSERT_FALSE(HasFatalFailure());
    for (const char* entry : {"THEME & LANGUAGE", "Printer Settings", "Reload Data", "Unsent Sales", "Close Session"})
        EXPECT_TRUE(waitForText(QString::fromLatin1(entry), 3000)) << entry << ": " << dump().toStdString();
    EXPECT_TRUE(shows("All sales sent"));
    QTest::keyClick(demo.window()->windowHandle(), Qt::Key_Escape);
    demo.settle();
    pause(300);

    // A cash sale: its reference names the day, the store's code, this computer and its file.
    sellOneItemForCash();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([] { return !shownReference().isEmpty(); }, 10000)) << dump().toStdString();
    const QString reference = shownReference();
    EXPECT_TRUE(reference.startsWith(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))) << reference.toStdString();
    EXPECT_TRUE(reference.endsWith(QStringLiteral("-000001"))) << reference.toStdString();
    // The backend holds the sale under that reference.
    ASSERT_TRUE(waitUntil([&] {
        return std::ranges::any_of(demo.state.gateway->orders, [&](const QJsonObject& o) { return o.value("uuid").toString() == reference; });
    }, 15000)) << "the sale reached the backend as " << reference.toStdString();

    // Closing the session: the day's counts, then the demo cashier's employee ID and PIN.
    ASSERT_TRUE(clickText("New Order"));
    demo.settle();
    ASSERT_TRUE(waitForText("Order #2")) << dump().toStdString();
    openTillSettings();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("All sales sent", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("Close"));
    demo.settle();
    ASSERT_TRUE(waitForText("1 orders · 8.63")) << dump().toStdString();
    // Its button is ready once the figures are in.
    ASSERT_TRUE(waitUntil([] {
        QWidget* button = shownText(QStringLiteral("⎋  Close Session"));
        return button && button->isEnabled();
    }, 20000)) << dump().toStdString();
    ASSERT_TRUE(clickText("⎋  Close Session"));
    demo.app.time->skip(1500);
    ASSERT_TRUE(waitForText("Enter PIN to close session", 10000)) << dump().toStdString();
    QList<QLineEdit*> fields;
    for (QLineEdit* e : demo.window()->window()->findChildren<QLineEdit*>())
        if (onScreen(e))
            fields << e;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != demo.window()->window() && top->isVisible())
            for (QLineEdit* e : top->findChildren<QLineEdit*>())
                if (e->isVisible())
                    fields << e;
    ASSERT_GE(fields.size(), 2) << dump().toStdString();
    typeInto(fields[fields.size() - 2], "42");
    typeInto(fields[fields.size() - 1], "1234");
    ASSERT_TRUE(clickText("⎋  Close Session"));
    ASSERT_TRUE(waitUntil([&] { return demo.app.at(AppRoute::landing); }, 15000)) << dump().toStdString();
    EXPECT_EQ(demo.state.pos->session.value("status").toString(), QStringLiteral("closed"));
}

// Printing to a PDF file through a CUPS queue: the till's "Printer Settings" choose "Select a
// printer…" and the queue, and a receipt lands as a PDF in the queue's folder.
TEST_F(ReadmeWalk, TheTillPrintsToAPdfQueue)
{
    if (const QString why = CupsSandbox::whyNot(); !why.isEmpty())
        GTEST_SKIP() << "No CUPS sandbox on this machine: " << why.toStdString();
    CupsSandbox cups;
    const QString failed = cups.addQueue();
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    demo.setUpAStore();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return demo.state.gateway->callsTo(QStringLiteral("/sync")).size() >= 1; }, 15000));
    pause(500);
    demo.openTile("Point of Sale");
    ASSERT_TRUE(waitForText("Huda Salem", 15000)) << dump().toStdString();
    openTillSettings();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("Printer Settings")) << dump().toStdString();
    ASSERT_TRUE(clickText("Change"));
    demo.settle();
    pause(1500);
    ASSERT_TRUE(clickText("Select a printer..."));
    demo.settle();
    ASSERT_TRUE(waitForText("Tavrin PDF", 15000)) << "the queue: " << dump().toStdString();
    ASSERT_TRUE(clickText("Tavrin PDF"));
    demo.settle();
    EXPECT_TRUE(waitForText("Tavrin PDF · System", 10000)) << "the receipt printer: " << dump().toStdString();
    EXPECT_TRUE(shows("Test Print"));
    QTest::keyClick(demo.window()->windowHandle(), Qt::Key_Escape);
    demo.settle();
    QTest::keyClick(demo.window()->windowHandle(), Qt::Key_Escape);
    demo.settle();
    // A sale, and its receipt printed.
    sellOneItemForCash();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("Print Receipt", 10000)) << dump().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !cups.writtenPdfs().isEmpty(); }, 60000)) << cups.log().toStdString();
    QByteArray bytes;
    ASSERT_TRUE(waitUntil([&] {
        QFile out(cups.outPath(cups.writtenPdfs().front()));
        bytes = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
        return bytes.trimmed().endsWith("%%EOF");
    }, 60000)) << cups.log().toStdString();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
}

// "The same account unlocks administrator mode for the admin panel's rebind and rename."
TEST_F(ReadmeWalk, TheDemoAccountUnlocksTheAdminPanel)
{
    demo.setUpAStore();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(clickText("Settings"));
    demo.settle();
    ASSERT_TRUE(waitForText("Admin settings"));
    ASSERT_TRUE(clickText("Open"));
    demo.settle();
    ASSERT_TRUE(waitForText("Admin Credentials"));
    typeInto(shownFieldNamed("Email or Phone number"), "demo@tavrin.test");
    typeInto(shownFieldNamed("Password"), "demo1234");
    ASSERT_TRUE(clickText("Submit"));
    demo.settle();
    ASSERT_TRUE(waitForText("Admin mode", 10000)) << dump().toStdString();
    EXPECT_TRUE(shows("Location binding")) << "the rebind";
    EXPECT_TRUE(shows("Device naming")) << "the rename";
}

// Online orders on the store's computer: the tile, the cards with the detail pane, the table,
// the kitchen board, the filter, the sub-order split, the two live changes, the compact list
// and its mobile order page with the waybill.
TEST_F(ReadmeWalk, TheStoresOrdersOpenFromTheTileAndChangeLive)
{
    demo.setUpAStore();
    ASSERT_FALSE(HasFatalFailure());
    demo.openTile("Orders");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("#ORD-1017", 10000)) << dump().toStdString();
    for (const char* part : {"All", "Orders", "Sub Orders", "Filter", "Showing 1 to 15 of 29 results"})
        EXPECT_TRUE(shows(QString::fromLatin1(part))) << part;
    for (const char* status : {"Pending", "Processing", "Ready For Pickup", "Delivered", "Canceled", "Returned"})
        EXPECT_TRUE(shows(QString::fromLatin1(status))) << "a status tab " << status;
    // An order opens in the detail pane beside the cards.
    ASSERT_TRUE(clickText("#ORD-1017"));
    demo.settle();
    EXPECT_TRUE(waitForText("Order Items", 10000)) << dump().toStdString();
    EXPECT_FALSE(shows("No Order Selected"));
    // A placed on-site order is split into sub-orders.
    ASSERT_TRUE(clickText("#ORD-1003"));
    demo.settle();
    ASSERT_TRUE(waitForText("Create sub orders", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("Create sub orders"));
    demo.settle();
    EXPECT_TRUE(waitForText("Sub Orders", 10000)) << dump().toStdString();
    QTest::keyClick(demo.window()->windowHandle(), Qt::Key_Escape);
    demo.settle();
    settleAfterInput();
    // The table and the kitchen board from the view icons, then the cards again.
    auto chooseView = [&](int i) {
        // (The icons are built again with each view.)
        QWidget* views = shownNamed(demo.window(), "ordersViewIcons");
        ASSERT_TRUE(views);
        QTest::mouseClick(views, Qt::LeftButton, {}, QPoint(views->width() * (2 * i + 1) / 6, views->height() / 2));
        settleAfterInput();
        demo.settle();
    };
    chooseView(1);
    EXPECT_TRUE(waitForText("Columns", 10000)) << "the table: " << dump().toStdString();
    chooseView(2);
    EXPECT_TRUE(waitUntil([] { return countShown(QStringLiteral("print")) >= 1 && shows(QStringLiteral("#ORD-1006")); }, 10000))
        << "the kitchen board: " << dump().toStdString();
    chooseView(0);
    ASSERT_TRUE(clickText("Filter"));
    demo.settle();
    EXPECT_TRUE(waitForText("Filter Orders", 10000)) << dump().toStdString();
    EXPECT_TRUE(shows("Shipping method"));
    QTest::keyClick(demo.window()->windowHandle(), Qt::Key_Escape);
    demo.settle();
    settleAfterInput();

    // {"orders": {"id": 1001, "status": "processing"}}: order 1001 shows as processing.
    const QJsonObject moved = demo.trigger(QJsonObject{{"orders", QJsonObject{{"id", 1001}, {"status", "processing"}}}});
    ASSERT_TRUE(moved.value("error").isUndefined()) << QJsonDocument(moved).toJson().toStdString();
    EXPECT_TRUE(waitForText("#ORD-1001", 10000)) << dump().toStdString();
    // {"orders": {"new": true}}: a new pending order joins the list.
    const QJsonObject added = demo.trigger(QJsonObject{{"orders", QJsonObject{{"new", true}}}});
    const QString number = QStringLiteral("#ORD-%1").arg(added.value("id").toInteger());
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("31 Orders")); }, 10000)) << dump().toStdString();
    // Its card, on the list as it stands.
    EXPECT_TRUE(waitForText(number, 10000)) << number.toStdString() << " is not on the list: " << dump().toStdString();

    // A window narrower than 920 lists compact cards, which open the mobile order page, and its
    // waybill opens in the document viewer.
    demo.resize(800);
    ASSERT_TRUE(waitForText("#ORD-1017", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("#ORD-1017"));
    demo.settle();
    ASSERT_TRUE(waitForText("Waybill", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("Waybill"));
    demo.settle();
    EXPECT_TRUE(waitForText("Order-1017-Waybill", 10000)) << dump().toStdString();
    pause(1000);
    EXPECT_FALSE(shows("Something went wrong!")) << dump().toStdString();
    EXPECT_TRUE(std::ranges::any_of(demo.backend.requests(), [](const RecordedRequest& r) {
        return r.path.startsWith(QLatin1String("/files/waybills/"));
    })) << "the waybill came from the demo's files";
}

// The store's attendance dashboard: who is present, the history, a team member moved out and in
// by the trigger, and "Find employee".
TEST_F(ReadmeWalk, TheStoresAttendanceShowsWhoIsPresentAndFollowsTheTrigger)
{
    demo.setUpAStore();
    ASSERT_FALSE(HasFatalFailure());
    demo.openTile("Attendance");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("Active Attendance", 10000)) << dump().toStdString();
    const int activeAtFirst = countShown("ACTIVE");
    EXPECT_GE(activeAtFirst, 8) << dump().toStdString();
    EXPECT_TRUE(shows("History"));
    EXPECT_TRUE(shows("Sara Ali"));

    // {"attendance": {"user_id": 12, "action": "check_out"}}: Sara leaves; the refreshed dashboard
    // has one fewer present, and Sara's record ends.
    const QJsonObject out = demo.trigger(QJsonObject{{"attendance", QJsonObject{{"user_id", 12}, {"action", "check_out"}}}});
    ASSERT_TRUE(out.value("ok").toBool()) << QJsonDocument(out).toJson().toStdString();
    ASSERT_TRUE(clickText("Refresh"));
    EXPECT_TRUE(waitUntil([&] { return countShown("ACTIVE") == activeAtFirst - 1; }, 10000)) << dump().toStdString();
    // "check_in": Sara is present again.
    const QJsonObject in = demo.trigger(QJsonObject{{"attendance", QJsonObject{{"user_id", 12}, {"action", "check_in"}}}});
    ASSERT_TRUE(in.value("ok").toBool()) << QJsonDocument(in).toJson().toStdString();
    ASSERT_TRUE(clickText("Refresh"));
    EXPECT_TRUE(waitUntil([&] { return countShown("ACTIVE") == activeAtFirst; }, 10000)) << dump().toStdString();

    // A roster row opens the record's details, with the slot of the shift.
    ASSERT_TRUE(clickText("Lina Haddad"));
    demo.settle();
    ASSERT_TRUE(waitForText("Shift Details", 10000)) << dump().toStdString();
    EXPECT_TRUE(showsSome(QStringLiteral(" → "))) << "the slot, not N/A: " << dump().toStdString();
}

// On a computer set up for personal use: the landing's driver counters, then the demo user's own
// month with check-in, breaks and check-out, and "Find employee" acting for Omar.
TEST_F(ReadmeWalk, APersonalComputersAttendanceIsTheDemoUsersMonthAndTheirTeams)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    // The demo account is a driver: the landing counts the driver's orders.
    for (const char* counter : {"Today's Orders", "To Deliver", "Completed", "Holded"})
        EXPECT_TRUE(waitForText(QString::fromLatin1(counter))) << counter << ": " << dump().toStdString();

    demo.openTile("Attendance");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("My Attendance", 10000)) << dump().toStdString();
    ASSERT_TRUE(waitForText("Check in")) << dump().toStdString();
    // The month: the 10th a holiday, a day without check-out, and an ad-hoc day with the break
    // allowance.
    EXPECT_TRUE(shows("Holiday")) << dump().toStdString();
    EXPECT_TRUE(showsSome("Missing")) << "a day without check-out";
    bool adhoc = false;
    for (const int day : {2, 9, 16, 23}) {
        const QDate d(QDate::currentDate().year(), QDate::currentDate().month(), day);
        if (d >= QDate::currentDate().addDays(-3) || d.dayOfWeek() == Qt::Friday || day % 9 == 4)
            continue;
        ASSERT_TRUE(clickText(QString::number(day)));
        demo.settle();
        if (waitForText("Adhoc", 3000)) {
            adhoc = true;
            break;
        }
    }
    EXPECT_TRUE(adhoc || QDate::currentDate().day() <= 5) << "an ad-hoc day: " << dump().toStdString();
    EXPECT_TRUE(shows("Break limit: 30m") || !adhoc) << dump().toStdString();

    // Check in, a break, and out.
    ASSERT_TRUE(clickText("Check in"));
    ASSERT_TRUE(waitForText("Start Break", 10000)) << dump().toStdString();
    EXPECT_TRUE(shows("Check out"));
    ASSERT_TRUE(clickText("Start Break"));
    ASSERT_TRUE(waitForText("End Break", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("End Break"));
    ASSERT_TRUE(waitForText("Start Break", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("Check out"));
    demo.settle();
    EXPECT_TRUE(waitForText("Checked out", 10000)) << dump().toStdString();
    EXPECT_TRUE(waitForText("Check in", 10000)) << dump().toStdString();

    // "Find employee": Omar, his month, and his attendance started on his behalf.
    ASSERT_TRUE(clickText("Find employee"));
    demo.settle();
    QLineEdit* search = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (search = shownFieldNamed("Search by name or ID")) != nullptr; }, 10000)) << dump().toStdString();
    typeInto(search, "Omar");
    QTest::keyClick(search, Qt::Key_Return);
    settleAfterInput();
    ASSERT_TRUE(waitForText("Omar Nasser", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("Omar Nasser"));
    demo.settle();
    ASSERT_TRUE(waitForText("Start attendance", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("Start attendance"));
    demo.settle();
    ASSERT_TRUE(waitForText("Send")) << dump().toStdString();
    ASSERT_TRUE(clickText("Send"));
    demo.settle();
    ASSERT_TRUE(waitUntil([&] { return demo.state.attendance->openAttendance(13) != nullptr; }, 10000)) << dump().toStdString();
    EXPECT_TRUE(waitForText("End attendance", 10000)) << dump().toStdString();
    EXPECT_TRUE(shows("LIVE SHIFT"));
    // And ended at a time picked in the picker (its OK taken as soon as it shows).
    const qint64 started = demo.state.attendance->openAttendance(13)->id;
    QTimer picker;
    int picked = 0;
    // The day, then the time: each panel confirmed once as it shows.
    QSet<QObject*> confirmed;
    QObject::connect(&picker, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (auto* day : top->findChildren<ui::AppDatePickerDialog*>(QStringLiteral("managerDatePicker")))
                if (day->isVisible() && !confirmed.contains(day)) {
                    confirmed.insert(day);
                    day->confirm();
                }
            for (auto* time : top->findChildren<ui::AppTimePickerDialog*>(QStringLiteral("managerTimePicker")))
                if (time->isVisible() && !confirmed.contains(time)) {
                    confirmed.insert(time);
                    ++picked;
                    time->confirm();
                }
        }
    });
    picker.start(50);
    ASSERT_TRUE(clickText("End attendance"));
    demo.settle();
    ASSERT_TRUE(waitUntil([&] { return demo.state.attendance->attendance(started)->end.has_value(); }, 10000)) << dump().toStdString();
    EXPECT_TRUE(waitForText("Start attendance", 10000)) << dump().toStdString();
    EXPECT_EQ(picked, 1) << "the time was picked";
    picker.stop();
}

// The driver's day: the tile, a live change, the completion code and the wallet.
// A tab of the driver's list whose count badge reads `count`.
bool tabCounts(const char* tab, const char* count)
{
    const QStringList texts = textsOnScreen();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts.at(i) != QLatin1String(tab))
            continue;
        // The tab's name may stand twice (its label and its read-out name) before its badge.
        for (qsizetype j = i + 1; j < std::min(texts.size(), i + 4); ++j)
            if (texts.at(j) == QLatin1String(count))
                return true;
    }
    return false;
}

TEST_F(ReadmeWalk, TheDriversDayChangesLiveCompletesWithTheCodeAndTransfersTheCash)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    demo.openTile("Order Delivery");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("#DLV-3002", 10000)) << dump().toStdString();
    for (const char* part : {"Search by orderId or Customer name", "Filter"})
        EXPECT_TRUE(shows(QString::fromLatin1(part))) << part;
    EXPECT_TRUE(tabCounts("all", "7")) << dump().toStdString();
    EXPECT_TRUE(tabCounts("on the way", "1")) << dump().toStdString();

    // {"delivery": {"id": 3002, "status": "on the way"}}: the card and the tab move.
    const QJsonObject moved = demo.trigger(QJsonObject{{"delivery", QJsonObject{{"id", 3002}, {"status", "on the way"}}}});
    ASSERT_TRUE(moved.value("ok").toBool()) << QJsonDocument(moved).toJson().toStdString();
    EXPECT_TRUE(waitUntil([] { return tabCounts("on the way", "2"); }, 10000)) << dump().toStdString();

    // The cash-on-delivery order completes with the customer's code 4321.
    ASSERT_TRUE(clickText("#DLV-3002"));
    demo.settle();
    ASSERT_TRUE(waitForText("Complete Order", 10000)) << dump().toStdString();
    ASSERT_TRUE(clickText("Complete Order"));
    demo.settle();
    ASSERT_TRUE(waitForText("OTP Verification", 10000)) << dump().toStdString();
    // The code's boxes take what is typed through the field behind them.
    QLineEdit* otp = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (QLineEdit* e : top->findChildren<QLineEdit*>())
                for (QWidget* up = e->parentWidget(); up && !otp; up = up->parentWidget())
                    if (up->isVisible() && QString::fromLatin1(up->metaObject()->className()).contains(QLatin1String("Otp")))
                        otp = e;
    ASSERT_TRUE(otp) << dump().toStdString();
    QTest::keyClicks(otp, "4321");
    settleAfterInput();
    ASSERT_TRUE(clickText("Send OTP"));
    demo.settle();
    // Then what the customer pays with: cash, which the driver now holds.
    ASSERT_TRUE(waitForText("Select Customer Payment Method", 10000)) << dump().toStdString();
    const double cashBefore = demo.state.delivery->cash;
    ASSERT_TRUE(clickText("Cash"));
    ASSERT_TRUE(clickText("Send"));
    demo.settle();
    ASSERT_TRUE(waitUntil([&] { return demo.state.delivery->order(3002)->status == QLatin1String("complete"); }, 10000)) << dump().toStdString();
    EXPECT_DOUBLE_EQ(demo.state.delivery->cash, cashBefore + 142.0);
    EXPECT_TRUE(waitUntil([] { return tabCounts("complete", "2"); }, 10000)) << dump().toStdString();
}

TEST_F(ReadmeWalk, TheDriversWalletPagesAndTakesTheCollectCode)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    demo.openTile("Wallet");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("Transfer", 10000)) << dump().toStdString();
    EXPECT_TRUE(shows("Balance"));
    // Three pages of the wallet's history, the later ones as the list scrolls on.
    EXPECT_TRUE(waitUntil([] { return countShown(QStringLiteral("cash payment")) > 0; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return demo.state.delivery->callsTo(QStringLiteral("driver_wallet")).size() >= 1; }, 10000));
    ASSERT_TRUE(clickText("Transfer"));
    demo.settle();
    ASSERT_TRUE(clickText("Enter code manually")) << dump().toStdString();
    demo.settle();
    QLineEdit* code = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (code = shownFieldNamed("Collection code")) != nullptr; })) << dump().toStdString();
    typeInto(code, "COLLECT-2024");
    ASSERT_TRUE(clickText("Transfer"));
    demo.settle();
    EXPECT_TRUE(waitForText("The cash was transferred", 10000)) << dump().toStdString();
    EXPECT_DOUBLE_EQ(demo.state.delivery->cash, 0.0);
}

// The task board: the tile, another user's changes live, and the attachments.
TEST_F(ReadmeWalk, TheTaskBoardTakesAnotherUsersChangesAndOpensTheAttachments)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    demo.openTile("Tasks");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("Count the cold-room stock", 10000)) << dump().toStdString();
    EXPECT_TRUE(shows("Team Tasks")) << "the demo user leads the team";
    EXPECT_TRUE(shows("Reporter View"));

    // "update": 301 is in progress on the board.
    demo.trigger(QJsonObject{{"tasks", QJsonObject{{"opt", "update"}, {"id", 301}, {"status", "In Progress"}}}});
    ASSERT_TRUE(clickText("Count the cold-room stock"));
    demo.settle();
    // "comment": Sara's question shows in the thread.
    demo.trigger(QJsonObject{{"tasks", QJsonObject{{"opt", "comment"}, {"id", 301}, {"text", "Any news?"}}}});
    EXPECT_TRUE(waitForText("Any news?", 10000)) << dump().toStdString();
    // "insert": a new task for the demo user.
    const QJsonObject inserted = demo.trigger(QJsonObject{{"tasks", QJsonObject{{"opt", "insert"}, {"name", "Check the new fridge"}}}});
    EXPECT_TRUE(waitForText("Check the new fridge", 10000)) << dump().toStdString();
    // "delete": the new task goes again.
    demo.trigger(QJsonObject{{"tasks", QJsonObject{{"opt", "delete"}, {"id", inserted.value("id").toInteger()}}}});
    EXPECT_TRUE(waitUntil([] { return !shows(QStringLiteral("Check the new fridge")); }, 10000)) << dump().toStdString();

    // The PDF and the image attachment open in the viewer.
    for (const char* file : {"count-sheet.pdf", "shelf-photo.png"}) {
        const qsizetype asked = demo.backend.requestsTo(QStringLiteral("/files/tasks/301/") + QString::fromLatin1(file)).size();
        ASSERT_TRUE(clickText(QString::fromLatin1(file))) << file;
        demo.settle();
        ASSERT_TRUE(waitUntil([&] {
            return demo.backend.requestsTo(QStringLiteral("/files/tasks/301/") + QString::fromLatin1(file)).size() > asked;
        }, 10000)) << file;
        pause(1500);
        EXPECT_FALSE(shows("Something went wrong!")) << file << ": " << dump().toStdString();
        QTest::keyClick(demo.window()->windowHandle(), Qt::Key_Escape);
        demo.settle();
    }
}

// The code scanner takes every demo code from a keyboard-wedge scanner.
TEST_F(ReadmeWalk, TheCodeScannerTakesEveryDemoCode)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    demo.openTile("Code Scanner");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("Ready to scan", 10000)) << dump().toStdString();
    struct Code {
        const char* code;
        const char* shown;
    };
    scanCode(demo.window(), QStringLiteral("KAV-PASS-1001"));
    ASSERT_TRUE(waitForText("Mona Saleh", 10000)) << dump().toStdString();
    // An action's signed page opens on the demo tenant's host.
    ASSERT_TRUE(clickText("Open pass"));
    demo.settle();
    ASSERT_TRUE(waitUntil([&] {
        return std::ranges::any_of(demo.backend.requests(), [](const RecordedRequest& r) { return r.path.startsWith(QLatin1String("/records/")); });
    }, 30000)) << dump().toStdString() << " asked: " << [&] {
        QStringList paths;
        for (const auto& r : demo.backend.requests())
            paths << r.path;
        return paths.join(", ").toStdString();
    }();
    const auto page = *std::ranges::find_if(demo.backend.requests(), [](const RecordedRequest& r) { return r.path.startsWith(QLatin1String("/records/")); });
    EXPECT_EQ(page.header("host"), "demo.tavrin.test") << "the page keeps its host name";
    pause(1500);
    EXPECT_FALSE(shows("Couldn't load the page")) << dump().toStdString();
    EXPECT_FALSE(shows("Not Defined")) << dump().toStdString();
    EXPECT_TRUE(shows("Demo User")) << "the page's bar names the signed-in user";
    // Its bar's close leads back to the scanner.
    QWidget* webPage = shownWhere<QWidget>(demo.window(), [](QWidget* w) { return w->inherits("tavrin::ui::AppWebViewPage"); });
    ASSERT_TRUE(webPage);
    QWidget* close = shownWhere<QWidget>(webPage, [](QWidget* w) { return w->accessibleName() == QLatin1String("Back"); });
    ASSERT_TRUE(close) << dump().toStdString();
    click(close);
    demo.settle();
    ASSERT_TRUE(waitUntil([&] { return !shownWhere<QWidget>(demo.window(), [](QWidget* w) { return w->inherits("tavrin::ui::AppWebViewPage"); }); }));
    for (const Code& c : {Code{"KAV-REQ-2001", "Request #2001"}, Code{"KAV-GONE-404", "Record not found"}}) {
        scanCode(demo.window(), QString::fromLatin1(c.code));
        EXPECT_TRUE(waitForText(QString::fromUtf8(c.shown), 10000)) << c.code << ": " << dump().toStdString();
    }
    for (const Code& c : {Code{"KAV-HTML-404", "No connection — check your network and rescan"},
                          Code{"KAV-USED-409", "This code doesn't match its customer"}, Code{"KAV-ODD-422", "Code not recognized"},
                          Code{"KAV-FAIL-500", "Something went wrong — try again"}, Code{"KAV-NEW-2", "Update the app to view this result"}}) {
        scanCode(demo.window(), QString::fromLatin1(c.code));
        EXPECT_TRUE(waitForText(QString::fromUtf8(c.shown), 10000)) << c.code << ": " << dump().toStdString();
    }
    // The slow one is answered after 3 s: its loading card stands at the top of the feed until
    // then. (The feed makes cards for what is in view, so older results may have no card to count.)
    const QString fetching = QStringLiteral("Code captured — fetching details from the server…");
    scanCode(demo.window(), QStringLiteral("KAV-SLOW-1"));
    pause(1000);
    EXPECT_TRUE(shows(fetching) && shows(QStringLiteral("KAV-SLOW-1"))) << "not yet: " << dump().toStdString();
    EXPECT_TRUE(waitUntil([&] { return !shows(fetching) && shows(QStringLiteral("Request #2001")); }, 10000)) << dump().toStdString();

}

// Notifications: the list the bell opens, and a new one live.
TEST_F(ReadmeWalk, TheBellOpensTheNotificationsAndANewOneArrivesLive)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    demo.resize(800);
    ASSERT_TRUE(clickText("Notifications"));
    demo.settle();
    for (const char* title : {"Store hours changed", "Leave request", "Confirm the transfer", "Upload the invoices", "New task", "Ticket answered"})
        EXPECT_TRUE(waitForText(QString::fromLatin1(title), 10000)) << title << ": " << dump().toStdString();
    EXPECT_EQ(countShown("Leave request"), 1);
    const QJsonObject added = demo.trigger(QJsonObject{{"notifications", QJsonObject{{"kind", "option"}}}});
    ASSERT_TRUE(added.value("ok").toBool());
    EXPECT_TRUE(waitUntil([] { return countShown(QStringLiteral("Leave request")) == 2; }, 10000)) << dump().toStdString();
}

// Support tickets from the landing footer's chat button; support's side live.
TEST_F(ReadmeWalk, TheTicketSheetShowsTheDemoTicketsAndSupportsAnswersLive)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(clickText("Support"));
    demo.settle();
    for (const char* ticket : {"Cash drawer does not open", "Sales not syncing", "Receipt printer prints blank"})
        EXPECT_TRUE(waitForText(QString::fromLatin1(ticket), 10000)) << ticket << ": " << dump().toStdString();
    for (const char* id : {"ID: 41", "ID: 42", "ID: 43"})
        EXPECT_TRUE(shows(QString::fromLatin1(id))) << id;
    EXPECT_TRUE(shows("Create Ticket")) << "the create form beside the list";
    ASSERT_TRUE(clickText("Cash drawer does not open"));
    demo.settle();
    ASSERT_TRUE(waitForText("Is the drawer cable in the printer's DK port?", 10000)) << dump().toStdString();
    demo.trigger(QJsonObject{{"tickets", QJsonObject{{"opt", "chat"}, {"id", 43}, {"text", "Any news?"}}}});
    EXPECT_TRUE(waitForText("Any news?", 10000)) << dump().toStdString();
    demo.trigger(QJsonObject{{"tickets", QJsonObject{{"opt", "status"}, {"id", 43}, {"status", "processing"}}}});
    EXPECT_TRUE(waitUntil([] { return countShown(QStringLiteral("processing")) >= 2; }, 10000)) << dump().toStdString();

    // The demo user's own message stays theirs once the backend has it: no sender's name above it.
    auto* box = shownWhere<QPlainTextEdit>(demo.window(), [](QPlainTextEdit* e) { return e->placeholderText().contains(QLatin1String("Type your message")); });
    if (!box)
        box = shownOnAnyWindow<QPlainTextEdit>([](QPlainTextEdit* e) { return e->placeholderText().contains(QLatin1String("Type your message")); });
    ASSERT_TRUE(box) << dump().toStdString();
    const int named = countShown("Demo User");
    box->setFocus();
    QTest::keyClicks(box, "Checking the cable now.");
    settleAfterInput();
    QWidget* send = shownOnAnyWindow<QWidget>([](QWidget* w) { return w->objectName() == QLatin1String("sendButton"); });
    ASSERT_TRUE(send);
    click(send);
    ASSERT_TRUE(waitUntil([&] { return demo.state.tickets->ticket(43)->chats.first().text == QLatin1String("Checking the cable now."); }, 10000));
    EXPECT_EQ(demo.state.tickets->ticket(43)->chats.first().authorId, demo.state.session->accounts[0].user.value("id").toInteger())
        << "written as the signed-in user";
    pause(1500);
    EXPECT_TRUE(shows("Checking the cable now.")) << dump().toStdString();
    EXPECT_EQ(countShown("Demo User"), named) << "the confirmed message is shown as the user's own: " << dump().toStdString();
}

// Under about 1060 px the sheet shows one side at a time.
TEST_F(ReadmeWalk, ANarrowTicketSheetShowsOneSideAtATime)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    demo.resize(1000);
    ASSERT_TRUE(clickText("Support"));
    demo.settle();
    ASSERT_TRUE(waitForText("Sales not syncing", 10000)) << dump().toStdString();
    EXPECT_FALSE(shows("Describe your issue to get started.")) << "the list alone: " << dump().toStdString();
    ASSERT_TRUE(clickText("Sales not syncing"));
    demo.settle();
    EXPECT_TRUE(waitForText("We found the stuck batch and pushed it again.", 10000)) << dump().toStdString();
    EXPECT_FALSE(shows("Receipt printer prints blank")) << "the chat alone: " << dump().toStdString();
    EXPECT_TRUE(clickText("Tickets")) << dump().toStdString();
    demo.settle();
    EXPECT_TRUE(waitForText("Receipt printer prints blank", 10000)) << dump().toStdString();
}

// The day is kept in the day file after each change, so a restart of the backend goes on with it.
TEST_F(ReadmeWalk, TheDemoDayIsKeptAcrossARestartOfTheBackend)
{
    for (const QJsonObject& change : {QJsonObject{{"orders", QJsonObject{{"id", 1001}, {"status", "processing"}}}},
                                      QJsonObject{{"delivery", QJsonObject{{"id", 3002}, {"status", "on the way"}}}},
                                      QJsonObject{{"tasks", QJsonObject{{"opt", "update"}, {"id", 301}, {"status", "Completed"}}}},
                                      QJsonObject{{"tickets", QJsonObject{{"opt", "status"}, {"id", 43}, {"status", "complete"}}}},
                                      QJsonObject{{"inventory", QJsonObject{{"item_id", 1}, {"quantity", 0}}}},
                                      QJsonObject{{"attendance", QJsonObject{{"user_id", 12}, {"action", "check_out"}}}},
                                      QJsonObject{{"notifications", QJsonObject{{"kind", "option"}}}}}) {
        if (!demo.backend.port()) {
            ASSERT_TRUE(demo.backend.listen());
        }
        const QJsonObject answer = demo.trigger(change);
        EXPECT_FALSE(answer.contains("error")) << QJsonDocument(change).toJson().toStdString();
    }
    pause(200);
    FakeBackend again;
    FakePusherServer pusher{kAppKey, kAppSecret};
    DevState restarted = installDevRoutes(again, pusher);
    ASSERT_EQ(startDay(again, restarted, demo.dayFile, false), DayStart::continued);
    EXPECT_EQ(restarted.orders->order(1001)->status, QStringLiteral("processing"));
    EXPECT_EQ(restarted.delivery->order(3002)->status, QStringLiteral("on the way"));
    EXPECT_EQ(restarted.tasks->task(301)->status, QStringLiteral("Completed"));
    EXPECT_EQ(restarted.tickets->ticket(43)->status, QStringLiteral("complete"));
    EXPECT_EQ(restarted.inventory->stockItem(1)->quantity, 0);
    EXPECT_EQ(restarted.attendance->openAttendance(12), nullptr);
    EXPECT_EQ(restarted.notifications->notifications.size(), demo.state.notifications->notifications.size());
}

// Inventory on a computer bound to the branch for one person.
TEST_F(ReadmeWalk, InventoryOnAPersonalLoginPagesTheStock)
{
    demo.setUpAPersonalLogin();
    ASSERT_FALSE(HasFatalFailure());
    demo.openTile("Inventory");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForText("Showing 1 to 15 of 33 results", 10000)) << dump().toStdString();
    for (const char* page : {"1", "2", "3"})
        EXPECT_TRUE(shows(QString::fromLatin1(page))) << "page " << page;
    demo.app.window()->grab().save("/tmp/demo-inventory.png");
    ASSERT_TRUE(clickText("Add item"));
    demo.settle();
    ASSERT_TRUE(waitForText("Search or scan a product to add it to inventory", 10000)) << dump().toStdString();
    QLineEdit* find = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (QLineEdit* e : top->findChildren<QLineEdit*>())
                if (e->isVisible() && e->accessibleName() == QLatin1String("search"))
                    find = e; // the sheet's, built after the page's
    ASSERT_TRUE(find);
    typeInto(find, "Butter");
    EXPECT_TRUE(waitForText("6281000000042", 10000)) << "butter from the source catalogue: " << dump().toStdString();
    // Or scanned: milk's barcode, typed fast and ended by Enter, once the sheet listens for codes.
    // A scanner types into the sheet's field, fast, and ends with Enter.
    find->setFocus();
    find->selectAll();
    QTest::keyClick(find, Qt::Key_Backspace);
    QTest::keyClicks(find, "6281000000011");
    QTest::keyClick(find, Qt::Key_Return);
    settleAfterInput();
    EXPECT_TRUE(waitForText("6281000000011", 10000)) << "milk, scanned: " << dump().toStdString();
    ASSERT_TRUE(clickText("Close"));
    demo.settle();

    // Types and categories to filter by.
    ASSERT_TRUE(clickText("Filter"));
    demo.settle();
    EXPECT_TRUE(waitForText("Apply filters", 10000)) << dump().toStdString();
    EXPECT_TRUE(shows("Type") && shows("Category")) << dump().toStdString();
    QTest::keyClick(demo.window()->windowHandle(), Qt::Key_Escape);
    demo.settle();
    // A narrower window lists cards, with the low and out-of-stock items.
    demo.resize(800);
    EXPECT_TRUE(waitForText("MLK-1", 10000)) << "milk: " << dump().toStdString();
    EXPECT_TRUE(shows("In stock · 12")) << dump().toStdString();
    EXPECT_TRUE(shows("Low · 2")) << dump().toStdString();
    EXPECT_TRUE(shows("Out of stock · 0")) << dump().toStdString();
    // {"inventory": {"item_id": 1, "quantity": 0}}: milk runs out; the stock shows it once reloaded.
    const QJsonObject set = demo.trigger(QJsonObject{{"inventory", QJsonObject{{"item_id", 1}, {"quantity", 0}}}});
    ASSERT_TRUE(set.value("ok").toBool());
    demo.resize(1440);
    demo.backToLanding();
    demo.openTile("Inventory");
    demo.resize(800);
    auto milk = [] {
        const QStringList texts = textsOnScreen();
        // The card's stock line, after its name and the identifiers under it.
        const qsizetype at = texts.indexOf(QStringLiteral("Milk"));
        for (qsizetype i = at + 1; at >= 0 && i < std::min(texts.size(), at + 6); ++i)
            if (texts.at(i).contains(QStringLiteral(" · ")))
                return texts.at(i);
        return QString();
    };
    EXPECT_TRUE(waitUntil([&] { return milk() == QStringLiteral("Out of stock · 0"); }, 10000)) << milk().toStdString() << ": " << dump().toStdString();
}

// The palette on each kind of computer.
TEST_F(ReadmeWalk, ThePaletteOnAStoreComputerGoesToAnOrder)
{
    demo.setUpAStore();
    ASSERT_FALSE(HasFatalFailure());
    QTest::keyClick(demo.window()->windowHandle(), Qt::Key_K, Qt::ControlModifier);
    demo.app.time->skip(400);
    settleAfterInput();
    ASSERT_TRUE(waitForText("Go to order")) << dump().toStdString();
    ASSERT_TRUE(clickText("Go to order"));
    demo.app.time->skip(400);
    settleAfterInput();
    pause(800);
    // A number the demo day does not hold.
    ASSERT_TRUE(waitUntil([&] { return shownFieldNamed("Go to order") != nullptr; })) << dump().toStdString();
    auto ask = [&](const QString& number) {
        QLineEdit* input = shownFieldNamed("Go to order");
        ASSERT_TRUE(input) << dump().toStdString();
        input->setFocus();
        // (A backspace in the empty field goes back to the commands.)
        if (!input->text().isEmpty()) {
            input->selectAll();
            QTest::keyClick(input, Qt::Key_Backspace);
        }
        QTest::keyClicks(input, number);
        QTest::keyClick(input, Qt::Key_Return);
        settleAfterInput();
    };
    ask("987654");
    EXPECT_TRUE(waitUntil([&] { return toastTextsOn(demo.window()).contains(QStringLiteral("No results for \"987654\"")); }, 10000))
        << toastTextsOn(demo.window()).join(" | ").toStdString() << dump().toStdString();
    // 99999 is answered late: the check gives up after 12 s.
    demo.app.time->skip(kFlashGoneMs);
    ask("99999");
    EXPECT_TRUE(waitUntil([&] { return toastTextsOn(demo.window()).contains(QStringLiteral("Something went wrong!")); }, 16000))
        << toastTextsOn(demo.window()).join(" | ").toStdString();
    demo.app.time->skip(kFlashGoneMs);
    // 1001 opens the orders page searched for it.
    ask("1001");
    ASSERT_TRUE(waitUntil([&] { return demo.app.at(AppRoute::orders); }, 10000)) << dump().toStdString();
    demo.settle();
    EXPECT_TRUE(waitForText("#ORD-1001", 10000)) << dump().toStdString();
    EXPECT_FALSE(shows("#ORD-1017")) << "only the order searched for";
}

TEST_F(ReadmeWalk, ThePaletteOnAPersonalComputerOffersTheQuickActions)
{
    demo.setUpForPersonalUse();
    ASSERT_FALSE(HasFatalFailure());
    auto openPalette = [&] {
        QTest::keyClick(demo.window()->windowHandle(), Qt::Key_K, Qt::ControlModifier);
        demo.app.time->skip(400);
        settleAfterInput();
    };
    // The quick actions follow the grants the landing shows: opened before they came, the
    // palette holds only what it knew.
    ASSERT_TRUE(waitForText("Order Delivery", 10000)) << dump().toStdString();
    // A loaded machine can take the first key press before the window is ready for it.
    for (int tries = 0; tries < 3 && !shows(QStringLiteral("Go to task")); ++tries) {
        openPalette();
        waitForText(QStringLiteral("Go to task"), 5000);
    }
    for (const char* row : {"Go to task", "Scan Order", "Create Ticket"})
        EXPECT_TRUE(waitForText(QString::fromLatin1(row), 5000)) << row << ": " << dump().toStdString();
    ASSERT_TRUE(clickText("Scan Order"));
    demo.settle();
    EXPECT_TRUE(waitForText("Place a Barcode Inside the Viewfinder\nRectangle to Scan it", 10000)) << "the delivery scan: " << dump().toStdString();
    ASSERT_TRUE(clickText("Close"));
    demo.settle();
    openPalette();
    ASSERT_TRUE(clickText("Create Ticket"));
    demo.settle();
    EXPECT_TRUE(waitForText("Describe your issue to get started.", 10000)) << "the ticket sheet: " << dump().toStdString();
}

} // namespace
