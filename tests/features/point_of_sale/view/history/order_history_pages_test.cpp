/*
 * Drives the order history table and the order details page through clicks, typed keys and direct
 * calls, against sales written to a temporary database. A test writes its sales, shows a page,
 * waits until the lists it needs have loaded, acts, and then checks the page, the toasts or the
 * recording printer. Waiting matters because the lists arrive through the event loop and receipts
 * are drawn on a worker thread. The reprint tests swap env->receiptPdf for a subclass that holds,
 * fails or records the drawing, and do so before the page is built.
 */
#include "history_fixture.h"

#include "features/point_of_sale/view/till/pos_grid.h"
#include "features/point_of_sale/view/till/till_search_field.h"

#include "support/pdf_failure_cases.h"
#include "support/start_task.h"
#include "support/warning_capture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace tavrin::pos::history {
namespace {

using namespace testing;
using till::testing::Window;
using tavrin::testing::waitUntil;


// Where each of `parts` stands on screen when `text` is laid out right to left, as a cell or a
// label of the Arabic screens lays it out: the x of the cursor after the part's first character,
// which lies inside the part (a cursor at a part's edge is ambiguous where directions meet).
std::vector<double> startsInRtl(const QString& text, const QStringList& parts)
{
    // In "20261227-BR100-000002" the three parts begin at 0, 9 and 15, so the cursors asked for
    // are 1, 10 and 16. The first match counts, so a part must not also occur earlier in the text.
    // A part of one character is refused, since the position after it would be its edge.
    std::vector<int> positions;
    for (const QString& p : parts) {
        const int at = int(text.indexOf(p));
        EXPECT_GE(at, 0) << p.toStdString() << " in " << text.toStdString();
        EXPECT_GE(p.size(), 2);
        positions.push_back(at + 1);
    }
    return till::testing::cursorXsInRtl(text, positions);
}

// A mixed text reads left to right when its parts stand on screen in the order they are written.
bool readsLeftToRight(const QString& text, const QStringList& parts)
{
    const std::vector<double> x = startsInRtl(text, parts);
    // The positions must rise strictly: is_sorted alone accepts 10, 40, 40, and adjacent_find
    // turns that down because two parts cannot stand at the same place.
    return std::is_sorted(x.begin(), x.end()) && std::adjacent_find(x.begin(), x.end()) == x.end();
}

// Finds the column by its field name, so tests do not depend on the column order. An unknown field
// fails the test and gives an empty string.
QString cell(OrderHistoryTablePage& page, int row, const QString& field, int role = Qt::DisplayRole)
{
    auto* model = page.grid()->grid()->model();
    for (int c = 0; c < model->columns().size(); ++c)
        if (model->columns().at(c).field == field)
            return model->index(row, c).data(role).toString();
    ADD_FAILURE() << "no column " << field.toStdString();
    return {};
}

// The order of the page's own list, which sorting the grid's view does not change. An order
// without a reference appears as an empty string, so the count still matches.
std::vector<QString> references(const OrderHistoryTablePage& page)
{
    std::vector<QString> out;
    for (const auto& o : page.shownOrders())
        out.push_back(o.referenceNumber.value_or(QString()));
    return out;
}

TEST_F(HistoryTest, WithNoOrderEveryFilterShowsTheEmptyView)
{
    Window w(1280);
    auto* page = show(w, new OrderHistoryTablePage(env, &w.window));
    // An empty database must give the empty view under each filter, including currentSession with
    // no session open.
    for (OrderFilter f : {OrderFilter::all, OrderFilter::currentSession, OrderFilter::onProcess, OrderFilter::completed}) {
        QTest::mouseClick(page->chip(f), Qt::LeftButton);
        settle();
        EXPECT_TRUE(page->showsEmptyView()) << int(f);
        EXPECT_TRUE(page->chip(f)->isChecked());
    }
}

TEST_F(HistoryTest, OrdersAreListedNewestFirstSearchedAndFilteredLive)
{
    openSession(7);
    sell(7, QStringLiteral("R-1-000001"), QStringLiteral("Sara Ali"), QStringLiteral("0501234567"));
    sell(7, QStringLiteral("R-1-000002"), QStringLiteral("Omar Saleh"), QStringLiteral("0559876543"));
    // Belongs to session 8 while session 7 is the open one, so the session filter has something to
    // leave out.
    sell(8, QStringLiteral("R-1-000003"));
    Window w(1280);
    auto* page = show(w, new OrderHistoryTablePage(env, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->shownOrders().size() == 3; }));
    EXPECT_EQ(references(*page), (std::vector<QString>{"R-1-000003", "R-1-000002", "R-1-000001"}));
    // The grid copies the orders into its rows in a later turn of the event loop, so its rows are
    // awaited separately from shownOrders().
    ASSERT_TRUE(waitUntil([&] { return page->grid()->grid()->model()->rows().size() == 3; }));

    // The search ignores case and outer spaces but leaves the typed text in the field as it is.
    // The result is checked without a wait, so filtering has to happen within the key press
    // itself.
    QTest::keyClicks(page->searchField()->editor(), QStringLiteral("  SARA "));
    EXPECT_EQ(references(*page), (std::vector<QString>{"R-1-000001"}));
    EXPECT_EQ(page->searchField()->editor()->text(), QStringLiteral("  SARA "));
    page->searchField()->editor()->clear();
    // "0559" is the start of Omar Saleh's phone number, and "000003" below is the end of a
    // reference, so a part of either is enough to match.
    QTest::keyClicks(page->searchField()->editor(), QStringLiteral("0559"));
    EXPECT_EQ(references(*page), (std::vector<QString>{"R-1-000002"}));
    page->searchField()->editor()->clear();
    QTest::keyClicks(page->searchField()->editor(), QStringLiteral("000003"));
    EXPECT_EQ(references(*page), (std::vector<QString>{"R-1-000003"}));
    page->searchField()->pressClear();
    settle();
    EXPECT_EQ(page->query(), QString());

    QTest::mouseClick(page->chip(OrderFilter::currentSession), Qt::LeftButton);
    // Two of the three sales belong to open session 7. R-1-000003 from session 8 drops out.
    ASSERT_TRUE(waitUntil([&] { return page->shownOrders().size() == 2; }));
    EXPECT_EQ(references(*page), (std::vector<QString>{"R-1-000002", "R-1-000001"}));
    QTest::mouseClick(page->chip(OrderFilter::currentSession), Qt::LeftButton); // the selected chip stays selected
    EXPECT_TRUE(page->chip(OrderFilter::currentSession)->isChecked());

    // A sale finished while the page is open appears without any action.
    sell(7, QStringLiteral("R-1-000004"));
    // The two sales of session 7 and the new one. The filter stays on, so the live update has to
    // pass through it too.
    ASSERT_TRUE(waitUntil([&] { return page->shownOrders().size() == 3; }));
    EXPECT_EQ(references(*page).front(), QStringLiteral("R-1-000004"));

    QTest::mouseClick(page->chip(OrderFilter::onProcess), Qt::LeftButton);
    EXPECT_TRUE(page->showsEmptyView()); // the till writes its sales as completed
    QTest::mouseClick(page->chip(OrderFilter::completed), Qt::LeftButton);
    // All four sales, from both sessions: completed does not look at the session.
    EXPECT_EQ(page->shownOrders().size(), 4u);
}

TEST_F(HistoryTest, TheCurrentSessionFilterFollowsTheOpenSession)
{
    sell(9, QStringLiteral("R-1-000009"));
    Window w(1280);
    auto* page = show(w, new OrderHistoryTablePage(env, &w.window));
    // Waits for the sale to load first, so that the empty view checked next comes from the filter
    // and not from a list still on its way.
    ASSERT_TRUE(waitUntil([&] { return !page->showsEmptyView(); }));
    page->setFilter(OrderFilter::currentSession);
    // With no session open the filter matches nothing, even though a sale of session 9 exists.
    EXPECT_TRUE(page->showsEmptyView());
    openSession(9);
    // Opening session 9 reaches the page through watchOpenSessionId, and the sale appears with no
    // further click.
    ASSERT_TRUE(waitUntil([&] { return page->shownOrders().size() == 1; }));
}

TEST_F(HistoryTest, ADoubleClickOpensTheOrderItsRowShowsWhateverTheSorting)
{
    sell(7, QStringLiteral("R-1-000001"));
    sell(7, QStringLiteral("R-1-000002"));
    Window w(1280);
    auto* page = show(w, new OrderHistoryTablePage(env, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->shownOrders().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return page->grid()->grid()->currentRows().size() == 2; }));
    QTableView* view = page->grid()->grid()->view();
    // The sorted view now has R-1-000001 in row 0, while shownOrders() stays newest first and has
    // it last. Using the view's row as an index into shownOrders() would open the wrong order.
    view->sortByColumn(0, Qt::AscendingOrder); // reference: oldest first
    settle();
    page->openShownRow(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], page->shownOrders().back().id);
    page->openShownRow(7); // a row that is not shown
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HistoryTest, TheHistorySurvivesARestart)
{
    sell(7, QStringLiteral("R-1-000001"), QStringLiteral("Sara Ali"), QStringLiteral("0501234567"));
    sell(7, QStringLiteral("R-1-000002"));
    restart();
    Window w(1280);
    auto* page = show(w, new OrderHistoryTablePage(env, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->shownOrders().size() == 2; }));
    EXPECT_EQ(references(*page), (std::vector<QString>{"R-1-000002", "R-1-000001"}));
    // The older sale, the one with a customer, is last in the list. Its customer must come back
    // from the reopened file too.
    ASSERT_TRUE(page->shownOrders().back().customer.has_value());
    EXPECT_EQ(page->shownOrders().back().customer->fullName, QStringLiteral("Sara Ali"));
}

TEST_F(HistoryTest, DetailsShowTheInitialOrderAtOnceThenItsLinesAndTenders)
{
    const qint64 id = sell(7, QStringLiteral("R-1-000001"));
    // Holds an id and a reference but no lines or tenders, so the two lines and one tender awaited
    // below must come from the database.
    PosOrderEntity initial;
    initial.id = id;
    initial.referenceNumber = QStringLiteral("R-1-000001");
    Window w(1280);
    auto* page = new OrderDetailsPage(env, id, initial, &w.window);
    // Checked before the event loop runs: the initial order alone keeps the page from saying there
    // is no order.
    EXPECT_FALSE(page->showsNoOrder());
    show(w, page);
    ASSERT_TRUE(waitUntil([&] { return page->lines().size() == 2 && page->tenders().size() == 1; }));
    EXPECT_FALSE(page->bodyScrolls());

    Window none(1280);
    // No sale has the id 4242 and no initial order is given, so the page has nothing to show.
    auto* missing = show(none, new OrderDetailsPage(env, 4242, std::nullopt, &none.window));
    settle();
    EXPECT_TRUE(missing->showsNoOrder());
}

// The creation time reads on a 12-hour clock with the language's own morning or evening mark, in
// Latin digits.
TEST_F(HistoryTest, DetailsGiveTheCreationTimeInTheLanguagesClock)
{
    struct Case {
        QTime at;
        const char* lang;
        QString shown;
    };
    // U+2069 closes the isolated run around the digits, so the mark after it takes its place by
    // the direction of the language. Five past midnight must read 12:05 and not 00:05.
    const std::vector<Case> cases{
        {QTime(15, 30), "en", QStringLiteral("03:30\u2069 PM")},
        {QTime(9, 5), "en", QStringLiteral("09:05\u2069 AM")},
        {QTime(15, 30), "ar", QStringLiteral("03:30\u2069 \u0645")},
        {QTime(0, 5), "ar", QStringLiteral("12:05\u2069 \u0635")},
    };
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.at.toString().toStdString());
        // Each case has its own day, from 2 March on, which makes its reference unique and lets
        // its date pick out the right label below.
        const QDate date(2026, 3, ++day);
        // The case's time is meant as local time and stored as UTC. The page has to turn it back,
        // so the test gives the same result in any time zone.
        saleTime = QDateTime(date, c.at).toUTC();
        const qint64 id = sell(7, QStringLiteral("R-1-00000%1").arg(day));
        Window w(1280, false, QString::fromLatin1(c.lang));
        auto* page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
        ASSERT_TRUE(waitUntil([&] { return page->order().has_value() && !page->lines().empty(); }));
        settle();
        QString created;
        // The creation time is found by its date in Latin digits. If no label has it, created
        // stays empty and the endsWith check fails.
        for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("detailsValue")))
            if (l->text().contains(date.toString(QStringLiteral("dd/MM/yyyy"))))
                created = l->text();
        EXPECT_TRUE(created.endsWith(c.shown)) << created.toStdString();
        if (QString::fromLatin1(c.lang) == QLatin1String("ar")) {
            EXPECT_FALSE(created.contains(QStringLiteral("PM")) || created.contains(QStringLiteral("AM"))) << created.toStdString();
        }
    }
}

TEST_F(HistoryTest, AReprintRebuildsTheReceiptAndPrintsItOnTheSavedPrinter)
{
    // The sale's one tender is a refused card payment, given in place of the default cash tender
    // so that the tender list can be checked at the end.
    const TenderEntity declined{QStringLiteral("c"), kCard, 48.88, TenderStatus::declined, {}, {}, {}, {}};
    const qint64 id = sell(7, QStringLiteral("R-1-000001"), {}, {}, {declined});
    Window w(1280);
    auto* page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->lines().size() == 2 && page->tenders().size() == 1; }));

    // No saved printer: the receipt is written but not sent anywhere.
    auto noPrinter = page->printReceipt();
    // The task must finish by itself without a printer. An empty receipts list means something
    // only after that.
    ASSERT_TRUE(waitUntil([&] { return noPrinter.isReady(); }));
    EXPECT_TRUE(printer->receipts.empty());

    printer->saved = printing::PrinterConfig{};
    QTest::mouseClick(page->printButton(), Qt::LeftButton);
    // Each press waits until the copy before it has reached the printer, since a press during a
    // render starts nothing.
    ASSERT_TRUE(waitUntil([&] { return printer->receipts.size() == 1; }));
    EXPECT_TRUE(printer->receipts[0].startsWith("%PDF"));
    QTest::mouseClick(page->printButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return printer->receipts.size() == 2; })); // each request its own copy
    // A saved printer that is switched off is still a saved printer: only none at all stops the print.
    printing::PrinterConfig off;
    off.enabled = false;
    printer->saved = off;
    QTest::mouseClick(page->printButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return printer->receipts.size() == 3; }));

    // The tender list keeps the refused tender.
    QWidget* list = page->openTenderDetails();
    settle();
    EXPECT_EQ(list->findChildren<QWidget*>(QStringLiteral("tenderDetailsRow")).size(), 1);
    const auto status = list->findChildren<QLabel*>(QStringLiteral("tenderStatusLine"));
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(status[0]->text().contains(QStringLiteral("Declined")));
}

// The real receipt, held on its worker until the test lets it go (or five seconds pass, so a
// render wrongly run on the UI thread fails the test instead of hanging it).
class HeldReceiptPdf final : public ReceiptPdfService {
public:
    Result<QByteArray> generate(const ReceiptData& r) const override
    {
        ++calls;
        thread = QThread::currentThread();
        // Comes after calls and thread are set, so a test that has acquired started can read both.
        started.release();
        // The result is not checked: after five seconds without a permit the render goes on
        // anyway.
        release.tryAcquire(1, 5000);
        if (failing)
            return fail(Failure::local(QStringLiteral("font asset not readable")));
        return ReceiptPdfService::generate(r);
    }
    mutable std::atomic<int> calls = 0;
    mutable std::atomic<QThread*> thread{nullptr};
    mutable std::atomic<bool> failing = false;
    mutable QSemaphore started;
    mutable QSemaphore release;
};

// Looks at the window's direct children, because toasts belong to the window and not to the page.
// Labels without text are left out.
QStringList toastTexts(QWidget& window)
{
    QStringList out;
    for (QWidget* t : window.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
        for (QLabel* l : t->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                out << l->text();
    return out;
}

TEST_F(HistoryTest, AReprintIsDrawnOffTheUiThreadOnceAtATimeAndNotPrintedWhenThePageIsGone)
{
    const qint64 id = sell(7, QStringLiteral("R-1-000001"));
    auto held = std::make_shared<HeldReceiptPdf>();
    env->receiptPdf = held;
    printer->saved = printing::PrinterConfig{};
    Window w(1280);
    // The QPointer becomes null once the page is deleted, which this test does itself further
    // down.
    QPointer<OrderDetailsPage> page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->lines().size() == 2 && page->tenders().size() == 1; }));

    auto first = tavrin::testing::startTask(page->printReceipt());
    // Blocks the UI thread until the render has begun. This can succeed only if the render runs on
    // another thread.
    ASSERT_TRUE(held->started.tryAcquire(1, 5000));
    EXPECT_TRUE(page->isRenderingReceipt());
    // The page still takes presses while the receipt is drawn; they start nothing.
    QTest::mouseClick(page->printButton(), Qt::LeftButton);
    auto second = tavrin::testing::startTask(page->printReceipt());
    // The refused request ends at once and does not wait for the render in progress.
    EXPECT_TRUE(*second);
    settle();
    // One render for three requests: the first call, the click and the second call.
    EXPECT_EQ(held->calls.load(), 1);
    EXPECT_TRUE(printer->receipts.empty());
    held->release.release();
    ASSERT_TRUE(waitUntil([&] { return *first; }));
    ASSERT_EQ(printer->receipts.size(), 1u);
    EXPECT_TRUE(printer->receipts[0].startsWith("%PDF"));
    EXPECT_NE(held->thread.load(), QThread::currentThread());
    EXPECT_FALSE(page->isRenderingReceipt());

    // A render that fails says so and prints nothing.
    held->failing = true;
    // The permit is given before the click, so the failing render does not stop to wait for one.
    held->release.release();
    QTest::mouseClick(page->printButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toastTexts(w.window).contains(QStringLiteral("Failed to generate receipt: Something Went Wrong!")); }))
        << toastTexts(w.window).join('|').toStdString();
    // Still the one receipt from the first render.
    EXPECT_EQ(printer->receipts.size(), 1u);

    // The page closed before the bytes arrive: nothing is printed and nothing breaks.
    held->failing = false;
    auto third = tavrin::testing::startTask(page->printReceipt());
    // Takes two permits: the failed render left one that nobody acquired, so a single one would
    // not prove that the third render has begun.
    ASSERT_TRUE(held->started.tryAcquire(2, 5000));
    // Deletes the page while its render is held on the worker. The task must still run to its end
    // without touching the page.
    delete page;
    held->release.release();
    ASSERT_TRUE(waitUntil([&] { return *third; }));
    settle();
    EXPECT_EQ(printer->receipts.size(), 1u);
}

// A receipt that cannot be drawn, for the failure it is given.
class FailingReceiptPdf final : public ReceiptPdfService {
public:
    explicit FailingReceiptPdf(Failure failure) : m_failure(std::move(failure)) {}
    Result<QByteArray> generate(const ReceiptData&) const override { return fail(m_failure); }

private:
    Failure m_failure;
};

TEST_F(HistoryTest, AReceiptThatCannotBeDrawnSaysTheFailuresMessageInTheTillsLanguageAndLogsItsCause)
{
    const qint64 id = sell(7, QStringLiteral("R-1-000001"));
    printer->saved = printing::PrinterConfig{};
    // Runs each failure case with the English or Arabic prefix the toast should start with.
    for (const auto& c : pos::testing::pdfFailureCases(QStringLiteral("Failed to generate receipt: "), QStringLiteral("فشل في إنشاء الإيصال: "))) {
        SCOPED_TRACE((c.lang + QLatin1Char(' ') + c.cause).toStdString());
        env->receiptPdf = std::make_shared<FailingReceiptPdf>(c.failure);
        // A new window for each case, so a toast of the case before cannot be taken for this
        // one's.
        Window w(1280, false, c.lang);
        QPointer<OrderDetailsPage> page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
        ASSERT_TRUE(waitUntil([&] { return page->lines().size() == 2 && page->tenders().size() == 1; }));
        // Starts after the page has loaded, so the captured warnings come from the print and not
        // from building the page.
        const tavrin::testing::WarningCapture log;
        QTest::mouseClick(page->printButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !toastTexts(w.window).isEmpty(); })) << "no toast";
        const QStringList toasts = toastTexts(w.window);
        EXPECT_TRUE(toasts.contains(c.shown)) << toasts.join('|').toStdString();
        // The cause must not reach the cashier's screen. The log line checked next is where it
        // belongs.
        EXPECT_TRUE(toasts.filter(c.cause).isEmpty()) << toasts.join('|').toStdString();
        EXPECT_FALSE(log.containing(failureText(c.failure)).isEmpty()) << "the failure's line is in the log: " << log.all().toStdString();
        EXPECT_TRUE(printer->receipts.empty());
    }
}

// The receipt as the reprint hands it to be drawn.
class RecordingReceiptPdf final : public ReceiptPdfService {
public:
    Result<QByteArray> generate(const ReceiptData& r) const override
    {
        const std::lock_guard lock(m_mutex);
        // Stored before the drawing starts, so once a receipt has reached the printer, last()
        // describes it.
        m_last = r;
        return ReceiptPdfService::generate(r);
    }
    [[nodiscard]] std::optional<ReceiptData> last() const
    {
        const std::lock_guard lock(m_mutex);
        // Returns a copy, which stays valid after the lock is released.
        return m_last;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::optional<ReceiptData> m_last;
};

TEST_F(HistoryTest, AReprintNamesTheTillSessionsCashierNotTheSignedInAccount)
{
    const qint64 id = sell(7, QStringLiteral("R-1-000001"));
    auto recording = std::make_shared<RecordingReceiptPdf>();
    env->receiptPdf = recording;
    // Differs from each expected name below, so a receipt that took the account's name would fail.
    seller.userName = QStringLiteral("Olaya Main Street account");
    std::optional<PosCashier> cashier = PosCashier{QStringLiteral("Huda Salem"), QStringLiteral("cashier")};
    // Captures cashier by reference, so the loop can change the answer under a page that is
    // already built. The variable therefore has to outlive the prints.
    env->cashier = [&cashier]() -> QCoro::Task<std::optional<PosCashier>> { co_return cashier; };
    printer->saved = printing::PrinterConfig{};
    Window w(1280);
    auto* page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->lines().size() == 2 && page->tenders().size() == 1; }));

    const struct {
        std::optional<PosCashier> cashier;
        QString printed;
    } cases[] = {
        {PosCashier{QStringLiteral("Huda Salem"), QStringLiteral("cashier")}, QStringLiteral("Huda Salem")},
        {std::nullopt, QStringLiteral("Cashier")},                                   // no open till session
        {PosCashier{std::nullopt, QStringLiteral("cashier")}, QStringLiteral("Cashier")}, // one that names nobody
    };
    size_t printed = 0;
    for (const auto& c : cases) {
        cashier = c.cashier;
        QTest::mouseClick(page->printButton(), Qt::LeftButton);
        // Waits for one more receipt than before, so that last() below belongs to this case and
        // not to the previous one.
        ASSERT_TRUE(waitUntil([&] { return printer->receipts.size() == printed + 1; })) << c.printed.toStdString();
        ++printed;
        ASSERT_TRUE(recording->last());
        EXPECT_EQ(recording->last()->cashierName, c.printed);
    }
}

TEST_F(HistoryTest, AnOrderWithoutLinesIsNotReprinted)
{
    const qint64 id = sell(7, QStringLiteral("R-1-000001"));
    // Removes the lines but leaves the order and its tender, so the page has an order to show and
    // nothing to put on a receipt.
    run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM order_items")); });
    printer->saved = printing::PrinterConfig{};
    Window w(1280);
    auto* page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
    // Waits for the order and the tender, since lines would never arrive.
    ASSERT_TRUE(waitUntil([&] { return page->order().has_value() && page->tenders().size() == 1; }));
    auto task = page->printReceipt();
    ASSERT_TRUE(waitUntil([&] { return task.isReady(); }));
    // A printer is saved, so the missing lines are what stops the print.
    EXPECT_TRUE(printer->receipts.empty());
}

TEST_F(HistoryTest, BelowTheCompactWidthTheDetailsScrollAsAWhole)
{
    const qint64 id = sell(7, QStringLiteral("R-1-000001"));
    // The same page fits without scrolling in a window 1280 wide, as the test of the initial order
    // checks.
    Window w(919, false, QStringLiteral("en"), 820);
    auto* page = show(w, new OrderDetailsPage(env, id, std::nullopt, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->lines().size() == 2; }));
    EXPECT_TRUE(page->bodyScrolls());
}

TEST_F(HistoryTest, InArabicReferencesPhonesAndAmountsReadLeftToRightAndDatesUseLatinDigits)
{
    openSession(7);
    sell(7, QStringLiteral("20261227-BR100-000002"), QStringLiteral("Sara Ali"), QStringLiteral("+966 55 123 4567"));
    Window w(1280, false, QStringLiteral("ar"));
    auto* page = show(w, new OrderHistoryTablePage(env, &w.window));
    ASSERT_TRUE(waitUntil([&] { return page->grid()->grid()->model()->rows().size() == 1; }));
    const QString reference = cell(*page, 0, QStringLiteral("referenceNo"));
    EXPECT_TRUE(readsLeftToRight(reference, {"20261227", "BR100", "000002"})) << reference.toStdString();
    const QString phone = cell(*page, 0, QStringLiteral("phone"));
    EXPECT_TRUE(readsLeftToRight(phone, {"+966", "55", "123", "4567"})) << phone.toStdString();
    // The total: the amount, then the currency symbol after it in reading order, at the cell's start.
    const QString total = cell(*page, 0, QStringLiteral("total"));
    EXPECT_TRUE(total.contains(QStringLiteral("48.88"))) << total.toStdString();
    EXPECT_TRUE(total.endsWith(QStringLiteral(" ر.س"))) << total.toStdString();
    // U+FDFC is the single-character rial sign. The currency has to be written with letters
    // instead.
    EXPECT_FALSE(total.contains(QChar(0xFDFC)));
    auto* model = page->grid()->grid()->model();
    int totalColumn = 0;
    while (model->columns().at(totalColumn).field != QLatin1String("total"))
        ++totalColumn;
    // In Qt AlignLeading is mirrored with the layout direction, so in Arabic the amount stands at
    // the right edge, where the cell begins.
    EXPECT_TRUE(Qt::Alignment(model->index(0, totalColumn).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignLeading);
    const QString created = cell(*page, 0, QStringLiteral("createdAt"));
    // U+0660 to U+0669 are the Arabic-Indic digits, none of which may appear in a date.
    for (QChar c : created)
        EXPECT_FALSE(c.unicode() >= 0x0660 && c.unicode() <= 0x0669) << created.toStdString();
    EXPECT_TRUE(created.contains(QStringLiteral("2026"))) << created.toStdString();
    // Searching still matches the stored text.
    QTest::keyClicks(page->searchField()->editor(), QStringLiteral("BR100-0"));
    EXPECT_EQ(references(*page), (std::vector<QString>{"20261227-BR100-000002"}));

    // The details page shows the same runs unchanged.
    Window dw(1280, false, QStringLiteral("ar"));
    // The order is handed over as the initial one, so its values can be read after one settle()
    // without waiting for the database.
    auto* details = show(dw, new OrderDetailsPage(env, page->shownOrders().front().id, page->shownOrders().front(), &dw.window));
    settle();
    QStringList values;
    for (QLabel* l : details->findChildren<QLabel*>(QStringLiteral("detailsValue")))
        values << l->text();
    // Gives the first value that contains the part. If there is none it fails the test and lists
    // the values found.
    const auto find = [&](const QString& part) {
        for (const QString& v : values)
            if (v.contains(part))
                return v;
        ADD_FAILURE() << "no value with " << part.toStdString() << " among " << values.join(" | ").toStdString();
        return QString();
    };
    EXPECT_TRUE(readsLeftToRight(find("BR100"), {"20261227", "BR100", "000002"}));
    EXPECT_TRUE(readsLeftToRight(find("4567"), {"+966", "55", "123", "4567"}));
    // Neither the subtotal 42.5 nor the tax 6.38 contains 48.88, so this finds an amount for the
    // full total.
    const QString due = find("48.88");
    EXPECT_TRUE(due.endsWith(QStringLiteral(" ر.س"))) << due.toStdString();
}

} // namespace

} // namespace tavrin::pos::history
