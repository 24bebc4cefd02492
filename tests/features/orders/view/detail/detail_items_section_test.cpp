/*
 * Tests the items section of the order detail view together with its quantity editor, item card,
 * avatar colour and success messages. Some tests drive the section through its own methods and
 * read the availability lists it reports; others render widgets and check geometry or single
 * pixels. The section sends its first report on a later turn of the event loop, so tests that
 * depend on it call settle() after building. Pixel checks compare summed channel differences
 * against loose limits, which leaves room for blending.
 */
#include "detail_fixture.h"

#include "features/orders/view/detail/detail_items_section.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

// Owns a section and records what it sends. The callbacks capture this, so a Harness must stay
// where it was built and not be moved. The section is declared last and therefore destroyed first,
// while the lists its callbacks write to still exist.
struct Harness {
    QList<QList<ItemAvailability>> reports;
    int cancels = 0;
    std::unique_ptr<DetailItemsSection> section;
    Harness(QList<OrderItemEntity> items, bool selectable, bool wide = true)
    {
        section = std::make_unique<DetailItemsSection>(
            std::move(items), selectable, [this](QList<ItemAvailability> s) { reports << s; },
            [this] { ++cancels; }, detailContext(wide));
    }
    // Returns an empty list both when nothing was reported and when the last report was empty. A
    // test that has to tell these apart checks reports.size() as well.
    [[nodiscard]] QList<ItemAvailability> last() const { return reports.isEmpty() ? QList<ItemAvailability>{} : reports.last(); }
};

// Turns the items to be sent into one comparable text: items 1 and 2 with quantities 2 and 3
// become "1x2,2x3". A missing or non-numeric value reads as 0, so it shows up as a mismatch.
QString itemsText(const ConfirmAvailabilityParams& p)
{
    QStringList out;
    for (const QJsonValue& v : p.items)
        out << QStringLiteral("%1x%2").arg(v[QStringLiteral("item_id")].toInteger()).arg(v[QStringLiteral("quantity")].toInteger());
    return out.join(',');
}

} // namespace

TEST(ItemAvailabilityVerdict, WhatStaffChangeDecidesTheVerdictAndTheItemsSent)
{
    const OrderPtr order = mainOrderWith({}); // items 1 x2, 2 x3
    struct Case {
        const char* name;
        std::function<void(DetailItemsSection&)> change;
        const char* availability;
        const char* items;
    };
    // The change functions address rows by index, not by item id. toggle(0) unticks item 1 and
    // leaves "2x3"; setQuantity(1, 1) lowers item 2 from 3 to 1, which keeps both items but still
    // makes the verdict partial.
    const std::vector<Case> cases{
        {"untouched", [](DetailItemsSection&) {}, "full_available", "1x2,2x3"},
        {"one unticked", [](DetailItemsSection& s) { s.toggle(0); }, "partial_available", "2x3"},
        {"all unticked", [](DetailItemsSection& s) { s.toggleAll(); }, "not_available", ""},
        {"one quantity lowered", [](DetailItemsSection& s) { s.setQuantity(1, 1); }, "partial_available", "1x2,2x1"},
    };
    for (const Case& c : cases) {
        Harness h(order->items, true);
        // Lets the first report arrive. Without it the untouched case would have no report, and
        // last() would hand on an empty list as if nothing were available.
        settle();
        c.change(*h.section);
        const ConfirmAvailabilityParams p = availabilityParams(*order, h.last());
        EXPECT_EQ(p.orderId, 1042) << c.name;
        EXPECT_EQ(p.availability, QString::fromLatin1(c.availability)) << c.name;
        EXPECT_EQ(itemsText(p), QString::fromLatin1(c.items)) << c.name;
    }
    MainSpec empty;
    empty.items = {};
    Harness none(mainOrderWith(empty)->items, true);
    settle();
    // An order without items still reports once, with an empty list. The count is checked because
    // last() would also be empty if no report had come. An empty selection gives not_available,
    // although no item was unticked.
    ASSERT_EQ(none.reports.size(), 1);
    const ConfirmAvailabilityParams p = availabilityParams(*mainOrderWith(empty), none.last());
    EXPECT_EQ(p.availability, QStringLiteral("not_available"));
    EXPECT_TRUE(p.items.isEmpty());
}

TEST(DetailItemsSection, TheFirstReportWaitsForTheNextTurnAndAGoneSectionSendsNone)
{
    Harness h({item(1, 2)}, false);
    // Constructing the section must not call back at once: the owner may not yet be ready to
    // receive a report.
    EXPECT_TRUE(h.reports.isEmpty());
    settle();
    ASSERT_EQ(h.reports.size(), 1);
    // With selection off the report still holds the item at its full ordered quantity.
    EXPECT_EQ(h.last().at(0).quantity, 2);

    Harness gone({item(1, 2)}, false);
    // The section is destroyed while its first report is still pending, and the harness stays
    // alive to show that the pending call is dropped.
    gone.section.reset();
    settle();
    EXPECT_TRUE(gone.reports.isEmpty());
}

TEST(DetailItemsSection, SelectAllClearsAFullSelectionAndFillsAPartialOne)
{
    Harness h({item(1, 1), item(2, 1), item(3, 1)}, true, false);
    settle();
    // The selection goes from three to none, then to one through toggle(1), then back to three. A
    // partial selection is therefore completed by toggleAll, not cleared.
    h.section->toggleAll();
    EXPECT_TRUE(h.last().isEmpty());
    h.section->toggle(1);
    EXPECT_EQ(h.last().size(), 1);
    h.section->toggleAll();
    EXPECT_EQ(h.last().size(), 3);
    EXPECT_TRUE(h.section->allSelected());
}

TEST(DetailItemsSection, NewItemsKeepTheSelectionUnlessTheLineCountOrModeChanges)
{
    Harness h({item(1, 2), item(2, 3)}, true);
    settle();
    h.section->toggle(0);
    // The quantity is lowered from 3 to 2 so that a kept value can be told from a reset one, which
    // would be 3 again.
    h.section->setQuantity(1, 2);
    const int before = h.reports.size();
    h.section->setInputs({item(1, 2), item(2, 3)}, true);
    settle();
    EXPECT_FALSE(h.section->isChecked(0));
    EXPECT_EQ(h.section->quantityAt(1), 2);
    // Equal inputs send no further report, so a rebuild with the same lines does not look like a
    // change made by staff.
    EXPECT_EQ(h.reports.size(), before);

    // A third line starts the selection afresh: row 0 is ticked again and row 1 goes back from 2
    // to its ordered 3.
    h.section->setInputs({item(1, 2), item(2, 3), item(3, 1)}, true);
    settle();
    EXPECT_TRUE(h.section->allSelected());
    EXPECT_EQ(h.section->quantityAt(1), 3);
    EXPECT_EQ(h.last().size(), 3);

    // Row 2 is unticked first, so that the full selection afterwards can come only from the change
    // of mode; the line count stays at three.
    h.section->toggle(2);
    h.section->setInputs({item(1, 2), item(2, 3), item(3, 1)}, false);
    settle();
    EXPECT_TRUE(h.section->allSelected());
}

TEST(DetailItemsSection, TheWideTableDropsUnitPriceAndOffersCancelWhileSelecting)
{
    Harness reading({item(1, 2)}, false);
    Harness selecting({item(1, 2)}, true);
    // Looks only inside the header widget, so a "Unit price" text elsewhere in the section could
    // not affect the result.
    const auto titles = [](const QWidget* root) {
        QStringList out;
        for (const QLabel* l : root->findChild<QWidget*>(QStringLiteral("itemsHeader"))->findChildren<QLabel*>())
            out << l->text();
        return out;
    };
    EXPECT_TRUE(titles(reading.section.get()).contains(QStringLiteral("Unit price")));
    EXPECT_FALSE(titles(selecting.section.get()).contains(QStringLiteral("Unit price")));
    EXPECT_EQ(reading.section->findChild<QWidget*>(QStringLiteral("revertLink")), nullptr);
    EXPECT_EQ(selecting.section->findChildren<QAbstractButton*>(QStringLiteral("itemCheckbox")).size(), 2); // the header's and the row's
    EXPECT_NE(selecting.section->findChild<QWidget*>(QStringLiteral("revertLink")), nullptr);
    EXPECT_NE(selecting.section->findChild<QuantityEditor*>(), nullptr);
}

// The type chip names the catalogue's kinds in the language, in the wide table and in the cards;
// a type the app does not know shows as sent.
TEST(DetailItemsSection, TheTypeChipSpeaksTheLanguage)
{
    struct Case {
        const char* type;
        bool arabic;
        QString shown;
    };
    // The capital in "Configurable" shows that the lookup ignores case. "pharmacy" has no
    // translation and stays as sent, even in Arabic.
    const std::vector<Case> cases{
        {"simple", true, QStringLiteral("بسيط")},       {"simple", false, QStringLiteral("Simple")},
        {"Configurable", true, QStringLiteral("قابل للتخصيص")}, {"bundle", false, QStringLiteral("Bundle")},
        {"pharmacy", true, QStringLiteral("pharmacy")},
    };
    for (const Case& c : cases) {
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(std::string(c.type) + (c.arabic ? " ar" : " en") + (wide ? " wide" : " cards"));
            DetailItemsSection section({item(1, 2, QString::fromLatin1(c.type))}, false, [](QList<ItemAvailability>) {}, [] {},
                                       detailContext(wide, c.arabic));
            QStringList chips; // the type's, and in the cards the quantity's and the price's after it
            for (const OrderChip* chip : section.findChildren<OrderChip*>())
                chips << chip->label();
            ASSERT_FALSE(chips.isEmpty());
            // The type's chip has to be the first one found. In the cards other chips follow it,
            // so adding one ahead of it would break this check.
            EXPECT_EQ(chips.first(), c.shown);
        }
    }
}

TEST(QuantityEditor, TypedQuantitiesOutsideOneToMaxPutTheCurrentOneBack)
{
    std::vector<int> changes;
    QuantityEditor editor(3, 12, [&](int v) { changes.push_back(v); });
    // The field takes as many characters as the maximum has digits: two for 12, and one for the
    // editor below whose maximum is 1.
    EXPECT_EQ(editor.field()->maxLength(), 2);
    // These are the cases just below and just above the range, no text and no number. 13 fits the
    // two-character limit, so it is commit() that has to reject it.
    for (const char* typed : {"0", "13", "", "x"}) {
        editor.field()->setText(QString::fromLatin1(typed));
        editor.commit();
        EXPECT_EQ(editor.field()->text(), QStringLiteral("3")) << typed;
    }
    EXPECT_TRUE(changes.empty());
    // The upper bound itself is accepted and reported exactly once, after the rejected entries
    // above reported nothing.
    editor.field()->setText(QStringLiteral("12"));
    editor.commit();
    EXPECT_EQ(changes, std::vector<int>{12});
    editor.setValue(12);
    EXPECT_EQ(editor.field()->text(), QStringLiteral("12"));

    QuantityEditor single(1, 1, [&](int v) { changes.push_back(v); });
    EXPECT_EQ(single.menuEntries(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(single.field()->maxLength(), 1);
}

namespace {
// Adds up the differences of red, green and blue, so the result runs from 0 to 765, and alpha is
// ignored. For example, (10, 20, 30) and (15, 18, 30) are 5 + 2 + 0 = 7 apart.
int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
} // namespace

// The editor is one small framed box: the field draws no box of its own over the row (no white
// one in the dark theme), and the chevron sits at the end, on the left in Arabic.
TEST(QuantityEditor, IsOneFramedBoxInEitherThemeWithTheChevronAtTheEnd)
{
    for (const bool dark : {false, true})
        for (const char* lang : {"en", "ar"}) {
            SCOPED_TRACE(std::string(lang) + (dark ? " dark" : " light"));
            LookWindow w(dark, lang);
            auto* editor = new QuantityEditor(2, 5, {}, &w.window);
            w.window.resize(200, 80);
            w.window.show();
            // The window has no layout to size the editor, so it gets its preferred size here.
            // Activating its own layout then places the field and the chevron before their
            // geometry is read.
            editor->resize(editor->sizeHint());
            editor->layout()->activate();
            // Drawn over the window, as it shows in the row.
            const QImage img = w.window.grab(QRect(editor->mapTo(&w.window, QPoint()), editor->size())).toImage();
            const QRect field = editor->field()->geometry();
            // The field's geometry is in the editor's coordinates and the picture starts at the
            // editor's corner, so the positions can be used directly. The sample lies near the
            // field's lower edge, clear of the centred digit.
            const QColor fieldBack = img.pixelColor(field.center().x(), field.bottom() - 1);
            // Row 0 is the frame and row 2 the box just inside it, both taken at mid-width, away
            // from the corners.
            const QColor inside = img.pixelColor(img.width() / 2, 2);
            const QColor edge = img.pixelColor(img.width() / 2, 0);
            EXPECT_LT(colourDistance(fieldBack, inside), 12) << fieldBack.name().toStdString() << " in " << inside.name().toStdString();
            // The distance check above would also pass if the field and the box were both white,
            // so the dark theme needs its own limit on lightness.
            if (dark) {
                EXPECT_LT(fieldBack.lightnessF(), 0.3) << fieldBack.name().toStdString();
            }
            EXPECT_GT(colourDistance(edge, inside), 40) << edge.name().toStdString() << " around " << inside.name().toStdString();
            const QRect chevron = editor->chevron()->geometry();
            if (QLatin1String(lang) == QLatin1String("ar"))
                EXPECT_LT(chevron.right(), field.left());
            else
                EXPECT_GT(chevron.left(), field.right());
        }
}

// While checking availability on a compact window, a chosen item's card is framed in the primary
// colour and an unticked one in a neutral frame, not told apart by a faint tint alone.
TEST(DetailItemsSection, ACompactCardShowsWhetherItIsChosenInItsFrame)
{
    Harness h({item(1, 2), item(2, 3)}, true, false);
    // Items start ticked, so this leaves the first card chosen and the second not.
    h.section->toggle(1);
    h.section->resize(420, 600);
    h.section->show();
    h.section->layout()->activate();
    tavrin::testing::settle();
    QList<QWidget*> cards;
    for (QWidget* c : h.section->findChildren<QWidget*>(QStringLiteral("itemCard")))
        if (c->isVisible())
            cards << c;
    ASSERT_EQ(cards.size(), 2);
    // The order in which children are found need not be the order on screen. Sorting by y makes
    // index 0 the first item's card.
    std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    EXPECT_TRUE(cards[0]->property("marked").toBool());
    EXPECT_FALSE(cards[1]->property("marked").toBool());
    // The harness built its section from the same default context, so this is the primary colour
    // the cards were given.
    const QColor primary = detailContext(false).primary;
    const auto topEdge = [](QWidget* card) { return card->grab().toImage().pixelColor(card->width() / 2, 0); };
    // The chosen frame must be within 60 of the primary colour and the other more than 150 away.
    // The gap between the limits keeps a faintly tinted frame from passing as either.
    EXPECT_LT(colourDistance(topEdge(cards[0]), primary), 60) << topEdge(cards[0]).name().toStdString();
    EXPECT_GT(colourDistance(topEdge(cards[1]), primary), 150) << topEdge(cards[1]).name().toStdString();
}

// The items table reads as one grid while reading and while checking: every row's tick, name,
// SKU, type, quantity and totals start where their titles do, at their titles' widths.
TEST(DetailItemsSection, WideRowsLineUpWithTheirHeaderInBothLanguages)
{
    // The long name, SKU and type and the two-digit quantity would widen this row's cells if a
    // column were sized by its content. The third row below has an empty type, which tests the
    // opposite case.
    OrderItemEntity wordy = item(2, 12, QStringLiteral("refrigerated pharmacy"));
    wordy.sku = QStringLiteral("SKU-2000000042");
    wordy.name = Labels{{"en", QStringLiteral("Panadol Extra Advance 24 tablets")}, {"ar", QStringLiteral("بنادول إكسترا أدفانس ٢٤ قرصاً")}};
    for (const bool selectable : {false, true})
        for (const bool arabic : {false, true}) {
            SCOPED_TRACE(std::string(selectable ? "checking " : "reading ") + (arabic ? "ar" : "en"));
            QWidget host;
            auto* l = new QVBoxLayout(&host);
            auto* section = new DetailItemsSection({item(1, 2), wordy, item(3, 1, QString())}, selectable, {}, {},
                                                   detailContext(true, arabic));
            l->addWidget(section);
            host.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            // Lets the host be shown and laid out as usual without a window appearing on the
            // screen.
            host.setAttribute(Qt::WA_DontShowOnScreen);
            host.resize(1100, 700);
            host.show();
            settle();
            QList<QWidget*> rows = section->findChildren<QWidget*>(QStringLiteral("itemRow"));
            std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
            ASSERT_EQ(rows.size(), 3);
            // The header goes in after the sort, so it is row 0 and the other rows are measured
            // against it.
            rows.prepend(section->findChild<QWidget*>(QStringLiteral("itemsHeader")));
            // A header that was not found would be a null entry, so the test stops here before the
            // comparison dereferences it.
            ASSERT_TRUE(rows[0]);
            EXPECT_EQ(columnsMisaligned(rows).toStdString(), "");
        }
}

// The availability check's tick boxes are the kit's, in the theme's tones: no light square on
// the dark look, a ticked one in the primary colour.
TEST(DetailItemsSection, TickBoxesFollowTheDarkLook)
{
    LookWindow w(true, "en");
    auto* l = new QVBoxLayout(&w.window);
    auto* section = new DetailItemsSection({item(1, 2), item(2, 3)}, true, {}, {}, detailContext(true));
    l->addWidget(section);
    w.window.setAttribute(Qt::WA_DontShowOnScreen);
    w.window.resize(1000, 500);
    w.window.show();
    // Unticking the second row gives one ticked row, one unticked row and a header for a partial
    // selection, so one window covers the three states.
    section->toggle(1);
    settle();
    QList<QAbstractButton*> boxes;
    for (QAbstractButton* b : section->findChildren<QAbstractButton*>(QStringLiteral("itemCheckbox")))
        if (b->isVisible())
            boxes << b;
    ASSERT_EQ(boxes.size(), 3); // the header's and one per row
    // Each box's y() is relative to its own parent, so the positions are mapped to the window
    // before they are compared. The order becomes header, first row, second row.
    std::sort(boxes.begin(), boxes.end(), [&](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(&w.window, QPoint()).y() < b->mapTo(&w.window, QPoint()).y();
    });
    // Counts the pixels of a box whose lightness is above 0.8, drawn over the window as the user
    // sees it. An unticked box must have none, frame included.
    const auto lightPixels = [&](QAbstractButton* b) {
        const QImage img = w.window.grab(QRect(b->mapTo(&w.window, QPoint()), b->size())).toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).lightnessF() > 0.8)
                    ++n;
        return n;
    };
    EXPECT_FALSE(boxes[0]->isChecked()); // not every item is ticked
    EXPECT_TRUE(boxes[1]->isChecked());
    EXPECT_FALSE(boxes[2]->isChecked());
    EXPECT_EQ(lightPixels(boxes[0]), 0);
    EXPECT_EQ(lightPixels(boxes[2]), 0);
    const QColor primary = ui::themeOf(section).scheme.primary;
    const QImage ticked = w.window.grab(QRect(boxes[1]->mapTo(&w.window, QPoint()), boxes[1]->size())).toImage();
    // The sample is taken 4 to the left of the middle and 5 below it, which in a 20 by 20 box is
    // (6, 15). That point has to show the fill, so a change to the box's size or its mark may
    // require moving it.
    const QColor middle = ticked.pixelColor(ticked.width() / 2 - 4, ticked.height() / 2 + 5);
    EXPECT_LT(colourDistance(middle, primary), 30) << middle.name().toStdString();
}

// The read-only item card is framed like the other item cards and shows the copy mark by its SKU.
TEST(OrderDetailItemCard, IsAFramedCardWithACopyMarkBesideTheSku)
{
    DetailContext ctx = detailContext(true);
    // The two colours are set far apart, 192 + 64 + 16 = 272 by colourDistance, and unlike usual
    // theme tones. The card passes only if it takes its fill from the context it was given.
    ctx.surfaceLow = QColor(0x20, 0x60, 0x30);
    ctx.outline = QColor(0xE0, 0x20, 0x20);
    // The card is built without a parent, so the test owns it and frees it here.
    std::unique_ptr<QWidget> card(orderDetailItemCard(item(4, 2), ctx));
    card->resize(420, card->sizeHint().height());
    card->setAttribute(Qt::WA_DontShowOnScreen);
    card->show();
    settle();
    const QImage img = card->grab().toImage();
    const QColor fill = img.pixelColor(img.width() / 2, 4);
    const QColor edge = img.pixelColor(img.width() / 2, 0);
    EXPECT_LT(colourDistance(fill, ctx.surfaceLow), 12) << fill.name().toStdString();
    EXPECT_GT(colourDistance(edge, fill), 20) << edge.name().toStdString();

    auto* mark = card->findChild<QWidget*>(QStringLiteral("skuCopyIcon"));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible());
    auto* skuRow = card->findChild<QWidget*>(QStringLiteral("itemSkuRow"));
    ASSERT_TRUE(skuRow);
    QLabel* sku = nullptr;
    for (QLabel* label : skuRow->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("SKU: ")))
            sku = label;
    ASSERT_TRUE(sku);
    EXPECT_EQ(sku->text(), QStringLiteral("SKU: SKU-4"));
    // Both must share a parent, because the next line compares their geometry, which is relative
    // to the parent.
    EXPECT_EQ(mark->parentWidget(), sku->parentWidget());
    EXPECT_GE(mark->geometry().left(), sku->geometry().right());
}

TEST(ItemAvatar, GreyWithoutALabelElseAHueFromItsFirstLetter)
{
    EXPECT_EQ(itemAvatarColor(QString()), QColor(0xC8, 0xCC, 0xD6));
    const QColor p = itemAvatarColor(QStringLiteral("pharmacy"));
    // The hue is the first letter's character code times 137.508, wrapped at 360 degrees. For "p",
    // code 112, that is 15400.896, which leaves about 280.9. Labels with the same first letter
    // therefore share a colour.
    EXPECT_NEAR(p.hslHueF() * 360.0, std::fmod(112 * 137.508, 360.0), 1.0);
    EXPECT_NEAR(p.hslSaturationF(), 0.35, 0.01);
    EXPECT_NEAR(p.lightnessF(), 0.72, 0.01);
    EXPECT_EQ(p.alpha(), 255);
}

TEST(OperationFeedback, TitlesAndMessagesByActionKey)
{
    const ApiResponse server{L10nText{QStringLiteral("Ready now"), QStringLiteral("جاهز الآن")}};
    // For check_availability the message is a fixed text, and the one in the server's response is
    // not used.
    const auto confirmed = operationSuccessCopy(QStringLiteral("check_availability"), server, false);
    EXPECT_EQ(confirmed.title, QStringLiteral("Order Confirmed Successfully"));
    EXPECT_EQ(confirmed.message, QStringLiteral("Order has been confirmed and is now being processed."));
    const auto completed = operationSuccessCopy(QStringLiteral("complete"), server, true);
    EXPECT_EQ(completed.title, QStringLiteral("تم إكمال الطلب بنجاح"));
    // This key has no title of its own, so the general one is used and the server's message is
    // shown, here in its Arabic form because the last argument is true.
    const auto ready = operationSuccessCopy(QStringLiteral("ready_for_pickup"), server, true);
    EXPECT_EQ(ready.title, QStringLiteral("تم"));
    EXPECT_EQ(ready.message, QStringLiteral("جاهز الآن"));
    // With neither a special title nor a server message, the general title stands alone and the
    // message stays unset.
    const auto silent = operationSuccessCopy(QStringLiteral("return_order"), ApiResponse{}, false);
    EXPECT_EQ(silent.title, QStringLiteral("Done"));
    EXPECT_FALSE(silent.message);
}
