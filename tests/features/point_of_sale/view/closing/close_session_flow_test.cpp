/*
 * Drives the close-session modal from its summary page to its PIN page and checks what each step
 * lets through, shows and sends. The fixture supplies the session, a scripted backend, counters
 * for pushes, reconciles and landings, and a clock the test moves. Opening the modal takes the
 * first scripted answer as the summary and submitting the PIN takes the next, so answers must be
 * queued in that order before the step that uses them. The work behind a click ends later, hence
 * the waits before its result is checked.
 */
#include "closing_fixture.h"

#include "core/failures/failure_text.h"
#include "support/flash_titles.h"
#include "support/pdf_failure_cases.h"
#include "support/warning_capture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tavrin::pos::closing {
namespace {

using namespace testing;
using till::testing::Window;
using tavrin::testing::waitUntil;
using tavrin::pos::testing::pdfFailureCases;

// With no session stored, the task ends by itself: nothing is pushed and the backend is not even
// asked for a summary.
TEST_F(ClosingTest, WithoutAnOpenSessionNothingOpens)
{
    Window w(1280);
    auto task = CloseSessionModal::show(env, QPointer<QWidget>(&w.window));
    ASSERT_TRUE(waitUntil([&] { return task.isReady(); }));
    EXPECT_EQ(CloseSessionModal::openIn(&w.window), nullptr);
    EXPECT_EQ(pushes, 0);
    EXPECT_TRUE(dio->requests.empty());
}

TEST_F(ClosingTest, TheBackendSummaryIsShownAndMatchingCountsLetTheCloseGoOn)
{
    openSession();
    dio->script.append(backendSummary());
    Window w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(pushes, 1);
    CloseSessionSummaryPage* page = modal->summaryPage();
    // Both fields start with the expected amounts, so an untouched form has no difference and can
    // be closed without typing.
    EXPECT_EQ(page->cashField()->text(), QStringLiteral("350.50"));
    EXPECT_EQ(page->cardField()->text(), QStringLiteral("80.00"));
    EXPECT_TRUE(page->differenceBarText().contains(QStringLiteral("All amounts match — no difference")));
    EXPECT_TRUE(page->syncBannerText().contains(QStringLiteral("All orders synced")));
    EXPECT_TRUE(page->closeButton()->isEnabled());
    EXPECT_FALSE(modal->narrow());
}

// A refused summary does not stop the modal from opening: it falls back to what the till has
// stored, where an opening amount that is absent counts as 0.
TEST_F(ClosingTest, WithoutTheBackendTheLocalFiguresAreShown)
{
    openSession(std::nullopt);
    dio->script.append(fail(tavrin::testing::refused(500, obj(R"({"message": "down"})"))));
    Window w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->shared().figures.openingCashAmount, 0);
    EXPECT_EQ(modal->summaryPage()->cashField()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(modal->shared().figures.cashierName, QStringLiteral("Sara Ali"));
}

TEST_F(ClosingTest, ADifferenceNeedsTheAllowanceAndAReason)
{
    openSession();
    dio->script.append(backendSummary());
    Window w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    CloseSessionSummaryPage* page = modal->summaryPage();
    page->cashField()->selectAll();
    // The difference is counted minus expected: 340.50 - 350.50 = -10.00, so a shortage is
    // negative.
    QTest::keyClicks(page->cashField(), QStringLiteral("340.50"));
    EXPECT_TRUE(page->cashDifferenceText().endsWith(QStringLiteral("-10.00")));
    EXPECT_TRUE(page->differenceBarText().endsWith(QStringLiteral("Difference of -10.00")));
    EXPECT_FALSE(page->closeButton()->isEnabled());
    // The allowance alone is not enough while the note is empty.
    page->allowBox()->setChecked(true);
    EXPECT_FALSE(page->closeButton()->isEnabled());
    // Spaces do not count as a reason, since the note is trimmed before it is judged and stored.
    page->noteField()->setPlainText(QStringLiteral("   "));
    EXPECT_FALSE(page->closeButton()->isEnabled());
    page->noteField()->setPlainText(QStringLiteral("  short by a note  "));
    EXPECT_TRUE(page->closeButton()->isEnabled());
    EXPECT_EQ(modal->shared().closingNote, QStringLiteral("short by a note"));
    EXPECT_DOUBLE_EQ(modal->shared().countedCash, 340.5);

    // Typing breaks the amount: what follows the break goes.
    page->cardField()->selectAll();
    // The third decimal is the break here: 12.34 stands and the 5 goes.
    QTest::keyClicks(page->cardField(), QStringLiteral("12.345"));
    EXPECT_EQ(page->cardField()->text(), QStringLiteral("12.34"));
    page->cardField()->setText(QStringLiteral("12"));
    // With the cursor at the front the text becomes "a12", which breaks at its first character, so
    // nothing is left of it.
    page->cardField()->setCursorPosition(0);
    QTest::keyClicks(page->cardField(), QStringLiteral("a"));
    EXPECT_EQ(page->cardField()->text(), QString());
}

TEST_F(ClosingTest, PendingOrdersHoldTheCloseAndSayWhyInBothLanguages)
{
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        // Both rounds share one database, so the first round's operations and orders are removed
        // before the second counts its own pending orders.
        run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM outbox_ops")); });
        run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM orders")); });
        openSession();
        pendingOrder(3);
        dio->script.append(backendSummary());
        Window w(1280, false, QString::fromLatin1(lang));
        CloseSessionModal* modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        CloseSessionSummaryPage* page = modal->summaryPage();
        EXPECT_EQ(modal->shared().pendingCount, 3);
        const bool ar = QLatin1String(lang) == QLatin1String("ar");
        EXPECT_TRUE(page->syncBannerText().contains(ar ? QStringLiteral("جارٍ مزامنة 3 طلبات...") : QStringLiteral("Syncing 3 orders...")));
        EXPECT_FALSE(page->closeButton()->isEnabled());
        EXPECT_EQ(page->refusalText(), ar ? PosSessionGateBloc::kOrdersNotSynced.ar : PosSessionGateBloc::kOrdersNotSynced.en);
        drainOutbox();
        // The open modal follows the outbox: once it is drained the count falls to 0 and the
        // button and refusal change without reopening.
        ASSERT_TRUE(waitUntil([&] { return modal->shared().pendingCount == 0; }));
        EXPECT_TRUE(page->closeButton()->isEnabled());
        EXPECT_TRUE(page->refusalText().isEmpty());
        // Closed and settled while its window still lives, because the window goes at the end of
        // the round.
        modal->close();
        settle();
    }
}

TEST_F(ClosingTest, AnOpenCardPaymentHoldsTheCloseOnBothPages)
{
    openSession();
    dio->script.append(backendSummary());
    // Set before the modal opens, so the summary page already holds the close when it is first
    // looked at.
    cardOpen = true;
    Window w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    EXPECT_FALSE(modal->summaryPage()->closeButton()->isEnabled());
    EXPECT_EQ(modal->summaryPage()->refusalText(), PosSessionGateBloc::kOpenCardPayment.en);

    // A card payment opened once the PIN page is shown is refused by the gate.
    cardOpen = false;
    // Goes to the PIN page directly, without relying on the summary's button having noticed the
    // change.
    modal->next();
    CloseSessionPinPage* pin = modal->pinPage();
    QTest::keyClicks(pin->employeeField(), QStringLiteral("42"));
    QTest::keyClicks(pin->pinField(), QStringLiteral("1234"));
    // Turned on only after valid entries are typed, so the refusal can come from nothing but the
    // check made at submit.
    cardOpen = true;
    QTest::mouseClick(pin->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !pin->pinError().isEmpty(); }));
    EXPECT_EQ(pin->pinError(), PosSessionGateBloc::kOpenCardPayment.en);
    EXPECT_EQ(dio->requests.size(), 1u); // only the summary: no close was sent
}

TEST_F(ClosingTest, ThePinPageAdmitsOnlyValidEntries)
{
    openSession();
    dio->script.append(backendSummary());
    Window w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    QTest::mouseClick(modal->summaryPage()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(modal->showsPinPage());
    CloseSessionPinPage* pin = modal->pinPage();
    EXPECT_EQ(w.window.focusWidget(), pin->employeeField()) << "the page takes keys as it appears";
    EXPECT_EQ(pin->pinField()->echoMode(), QLineEdit::Password);
    // The letter is dropped and the leading zeros stay, as the field holds text; the number is
    // taken from it only on sending.
    QTest::keyClicks(pin->employeeField(), QStringLiteral("0a042"));
    EXPECT_EQ(pin->employeeField()->text(), QStringLiteral("0042"));
    QTest::keyClicks(pin->pinField(), QStringLiteral("12x3"));
    EXPECT_EQ(pin->pinField()->text(), QStringLiteral("123"));
    EXPECT_FALSE(pin->submitButton()->isEnabled());
    // Three digits are too few, and Return must not get past the disabled button.
    QTest::keyClick(pin->pinField(), Qt::Key_Return);
    EXPECT_FALSE(pin->awaitingResult());
    // The PIN stops at six digits: 123 and then 4567 leaves 123456, without the 7.
    QTest::keyClicks(pin->pinField(), QStringLiteral("4567"));
    EXPECT_EQ(pin->pinField()->text(), QStringLiteral("123456"));
    EXPECT_TRUE(pin->submitButton()->isEnabled());
    // The PIN is valid by now, so only the ID holds the button: it is all digits but too large for
    // a 64-bit integer.
    pin->employeeField()->setText(QStringLiteral("99999999999999999999"));
    EXPECT_FALSE(pin->submitButton()->isEnabled());

    // Back to the summary and forward again: the page starts afresh.
    modal->previous();
    modal->next();
    EXPECT_TRUE(modal->pinPage()->employeeField()->text().isEmpty());
    EXPECT_TRUE(modal->pinPage()->pinField()->text().isEmpty());
}

TEST_F(ClosingTest, ARefusedPinOrNoNetworkIsShownUnderThePinAndTypingClearsIt)
{
    openSession();
    // Three answers for three calls: the summary, a refused PIN, then a lost connection.
    dio->script.append(backendSummary());
    dio->script.append(fail(tavrin::testing::refused(422, obj(R"({"message": {"en": "Invalid employee ID or PIN", "ar": "رمز خاطئ"}})"))));
    dio->script.append(fail(Failure::ofRemoteCall(RestClientException::connection(
        {QStringLiteral("No internet connection"), QStringLiteral("لا يوجد اتصال بالإنترنت")}, std::nullopt, QStringLiteral("offline")))));
    Window w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    modal->next();
    CloseSessionPinPage* pin = modal->pinPage();
    QTest::keyClicks(pin->employeeField(), QStringLiteral("42"));
    QTest::keyClicks(pin->pinField(), QStringLiteral("9999"));
    QTest::keyClick(pin->pinField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !pin->pinError().isEmpty(); }));
    EXPECT_EQ(pin->pinError(), QStringLiteral("Invalid employee ID or PIN"));
    EXPECT_TRUE(pin->submitButton()->isEnabled());
    // One edit is enough to clear the error, but it leaves only 999, so the last digit is typed
    // again before the second try.
    QTest::keyClick(pin->pinField(), Qt::Key_Backspace);
    EXPECT_TRUE(pin->pinError().isEmpty());
    QTest::keyClicks(pin->pinField(), QStringLiteral("9"));
    QTest::mouseClick(pin->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !pin->pinError().isEmpty(); }));
    EXPECT_EQ(pin->pinError(), QStringLiteral("No internet connection"));
    // A failed close changes nothing locally: the session row stays, the same modal is still open
    // and nobody is landed elsewhere.
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 1);
    EXPECT_EQ(CloseSessionModal::openIn(&w.window), modal);
    EXPECT_EQ(landings, 0);
}

TEST_F(ClosingTest, AClosedSessionClosesTheModalReconcilesAndLandsAMomentLater)
{
    openSession();
    dio->script.append(backendSummary());
    dio->script.append(QJsonValue(obj(R"({"session": {"id": 31, "status": "closed"}})")));
    Window w(1280);
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    CloseSessionSummaryPage* page = modal->summaryPage();
    // A note may be given without a difference; it is sent, trimmed, as the reason.
    page->noteField()->setPlainText(QStringLiteral("  all fine "));
    QTest::mouseClick(page->closeButton(), Qt::LeftButton);
    CloseSessionPinPage* pin = modal->pinPage();
    QTest::keyClicks(pin->employeeField(), QStringLiteral("0042"));
    QTest::keyClicks(pin->pinField(), QStringLiteral("1234"));
    QTest::keyClick(pin->pinField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return CloseSessionModal::openIn(&w.window) == nullptr; }));
    // Reconciling has already happened when the modal is gone, while the landing still waits for
    // the clock.
    EXPECT_EQ(reconciles, 1);
    EXPECT_EQ(landings, 0);
    // The landing comes when the clock has moved 250: at 249 there is none, and one more brings
    // it.
    time.advance(249);
    settle();
    EXPECT_EQ(landings, 0);
    time.advance(1);
    settle();
    EXPECT_EQ(landings, 1);
    // The local session row is removed once the backend has closed the session.
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 0);
    ASSERT_EQ(dio->requests.size(), 2u);
    const QJsonObject data = dio->requests.back().body.value("data").toObject();
    // The typed "0042" goes out as the number 42, while the PIN stays text, so its leading zeros
    // would survive.
    EXPECT_EQ(data.value("user_id").toInteger(), 42);
    EXPECT_EQ(data.value("pin").toString(), QStringLiteral("1234"));
    // The cash field was not touched, so the counted amount is the expected 350.50 it started
    // with.
    EXPECT_DOUBLE_EQ(data.value("closing_cash_amount").toDouble(), 350.5);
    EXPECT_EQ(data.value("reason_of_cash_difference").toString(), QStringLiteral("all fine"));
}

TEST_F(ClosingTest, DailySalesPrintsTheShiftReportOnceAtATime)
{
    openSession();
    dio->script.append(backendSummary());
    Window w(1280, false, QStringLiteral("ar"));
    CloseSessionModal* modal = open(w.window);
    ASSERT_NE(modal, nullptr);
    CloseSessionSummaryPage* page = modal->summaryPage();
    // Holding the gate keeps the first report unfinished, so the second click meets the busy
    // state; without it the report could be done before that click.
    reportGate.hold();
    QTest::mouseClick(page->dailySalesButton(), Qt::LeftButton);
    EXPECT_TRUE(page->generatingReport());
    EXPECT_FALSE(page->dailySalesButton()->isEnabled());
    QTest::mouseClick(page->dailySalesButton(), Qt::LeftButton);
    EXPECT_EQ(reportRequests.size(), 1u);
    reportGate.release();
    ASSERT_TRUE(waitUntil([&] { return !page->generatingReport(); }));
    ASSERT_EQ(printedReports.size(), 1u);
    EXPECT_EQ(printedReports[0].second, QStringLiteral("X_Report_POS_31"));
    EXPECT_EQ(reportRequests[0].first, QStringLiteral("ar"));
    // The expected figures, not the counted ones.
    EXPECT_DOUBLE_EQ(reportRequests[0].second.cashPaymentsTotal, 250.5);

    // When drawing fails nothing more is printed, so the count stays at 1, and the button comes
    // back for another try.
    reportAnswer = ShiftReportPdf{fail(Failure::local(QStringLiteral("fonts missing")))};
    QTest::mouseClick(page->dailySalesButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page->generatingReport(); }));
    EXPECT_EQ(printedReports.size(), 1u);
    EXPECT_TRUE(page->dailySalesButton()->isEnabled());
    EXPECT_EQ(count(QStringLiteral("pos_sessions")), 1); // printing never closes
}

TEST_F(ClosingTest, AReportThatCannotBeDrawnSaysTheFailuresMessageInTheTillsLanguageAndLogsItsCause)
{
    openSession();
    // The toasts over every open window: the modal may stand in a window of its own.
    const auto toasts = [] {
        QStringList out;
        for (QWidget* top : QApplication::topLevelWidgets())
            out << tavrin::testing::toastTextsOn(top);
        return out;
    };
    for (const auto& c : pdfFailureCases(QStringLiteral("Failed to generate report: "), QStringLiteral("فشل في إنشاء التقرير: "))) {
        SCOPED_TRACE((c.lang + QLatin1Char(' ') + c.cause).toStdString());
        // Each round opens a new modal, which asks for its summary again, so each needs its own
        // answer.
        dio->script.append(backendSummary());
        Window w(1280, false, c.lang);
        CloseSessionModal* modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        CloseSessionSummaryPage* page = modal->summaryPage();
        reportAnswer = ShiftReportPdf{fail(c.failure)};
        // Capturing starts before the click, otherwise the failure's log line could be missed.
        const tavrin::testing::WarningCapture log;
        QTest::mouseClick(page->dailySalesButton(), Qt::LeftButton);
        // Waits for the toast as well as the end of the work, as the two need not come together.
        ASSERT_TRUE(waitUntil([&] { return !page->generatingReport() && !toasts().isEmpty(); })) << "no toast";
        EXPECT_TRUE(toasts().contains(c.shown)) << toasts().join('|').toStdString();
        // The cashier reads only the general message, such as "Failed to generate report:
        // Something Went Wrong!"; the cause, such as "font asset not readable", belongs in the
        // log.
        EXPECT_TRUE(toasts().filter(c.cause).isEmpty()) << toasts().join('|').toStdString();
        EXPECT_FALSE(log.containing(failureText(c.failure)).isEmpty()) << "the failure's line is in the log: " << log.all().toStdString();
        EXPECT_TRUE(printedReports.empty());
    }
}

TEST_F(ClosingTest, TheFormIsChosenByTheWindowWidthWhenTheModalOpens)
{
    openSession();
    // The two sides of the limit: at 639 the form is narrow and fills the window, at 640 it is a
    // panel 560 wide.
    for (int width : {639, 640}) {
        dio->script.append(backendSummary());
        Window w(width, false, QStringLiteral("en"), 800);
        CloseSessionModal* modal = open(w.window);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->narrow(), width < 640) << width;
        settle();
        // The window must keep the width it was given; if the modal's contents stretched it, the
        // panel widths below would prove nothing.
        EXPECT_EQ(modal->window()->width(), width);
        const QWidget* panel = modal;
        EXPECT_EQ(panel->width(), width < 640 ? width : 560) << width;
        modal->close();
        settle();
    }
}

} // namespace
} // namespace tavrin::pos::closing
