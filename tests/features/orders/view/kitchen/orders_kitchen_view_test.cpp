// The kitchen board: urgency by waiting time as the clock moves, the board that keeps itself
// filled, the processing-only tickets, the ready action and the ticket print.
#include "../orders_screens_fixture.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

const QString kProcessing = QStringLiteral("processing");
const QString kSubProcessing = QStringLiteral("sub processing");

// Answers are queued before show(), because the view fetches its first page as soon as it is
// built. Tests then read the tickets from the view again after a change instead of holding on to
// them, since the board may have replaced them.
class KitchenBoard : public ::testing::Test {
protected:
    ScreensFixture f;
    // Null until show() runs; the window is its parent.
    OrdersKitchenView* view = nullptr;
    int prints = 0;
    // Left null, a print finishes at once. When set, a print stays running until the hold is
    // released. It is looked up when the print starts, so setting it before the click is enough.
    std::shared_ptr<Hold> printHold;

    void show(int width = 1280, int height = 900)
    {
        OrdersKitchenView::Params p;
        p.bloc = f.bloc.get();
        p.printOrder = [this](OrderPtr) -> QCoro::Task<> {
            // Counted before the wait, so a test sees prints that have started, not only those
            // that have finished.
            ++prints;
            if (printHold)
                co_await printHold->wait();
        };
        view = new OrdersKitchenView(p, &f.window);
        f.layout->addWidget(view);
        f.window.resize(width, height);
        f.window.show();
        f.settle();
    }
    // What the board asked the backend for: every call lists the processing tab.
    std::size_t calls() const { return f.repo->orderCalls.size(); }
    // The tests about paging care only for how many tickets come and which page brings them, so
    // the orders are otherwise plain.
    std::vector<OrderPtr> processing(int n)
    {
        std::vector<OrderPtr> out;
        for (int i = 0; i < n; ++i)
            out.push_back(f.make.main(kProcessing));
        return out;
    }
};

} // namespace

// Seconds are cut off, not rounded: 14:59 counts as 14 minutes and stays info, 15:00 is 15 and
// turns to warning, 29:59 is still 29, and 30:00 is the first error. Five hours shows that the
// last tone has no upper end.
TEST(KitchenUrgency, WholeMinutesPickTheTone)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(12, 0));
    struct Case {
        int secondsAgo;
        KitchenUrgency tone;
    };
    for (const Case c : {Case{0, KitchenUrgency::info}, Case{14 * 60 + 59, KitchenUrgency::info},
                         Case{15 * 60, KitchenUrgency::warning}, Case{29 * 60 + 59, KitchenUrgency::warning},
                         Case{30 * 60, KitchenUrgency::error}, Case{5 * 3600, KitchenUrgency::error}})
        EXPECT_EQ(kitchenUrgencyFor(minutesWaited(now.addSecs(-c.secondsAgo), now)), c.tone) << c.secondsAgo;
    // A creation time in another zone counts from the same instant.
    EXPECT_EQ(minutesWaited(now.addSecs(-16 * 60).toUTC(), now), 16);
}

TEST(KitchenUrgency, TheParentLineHasNoSpaces)
{
    // The hyphen joins label and number without a space on either side, and the number carries no
    // digit grouping: 1234, not 1,234.
    EXPECT_EQ(parentOrderLine(1234, false), QStringLiteral("Parent Order-1234"));
    EXPECT_EQ(parentOrderLine(1234, true), QStringLiteral("الطلب الرئيسي-1234"));
}

TEST_F(KitchenBoard, TheToneChangesWithinThirtySecondsWithoutNewData)
{
    const QDateTime now = f.env.clock().now();
    // Set before the order is made, as the maker stamps it on the orders it creates. The wait
    // starts at 14:45, 15 seconds short of the warning.
    f.make.createdAt = now.addSecs(-(14 * 60 + 45));
    f.repo->orders.answer(response({f.make.main(kProcessing)}));
    show();
    ASSERT_EQ(view->tickets().size(), 1);
    EXPECT_EQ(view->tickets().front()->urgency(), KitchenUrgency::info);
    const QColor infoBackground = view->tickets().front()->headerBackground();
    const std::size_t before = calls();

    // 14:45 plus 30 seconds is 15:15, or 15 whole minutes, which is past the warning limit.
    f.time.advance(30'000);
    f.settle();
    ASSERT_EQ(view->tickets().size(), 1);
    EXPECT_EQ(view->tickets().front()->urgency(), KitchenUrgency::warning);
    EXPECT_NE(view->tickets().front()->headerBackground(), infoBackground);
    EXPECT_EQ(calls(), before) << "the clock advances the tickets without fetching";

    // A further 15 minutes makes 30:15, which reaches the error tone.
    f.time.advance(15 * 60 * 1000);
    f.settle();
    EXPECT_EQ(view->tickets().front()->urgency(), KitchenUrgency::error);
}

TEST_F(KitchenBoard, ABoardThatDoesNotFillTheScreenLoadsFurtherPagesUnscrolled)
{
    // The first two pages carry a cursor and the third does not, so the chain ends there however
    // much room is left.
    f.repo->orders.answer(response(processing(3), cursors(QStringLiteral("p2"))));
    f.repo->orders.answer(response(processing(3), cursors(QStringLiteral("p3"))));
    f.repo->orders.answer(response(processing(3)));
    // Tall enough that nine tickets leave space, which is what makes the board go on asking.
    show(1280, 2000);
    f.settle();
    EXPECT_EQ(calls(), 3u) << "the first page and two more, with no scrolling";
    // Call 0 is the first page; each later call has to carry the cursor of the page before it.
    EXPECT_EQ(f.repo->orderCalls.at(1).ordersCursor, QStringLiteral("p2"));
    EXPECT_EQ(f.repo->orderCalls.at(2).ordersCursor, QStringLiteral("p3"));
    EXPECT_EQ(view->tickets().size(), 9);
    // Still at the top, so scrolling cannot have been what triggered the extra pages.
    EXPECT_EQ(view->scrollArea()->verticalScrollBar()->value(), 0);
}

TEST_F(KitchenBoard, ABoardTallerThanTheScreenWaitsForAScroll)
{
    // Forty tickets with a note each, in a small window, make the content far taller than the
    // view.
    std::vector<OrderPtr> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(f.make.main(kProcessing, "Noura", "1.00", QStringLiteral("No onions, extra napkins please")));
    f.repo->orders.answer(response(many, cursors(QStringLiteral("p2"))));
    show(700, 500);
    f.settle();
    // A precondition: with little left to scroll, the board could rightly ask for more at once,
    // and the single call below would prove nothing.
    ASSERT_GT(view->scrollArea()->verticalScrollBar()->maximum(), 320);
    EXPECT_EQ(calls(), 1u);

    f.repo->orders.answer(response(processing(2)));
    QScrollBar* bar = view->scrollArea()->verticalScrollBar();
    // Moving the bar from code emits the same value change as a user's scroll.
    bar->setValue(bar->maximum());
    f.settle();
    EXPECT_EQ(calls(), 2u);
}

TEST_F(KitchenBoard, PagesOfOtherStatusesKeepLoadingInsteadOfShowingTheEmptyBoard)
{
    // The processing tab also lists sub-orders still being prepared elsewhere; the board shows
    // only the processing ones, so a page of those alone must not end the board.
    f.repo->orders.answer(response({f.make.main(kSubProcessing), f.make.main(kSubProcessing)}, cursors(QStringLiteral("p2"))));
    // A held answer leaves the second request open until release(), so the test can look at the
    // board while it has no ticket and a page is still on its way.
    auto secondPage = f.repo->orders.held(response({f.make.main(kProcessing)}));
    show();
    f.settle();
    ASSERT_EQ(calls(), 2u) << "the board asks for the next page while it has nothing to show";
    EXPECT_EQ(view->findChild<EmptyList*>(QStringLiteral("kitchenEmpty")), nullptr);
    secondPage->release();
    f.settle();
    EXPECT_EQ(view->tickets().size(), 1);
}

TEST_F(KitchenBoard, OnlyOtherStatusesAndNoMorePagesShowTheEmptyBoard)
{
    // No cursor comes with this page, so there is nothing further to ask for and the board may
    // call itself empty.
    f.repo->orders.answer(response({f.make.main(kSubProcessing)}));
    show();
    f.settle();
    EXPECT_EQ(calls(), 1u);
    EXPECT_TRUE(view->tickets().isEmpty());
    auto* empty = view->findChild<EmptyList*>(QStringLiteral("kitchenEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
}

TEST_F(KitchenBoard, ATicketShowsItsParentNoteAndItemsAsPlainText)
{
    // The sub-order has a parent number and the main order has none, so the parent line must be on
    // the first ticket only.
    const OrderPtr sub = f.make.sub(kProcessing, QStringLiteral("Sami"), qint64(1234));
    const OrderPtr main = f.make.main(kProcessing, "Noura", "1.00", QStringLiteral("<b>x</b><img src=\"http://a/b.png\">"),
                                      {item(77, 3, QStringLiteral("<i>Latte</i>"), QStringLiteral("لاتيه"))});
    f.repo->orders.answer(response({sub, main}));
    show();
    auto tickets = view->tickets();
    ASSERT_EQ(tickets.size(), 2);
    auto* parent = tickets[0]->findChild<QLabel*>(QStringLiteral("kitchenTicketParent"));
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->text(), QStringLiteral("Parent Order-1234"));
    EXPECT_EQ(tickets[1]->findChild<QLabel*>(QStringLiteral("kitchenTicketParent")), nullptr);
    // A QLabel guesses the format of its text by default and would render these tags, the image
    // included. Any label showing a "<" must therefore be set to plain text explicitly.
    for (QLabel* l : tickets[1]->findChildren<QLabel*>()) {
        if (l->text().contains(QLatin1Char('<'))) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
        }
    }
    auto* itemLabel = tickets[1]->findChild<QLabel*>(QStringLiteral("kitchenTicketItem"));
    ASSERT_NE(itemLabel, nullptr);
    EXPECT_EQ(itemLabel->text(), QStringLiteral("<i>Latte</i>"));
}

TEST_F(KitchenBoard, ReadyForPickupSendsTheKindsOwnActionAndBlocksTheTicketWhileItRuns)
{
    const OrderPtr main = f.make.main(kProcessing);
    const OrderPtr sub = f.make.sub(kProcessing);
    f.repo->orders.answer(response({main, sub}));
    show();
    ASSERT_EQ(view->tickets().size(), 2);

    // Held so that the action is still running while the busy state and the second press are
    // checked.
    auto hold = f.repo->operation.held(OrderUpdateResponseEntity{Labels{{"en", "Ready"}}, nullptr, std::nullopt, std::nullopt});
    view->tickets()[1]->readyButton()->click();
    f.settle();
    ASSERT_EQ(f.repo->operationCalls.size(), 1u);
    // Main orders and sub-orders are marked ready by different repository operations, and the
    // recorded text tells which one was called.
    EXPECT_EQ(f.repo->operationCalls.front(), QStringLiteral("sub ready #%1").arg(sub->id));
    ASSERT_EQ(view->tickets().size(), 2);
    EXPECT_TRUE(view->tickets()[1]->readyButton()->isBusy());
    // Busy belongs to one ticket; the rest of the board stays usable.
    EXPECT_FALSE(view->tickets()[0]->readyButton()->isBusy());
    view->tickets()[1]->readyButton()->click();
    f.settle();
    EXPECT_EQ(f.repo->operationCalls.size(), 1u) << "a busy ticket cannot be pressed again";

    hold->release();
    f.settle();
    for (KitchenTicket* t : view->tickets())
        EXPECT_FALSE(t->readyButton()->isBusy());

    // The second press needs an answer of its own, as the first was used up by the sub-order.
    f.repo->operation.answer(OrderUpdateResponseEntity{Labels{{"en", "Ready"}}, nullptr, std::nullopt, std::nullopt});
    view->tickets()[0]->readyButton()->click();
    f.settle();
    ASSERT_EQ(f.repo->operationCalls.size(), 2u);
    EXPECT_EQ(f.repo->operationCalls.back(), QStringLiteral("ready #%1").arg(main->id));
}

TEST_F(KitchenBoard, ThePrintButtonPrintsOnceWhileItsPrintRuns)
{
    f.repo->orders.answer(response({f.make.main(kProcessing)}));
    printHold = std::make_shared<Hold>();
    show();
    ASSERT_EQ(view->tickets().size(), 1);
    QAbstractButton* print = view->tickets().front()->printButton();
    EXPECT_EQ(print->toolTip(), QStringLiteral("print"));
    print->click();
    // This click arrives before the event loop has turned, so the first one has to block it
    // immediately and not after some later update.
    print->click();
    f.settle();
    EXPECT_EQ(prints, 1);
    // The print button is hidden for as long as the print runs and comes back after the release.
    EXPECT_FALSE(print->isVisible());
    printHold->release();
    f.settle();
    EXPECT_TRUE(view->tickets().front()->printButton()->isVisible());
}

TEST_F(KitchenBoard, AFailedLoadShowsTheErrorAndItsRetryLoadsAgain)
{
    f.repo->orders.answer(fail(Failure::serverError()));
    show();
    auto* error = view->findChild<ListErrorView*>(QStringLiteral("kitchenError"));
    ASSERT_NE(error, nullptr);
    ui::AppActionButton* retry = error->retryButton();
    // Queued before the retry: the failure was consumed by the first load, and this is what the
    // second one receives.
    f.repo->orders.answer(response(processing(1)));
    retry->click();
    f.settle();
    EXPECT_EQ(calls(), 2u);
    EXPECT_EQ(view->tickets().size(), 1);
}
