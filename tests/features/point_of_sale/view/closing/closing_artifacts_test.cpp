/*
 * Walks the close-session and order-history screens through a set of widths, themes and languages
 * and saves a picture of each state, then builds one shift report as a PDF and checks its text.
 * The picture tests assert that a state was reached, while its looks are left to whoever views the
 * artifacts. Both namespaces use the same looks, height and overflow rule, defined in the closing
 * half. A new window is made for each state of the close flow, but the database lives as long as
 * the test, so rows written for one look must be gone before the next.
 */
#include "closing_fixture.h"
#include "view/history/history_fixture.h"

#include "features/point_of_sale/data/datasources/stored_shift_report_source.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"
#include "features/point_of_sale/view/till/pos_grid.h"
#include "support/artifact_writer.h"
#include "support/pdf_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace tavrin::pos::closing {
namespace {

using namespace testing;
using tavrin::testing::ArtifactOptions;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;
using till::testing::Window;
using tavrin::testing::waitUntil;

constexpr int kHeight = 820;

// Pictures show the screens at rest: with motion reduced every animation is at its end at once.
struct StillWindow : Window {
    // Motion is reduced in the constructor, before a caller can open a modal in the window, so an
    // entry animation never gets to start moving.
    StillWindow(int width, bool dark, const QString& lang, int height) : Window(width, dark, lang, height)
    {
        kit.setReduceMotion(true);
    }
};

// Two widths, two themes and two languages make 2 x 2 x 2 = 8 looks. Width 600 lies below the 640
// limit at which the modal becomes a sheet, and 1280 gives the dialog. Arabic brings the
// right-to-left layout into the pictures.
std::vector<Look> lookSet()
{
    std::vector<Look> out;
    for (int width : {600, 1280})
        for (bool dark : {false, true})
            for (const char* lang : {"en", "ar"})
                out.push_back({lang, dark, width});
    return out;
}

// The grids let their columns run past the viewport and scroll.
ArtifactOptions options()
{
    ArtifactOptions o = tavrin::testing::atHeight(kHeight);
    // The walk starts at the widget itself and climbs to the top-level window, so a label deep
    // inside a grid cell is allowed to overflow because of its ancestor. A widget with no grid or
    // scroll area above it still has to fit.
    o.mayOverflow = [](const QWidget* w) {
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (qobject_cast<const till::PosPlutoGrid*>(p) || qobject_cast<const QAbstractScrollArea*>(p))
                return true;
        return false;
    };
    return o;
}

TEST_F(ClosingTest, PicturesOfTheCloseSessionPages)
{
    tavrin::testing::useAppFonts();
    // The writers live outside the loop, so each one gathers its screen in all eight looks under
    // one artifact name.
    ArtifactWriter summary(QStringLiteral("pos_close_session_summary"), options());
    ArtifactWriter difference(QStringLiteral("pos_close_session_difference"), options());
    ArtifactWriter pinPage(QStringLiteral("pos_close_session_pin"), options());
    // One session serves all looks, since leaving the modal does not close it.
    openSession();
    for (const Look& look : lookSet()) {
        SCOPED_TRACE(look.suffix().toStdString());
        {
            dio->script.append(backendSummary());
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            CloseSessionModal* modal = open(w.window);
            ASSERT_NE(modal, nullptr);
            summary.capture(w.window, look);
            modal->close();
            settle();
        }
        {
            // Two orders still waiting in the outbox put the summary page into its pending state.
            pendingOrder(2);
            dio->script.append(backendSummary());
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            CloseSessionModal* modal = open(w.window);
            ASSERT_NE(modal, nullptr);
            auto* page = modal->summaryPage();
            // The backend figures expect 100 + 250.50 = 350.50 in the drawer, so 340.50 is 10
            // short and the page has a difference to show.
            page->cashField()->setText(QStringLiteral("340.50"));
            page->allowBox()->setChecked(true);
            settle();
            difference.capture(w.window, look);
            modal->close();
            // pendingOrder() uses the same ids and keys on each call, so both tables are emptied
            // before the next look inserts -1 and -2 again. It also keeps these orders out of the
            // PIN picture that follows.
            drainOutbox();
            run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM outbox_ops")); });
            run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM orders")); });
            settle();
        }
        {
            dio->script.append(backendSummary());
            // Answers are used in the order they are queued: the summary serves the loading of the
            // figures, this refusal the PIN request. It carries both languages so that each look
            // has a message of its own.
            dio->script.append(fail(tavrin::testing::refused(
                422, obj(R"({"message": {"en": "Invalid employee ID or PIN", "ar": "رقم الموظف أو الرمز غير صحيح"}})"))));
            StillWindow w(look.width, look.dark, look.lang, kHeight);
            CloseSessionModal* modal = open(w.window);
            ASSERT_NE(modal, nullptr);
            // The counted cash is left as loaded, so there is no difference to explain on the way
            // to the PIN page.
            modal->next();
            auto* pin = modal->pinPage();
            QTest::keyClicks(pin->employeeField(), QStringLiteral("42"));
            QTest::keyClicks(pin->pinField(), QStringLiteral("9999"));
            QTest::keyClick(pin->pinField(), Qt::Key_Return);
            // The refusal arrives through the event loop after the key press. Without this wait
            // the picture could show the page before its error text.
            ASSERT_TRUE(waitUntil([&] { return !pin->pinError().isEmpty(); }));
            pinPage.capture(w.window, look);
            modal->close();
            settle();
        }
    }
}

TEST_F(ClosingTest, TheShiftReportOfASessionAsPdf)
{
    tavrin::testing::useAppFonts();
    openSession();
    run<int>([](db::Executor& ex) {
        // The amounts agree with each other: 3 x 10 = 30 net, 4.50 tax, and 3 x 11.50 = 34.50 with
        // tax, paid by one cash tender of 34.50. Change one and the others must follow, or the
        // report describes an impossible sale.
        ex.execute(QStringLiteral("INSERT INTO orders (id, uuid, status, pos_session_id, total_price, tax_amount) "
                                  "VALUES (-1, 'u-1', 'completed', 31, 34.5, 4.5)"));
        ex.execute(QStringLiteral("INSERT INTO order_items (id, order_id, item_id, name, quantity, price, price_incl_tax, "
                                  "subtotal, taxable_amount, row_total, tax_amount, row_total_incl_tax) "
                                  "VALUES (1, -1, 5, '{\"en\":\"Tea\",\"ar\":\"شاي\"}', 3, 10, 11.5, 30, 30, 30, 4.5, 34.5)"));
        return ex.execute(QStringLiteral("INSERT INTO order_tenders (id, order_id, method, amount, status) "
                                         "VALUES (1, -1, 'Cash', 34.5, 'idle')"));
    });
    // No backend summary is scripted here, yet the call has to deliver figures. The check covers
    // the outer result and the value inside it, as both are dereferenced below.
    auto data = db::testing::await(figures->call());
    ASSERT_TRUE(data && *data);
    PosSessionContext seller;
    seller.companyNameEn = QStringLiteral("Tavrin Foods");
    seller.locationNameEn = QStringLiteral("Olaya");
    seller.deviceName = QStringLiteral("Till 1");
    // The clock is fixed at 18:00 on the day the session was opened, ten hours after its start, so
    // the report does not depend on when the test runs. The download callback answers with no
    // bytes, so the report has to be built without them.
    BuildShiftReportUseCase report(std::make_shared<StoredShiftReportSource>(*db, std::make_shared<XReportPdfService>()),
                                   [seller] { return seller; },
                                   [](QString) -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; },
                                   [] { return QDateTime(QDate(2026, 3, 2), QTime(18, 0)); });
    const ShiftReportPdf pdf = db::testing::await(report.call(QStringLiteral("en"), **data));
    ASSERT_TRUE(pdf.bytes.has_value()) << pdf.bytes.error().toString().toStdString();
    // Saved before the text is checked, so a failed expectation still leaves the PDF to look at.
    tavrin::testing::saveArtifact(*pdf.bytes, "pos_close_session_x_report");
    const QString text = tavrin::testing::pdfText(*pdf.bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Daily Sales Report X"))) << text.toStdString();
    // The name comes from the cashier JSON that openSession() stores by default.
    EXPECT_TRUE(text.contains(QStringLiteral("Sara Ali"))) << text.toStdString();
    // The session's one order comes to 34.50, so 48.88 in the text would mean an amount from
    // somewhere else.
    EXPECT_FALSE(text.contains(QStringLiteral("48.88"))) << text.toStdString();
}

} // namespace
} // namespace tavrin::pos::closing

namespace tavrin::pos::history {
namespace {

using namespace testing;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;
using till::testing::Window;
using tavrin::testing::waitUntil;

TEST_F(HistoryTest, PicturesOfTheHistoryAndDetailsPages)
{
    tavrin::testing::useAppFonts();
    ArtifactWriter list(QStringLiteral("pos_order_history"), closing::options());
    ArtifactWriter empty(QStringLiteral("pos_order_history_empty"), closing::options());
    ArtifactWriter details(QStringLiteral("pos_order_details"), closing::options());
    ArtifactWriter tenders(QStringLiteral("pos_order_tenders"), closing::options());
    openSession(7);
    // A split payment with a failed attempt: 20 by card and 28.88 in cash make 48.88, while the
    // declined card tried the same 28.88 first. The declined tender is kept so that the pictures
    // show its status too.
    const TenderEntity card{QStringLiteral("c"), kCard, 20, TenderStatus::approved, {}, QStringLiteral("123456"), QStringLiteral("mada"), {}};
    const TenderEntity declined{QStringLiteral("d"), kCard, 28.88, TenderStatus::declined, {}, {}, {}, {}};
    const TenderEntity cash{QStringLiteral("e"), kCash, 28.88, TenderStatus::idle, {}, {}, {}, {}};
    const qint64 id = sell(7, QStringLiteral("20260302-RUH1-0E4FPR-7K2QD-000001"), QStringLiteral("Sara Ali"), QStringLiteral("0501234567"),
                           {card, declined, cash});
    sell(7, QStringLiteral("20260302-RUH1-0E4FPR-7K2QD-000002"), QStringLiteral("Omar Saleh"), QStringLiteral("0559876543"));
    // Sold under 6 while 7 is open. The wait for three orders below counts this one, so the list
    // has to reach beyond the open session.
    sell(6, QStringLiteral("20260301-RUH1-DEV1-000014"));
    for (const Look& look : closing::lookSet()) {
        SCOPED_TRACE(look.suffix().toStdString());
        {
            Window w(look.width, look.dark, look.lang, closing::kHeight);
            auto* page = show(w, new OrderHistoryTablePage(env, &w.window));
            ASSERT_TRUE(waitUntil([&] { return page->shownOrders().size() == 3; }));
            // The page may hold its three orders before the grid has taken them over. Flushing the
            // pending sync puts the rows on screen before the picture is taken.
            page->grid()->grid()->flushPendingSync();
            list.capture(w.window, look);
            // No customer above has this name, so the same page turns into its empty state without
            // a second window.
            page->onSearchChanged(QStringLiteral("nobody"));
            settle();
            empty.capture(w.window, look);
        }
        {
            Window w(look.width, look.dark, look.lang, closing::kHeight);
            auto* page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
            // Lines and tenders are both awaited, because a picture taken after one of them could
            // lack the other. The count of three includes the declined tender.
            ASSERT_TRUE(waitUntil([&] { return page->lines().size() == 2 && page->tenders().size() == 3; }));
            settle();
            details.capture(w.window, look);
            // Taken last, since the opened tender details would otherwise appear in the plain
            // details picture.
            page->openTenderDetails();
            settle();
            tenders.capture(w.window, look);
        }
    }
}

} // namespace
} // namespace tavrin::pos::history
