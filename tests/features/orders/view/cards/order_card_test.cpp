/*
 * Checks the order card in its wide and compact forms: the chips, total, elapsed-time flag, taps
 * and colours. place() puts one card into a LookWindow, and the tests then resize the window, move
 * its fake time or click, and read the card's accessors or a grabbed image. The flag texts depend
 * on a ticker that belongs to the window's environment, so time moves through w.time and not
 * through waiting.
 */
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"

#include "core/constant/order_status.h"
#include "features/orders/view/components/order_view_fixture.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin::orders {
namespace {

using namespace testing;

// Reads the chips in the order in which the card lists them, so the expected lists below fix their
// sequence too.
QStringList labels(const OrderCard& card)
{
    QStringList out;
    for (const OrderChip* c : card.chips())
        out << c->label();
    return out;
}

// Puts the card into a new layout on the window and shows it; the layout makes the window the
// card's parent, which then deletes it. Call it once per window, because Qt refuses a second
// layout on a widget that has one. A nullopt compact lets the width decide the form.
OrderCard* place(LookWindow& w, OrderPtr order, std::optional<bool> compact, int width = 1280, bool selected = false,
                 std::function<void()> onTap = {})
{
    auto* v = new QVBoxLayout(&w.window);
    auto* card = new OrderCard(std::move(order), std::move(onTap), selected, compact);
    v->addWidget(card);
    w.window.resize(width, 300);
    w.window.show();
    return card;
}

TEST(OrderCardForm, FollowsTheWindowAtNineTwentyWhenNotFixed)
{
    LookWindow w;
    OrderCard* card = place(w, cardOrder({}), std::nullopt, 919);
    EXPECT_TRUE(card->showsCompact());
    // The limit lies between 919 and 920: 919 is compact, 920 is wide. The flag text follows the
    // form, with a value when wide and none when compact. The test goes back to 919 to show that
    // the switch works in both directions.
    w.window.resize(920, 300);
    EXPECT_FALSE(card->showsCompact());
    EXPECT_TRUE(card->flagText().has_value());
    w.window.resize(919, 300);
    EXPECT_TRUE(card->showsCompact());
    EXPECT_FALSE(card->flagText().has_value());

    LookWindow fixed;
    // A fixed form wins over the width: 1280 would be wide, but the card stays compact.
    EXPECT_TRUE(place(fixed, cardOrder({}), true, 1280)->showsCompact());
}

TEST(OrderCardChips, EachKindShowsOnlyItsOwnChips)
{
    struct Case {
        const char* name;
        OrderPtr order;
        bool compact;
        QStringList chips;
        bool total;
    };
    // Differs from the default order in two ways. Its row has no "Home Del." chip, and it reads
    // "Order" where the default one reads "New".
    CardOrder noShipping;
    noShipping.shipping = std::nullopt;
    noShipping.status = QStringLiteral("processing");
    CardOrder empty;
    empty.items = 0;
    // The same parent, 1042, reads "#ORD-1042" in the wide form and "#1042" in the compact one,
    // and has no chip when missing. A count of zero still gets its chip. The total appears just
    // for main orders in the wide form.
    const std::vector<Case> cases = {
        {"main order", cardOrder({}), false, {"Cash On Del.", "New", "Home Del.", "2 Items"}, true},
        {"main order without shipping", cardOrder(noShipping), false, {"Cash On Del.", "Order", "2 Items"}, true},
        {"main order without items", cardOrder(empty), false, {"Cash On Del.", "New", "Home Del.", "0 Items"}, true},
        {"sub-order with parent", cardSubOrder(7, 1042), false, {"Sub Order", "#ORD-1042", "1 Items"}, false},
        {"sub-order without parent", cardSubOrder(7, std::nullopt), false, {"Sub Order", "1 Items"}, false},
        {"compact main order without items", cardOrder(empty), true, {"New", "Pending", "0"}, false},
        {"compact sub-order with parent", cardSubOrder(7, 1042), true, {"Sub Order", "Sub Processing", "#1042", "1"}, false},
        {"compact sub-order without parent", cardSubOrder(7, std::nullopt), true, {"Sub Order", "Sub Processing", "1"}, false},
    };
    for (const auto& c : cases) {
        LookWindow w;
        OrderCard* card = place(w, c.order, c.compact);
        EXPECT_EQ(labels(*card), c.chips) << c.name;
        EXPECT_EQ(card->totalLabel() != nullptr, c.total) << c.name;
    }
}

TEST(OrderCardChips, VisaShowsTheCardDrawingAndEveryOtherMethodCash)
{
    for (const auto& [method, glyph] : std::vector<std::pair<QString, OrderGlyph>>{
             {QStringLiteral("visa"), OrderGlyph::card},
             {QStringLiteral("Cash On Delivery"), OrderGlyph::cash},
             {QString(), OrderGlyph::cash}}) {
        LookWindow w;
        CardOrder c;
        c.payment = method;
        OrderCard* card = place(w, cardOrder(c), false);
        // The wide form starts with the payment chip, so first() is the one whose drawing depends
        // on the method.
        EXPECT_EQ(card->chips().first()->icon(), glyph) << method.toStdString();
    }
}

TEST(OrderCardTotal, ShowsTheAmountWithTwoDecimals)
{
    // Separators and outer spaces are accepted but not shown again: "1,250.5" becomes "1250.50"
    // and " 7.5 " becomes "7.50". "nan" is listed because a plain text-to-double conversion can
    // accept it as a value.
    const std::pair<const char*, const char*> cases[] = {
        // A total that is no number is shown unavailable, never 0.00.
        {"15", "15.00"}, {"1,250.5", "1250.50"}, {" 7.5 ", "7.50"}, {"nan", "\u2014"}, {"", "\u2014"}};
    for (const auto& [sent, shown] : cases) {
        LookWindow w;
        CardOrder c;
        c.total = QString::fromLatin1(sent);
        OrderCard* card = place(w, cardOrder(c), false);
        ASSERT_NE(card->totalLabel(), nullptr);
        EXPECT_EQ(card->totalLabel()->text(), QString::fromUtf8(shown)) << sent;
    }
}

TEST(OrderCardFlag, ElapsedTimeMovesOnEachMinuteWithoutNewData)
{
    // The fake time starts at 9:05, when the default order reads "5 min".
    LookWindow w(false, "en", QDateTime(QDate(2026, 1, 15), QTime(9, 5)));
    OrderCard* card = place(w, cardOrder({}), false);
    const QString before = *card->flagText();
    EXPECT_TRUE(before.contains(QStringLiteral("5 min"))) << before.toStdString();
    // Stops one second short of the interval, where the text must not have changed. The next 1000
    // ms complete the interval and give "6 min".
    w.time.advance(OrderFlagTicker::kIntervalMs - 1000);
    EXPECT_EQ(*card->flagText(), before);
    w.time.advance(1000);
    EXPECT_TRUE(card->flagText()->contains(QStringLiteral("6 min"))) << card->flagText()->toStdString();
}

TEST(OrderCardFlag, ACardThatGoesStopsListening)
{
    LookWindow w;
    // The same ticker that the card finds through its window, which the count of 1 confirms.
    // Deleting the card has to remove its listener, and a ticker with no listeners has to stop
    // ticking.
    OrderFlagTicker& ticker = orderFlagTickerFor(&w.window);
    OrderCard* card = place(w, cardOrder({}), false);
    EXPECT_EQ(ticker.listenerCount(), 1);
    delete card;
    EXPECT_EQ(ticker.listenerCount(), 0);
    EXPECT_FALSE(ticker.isTicking());
}

TEST(OrderCardFlag, TheTickerFollowsTheEnvironmentsTimeSource)
{
    // One environment, two time sources in turn (an app started again): the second's cards
    // tick on the second, not on the first that is gone.
    ui::KitEnvironment env;
    QWidget window;
    tavrin::testing::dressForLook(window, env, false, QStringLiteral("en"));
    {
        tavrin::testing::FakeTime first;
        ui::KitTimeLease firstLease{env, first, first};
        OrderFlagTicker& old = orderFlagTickerFor(&window);
        // Adds a listener and removes it at once, so the ticker has been used on the first time
        // source but holds no listener when that source ends with the block.
        old.removeListener(old.addListener([] {}));
    }
    tavrin::testing::FakeTime second;
    ui::KitTimeLease secondLease{env, second, second};
    const QDateTime now(QDate(2026, 3, 2), QTime(8, 30));
    second.setNow(now);
    // Looked up again after the second lease is in place. Both now() and the tick that follows
    // must come from the second source.
    OrderFlagTicker& ticker = orderFlagTickerFor(&window);
    EXPECT_EQ(ticker.now(), now);
    int ticks = 0;
    const int id = ticker.addListener([&] { ++ticks; });
    second.advance(OrderFlagTicker::kIntervalMs);
    EXPECT_EQ(ticks, 1);
    // The listener captures the local counter by reference, so it must not outlive this test.
    ticker.removeListener(id);
}

TEST(OrderCardStatus, AnUnknownStatusTakesTheNeutralTone)
{
    LookWindow w;
    CardOrder c;
    c.status = QStringLiteral("teleported");
    c.statusLabels = {};
    // The compact form is used because its second chip, index 1, is the status badge. With no
    // labels for the status, the badge falls back to the raw word.
    OrderCard* card = place(w, cardOrder(c), true);
    const OrderChip* badge = card->chips().at(1);
    EXPECT_EQ(badge->colors(), toneColors(OrderChipTone::neutral));
    EXPECT_EQ(badge->label(), QStringLiteral("teleported"));
}

TEST(OrderCardTap, TheCardAndItsDetailsLinkReportTaps)
{
    LookWindow w;
    int taps = 0;
    OrderCard* card = place(w, cardOrder({}), true, 600, false, [&] { ++taps; });
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(taps, 1);
    ASSERT_NE(card->viewDetailsLink(), nullptr);
    // The count goes from 1 to 2, not 3, so a click on the link is reported once and not a second
    // time by the card beneath it.
    QTest::mouseClick(card->viewDetailsLink(), Qt::LeftButton);
    EXPECT_EQ(taps, 2);
}

TEST(OrderCardLook, TheCompactFormIgnoresSelection)
{
    LookWindow a, b;
    OrderCard* plain = place(a, cardOrder({}), true, 600, false);
    OrderCard* chosen = place(b, cardOrder({}), true, 600, true);
    EXPECT_EQ(plain->grab().toImage(), chosen->grab().toImage());
    // The wide pair is the control: the images must differ here, which shows that the selected
    // flag reaches the card and that the equality above means something.
    LookWindow c, d;
    OrderCard* wide = place(c, cardOrder({}), false, 1280, false);
    OrderCard* wideChosen = place(d, cardOrder({}), false, 1280, true);
    EXPECT_NE(wide->grab().toImage(), wideChosen->grab().toImage());
}

} // namespace
} // namespace tavrin::orders

namespace tavrin::orders {
namespace {

TEST(OrderCardLook, ASwitchToTheDarkThemeRestylesTheTexts)
{
    LookWindow w;
    auto* v = new QVBoxLayout(&w.window);
    auto* card = new OrderCard(cardOrder({}), {}, false, false);
    v->addWidget(card);
    w.window.resize(1280, 300);
    w.window.show();
    // Finds the label again at each call, so the test does not rely on the same QLabel surviving
    // the restyle. If no label matches, the invalid colour returned cannot equal the theme's
    // onSurface at the end.
    auto refColor = [&] {
        for (QLabel* l : card->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("#ORD-1"))
                return l->palette().color(QPalette::WindowText);
        return QColor();
    };
    const QColor light = refColor();
    // Dresses the same window again in the dark theme. The card is not rebuilt by the test, so it
    // has to pick up the new colours by itself.
    tavrin::testing::dressForLook(w.window, w.env, true, QStringLiteral("en"));
    EXPECT_NE(refColor(), light);
    EXPECT_EQ(refColor(), ui::themeOf(card).scheme.onSurface);
}

} // namespace
} // namespace tavrin::orders
