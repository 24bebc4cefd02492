/*
 * Checks the smaller parts of the orders view: grouping by day, paging totals, placeholders,
 * chips, the print button and plain-text fields. The grouping and paging tests call free functions
 * on built data, while the others place widgets in a LookWindow and read their state, size or
 * rendered pixels. The print tests share a probe whose action waits on a Hold, so a run stays open
 * until the test releases it and the busy state can be inspected in between.
 */
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/components/print_action_button.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/layout/theme.h"
#include "features/orders/fake_orders_repository.h"
#include "features/orders/view/components/order_view_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin::orders {
namespace {

using namespace testing;

// Setting the alpha detaches the chip's background from the theme; the other options keep their
// defaults. The two-theme test below relies on both.
OrderChip::Options alpha(double a)
{
    OrderChip::Options o;
    o.backgroundAlpha = a;
    return o;
}
OrderChip::Options withIcon(OrderGlyph g)
{
    OrderChip::Options o;
    o.icon = g;
    return o;
}
PrintActionButton::Options labelled(QString label)
{
    PrintActionButton::Options o;
    o.label = std::move(label);
    return o;
}
PrintActionButton::Options disabled()
{
    PrintActionButton::Options o;
    o.enabled = false;
    return o;
}

// Flattens the mixed list into text: a divider becomes its label in brackets and a card its order
// id, as in "[Yesterday]", "1", "2". One comparison then covers both kinds and their order. An
// entry that is neither would make std::get throw.
QStringList shape(const std::vector<OrderListEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries) {
        if (const auto* d = std::get_if<DayDividerEntry>(&e))
            out << QStringLiteral("[%1]").arg(d->label);
        else
            out << QString::number(std::get<OrderCardEntry>(e).order->id);
    }
    return out;
}

TEST(OrderDayGrouping, DividersFollowTheDayLabelInListOrder)
{
    // Noon keeps the small offsets inside one day: 120 seconds before yesterday's noon is 11:58 on
    // the same date, so the three orders share one divider.
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    const QDateTime yesterday = now.addDays(-1);
    const QDateTime older(QDate(2026, 1, 10), QTime(10, 0));
    const FormatContext en{false, now};
    const FormatContext ar{true, now};
    auto at = [](qint64 id, QDateTime t) {
        CardOrder c;
        c.id = id;
        c.createdAt = t;
        return cardOrder(c);
    };

    EXPECT_TRUE(groupOrdersByDay(en, {}).empty());
    EXPECT_EQ(shape(groupOrdersByDay(en, {at(1, yesterday), at(2, yesterday.addSecs(-60)), at(3, yesterday.addSecs(-120))})),
              (QStringList{"[Yesterday]", "1", "2", "3"}));
    EXPECT_EQ(shape(groupOrdersByDay(ar, {at(1, yesterday)})).first(), QStringLiteral("[أمس]"));

    // Days A, B, A: not sorted, so the first day comes back under a second divider.
    const auto aba = groupOrdersByDay(en, {at(1, yesterday), at(2, older), at(3, yesterday)});
    const QStringList s = shape(aba);
    // Three orders and three dividers make six entries: divider, 1, divider, 2, divider, 3.
    // Dividers therefore sit at 0, 2 and 4, with 0 and 4 naming the same day and 2 the older one.
    ASSERT_EQ(s.size(), 6);
    EXPECT_EQ(s.filter(QRegularExpression(QStringLiteral("^\\["))).size(), 3);
    EXPECT_EQ(s[0], s[4]);
    EXPECT_NE(s[0], s[2]);
}

TEST(OrderPageMeta, MoreAndTotalPerDataset)
{
    struct Case {
        const char* name;
        std::shared_ptr<OrderPaginationEntity> meta;
        OrderDataset dataset;
        bool more;
        std::optional<qint64> total;
    };
    auto meta = [](std::optional<qint64> ot, std::optional<qint64> st, std::optional<QString> on, std::optional<QString> sn) {
        auto p = std::make_shared<OrderPaginationEntity>();
        p->ordersTotal = ot;
        p->subOrdersTotal = st;
        p->ordersNextCursor = on;
        p->subOrdersNextCursor = sn;
        return p;
    };
    // For the "all" dataset one cursor is enough for more pages, and the totals are added: 1 and 2
    // give 3, while 4 with a missing total stays 4. A single dataset looks at its own cursor, so
    // orders has no more even though the sub-orders do.
    const std::vector<Case> cases = {
        {"all with only the sub-order cursor", meta(4, std::nullopt, std::nullopt, "c2"), OrderDataset::all, true, 4},
        {"orders without their cursor", meta(4, 9, std::nullopt, "c2"), OrderDataset::orders, false, 4},
        {"sub-orders with their cursor", meta(4, 9, std::nullopt, "c2"), OrderDataset::subOrders, true, 9},
        {"all with neither cursor", meta(1, 2, std::nullopt, std::nullopt), OrderDataset::all, false, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasMoreForDataset(c.meta.get(), c.dataset), c.more) << c.name;
        EXPECT_EQ(totalForDataset(c.meta.get(), c.dataset), c.total) << c.name;
    }
    EXPECT_FALSE(hasMoreForDataset(nullptr, OrderDataset::all));
    EXPECT_EQ(totalForDataset(nullptr, OrderDataset::all), std::nullopt);
    // A plain page link is the other kind of meta. It can tell that there is a next page but
    // carries no totals, so the total is nullopt and not zero.
    const net::UrlMeta next(QStringLiteral("https://api.example.test/orders?page=2"));
    EXPECT_TRUE(hasMoreForDataset(&next, OrderDataset::orders));
    EXPECT_EQ(totalForDataset(&next, OrderDataset::orders), std::nullopt);
}

TEST(OrderPlaceholders, ErrorMessageFallsBackThroughTheOtherLanguage)
{
    // The message is looked for in the asked language, then in the other one, and last comes a
    // built-in line in the asked language. An Arabic request with just "Offline" available
    // therefore shows "Offline".
    auto failure = [](QString en, QString ar) {
        return Failure::fromException(RestClientException::client(L10nText{std::move(en), std::move(ar)}, {}));
    };
    EXPECT_EQ(ListErrorView::messageFor(failure("Offline", "غير متصل"), true), QStringLiteral("غير متصل"));
    EXPECT_EQ(ListErrorView::messageFor(failure("Offline", ""), true), QStringLiteral("Offline"));
    EXPECT_EQ(ListErrorView::messageFor(failure("", "غير متصل"), false), QStringLiteral("غير متصل"));
    EXPECT_EQ(ListErrorView::messageFor(failure("", ""), false), QStringLiteral("Something went wrong!"));
    EXPECT_EQ(ListErrorView::messageFor(failure("", ""), true), QStringLiteral("حدث خطأ ما !"));
}

TEST(OrderPlaceholders, ErrorViewRetriesAndShowsServerTextPlainly)
{
    LookWindow w;
    int retries = 0;
    auto* view = new ListErrorView(
        Failure::fromException(RestClientException::client(L10nText{QStringLiteral("<b>x</b>"), {}}, {})),
        [&] { ++retries; }, &w.window);
    // The format is the check that matters. A QLabel left on its default guesses rich text from
    // the tags and would draw a bold x, while text() would still return the raw string.
    EXPECT_EQ(view->messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("<b>x</b>"));
    view->retryButton()->click();
    EXPECT_EQ(retries, 1);
}

TEST(OrderPlaceholders, EmptyListShowsOneTextByItsForm)
{
    LookWindow w;
    // These live on the stack although the window is their parent. They are declared after w and
    // so destroyed first, which takes them off the window's child list before it deletes its
    // children.
    EmptyList searching(true, &w.window);
    EmptyList plain(false, &w.window);
    EXPECT_EQ(searching.messageLabel()->text(), QStringLiteral("couldn't find any results matching your search"));
    EXPECT_EQ(plain.messageLabel()->text(), QStringLiteral("No orders to display"));
    EXPECT_EQ(searching.findChildren<QLabel*>().size(), 1);
}

// Each placeholder's picture is a light disc of its accent with the glyph drawn in the accent itself,
// in either theme: the disc lets the page show through, the glyph does not.
TEST(OrderPlaceholders, IllustrationsAreALightDiscOfTheirAccentUnderAGlyphInIt)
{
    using Accent = QColor (*)(const ui::ColorScheme&);
    // The accent is a function and not a colour, because its value depends on the theme of the
    // window that the loop creates later.
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        Accent accent;
    } cases[] = {
        {"empty detail", [](QWidget* p) { return new EmptyDetail(p); }, [](const ui::ColorScheme& s) { return s.primary; }},
        {"empty list", [](QWidget* p) { return new EmptyList(false, p); }, [](const ui::ColorScheme& s) { return s.primary; }},
        {"error", [](QWidget* p) { return new ListErrorView(Failure::fromException(RestClientException::client({}, {})), [] {}, p); },
         [](const ui::ColorScheme& s) { return s.error; }},
    };
    // Adds up the differences of the three channels: 10 + 8 + 5 = 23 still counts as near, 8 + 8 +
    // 8 = 24 does not. Alpha is left out, so a faint and a solid pixel of one colour match and the
    // alpha checks stay separate.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
    };
    for (const bool dark : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            LookWindow w(dark);
            QWidget* view = c.make(&w.window);
            auto* picture = view->findChild<ui::LottieView*>();
            ASSERT_NE(picture, nullptr);
            ASSERT_TRUE(picture->isLoaded());
            const QColor accent = c.accent(ui::themeOf(view).scheme);
            // Frames count from zero, so this is the last one. The fixed size of 100 by 100 is
            // what gives the sampled pixel coordinates their meaning.
            const QImage img = picture->renderFrame(int(picture->totalFrames()) - 1, QSize(100, 100));
            // Inside the disc, clear of the glyph.
            const QColor disc = img.pixelColor(50, 13);
            // Together the bounds allow 11 to 63 out of 255: visible, but with the page showing
            // through.
            EXPECT_GT(disc.alpha(), 10);
            EXPECT_LT(disc.alpha(), 64);
            EXPECT_TRUE(near(disc, accent)) << disc.name().toStdString() << " vs " << accent.name().toStdString();
            int strong = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor px = img.pixelColor(x, y);
                    // The alpha limit keeps the disc out of the count, since its sampled alpha has
                    // to be below 64. What remains is the solid glyph, which must cover more than
                    // 60 of the 10,000 pixels.
                    if (px.alpha() > 240 && near(px, accent))
                        ++strong;
                }
            EXPECT_GT(strong, 60);
        }
}

TEST(OrderChipLook, AGivenAlphaIgnoresTheThemeAndNoneFollowsIt)
{
    const ChipColors colors{QColor(0x1e, 0x88, 0xe5), QColor(0xe3, 0xf2, 0xfd)};
    LookWindow light(false), dark(true);
    OrderChip fixedLight(QStringLiteral("Cash"), colors, alpha(0.07), &light.window);
    OrderChip fixedDark(QStringLiteral("Cash"), colors, alpha(0.07), &dark.window);
    OrderChip themedLight(QStringLiteral("Cash"), colors, &light.window);
    OrderChip themedDark(QStringLiteral("Cash"), colors, &dark.window);
    EXPECT_EQ(fixedLight.backgroundColor(), fixedDark.backgroundColor());
    EXPECT_EQ(themedLight.backgroundColor(), colors.background);
    // Without a given alpha, the dark theme does not use the background passed in but the
    // foreground colour at an opacity of 0.22. The light theme takes the passed background as it
    // is.
    EXPECT_EQ(themedDark.backgroundColor(), ui::withOpacity(colors.foreground, 0.22));
}

TEST(OrderChipLook, ALongLabelIsCutBeforeTheIcon)
{
    LookWindow w;
    auto* chip = new OrderChip(QStringLiteral("A very long delivery method name indeed"), slateChip(),
                               withIcon(OrderGlyph::truck), &w.window);
    // Wide enough to be valid but, for a label this long, too narrow for the full text. The
    // missing width must come out of the label, which then ends in an ellipsis.
    chip->resize(chip->minimumSizeHint().width() + 30, chip->sizeHint().height());
    EXPECT_TRUE(chip->shownText().endsWith(QStringLiteral("…")));
    EXPECT_LT(chip->minimumSizeHint().width(), chip->sizeHint().width());
}

TEST(OrderChipLook, TheLabelTypeFollowsTheWindowAcrossNineTwenty)
{
    LookWindow w;
    auto* v = new QVBoxLayout(&w.window);
    auto* chip = new OrderChip(QStringLiteral("Home Delivery"), slateChip(), &w.window);
    v->addWidget(chip);
    v->addStretch();
    w.window.resize(1280, 200);
    w.window.show();
    const int wide = chip->sizeHint().width();
    w.window.resize(919, 200);
    // Lets posted layout and resize events run, so that the width read below belongs to the new
    // window size.
    QCoreApplication::processEvents();
    EXPECT_LT(chip->sizeHint().width(), wide);
    EXPECT_LE(chip->width(), chip->sizeHint().width());
}

// Supplies the print action and records its use. The counter goes up before the wait, so runs
// counts starts and not finished prints. The action refers back to the probe, which therefore has
// to outlive a run that is still waiting.
struct PrintProbe {
    Hold hold;
    int runs = 0;
    bool fail = false;
    PrintActionButton::Action action()
    {
        // The lambda is itself a coroutine, so its body reaches the captured pointer through the
        // closure object. That object has to stay alive until the run is over.
        return [this](QWidget*) -> QCoro::Task<> {
            ++runs;
            co_await hold.wait();
            if (fail)
                throw std::runtime_error("printer gone");
        };
    }
};

TEST(PrintButton, TwoQuickPressesPrintOnce)
{
    LookWindow w;
    PrintProbe probe;
    auto* button = new PrintActionButton(probe.action(), labelled(QStringLiteral("Print Ticket")), &w.window);
    button->press();
    // The first press has run up to the wait and left the button busy, so this one is dropped and
    // runs stays at 1.
    button->press();
    EXPECT_TRUE(button->isBusy());
    EXPECT_TRUE(button->actionButton()->isBusy());
    // The waiting run resumes inside release(), which is why the checks follow directly without
    // processing events.
    probe.hold.release();
    EXPECT_EQ(probe.runs, 1);
    EXPECT_FALSE(button->isBusy());
    button->press();
    EXPECT_EQ(probe.runs, 2);
}

TEST(PrintButton, IconFormSpinsWhileBusyAndADisabledOneNeverRuns)
{
    LookWindow w;
    PrintProbe probe;
    auto* button = new PrintActionButton(probe.action(), {}, &w.window);
    // isVisible() is false for a child of a hidden window, so the window must be shown before the
    // spinner and the icon button can be told apart.
    w.window.show();
    EXPECT_EQ(button->tooltipText(), QStringLiteral("Print waybill"));
    QTest::mouseClick(button->iconButton(), Qt::LeftButton);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_TRUE(button->spinner()->isVisible());
    EXPECT_FALSE(button->iconButton()->isVisible());
    probe.hold.release();
    EXPECT_TRUE(button->iconButton()->isVisible());

    PrintProbe other;
    auto* off = new PrintActionButton(other.action(), disabled(), &w.window);
    // Tries both ways in, a mouse click and a direct press(), since a disabled button has to
    // refuse each of them.
    QTest::mouseClick(off->iconButton(), Qt::LeftButton);
    off->press();
    EXPECT_EQ(other.runs, 0);
}

TEST(PrintButton, AFailingPrintLeavesTheButtonUsableAndPassesTheErrorOn)
{
    LookWindow w;
    PrintProbe probe;
    probe.fail = true;
    auto* button = new PrintActionButton(probe.action(), labelled(QStringLiteral("Print")), &w.window);
    bool caught = false;
    // Awaits run() instead of calling press(), because an exception can be caught only by a caller
    // that awaits the task.
    auto awaitRun = [&]() -> QCoro::Task<> {
        try {
            co_await button->run();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    // The task starts at once and stops at the hold, and is kept in a local while it waits.
    // release() resumes it, the action throws and the catch runs before release() returns. The
    // busy state must be cleared on this path too, or the button could not print again.
    auto task = awaitRun();
    probe.hold.release();
    EXPECT_TRUE(caught);
    EXPECT_FALSE(button->isBusy());
    EXPECT_TRUE(button->canRun());
}

TEST(OrderFields, ServerTextsArePlain)
{
    LookWindow w;
    // The text carries both formatting and an image reference. As plain text neither is
    // interpreted, so the tags appear as typed and no image is looked up. The field's own label is
    // held to the same rule.
    auto* field = textOrderField(QStringLiteral("Note"), QStringLiteral("<b>x</b><img src=\"http://a/b.png\">"), &w.window);
    auto* value = qobject_cast<QLabel*>(field->child());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->textFormat(), Qt::PlainText);
    EXPECT_EQ(field->labelWidget()->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace tavrin::orders
