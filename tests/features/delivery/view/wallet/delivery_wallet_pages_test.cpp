/*
 * Checks the driver's wallet from its arithmetic up to its pages. The first tests call the figure,
 * text and scroll-trigger helpers directly, with no window. The page tests run the real bloc and
 * use cases over a scripted repository, a fake camera and a clock moved by hand, and judge by the
 * widgets, the recorded requests and the event log. Replies have to be scripted before a page
 * opens, because opening the wallet already asks for its first page; start() must come before
 * either page is pushed.
 */
#include "features/delivery/view/wallet/wallet_figures.h"
#include "features/delivery/view/wallet/wallet_page.h"
#include "features/delivery/view/wallet/wallet_transfer_page.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "support/delivery_pages_fixture.h"
#include "support/fake_camera.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "core/utils/widgets/app_bar/wide_app_bar.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

using E = OrdersDeliveryEvent;

// One row of the table: a balance and the figures it must give, in the order collected, total,
// remaining, percent.
struct FiguresCase {
    WalletBalance balance;
    WalletFigures expected;
};

} // namespace

TEST(WalletFiguresTable, CollectedTotalPercentAndRemaining)
{
    // The third balance field is added to both the collected sum and the total: {100, 50, 20}
    // gives 70 of 120. Percentages are cut, not rounded, so 58.33 becomes 58, and 199.99 of 200
    // stays at 99 rather than claiming to be complete.
    const std::vector<FiguresCase> cases{
        {{0, 0, 0}, {0, 0, 0, 0}},
        {{200, 150, 0}, {150, 200, 50, 75}},
        {{200, 199.99, 0}, {199.99, 200, 200 - 199.99, 99}},
        // A negative inactive total larger than the active one leaves nothing to collect.
        {{100, 0, -150}, {0, 0, 0, 0}},
        {{100, 50, 20}, {70, 120, 50, 58}},
    };
    for (const auto& c : cases) {
        const WalletFigures f = walletFigures(c.balance);
        SCOPED_TRACE(c.balance.toString().toStdString());
        EXPECT_DOUBLE_EQ(f.collected, c.expected.collected);
        EXPECT_DOUBLE_EQ(f.total, c.expected.total);
        // The remaining amount is a difference of doubles, so it is compared within a tolerance.
        EXPECT_NEAR(f.remaining, c.expected.remaining, 1e-9);
        EXPECT_EQ(f.percent, c.expected.percent);
    }
    // More collected than due: the figure says so, the bar stays full.
    const WalletFigures over = walletFigures({100, 250, 0});
    EXPECT_EQ(over.percent, 250);
    EXPECT_EQ(over.barPercent(), 100);
    EXPECT_DOUBLE_EQ(over.remaining, 0);
}

TEST(WalletFiguresTable, CompactShowsTwoDecimalsAndWideTheShortestText)
{
    EXPECT_EQ(twoDecimals(150), "150.00");
    EXPECT_EQ(twoDecimals(50), "50.00");
    // The sum is about 0.006, which shows that two decimals round rather than cut.
    EXPECT_EQ(twoDecimals(0.005 + 0.001), "0.01");
    // The shortest text still keeps one decimal for whole amounts, so 150 reads "150.0".
    EXPECT_EQ(shortestAmount(150), "150.0");
    EXPECT_EQ(shortestAmount(150.25), "150.25");
    EXPECT_EQ(shortestAmount(0), "0.0");
}

TEST(WalletTransactionRows, CreditRowsAndEveryOtherTypeAsATransferOut)
{
    Transaction credit;
    credit.type = "credit";
    credit.accountType = "Card";
    credit.amount = "12.50";
    credit.date = QDateTime(QDate(2026, 1, 5), QTime(14, 5));
    TransactionRowText en = transactionRowText(credit, false);
    // Without an order id the title keeps its bare "#"; the id set further down fills it in.
    EXPECT_EQ(en.title, "Order # payment");
    EXPECT_EQ(en.subtitle, "Card payment");
    EXPECT_EQ(en.amount, "+ 12.50");
    // The month comes first: 5 January is written 01-05-2026.
    EXPECT_EQ(en.date, "01-05-2026");
    EXPECT_EQ(transactionRowText(credit, true).title, QString::fromUtf8("دفعة الطلب #"));
    credit.orderId = "881";
    EXPECT_EQ(transactionRowText(credit, false).title, "Order #881 payment");

    // Only "credit" counts as money in. An empty or unknown type falls to the transfer wording,
    // which names who facilitated it and leaves out the order id, although the copy still carries
    // one.
    for (const char* type : {"debit", "", "refund"}) {
        Transaction out = credit;
        out.type = QString::fromLatin1(type);
        out.facilitatedBy = "Hala";
        const TransactionRowText r = transactionRowText(out, false);
        EXPECT_FALSE(r.credit) << type;
        EXPECT_EQ(r.title, "Transfered to Hala");
        EXPECT_EQ(r.subtitle, "Collected from Card");
        // The leading space stays where a credit row has its plus sign.
        EXPECT_EQ(r.amount, " 12.50");
        EXPECT_EQ(transactionRowText(out, true).subtitle, QString::fromUtf8("محصّل من Card"));
    }
}

TEST(WalletLoadMore, AsksAtTheEndOnlyAfterTravellingFromTheLastAsk)
{
    WalletLoadMoreTrigger near;
    // An end within 85 px of the top never asks: the last position starts at 0.
    EXPECT_FALSE(near.onScroll(80, 80, false));
    WalletLoadMoreTrigger t;
    // 100 px short of the end is still too far away; the 50 px left in the next call are close
    // enough.
    EXPECT_FALSE(t.onScroll(900, 1000, false));
    EXPECT_TRUE(t.onScroll(950, 1000, false));
    // Back at the same end after a failed page: too close to where it asked.
    EXPECT_FALSE(t.onScroll(1000, 1000, false));
    // The list has grown, so this position is 960 px from the new end and does not ask.
    EXPECT_FALSE(t.onScroll(1040, 2000, false));
    // Asks again because it is near the new end and 1,000 px past the last ask at 950.
    EXPECT_TRUE(t.onScroll(1950, 2000, false));
    // A wait already running takes nothing more.
    EXPECT_FALSE(t.onScroll(2950, 3000, true));
}

namespace {

// Builds a history page whose rows alternate debit and credit, starting with a debit, with ids
// from 1 and order ids from 100. The cash and credit amounts are the ones the header tiles are
// checked against.
Wallet walletPage(int count, bool more, QString balance = QStringLiteral("310.5"))
{
    Wallet w;
    w.balance = std::move(balance);
    w.cash = 150;
    w.credit = 160.5;
    for (int i = 0; i < count; ++i) {
        Transaction t;
        t.transactionId = i + 1;
        t.type = i % 2 ? "credit" : "debit";
        t.orderId = QString::number(100 + i);
        t.amount = "10.00";
        t.accountType = "Cash";
        t.facilitatedBy = "Hala";
        t.date = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
        w.transactions.items << t;
    }
    // A next link in the meta is what marks the list as able to grow; without one it ends at its
    // last row.
    w.transactions.meta = std::make_shared<const net::UrlMeta>(more ? std::optional(QStringLiteral("https://x/next")) : std::nullopt);
    return w;
}

// Wraps a message as a backend refusal with status 422. The message holds a text per language, and
// a test can leave the Arabic one empty.
Failure refused(L10nText message)
{
    return Failure::ofRemoteCall(RestClientException::customBackend(std::move(message), 422, QJsonObject{}));
}

// The camera is shared between the fixture and the transfer page, so a test can feed it codes and
// still read its disposal count after the page has closed.
class WalletPagesTest : public DeliveryPagesTest {
protected:
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();

    // Supplies the two wallet use cases, both over the fixture's repository, so the replies a test
    // scripts reach the bloc.
    void addUseCases(DeliveryUseCases& u) override
    {
        u.walletHistory = std::make_shared<WalletHistoryUseCase>(repo);
        u.walletTransfer = std::make_shared<WalletTransferUseCase>(repo);
    }
    // Registers both wallet routes for a window of the given width. Each push builds a new page,
    // while the bloc and camera carry over from one page to the next.
    void start(int width, const QString& lang = QStringLiteral("en"))
    {
        startPages(width, lang, [this](Navigator& n) {
            n.registerPage(AppRoute::ordersDeliveryWallet, [this](const RouterState&) { return new WalletPage(bloc, *time); });
            n.registerPage(AppRoute::ordersDeliveryWalletTransfer,
                           [this](const RouterState&) { return new WalletTransferPage(bloc, camera); });
        });
    }
    // Gives null when the page on top is of another type, so callers assert on the result before
    // using it.
    WalletPage* openWallet()
    {
        nav->push(AppRoute::ordersDeliveryWallet);
        step();
        return top<WalletPage>();
    }
    WalletTransferPage* openTransfer()
    {
        nav->push(AppRoute::ordersDeliveryWalletTransfer);
        step();
        return top<WalletTransferPage>();
    }
};

} // namespace

namespace {
// Each parameter pairs a window width with whether the wide layout is expected.
class WalletWidth : public WalletPagesTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};
} // namespace

TEST_P(WalletWidth, TheLayoutTurnsWideAt920)
{
    const auto [width, wide] = GetParam();
    start(width);
    auto* page = openWallet();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->showsWide(), wide);
    // The folding header belongs to the compact layout; the wide one has none.
    EXPECT_EQ(page->header() != nullptr, !wide);
}

// The two widths sit on either side of the breakpoint, so moving it by a single pixel fails one of
// them.
INSTANTIATE_TEST_SUITE_P(Widths, WalletWidth, ::testing::Values(std::pair{919, false}, std::pair{920, true}));

TEST_F(WalletPagesTest, AListThatCanGrowEndsInAProgressRowAndScrollingToItsEndAsksOnce)
{
    // The first page has a next link and the second has none, so the list can grow exactly once.
    repo->walletPages = {walletPage(20, true), walletPage(5, false)};
    start(600);
    auto* page = openWallet();
    ASSERT_TRUE(page);
    EXPECT_EQ(repo->walletRequests.size(), 1);
    // Twenty transactions and the progress row.
    ASSERT_EQ(page->rows().size(), 21);
    EXPECT_EQ(page->rows().last(), page->progressRow());
    EXPECT_EQ(page->header()->tiles().value(0)->value(), "160.50");
    EXPECT_EQ(page->header()->tiles().value(1)->value(), "150.00");

    auto* bar = page->scroll()->verticalScrollBar();
    // A shorter list could never satisfy the trigger's minimum travel, and the checks below would
    // fail for the wrong reason.
    ASSERT_GT(bar->maximum(), WalletLoadMoreTrigger::kMinTravelPx);
    // Two flings to the end within the wait send one request.
    bar->setValue(bar->maximum());
    step(200);
    bar->setValue(bar->maximum() - 100);
    bar->setValue(bar->maximum());
    // 200 ms have already passed, so this stops 1 ms before the wait ends. The request leaving on
    // the next millisecond shows that the wait runs from the first fling and the second did not
    // restart it.
    step(WalletLoadMoreTrigger::kDebounceMs - 201);
    EXPECT_EQ(log->count("loadMoreWallet"), 0);
    step(1);
    EXPECT_EQ(log->count("loadMoreWallet"), 1);
    // Another full wait sends nothing, so the second fling was dropped and not queued.
    step(WalletLoadMoreTrigger::kDebounceMs);
    EXPECT_EQ(log->count("loadMoreWallet"), 1);
    EXPECT_EQ(repo->walletRequests.size(), 2);
    page = top<WalletPage>();
    // 20 + 5 rows, with no progress row because the second page has no next link.
    ASSERT_EQ(page->rows().size(), 25);
    EXPECT_FALSE(page->progressRow());
}

TEST_F(WalletPagesTest, AFailedFirstPageShowsItsMessageOrTheFallbackAndRetries)
{
    // Two failures are scripted, one for the opening load and one for the retry. The message has
    // no Arabic text, so the Arabic page must show its general error instead.
    repo->walletPages = {std::unexpected(refused(L10nText{"Wallet closed", QString()})),
                         std::unexpected(refused(L10nText{"Wallet closed", QString()}))};
    start(600, QStringLiteral("ar"));
    auto* page = openWallet();
    ASSERT_TRUE(page && page->feedback());
    const auto labels = page->feedback()->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](QLabel* l) { return l->text() == QString::fromUtf8("حدث خطأ ما !"); }));
    // Placeholders in place of the figures until a page arrives.
    EXPECT_TRUE(page->header()->tiles().value(0)->loading());
    // Clearing the log leaves out the opening load, so the count below belongs to the retry.
    log->events.clear();
    auto* retry = static_cast<ui::AppFeedbackState*>(page->feedback())->retryLink();
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    step();
    EXPECT_GE(log->count("loadWallet"), 1);
    EXPECT_EQ(repo->walletRequests.size(), 2);
}

TEST_F(WalletPagesTest, AnEmptyHistorySaysSoAndTheWideCardsShowTheCollection)
{
    repo->walletPages = {walletPage(0, false)};
    repo->orders = OrderResponseEntity{std::nullopt, WalletBalance{200, 150, 0}, {}, {}, {allStatusTab()}};
    start(1280);
    // The collected and total figures come from the orders reply, not from the wallet history, so
    // the orders are loaded before the page opens.
    bloc->add(E::ListActiveOrders{});
    step();
    auto* page = openWallet();
    ASSERT_TRUE(page && page->feedback());
    EXPECT_EQ(page->feedback()->objectName(), "walletEmpty");
    auto* tracker = page->findChild<WalletTrackerCard*>();
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->texts(), (QStringList{"150.00", "of 200.00", "75%", "Remaining Amount: 50.00"}));
    EXPECT_EQ(tracker->barPercent(), 75);
    auto* balance = page->findChild<QWidget*>("walletBalanceCard");
    ASSERT_TRUE(balance);
    QStringList values;
    for (auto* tile : balance->findChildren<WalletAmountTile*>())
        values << tile->value();
    // The wide cards use the shortest text, credit first and then cash; the compact header writes
    // the same amounts as 160.50 and 150.00.
    EXPECT_EQ(values, (QStringList{"160.5", "150.0"}));
}

TEST_F(WalletPagesTest, WithTheHistoryFailingTheWideFiguresKeepTheirShareUnderTheSearchBar)
{
    repo->walletPages = {std::unexpected(refused(L10nText{"No connection to the server", QString()}))};
    start(1280);
    auto* page = openWallet();
    ASSERT_TRUE(page && page->feedback());
    auto* figures = page->findChild<QScrollArea*>(QStringLiteral("walletFigures"));
    ASSERT_TRUE(figures);
    // The figures take their 5 of 12 and hold their cards inside it, with nothing to scroll sideways.
    const double share = double(figures->width()) / double(figures->width() + page->scroll()->width());
    // 5/12 is about 0.417; the tolerance leaves room for spacing and whole pixels.
    EXPECT_NEAR(share, 5.0 / 12.0, 0.03);
    EXPECT_LE(figures->widget()->width(), figures->viewport()->width());
    EXPECT_FALSE(figures->horizontalScrollBar()->isVisible());
    for (auto* card : {page->findChild<QWidget*>("walletBalanceCard"), static_cast<QWidget*>(page->findChild<WalletTrackerCard*>()),
                       page->findChild<QWidget*>("walletTransfer")}) {
        ASSERT_TRUE(card);
        EXPECT_LE(card->geometry().right(), figures->viewport()->width()) << card->objectName().toStdString();
    }
    // The wide bar in its search layout: the search, the language and the look.
    auto* bar = page->findChild<ui::WideAppBar*>();
    ASSERT_TRUE(bar);
    for (const char* control : {"search", "language", "theme"})
        EXPECT_TRUE(bar->control(QString::fromLatin1(control))) << control;
}

TEST_F(WalletPagesTest, TheCompactBodyIsEmptyUnderTheTransferPageAndBackOnReturn)
{
    repo->walletPages = {walletPage(3, false)};
    start(600);
    auto* wallet = openWallet();
    ASSERT_TRUE(wallet && wallet->bodyShown());
    wallet->header()->transferButton()->click();
    step();
    ASSERT_TRUE(top<WalletTransferPage>());
    // The covered page stays alive and only hides its body, which is why the same pointer is
    // compared after returning.
    EXPECT_FALSE(wallet->bodyShown());
    top<WalletTransferPage>()->closeButton()->click();
    step();
    EXPECT_EQ(top<WalletPage>(), wallet);
    EXPECT_TRUE(wallet->bodyShown());
}

TEST_F(WalletPagesTest, TwoCodesInARowSendOneTransferAndAFailureReArms)
{
    repo->transfer = std::unexpected(refused(L10nText{"Invalid code", QString()}));
    // The delay keeps the first transfer under way while the second code is seen. That code is
    // discarded rather than held back: after the refusal only COLLECT-1 has been sent.
    repo->latencyMs["driverWalletTransfer"] = 200;
    start(600);
    auto* page = openTransfer();
    ASSERT_TRUE(page);
    camera->see("COLLECT-1");
    camera->see("COLLECT-2");
    step(200);
    EXPECT_EQ(repo->transferTokens, QStringList{"COLLECT-1"});
    // A refusal leaves the page open and ready to scan, so the third code goes out.
    EXPECT_TRUE(page->armed());
    EXPECT_EQ(top<WalletTransferPage>(), page);
    camera->see("COLLECT-3");
    step(200);
    EXPECT_EQ(repo->transferTokens, (QStringList{"COLLECT-1", "COLLECT-3"}));
    // The code never reaches the log in clear.
    EXPECT_TRUE(log->events.filter("COLLECT").isEmpty());
}

TEST_F(WalletPagesTest, AnEqualSecondReplyStillClosesThePage)
{
    start(600);
    auto* first = openTransfer();
    ASSERT_TRUE(first);
    camera->see("COLLECT-1");
    step();
    EXPECT_FALSE(top<WalletTransferPage>());
    // The first reply is still in the state when the second page opens, and the second reply
    // equals it. A page that waited for the stored value to change would never close.
    ASSERT_TRUE(bloc->state().wallet.transferResp);
    auto* second = openTransfer();
    ASSERT_TRUE(second);
    camera->see("COLLECT-2");
    step();
    EXPECT_EQ(repo->transferTokens.size(), 2);
    EXPECT_FALSE(top<WalletTransferPage>());
}

TEST_F(WalletPagesTest, ATypedCodeIsSentTrimmedAndBlanksSendNothing)
{
    start(600);
    auto* page = openTransfer();
    ASSERT_TRUE(page);
    page->manualButton()->click();
    step();
    ASSERT_TRUE(page->manualForm());
    auto* form = page->manualForm();
    // Becomes null once the sheet is destroyed, which lets the end of the test check that without
    // touching a dead widget.
    QPointer<QWidget> sheet(form);
    // The field has the keyboard as the sheet opens.
    EXPECT_EQ(form->window()->focusWidget(), form->codeEditor());
    form->code()->setText("   ");
    EXPECT_FALSE(form->actionButton()->isEnabled());
    // Submitting directly bypasses the disabled button, so the form itself has to refuse blanks
    // and stay open.
    form->submit();
    step();
    ASSERT_TRUE(page->manualForm());
    EXPECT_TRUE(page->manualForm()->isVisible());
    EXPECT_TRUE(repo->transferTokens.isEmpty());
    form->code()->setText("  K-77 ");
    EXPECT_TRUE(form->actionButton()->isEnabled());
    form->actionButton()->click();
    // The sheet's way out runs on the kit's time.
    time->advance(1000);
    step();
    EXPECT_EQ(repo->transferTokens, QStringList{"K-77"});
    // The sheet closed and the transfer's success closed the page under it.
    EXPECT_FALSE(sheet);
    EXPECT_FALSE(top<WalletTransferPage>());
}

TEST_F(WalletPagesTest, TheCloseButtonReloadsTheWallet)
{
    start(600);
    auto* page = openTransfer();
    ASSERT_TRUE(page);
    page->closeButton()->click();
    step();
    EXPECT_FALSE(top<WalletTransferPage>());
    // No wallet page was opened in this test, so the one load comes from closing the transfer
    // page.
    EXPECT_EQ(log->count("loadWallet"), 1);
    EXPECT_GE(camera->disposals, 1);
}

TEST(WalletHeaderFolding, ScrolledByTheExtrasHeightOnlyTheBalanceAndTheHistoryLabelRemain)
{
    QWidget host;
    WalletSection loaded;
    // An empty loaded page is enough to take the tiles out of their waiting state.
    loaded.transactions = PagedAsync<Transaction>::loaded({}, nullptr);
    loaded.credit = 150;
    WalletHeader header(loaded, 1000, {}, &host);
    // The full height is 120 for the balance, 220 for the extras that fold away and 55 for the
    // history label, 395 in all; folded, 175 remain.
    EXPECT_EQ(header.maxExtent(), 120 + 220 + 55);
    EXPECT_EQ(header.minExtent(), 120 + 55);
    EXPECT_EQ(header.tiles().value(0)->value(), "150.00");
    // Half of the 220 px of extras gives a shrink of 0.5 and a height of 285.
    header.setShrinkOffset(110);
    EXPECT_DOUBLE_EQ(header.shrink(), 0.5);
    EXPECT_EQ(header.height(), 120 + 110 + 55);
    header.setShrinkOffset(220);
    EXPECT_EQ(header.height(), header.minExtent());
    // The host is never shown, so visibility is asked relative to it; isVisible() would be false
    // in either state.
    EXPECT_FALSE(header.transferButton()->isVisibleTo(&host));
    header.setShrinkOffset(0);
    EXPECT_EQ(header.height(), header.maxExtent());
    EXPECT_TRUE(header.transferButton()->isVisibleTo(&host));

    // Before the first page the figures wait.
    WalletHeader waiting(WalletSection{}, 1000, {}, &host);
    for (auto* tile : waiting.tiles())
        EXPECT_TRUE(tile->loading());
}
