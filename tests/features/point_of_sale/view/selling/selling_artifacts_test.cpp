/*
 * Drives the selling screens and dialogs through their widgets and captures each in twelve looks.
 * A test makes its writers once, then for each look builds a fresh window, and a fresh world where
 * the screen needs data, so nothing carries over from one picture to the next. Pages go in through
 * fill; dialogs open above a page and pass through atRest before they are touched or captured. The
 * few assertions guard the state to be pictured; the rendered appearance itself is left to the
 * artifacts.
 */
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/point_of_sale/view/customers/customers_page.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/customers/pos_customer_selection.h"
#include "features/point_of_sale/view/order_details/pos_order_summary.h"
#include "features/point_of_sale/view/scanner/camera_scanner_pane.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/scanner/scanner_pane.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/sheet/pos_product_note_modal.h"
#include "selling_fixture.h"
#include "support/artifact_writer.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tavrin::pos::selling {
namespace {

using namespace testing;
using tavrin::testing::ArtifactOptions;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;
using tavrin::testing::settle;

// Both the test windows and the writers' options take this height, so one constant keeps them in
// step.
constexpr int kHeight = 820;

// Narrow, medium and wide, each in both languages and themes, English before its Arabic twin.
std::vector<Look> threeWidths()
{
    // Width is the outer loop and language the inner one: the list starts 600 light en, 600 light
    // ar, 600 dark en, 600 dark ar, then repeats for 1000 and 1280, twelve looks in all.
    std::vector<Look> out;
    for (int width : {600, 1000, 1280})
        for (bool dark : {false, true})
            for (const char* lang : {"en", "ar"})
                out.push_back({lang, dark, width});
    return out;
}

// The customers page, the scanner with lines and the order summary keep the default mirror mode;
// the dialogs, the empty scanner and the camera pane ask for directionOnly.
ArtifactOptions options(tavrin::testing::Mirror mirror = tavrin::testing::Mirror::leadingSide)
{
    ArtifactOptions o = tavrin::testing::atHeight(kHeight);
    o.mirror = mirror;
    return o;
}

// The medium width (between 920 and 1180) gets pictures of its own, next to compact and wide.
class Writers {
public:
    // Both writers get the same options and differ only in name, for example pos_customers_page
    // and pos_customers_page_medium.
    Writers(const QString& screen, ArtifactOptions o) : m_base(screen, o), m_medium(screen + QStringLiteral("_medium"), o) {}
    // The match is on exactly 1000, the middle value in threeWidths. If that width changes there
    // and not here, its pictures go to the base writer along with 600 and 1280.
    void capture(QWidget& window, const Look& look) { (look.width == 1000 ? m_medium : m_base).capture(window, look); }

private:
    ArtifactWriter m_base, m_medium;
};

// Call this once per window: a QWidget holds only one layout, so a second call would not install
// another. The layout also makes the child a child of the window, which then owns it.
void fill(Window& w, QWidget* child)
{
    auto* l = new QVBoxLayout(&w.window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(child);
    settle();
}

// A plain page under the modal, so the dimmed area shows what it covers.
QWidget* backdrop(Window& w)
{
    auto* page = new QWidget(&w.window);
    // A plain child widget does not paint its own palette background by default; without this flag
    // the colour set below would not show.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, ui::Ctx::pageBackground(&w.window));
    page->setPalette(pal);
    fill(w, page);
    return page;
}

// Call after opening a modal and before using or capturing it. The ASSERT macros need a void
// function, and a failure returns from this helper only, not from the test that called it.
void atRest(Window& w)
{
    ui::ModalNavigator* modals = ui::ModalNavigator::of(&w.window);
    ASSERT_GE(modals->depth(), 1);
    // Waits for animation objects to be gone, not merely stopped, anywhere below the top modal.
    // QPropertyAnimation counts too, as it derives from QVariantAnimation. An animation kept alive
    // as a child of the modal would therefore make this wait fail.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return modals->top()->findChildren<QVariantAnimation*>().isEmpty(); }));
    settle();
}

// Sara and Omar both have numbers beginning 0501, the text typed in the suggestions test; Khalid
// has no phone. The first entry is also the preselected customer, the owner of the number reused
// in the add test, and the customer on the summary order.
std::vector<PosCustomerEntity> people()
{
    return {customer(1, QStringLiteral("Sara Al-Qahtani"), QStringLiteral("0501234567"), QStringLiteral("sara@example.com")),
            customer(2, QStringLiteral("Omar Haddad"), QStringLiteral("0501239876")),
            customer(3, QStringLiteral("نورة العتيبي"), QStringLiteral("+966501230000"), QStringLiteral("noura@example.sa")),
            customer(4, QStringLiteral("Khalid"), std::nullopt)};
}

TEST(SellingArtifacts, SelectCustomerModalWithSuggestions)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_select_customer"), options(tavrin::testing::Mirror::directionOnly));
    for (const Look& look : threeWidths()) {
        // Declared before the window so that it is destroyed after it: the widgets hold on to
        // world.screens and go first.
        SellingWorld world;
        world.startCustomers(people());
        world.openTab();
        // A customer is already on the order before the dialog opens, so the flow starts from an
        // existing choice.
        world.orders->add(orders_event::SelectCustomer{people()[0]});
        world.settle();
        Window w(look.width, look.dark, look.lang, kHeight);
        QWidget* screen = backdrop(w);
        // The result is kept and not awaited, since the dialog has to stay open for the picture.
        // Being declared last, it is destroyed before the window and the world.
        auto run = customers::PosCustomerSelectionFlow::onSelectCustomerTap(screen, world.screens);
        Q_UNUSED(run);
        atRest(w);
        auto* c = ui::ModalNavigator::of(&w.window)->top()->findChild<customers::PosSelectCustomerContent*>();
        ASSERT_NE(c, nullptr);
        c->phoneField()->lineEdit()->setFocus();
        // Selecting everything makes the first keystroke replace any text already in the field
        // instead of adding to it.
        c->phoneField()->lineEdit()->selectAll();
        QTest::keyClicks(c->phoneField()->lineEdit(), QStringLiteral("0501"));
        // Moves the world's own clock forward instead of waiting in real time. It must follow the
        // typing, so that work timed from the last keystroke can fall due before the capture.
        world.time.advance(400);
        settle();
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, CustomerNotFoundModalWithItsChecks)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_customer_not_found"), options(tavrin::testing::Mirror::directionOnly));
    for (const Look& look : threeWidths()) {
        Window w(look.width, look.dark, look.lang, kHeight);
        backdrop(w);
        customers::PosCustomerNotFoundModal(&w.window, QStringLiteral("0511112222"),
                                            [](QString, QString, QString, QString) -> QCoro::Task<void> { co_return; });
        atRest(w);
        auto* c = ui::ModalNavigator::of(&w.window)->top()->findChild<customers::PosCustomerNotFoundContent*>();
        // The address stops at the @ with no domain, giving the form an incomplete value to judge.
        // Validation is called directly, so no button has to be pressed.
        c->form()->email()->setText(QStringLiteral("sara@"));
        c->form()->validate();
        settle();
        // Messages shown by the validation can change the height of the form, so the modal is laid
        // out again before the picture.
        ui::ModalNavigator::of(&w.window)->top()->relayout();
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, AddCustomerModalWithARefusal)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_add_customer"), options(tavrin::testing::Mirror::directionOnly));
    for (const Look& look : threeWidths()) {
        SellingWorld world;
        world.startCustomers(people());
        Window w(look.width, look.dark, look.lang, kHeight);
        auto* page = new customers::CustomersPage(world.screens, std::nullopt, &w.window);
        fill(w, page);
        // The dialog is opened by a real click on the page's button, so the page's own wiring is
        // exercised as well.
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        atRest(w);
        auto* c = ui::ModalNavigator::of(&w.window)->top()->findChild<customers::PosAddCustomerContent*>();
        // This number already belongs to customer 1 in people(), while the name differs, so the
        // phone is what the new entry shares with an existing one.
        c->form()->phone()->setText(QStringLiteral("0501234567"));
        c->form()->firstName()->setText(QStringLiteral("Sara"));
        c->form()->lastName()->setText(QStringLiteral("Ali"));
        QTest::mouseClick(c->addButton(), Qt::LeftButton);
        settle();
        ui::ModalNavigator::of(&w.window)->top()->relayout();
        // Stops the test if no error text appeared, so a picture without the refusal is not
        // written under this name.
        ASSERT_FALSE(c->errorText().isEmpty());
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, DeleteConfirmation)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_delete_confirmation"), options(tavrin::testing::Mirror::directionOnly));
    for (const Look& look : threeWidths()) {
        Window w(look.width, look.dark, look.lang, kHeight);
        backdrop(w);
        // This modal takes finished strings, so the test picks the language itself.
        const bool ar = QString::fromLatin1(look.lang) == QLatin1String("ar");
        sheet::PosDeleteConfirmationModal(&w.window, ar ? QStringLiteral("حذف الطلب") : QStringLiteral("Delete Order"),
                                          ar ? QStringLiteral("هل أنت متأكد أنك تريد حذف الطلب رقم #3؟")
                                             : QStringLiteral("Are you sure you want to delete order #3?"),
                                          ar ? QStringLiteral("حذف") : QStringLiteral("Delete"),
                                          []() -> QCoro::Task<void> { co_return; });
        atRest(w);
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, ProductNoteModal)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_product_note"), options(tavrin::testing::Mirror::directionOnly));
    for (const Look& look : threeWidths()) {
        Window w(look.width, look.dark, look.lang, kHeight);
        backdrop(w);
        // Name and description carry both languages as JSON, so one item serves the English and
        // the Arabic looks.
        auto it = item(5, QStringLiteral(R"({"en":"Date Cake","ar":"كعكة التمر"})"), 17.5,
                       QStringLiteral(R"({"en":"A slice with dates and walnuts","ar":"شريحة بالتمر والجوز"})"));
        sheet::PosProductNoteModal(&w.window, 2, it, QStringLiteral("Warm it up"),
                                   [](int, std::optional<QString>) -> QCoro::Task<void> { co_return; });
        atRest(w);
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, CustomersPageList)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_customers_page"), options());
    for (const Look& look : threeWidths()) {
        SellingWorld world;
        world.startCustomers(people());
        Window w(look.width, look.dark, look.lang, kHeight);
        fill(w, new customers::CustomersPage(world.screens, std::nullopt, &w.window));
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, CustomersPageEmpty)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_customers_page_empty"), options());
    for (const Look& look : threeWidths()) {
        SellingWorld world;
        // Customers are still started, only with an empty list, so the page differs from the
        // previous test in its data alone.
        world.startCustomers({});
        Window w(look.width, look.dark, look.lang, kHeight);
        fill(w, new customers::CustomersPage(world.screens, std::nullopt, &w.window));
        writer.capture(w.window, look);
    }
}

// Leaves an open tab with three lines of 2, 1 and 3 units. The catalogue must be filled first,
// because rows up to index 4 are read, and callers need not open a tab themselves.
void fillCart(SellingWorld& world)
{
    fillDemo(*world.catalogue);
    world.openTab();
    world.orders->add(orders_event::AddItem{world.catalogue->rows[0].item, 2});
    world.orders->add(orders_event::AddItem{world.catalogue->rows[4].item, 1});
    world.orders->add(orders_event::AddItem{world.catalogue->rows[2].item, 3});
    // The discount names its line by item id, so it has to come after the AddItem for the same
    // row.
    world.orders->add(orders_event::ApplyLineDiscount{world.catalogue->rows[0].item.id, 10});
    world.settle();
}

TEST(SellingArtifacts, ScannerViewWithLines)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_scanner_view"), options());
    for (const Look& look : threeWidths()) {
        SellingWorld world;
        fillCart(world);
        Window w(look.width, look.dark, look.lang, kHeight);
        fill(w, new scanner::ScannerOverlay(world.screens, look.compact(), {}, &w.window));
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, ScannerViewEmpty)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_scanner_view_empty"), options(tavrin::testing::Mirror::directionOnly));
    for (const Look& look : threeWidths()) {
        SellingWorld world;
        // Opens a tab but adds nothing, so the scanner is shown with an order that has no lines.
        world.openTab();
        Window w(look.width, look.dark, look.lang, kHeight);
        fill(w, new scanner::ScannerOverlay(world.screens, look.compact(), {}, &w.window));
        writer.capture(w.window, look);
    }
}

TEST(SellingArtifacts, CameraScannerWithCartAndPopup)
{
    tavrin::testing::useAppFonts();
    // Two sets of writers, because one pane is pictured in two states during the same pass.
    Writers bar(QStringLiteral("pos_camera_scanner"), options(tavrin::testing::Mirror::directionOnly));
    Writers popup(QStringLiteral("pos_camera_scanner_popup"), options(tavrin::testing::Mirror::directionOnly));
    for (const Look& look : threeWidths()) {
        SellingWorld world;
        fillCart(world);
        Window w(look.width, look.dark, look.lang, kHeight);
        auto* pane = new scanner::CameraScannerPane(world.screens, {}, nullptr, &w.window);
        fill(w, pane);
        pane->setProperty("look", look.suffix());
        bar.capture(w.window, look);
        // Opened only after the first capture, otherwise the popup would be in both pictures.
        // Calling front() needs at least one line, which fillCart provides.
        pane->openCartItemPopup(world.orders->state().activeTab().order.items.front());
        settle();
        popup.capture(w.window, look);
    }
}

TEST(SellingArtifacts, OrderSummaryAndItemsTable)
{
    tavrin::testing::useAppFonts();
    Writers writer(QStringLiteral("pos_order_summary_items"), options());
    for (const Look& look : threeWidths()) {
        Window w(look.width, look.dark, look.lang, kHeight);
        PosOrderEntity o;
        o.id = -12;
        o.status = QStringLiteral("completed");
        // Equals the two tenders below: 40 in cash plus 24.4 by card.
        o.totalPrice = 64.4;
        // A fixed moment instead of the current time, so the pictures do not change with the day
        // they are made.
        o.createdAt = QDateTime(QDate(2026, 1, 15), QTime(14, 5), Qt::UTC);
        o.customer = people()[0];
        TenderEntity cash;
        cash.method = QStringLiteral("Cash");
        cash.amount = 40;
        TenderEntity card;
        card.method = QStringLiteral("Card");
        card.amount = 24.4;
        auto* page = new QWidget(&w.window);
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(16, 16, 16, 16);
        col->addWidget(new order_details::PosOrderSummarySection({o, 4, {cash, card}, {}, {}, nullptr}, page));
        std::vector<PosOrderDetailsEntity> lines;
        const char* names[][2] = {{"Arabic Coffee", "قهوة عربية"}, {"Date Cake", "كعكة التمر"}, {"Water", "ماء"}};
        for (int i = 0; i < 3; ++i) {
            PosOrderDetailsEntity d;
            d.id = i + 1;
            d.itemId = 100 + i;
            d.name = QJsonObject{{"en", QString::fromUtf8(names[i][0])}, {"ar", QString::fromUtf8(names[i][1])}};
            d.quantity = i + 1;
            d.price = 12 + i * 3;
            // Only the middle line has a discount, so the table shows rows with and without one.
            d.discountAmount = i == 1 ? 1.5 : 0;
            d.taxAmount = d.price * d.quantity * 0.15;
            // Tax is 15% of the undiscounted amount, and the discount comes off after tax. For i =
            // 1: price 15, quantity 2, tax 4.5, total 34.5 - 1.5 = 33. For i = 0 the total is
            // 13.8, and for i = 2 it is 62.1.
            d.rowTotalInclTax = d.price * d.quantity * 1.15 - d.discountAmount;
            lines.push_back(d);
        }
        // The stretch of 1 gives the table the spare height, while the summary above it has none.
        col->addWidget(new order_details::PosOrderItemsTable(lines, page), 1);
        fill(w, page);
        writer.capture(w.window, look);
    }
}

} // namespace
} // namespace tavrin::pos::selling
