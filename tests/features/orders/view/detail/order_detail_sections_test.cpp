/*
 * Checks the sections of the order detail view by building them from small order specs and reading
 * the result back from the widgets. A test fills a MainSpec or SubSpec, turns it into an order,
 * passes that order or its parts to a section builder with a DetailContext, and then looks up
 * labels, chips and buttons by object name or field label. The context carries the layout (wide or
 * compact), the language and the callbacks, so tests on clicks and QR codes put recording lambdas
 * into it before the section is built. Builders hand back raw pointers, which the tests must take
 * over or give to a parent widget, and some give nullptr when the order has nothing to show.
 */
#include "detail_fixture.h"

#include "features/orders/view/components/print_action_button.h"
#include "features/orders/view/detail/order_detail_sections.h"
#include "support/wait.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// Takes over a widget that has no parent, so that it and its children are deleted when the test
// ends. A nullptr from a builder becomes an empty pointer, which ASSERT_TRUE can then catch.
std::unique_ptr<QWidget> own(QWidget* w)
{
    return std::unique_ptr<QWidget>(w);
}

// Searches the whole tree below root, not just direct children. The texts come in the order Qt
// walks the object tree, not by position on screen, so tests on row order rely on rows being
// created in the order they are shown.
QStringList labelsNamed(const QWidget* root, const QString& name)
{
    QStringList out;
    for (const QLabel* l : root->findChildren<QLabel*>(name))
        out << l->text();
    return out;
}

// One row of the pricing table: items and tax are the input, the strings on the last line are the
// expected output. An empty tax means that the order was sent without one.
struct PricingCase {
    const char* name;
    QList<OrderItemEntity> items;
    std::optional<QString> tax;
    QString subTotal, discount, taxAmount, total, percent;
};

// A null row leaves the row total absent, which is a different input from an empty string. The
// choice between line figures and order figures depends on that absence.
OrderItemEntity pricedLine(qint64 id, const char* sub, const char* discount, const char* row, std::optional<double> pct)
{
    OrderItemEntity i = item(id, 1);
    i.subTotal = QString::fromLatin1(sub);
    i.discountAmount = QString::fromLatin1(discount);
    i.rowTotalInclTax = row ? std::optional<QString>(QString::fromLatin1(row)) : std::nullopt;
    i.taxPercent = pct;
    return i;
}

} // namespace

// With no row total on any line, the order's own amounts are used. One line with a row total is
// enough to switch all the figures to sums over the lines, and the order's amounts are then
// ignored.
TEST(DetailPricingFooter, FiguresComeFromTheLinesWhenAnyCarriesARowTotalElseFromTheOrder)
{
    // In the line cases the tax is derived as total - (sub total - discount). For the two full
    // lines that is 126.50 - (120.50 - 10.50) = 16.50, and the order's tax of 99 plays no part.
    // Where the second line has no row total, the total stays 11.50 while the sub total is 14.00,
    // so the tax comes out as -2.50. An empty discount counts as 0, but "y" makes the sum
    // unavailable, and the derived tax with it.
    const std::vector<PricingCase> cases{
        {"order-level figures with two decimals", {item(1, 1)}, QStringLiteral("15"), "12.50", "5.00", "15.00", "109.25", "15"},
        {"an order-level fraction", {item(1, 1)}, QStringLiteral("7.5"), "12.50", "5.00", "7.50", "109.25", "7.5"},
        // An amount that is no number is shown unavailable, never 0.00.
        {"a tax that is no number", {item(1, 1)}, QStringLiteral("abc"), "12.50", "5.00", "—", "109.25", "0"},
        {"a tax that is no finite number", {item(1, 1)}, QStringLiteral("inf"), "12.50", "5.00", "—", "109.25", "0"},
        {"line sums with two decimals",
         {pricedLine(1, "100", "10", "103.5", 15.0), pricedLine(2, "20.5", "0.5", "23", std::nullopt)},
         QStringLiteral("99"), "120.50", "10.50", "16.50", "126.50", "15"},
        {"a line without a row total counts as 0",
         {pricedLine(1, "10", "0", "11.5", 15.0), pricedLine(2, "4", "", nullptr, std::nullopt)},
         std::nullopt, "14.00", "0.00", "-2.50", "11.50", "15"},
        {"a sum over an amount that is no number is unavailable",
         {pricedLine(1, "10", "0", "11.5", 15.0), pricedLine(2, "x", "y", nullptr, std::nullopt)},
         std::nullopt, "—", "—", "—", "11.50", "15"},
    };
    for (const PricingCase& c : cases) {
        MainSpec s;
        s.items = c.items;
        s.tax = c.tax;
        // The same order-level sub total is set for the line cases too, so a result such as 120.50
        // can only have come from the lines.
        s.subTotal = QStringLiteral("12.5");
        const OrderPtr order = mainOrderWith(s);
        const PricingFigures f = pricingFigures(*order->mainDetails(), order->items);
        // EXPECT keeps the loop going after a mismatch, so the case name is streamed to tell which
        // row failed.
        EXPECT_EQ(f.subTotal, c.subTotal) << c.name;
        EXPECT_EQ(f.discount, c.discount) << c.name;
        EXPECT_EQ(f.tax, c.taxAmount) << c.name;
        EXPECT_EQ(f.total, c.total) << c.name;
        EXPECT_EQ(f.taxPercent, c.percent) << c.name;
    }
}

// Absent amounts become dashes, while a total that was sent as 0.00 stays a real zero. The
// percentage falls back to 0 rather than a dash, because it goes into the tax label.
TEST(DetailPricingFooter, AnOrderSentWithoutTotalsShowsDashesAndZeroTotal)
{
    MainSpec s;
    s.subTotal = s.discount = s.tax = std::nullopt;
    s.total = QStringLiteral("0.00");
    const OrderPtr order = mainOrderWith(s);
    const PricingFigures f = pricingFigures(*order->mainDetails(), order->items);
    EXPECT_EQ(f.subTotal, QStringLiteral("—"));
    EXPECT_EQ(f.tax, QStringLiteral("—"));
    EXPECT_EQ(f.total, QStringLiteral("0.00"));
    EXPECT_EQ(f.taxPercent, QStringLiteral("0"));
}

// The two layouts swap the middle rows, so the lists are compared whole and in order; a check for
// mere presence would pass with either layout.
TEST(DetailPricingFooter, CompactListsTaxBeforeDiscountAndWideDiscountBeforeTax)
{
    MainSpec s;
    s.tax = QStringLiteral("15");
    const OrderPtr order = mainOrderWith(s);
    const auto compact = own(detailPricingFooter(*order->mainDetails(), order->items, false, detailContext(false)));
    EXPECT_EQ(labelsNamed(compact.get(), QStringLiteral("priceLabel")),
              (QStringList{"Sub Total", "Tax (15%)", "Discount", "Total Price"}));
    const auto wide = own(detailPricingFooter(*order->mainDetails(), order->items, false, detailContext(true)));
    EXPECT_EQ(labelsNamed(wide.get(), QStringLiteral("priceLabel")),
              (QStringList{"Sub Total", "Discount", "Tax (15%)", "Total Price"}));
    // Index 2 is the tax row in the wide order. The word is translated, but the percentage keeps
    // its Western digits.
    const auto arabic = own(detailPricingFooter(*order->mainDetails(), order->items, false, detailContext(true, true)));
    EXPECT_EQ(labelsNamed(arabic.get(), QStringLiteral("priceLabel")).at(2), QStringLiteral("الضريبة (15%)"));
}

// The phone is absent and the address is only spaces; both must end as a dash, so blank text is
// treated like a missing value. The name must stay intact beside them, in both layouts.
TEST(DetailSections, ClientWithoutPhoneAndAddressShowsDashesBesideTheName)
{
    MainSpec s;
    s.phone = std::nullopt;
    s.address = QStringLiteral("   ");
    const OrderPtr order = mainOrderWith(s);
    for (bool wide : {true, false}) {
        const auto w = own(detailClientSection(order->mainDetails()->customer, false, detailContext(wide)));
        EXPECT_EQ(fieldValue(w.get(), QStringLiteral("Client Name")), QStringLiteral("Noura Al-Harbi"));
        EXPECT_EQ(fieldValue(w.get(), QStringLiteral("Phone Number")), QStringLiteral("—"));
        EXPECT_EQ(fieldValue(w.get(), QStringLiteral("Address")), QStringLiteral("—"));
    }
}

// Covers no driver object, an object with neither name nor phone, and a full one. Field labels
// follow the Arabic context, but the branch and store names are data and stay as they were sent.
TEST(DetailSections, DriverDashesWithoutTheObjectOrItsKeysAndRouteNamesStayEnglish)
{
    MainSpec none;
    MainSpec keyless;
    keyless.driver = QJsonObject{{"id", 4}};
    MainSpec named;
    named.driver = QJsonObject{{"name", "Sami"}, {"phone_number", "0559999999"}};
    // The braced list needs a single element type. It gets one because std::tuple deduces const
    // char* for the literals, whatever their length. The dash is not ASCII, hence fromUtf8 when
    // comparing.
    for (const auto& [spec, name, phone] :
         {std::tuple{none, "—", "—"}, std::tuple{keyless, "—", "—"}, std::tuple{named, "Sami", "0559999999"}}) {
        const auto w = own(detailDriverSection(mainOrderWith(spec), detailContext(true, true)));
        EXPECT_EQ(fieldValue(w.get(), QStringLiteral("اسم السائق")), QString::fromUtf8(name));
        EXPECT_EQ(fieldValue(w.get(), QStringLiteral("رقم الجوال")), QString::fromUtf8(phone));
        EXPECT_EQ(fieldValue(w.get(), QStringLiteral("من")), QStringLiteral("Olaya Branch"));
        EXPECT_EQ(fieldValue(w.get(), QStringLiteral("إلى")), QStringLiteral("Malqa Store"));
    }
    const auto sub = own(detailDriverSection(subOrderWith({}), detailContext(false)));
    EXPECT_EQ(fieldValue(sub.get(), QStringLiteral("From")), QStringLiteral("Olaya Branch"));
    EXPECT_EQ(fieldValue(sub.get(), QStringLiteral("To")), QStringLiteral("Malqa Store"));
}

// Spaces, newlines and tabs alone count as no note, and build then returns nullptr, so a caller
// must be ready for a missing section.
TEST(DetailSections, AWhiteSpaceNoteIsNoNoteAndMarkupShowsAsItsCharacters)
{
    MainSpec blank;
    blank.note = QStringLiteral("  \n\t ");
    EXPECT_FALSE(DetailNoteSection::noteOf(*mainOrderWith(blank)));
    EXPECT_EQ(DetailNoteSection::build(*mainOrderWith(blank), false, detailContext()), nullptr);

    const QString markup = QStringLiteral("<b>x</b><img src=\"http://evil.example/p.png\">");
    SubSpec sub;
    // The outer spaces are there to be trimmed: the label must hold exactly the markup without
    // them.
    sub.note = QStringLiteral("  ") + markup + QStringLiteral(" ");
    const auto w = own(DetailNoteSection::build(*subOrderWith(sub), false, detailContext()));
    ASSERT_TRUE(w);
    auto* text = w->findChild<QLabel*>(QStringLiteral("noteText"));
    ASSERT_TRUE(text);
    // text() gives back the string that was set whatever the format is, so this check alone does
    // not show that the tags stay visible. The PlainText check does: under QLabel's default
    // AutoText, such a string could be taken for rich text.
    EXPECT_EQ(text->text(), markup);
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_FALSE(text->openExternalLinks());
}

// Pins which fields appear, and for two of the cases their exact order, since both layout and
// order kind change the set. Without shipping, a compact main order has eight fields; with it,
// Delivery Type is added as the ninth and last.
TEST(DetailSections, OrderInformationFieldsByLayoutAndKind)
{
    MainSpec noShipping;
    noShipping.shipping = std::nullopt;
    const auto compactNoShip = own(detailOrderInfoSection(*mainOrderWith(noShipping), std::nullopt, detailContext(false)));
    EXPECT_EQ(fieldLabels(compactNoShip.get()),
              (QStringList{"Order ID", "Status updated at", "Order Items", "Created By", "Status", "Delivery Slot",
                           "Payment Status", "Created At"}));
    const auto compactShip = own(detailOrderInfoSection(*mainOrderWith({}), std::nullopt, detailContext(false)));
    EXPECT_EQ(fieldLabels(compactShip.get()).size(), 9);
    EXPECT_EQ(fieldLabels(compactShip.get()).last(), QStringLiteral("Delivery Type"));

    const auto wideSub = own(detailOrderInfoSection(*subOrderWith({}), std::nullopt, detailContext(true)));
    EXPECT_EQ(fieldLabels(wideSub.get()), (QStringList{"Order Items", "Created By", "Status", "Parent Order"}));
    EXPECT_EQ(fieldValue(wideSub.get(), QStringLiteral("Created By")), QStringLiteral("—"));
    EXPECT_EQ(fieldValue(wideSub.get(), QStringLiteral("Parent Order")), QStringLiteral("#ORD-1042"));
    EXPECT_EQ(fieldValue(wideSub.get(), QStringLiteral("Order Items")), QStringLiteral("1 Items"));

    // An order without a parent keeps its Parent Order field and shows a dash there, and an empty
    // item list is counted as 0 rather than left out.
    SubSpec orphan;
    orphan.parentId = std::nullopt;
    orphan.items = {};
    const auto arabicOrphan = own(detailOrderInfoSection(*subOrderWith(orphan), std::nullopt, detailContext(true, true)));
    EXPECT_EQ(fieldValue(arabicOrphan.get(), QStringLiteral("الطلب الرئيسي")), QStringLiteral("—"));
    EXPECT_EQ(fieldValue(arabicOrphan.get(), QStringLiteral("عناصر الطلب")), QStringLiteral("0 العناصر"));
    // The prefix of the order number is translated as well: ORD-1042 in English becomes طلب-1042
    // in Arabic, with the number unchanged.
    const auto arabicSub = own(detailOrderInfoSection(*subOrderWith({}), std::nullopt, detailContext(true, true)));
    EXPECT_EQ(fieldValue(arabicSub.get(), QStringLiteral("الطلب الرئيسي")), QStringLiteral("#طلب-1042"));
}

// Three fields fill two rows: a and b in the first, c at (1, 0), and nothing at (1, 1). Equal
// column stretch keeps c to its half instead of letting it grow over the empty one.
TEST(DetailSections, TheFieldGridPutsAnOddLastFieldBesideAnEmptyHalf)
{
    auto grid = own(fieldGrid({new QLabel("a"), new QLabel("b"), new QLabel("c")}));
    // The cast is unchecked, so it holds only while fieldGrid uses a QGridLayout.
    auto* g = static_cast<QGridLayout*>(grid->layout());
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->itemAtPosition(1, 0)->widget()->objectName(), QString());
    EXPECT_EQ(g->itemAtPosition(1, 1), nullptr);
    EXPECT_EQ(g->columnStretch(0), g->columnStretch(1));
}

// Without a parent id there is no section at all. With a parent that has no status the section
// stays, and its chip shows a dash in the slate colours.
TEST(SubOrderParentSection, NothingWithoutASummaryAndADashForAStatusless)
{
    SubSpec orphan;
    orphan.parentId = std::nullopt;
    EXPECT_EQ(subOrderParentSection(*subOrderWith(orphan), detailContext()), nullptr);

    SubSpec statusless;
    statusless.parentStatus = std::nullopt;
    for (bool wide : {true, false}) {
        const auto w = own(subOrderParentSection(*subOrderWith(statusless), detailContext(wide)));
        ASSERT_TRUE(w);
        auto* chip = w->findChild<OrderChip*>(QStringLiteral("statusChip"));
        ASSERT_TRUE(chip);
        EXPECT_EQ(chip->label(), QStringLiteral("—"));
        EXPECT_EQ(chip->colors(), slateChip());
    }
}

TEST(SubOrderParentSection, ViewDetailsOpensTheMainOrderByTheParentId)
{
    std::vector<qint64> opened;
    DetailContext ctx = detailContext(true);
    // The lambda records the id it is given. The expected 1042 is the parent's id, not that of the
    // sub-order on display.
    ctx.env.showMainOrderDetail = [&](QWidget*, ConfigPtr, qint64 id, OrderPtr) { opened.push_back(id); };
    const auto w = own(subOrderParentSection(*subOrderWith({}), ctx));
    auto* eye = w->findChild<QAbstractButton*>(QStringLiteral("viewParent"));
    ASSERT_TRUE(eye);
    // click() emits its signal before it returns, so the result can be checked without running the
    // event loop.
    eye->click();
    EXPECT_EQ(opened, (std::vector<qint64>{1042}));
}

// The print button depends on there being sub-orders, not on the right to open them: it is present
// in both passes of the loop, while a click on a tile opens something only when canOpen is true.
TEST(DetailSubOrdersSection, PrintAllOnlyWithSubOrdersAndRowsOpenOnlyWhenAllowed)
{
    const auto empty = own(detailSubOrdersSection({}, false, true, detailContext()));
    EXPECT_EQ(empty->findChild<PrintActionButton*>(QStringLiteral("printAll")), nullptr);

    std::vector<OrderPtr> printed;
    std::vector<qint64> opened;
    DetailContext ctx = detailContext(false);
    // The coroutine never suspends, so the list is stored by the time the call returns. It
    // captures by reference, so printed must outlive the context's use.
    ctx.env.printAllSubOrders = [&](QWidget*, std::vector<OrderPtr> subs) -> QCoro::Task<> {
        printed = subs;
        co_return;
    };
    ctx.env.showSubOrderDetail = [&](QWidget*, ConfigPtr, OrderPtr sub) { opened.push_back(sub->id); };
    const std::vector<OrderPtr> one{subOrderWith({})};
    for (bool canOpen : {false, true}) {
        // Cleared for each pass, so that the count belongs to the current value of canOpen alone.
        opened.clear();
        const auto w = own(detailSubOrdersSection(one, false, canOpen, ctx));
        // The click point is worked out from the tile's width and height, so the section needs a
        // size and must be shown first for the layout to place the tile.
        w->resize(500, 400);
        w->show();
        auto* printAll = w->findChild<PrintActionButton*>(QStringLiteral("printAll"));
        ASSERT_TRUE(printAll);
        auto* tile = w->findChild<QWidget*>(QStringLiteral("subOrderTile"));
        ASSERT_TRUE(tile);
        // Clicks midway across and 4 pixels above the bottom edge, so the tile must react there
        // and not only on its texts.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() - 4));
        EXPECT_EQ(opened.size(), canOpen ? 1u : 0u) << canOpen;
        if (canOpen) {
            printAll->press();
            tavrin::testing::settle();
            ASSERT_EQ(printed.size(), 1u);
            EXPECT_EQ(printed[0]->id, 311);
        }
    }
}

// Even in Arabic the table keeps the English month and the names as sent. The fill alternates: the
// first row has none and the second has one.
TEST(DetailSubOrdersSection, WideRowsShowEnglishMonthsAndNamesInArabic)
{
    const auto w = own(detailSubOrdersSection({subOrderWith({}), subOrderWith({.id = 312})}, false, true,
                                              detailContext(true, true)));
    const auto rows = w->findChildren<QWidget*>(QStringLiteral("subOrderRow"));
    ASSERT_EQ(rows.size(), 2);
    QStringList texts;
    for (const QLabel* l : rows[0]->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("15 Jan 2026"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Olaya Branch")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Malqa Store")));
    EXPECT_FALSE(rows[0]->autoFillBackground());
    EXPECT_TRUE(rows[1]->autoFillBackground());
}

namespace {

// The header strip, then the rows named `rowName`, top to bottom, of `section` laid out at `width`.
QList<QWidget*> tableRows(QWidget* host, QWidget* section, const QString& rowName, int width, bool arabic)
{
    // The layout makes host the parent of section, so section needs no owner of its own and lives
    // as long as host. It must not be null, as it is searched below.
    auto* l = new QVBoxLayout(host);
    l->addWidget(section);
    // The stretch takes the spare height of the 900 pixel host, so the rows are not pulled apart.
    l->addStretch(1);
    host->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Lets show() run the real layout without a window appearing on the screen.
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->resize(width, 900);
    host->show();
    tavrin::testing::settle();
    QList<QWidget*> rows = section->findChildren<QWidget*>(rowName);
    // Sorted by position because the search follows the object tree. y() is relative to the parent
    // widget, so the rows must share one for the order to mean anything.
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    // A missing header strip is put in as a null first entry, which is why callers test element 0
    // before measuring columns.
    rows.prepend(section->findChild<QWidget*>(QStringLiteral("headerStrip")));
    return rows;
}

} // namespace

// A wide table reads as one grid: each column of each row starts where its title does, at the
// title's width, whatever the cells hold, in either language.
TEST(DetailTables, RowsLineUpWithTheirHeaderInBothLanguages)
{
    // A long id, a longer status and three items make this row's cells differ in width from those
    // of the default row. Columns sized by their own contents would then drift apart.
    SubSpec longer;
    longer.id = 31299999;
    longer.status = QStringLiteral("ready for pickup");
    longer.items = {item(7, 1), item(8, 2), item(9, 1)};
    for (const bool arabic : {false, true})
        for (const int width : {1100, 760}) {
            SCOPED_TRACE(std::string(arabic ? "ar " : "en ") + std::to_string(width));
            QWidget subsHost;
            const auto subs = tableRows(&subsHost,
                                        detailSubOrdersSection({subOrderWith({}), subOrderWith(longer)}, false, true,
                                                               detailContext(true, arabic)),
                                        QStringLiteral("subOrderRow"), width, arabic);
            // Three entries are the header and two sub-order rows; the parent table below has the
            // header and a single row.
            ASSERT_EQ(subs.size(), 3);
            ASSERT_TRUE(subs[0]);
            // An empty text means that every column lines up. Otherwise the text appears in the
            // failure message, hence the conversion to std::string.
            EXPECT_EQ(columnsMisaligned(subs).toStdString(), "");
            QWidget parentHost;
            const auto parent = tableRows(&parentHost, subOrderParentSection(*subOrderWith({}), detailContext(true, arabic)),
                                          QStringLiteral("parentRow"), width, arabic);
            ASSERT_EQ(parent.size(), 2);
            ASSERT_TRUE(parent[0]);
            EXPECT_EQ(columnsMisaligned(parent).toStdString(), "");
        }
}

// A waybill needs QR data or a link and falls back to encoding the link. Pickup is built from QR
// data alone and adds its link widget only when a link exists.
TEST(QrSections, AWaybillWithoutQrDataEncodesTheLinkAndPickupShowsNoLinkWithoutOne)
{
    QStringList encoded;
    std::vector<QString> openedLinks;
    DetailContext ctx = detailContext();
    // Records each string to be encoded and returns a plain black picture, so the test checks what
    // is encoded, not how it is drawn.
    ctx.env.qrImage = [&](const QString& data, int size) {
        encoded << data;
        QPixmap p(size, size);
        p.fill(Qt::black);
        return p;
    };
    ctx.env.openDocument = [&](QWidget*, OrderPtr, QString, QString link) { openedLinks.push_back(link); };

    SubSpec noWaybill;
    EXPECT_EQ(subOrderWaybillSection(subOrderWith(noWaybill), ctx), nullptr);
    SubSpec linked;
    linked.link = QStringLiteral("https://files.example/w/311.pdf");
    const auto waybill = own(subOrderWaybillSection(subOrderWith(linked), ctx));
    ASSERT_TRUE(waybill);
    // The list holds exactly one entry, which also shows that the waybill without data asked for
    // no QR image.
    EXPECT_EQ(encoded, QStringList{QStringLiteral("https://files.example/w/311.pdf")});
    waybill->resize(600, 300);
    waybill->show();
    auto* tile = waybill->findChild<QWidget*>(QStringLiteral("qrTile"));
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_EQ(openedLinks, (std::vector<QString>{QStringLiteral("https://files.example/w/311.pdf")}));

    MainSpec noQr;
    EXPECT_EQ(orderPickupQrSection(mainOrderWith(noQr), ctx), nullptr);
    MainSpec qrOnly;
    qrOnly.qr = QStringLiteral("PICK-1042");
    const auto pickup = own(orderPickupQrSection(mainOrderWith(qrOnly), ctx));
    ASSERT_TRUE(pickup);
    EXPECT_EQ(encoded.last(), QStringLiteral("PICK-1042"));
    EXPECT_EQ(pickup->findChild<QWidget*>(QStringLiteral("documentLink")), nullptr);
    // The same spec now gains a link, so the link widget is the only expected difference between
    // the two pickup sections.
    qrOnly.link = QStringLiteral("https://files.example/i/1042.pdf");
    const auto withLink = own(orderPickupQrSection(mainOrderWith(qrOnly), ctx));
    EXPECT_NE(withLink->findChild<QWidget*>(QStringLiteral("documentLink")), nullptr);
}
