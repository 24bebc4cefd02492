/*
 * Checks how a customer is found, picked and created at the till: first the phone and email rules
 * alone, then the selection sheet opened from a sale, then the customers page. The two fixtures
 * join a SellingWorld, which holds the containers, a fake customer source and a clock moved by
 * hand, to a real window. A test sets the fake's answers, delays or failures, drives the widgets
 * with keys and clicks, advances the clock, and settles before it looks. Searches wait 400 ms on
 * that clock, so nothing is asked of the server until a test advances it.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/point_of_sale/view/customers/customers_page.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/customers/pos_customer_selection.h"
#include "features/point_of_sale/view/customers/pos_phone_rules.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "selling_fixture.h"
#include "support/bloc_recorder.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tavrin::pos::customers {
namespace {

using namespace selling::testing;
namespace cev = customers_event;

// Waits until the top modal has no animation objects left, then lets pending events run, so that
// clicks meet widgets in their final place. With no modal open it only settles. The outcome of the
// wait is not checked here, so a modal that never comes to rest shows up in the test's later
// checks.
void rest(Window& w)
{
    if (auto* top = ui::ModalNavigator::of(&w.window)->top())
        tavrin::testing::waitUntil([&] { return top->findChildren<QVariantAnimation*>().isEmpty(); });
    tavrin::testing::settle();
}

// Null both when no modal is open and when the top one holds no T, so a test can tell from the
// result which sheet is in front.
template <class T>
T* inTopModal(Window& w)
{
    auto* top = ui::ModalNavigator::of(&w.window)->top();
    return top ? top->findChild<T*>() : nullptr;
}

// Replaces the old text by way of real key events. That matters because the sheet treats typing
// differently from text set by the program: only typing starts a search.
void type(PosFormField* f, const QString& text)
{
    f->lineEdit()->setFocus();
    f->lineEdit()->selectAll();
    QTest::keyClicks(f->lineEdit(), text);
}

// Nine customers: ids 1 to 8 with the numbers 0501234500 to 0501234507, and id 20 with 0559999999.
// An id is thus one more than the last digit of its number, and the counts of 8 and 9 in the tests
// below come from this list.
std::vector<PosCustomerEntity> known()
{
    std::vector<PosCustomerEntity> out;
    for (int i = 0; i < 8; ++i)
        out.push_back(customer(i + 1, QStringLiteral("Local %1").arg(i + 1), QStringLiteral("05012345%1").arg(i, 2, 10, QLatin1Char('0'))));
    out.push_back(customer(20, QStringLiteral("Other"), QStringLiteral("0559999999")));
    return out;
}

TEST(PhoneRules, TheFourMobileFormsPassAndEverythingElseFails)
{
    Window w(1280);
    const char* valid[] = {"05 01-23 45 67", "0501234567", "501234567", "966501234567", "+966501234567"};
    for (const char* v : valid)
        EXPECT_EQ(validatePhone(&w.window, QString::fromUtf8(v)), std::nullopt) << v;
    // In turn: the country code written with 00, a number that does not begin with 05, one with
    // eight digits, and one with eleven.
    const char* invalid[] = {"00966501234567", "0112345678", "05012345", "05012345678"};
    for (const char* v : invalid)
        EXPECT_EQ(validatePhone(&w.window, QString::fromUtf8(v)), QStringLiteral("Please enter a valid phone number.")) << v;
    // Blank input is told apart from wrong input. A phone number is required and says so, while a
    // blank email passes because it is optional.
    EXPECT_EQ(validatePhone(&w.window, QStringLiteral("   ")), QStringLiteral("Required"));
    EXPECT_EQ(validateEmail(&w.window, QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(validateEmail(&w.window, QStringLiteral("a@b.com")), std::nullopt);
    EXPECT_EQ(validateEmail(&w.window, QStringLiteral("a@bcom")), QStringLiteral("Enter a valid email"));

    // The rules take the window so that the message comes in its language.
    Window ar(1280, false, "ar");
    EXPECT_EQ(validatePhone(&ar.window, QStringLiteral("12")), QStringLiteral("الرجاء إدخال رقم هاتف صالح"));
}

TEST(PhoneRules, DisplayText)
{
    struct Case {
        std::optional<QString> in;
        QString out;
    };
    // A missing or blank number becomes a dash. A valid mobile loses its spaces and leading 0 or
    // plus sign and gets the 966 form, so 05 0123 4567 reads 966501234567. Whatever is not a valid
    // mobile is only trimmed.
    for (const Case& c : {Case{std::nullopt, "-"}, Case{QStringLiteral("  "), "-"}, Case{QStringLiteral("05 0123 4567"), "966501234567"},
                          Case{QStringLiteral("+966 501234567"), "966501234567"}, Case{QStringLiteral("0112345678"), "0112345678"},
                          Case{QStringLiteral(" 12345 "), "12345"}})
        EXPECT_EQ(formatPosPhoneForDisplay(c.in), c.out) << c.in.value_or("none").toStdString();
}

struct FlowFixture {
    // Declared before the window and so destroyed after it, which keeps the world alive for as
    // long as the widgets that use its screens.
    SellingWorld world;
    Window w{1280};
    QWidget* screen = nullptr;
    // The tab is opened first because the flow gives the chosen customer to the active tab's
    // order. The small widget only stands in for the screen the tap comes from, through which the
    // flow finds its window.
    explicit FlowFixture(std::vector<PosCustomerEntity> list = known())
    {
        world.startCustomers(std::move(list));
        world.openTab();
        screen = new QWidget(&w.window);
        screen->resize(10, 10);
        screen->show();
    }
    // Returns with the sheet open and at rest. The flow itself is not finished then: the test
    // decides how it ends by what it clicks.
    void start()
    {
        auto run = PosCustomerSelectionFlow::onSelectCustomerTap(screen, world.screens);
        Q_UNUSED(run);
        rest(w);
    }
    PosSelectCustomerContent* select() { return inTopModal<PosSelectCustomerContent>(w); }
    const std::optional<PosCustomerEntity>& tabCustomer() { return world.orders->state().activeTab().order.selectedCustomer; }
};

TEST(CustomerSelection, LocalMatchesAtOnceThenTheServersFirstAtMostTen)
{
    FlowFixture f;
    std::vector<PosCustomerEntity> server;
    for (int i = 0; i < 7; ++i)
        server.push_back(customer(100 + i, QStringLiteral("Server %1").arg(i), QStringLiteral("0501000%1").arg(i, 3, 10, QLatin1Char('0'))));
    // The same id as a known customer, so the merged list has to show this person once.
    server.push_back(customer(1, QStringLiteral("Local 1"), QStringLiteral("0501234500"))); // also known locally
    f.world.customerData->remote[QStringLiteral("0501")] = {0, server};
    f.start();
    PosSelectCustomerContent* c = f.select();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->continueButton()->isEnabled());
    type(c->phoneField(), QStringLiteral("0501"));
    // Eight known numbers begin with 0501, but only six are offered while the server has not been
    // asked.
    EXPECT_EQ(c->suggestions().size(), 6u);
    EXPECT_EQ(c->suggestions().front().id, 1);
    EXPECT_TRUE(c->isSearching());
    EXPECT_TRUE(c->phoneField()->isSpinning());
    EXPECT_TRUE(f.world.customerData->remoteCalls.empty());
    // The search waits for 400 ms without typing: at 399 nothing has been sent, and one more
    // millisecond sends it.
    f.world.time.advance(399);
    EXPECT_TRUE(f.world.customerData->remoteCalls.empty());
    f.world.time.advance(1);
    tavrin::testing::settle();
    ASSERT_EQ(f.world.customerData->remoteCalls, std::vector<QString>{"0501"}); // as typed, not the key
    // The server's eight come first, ids 100 to 106 and then 1. Seven local customers are left
    // once id 1 is taken out, which would make 15, so the list is cut after ids 2 and 3.
    ASSERT_EQ(c->suggestions().size(), 10u);
    EXPECT_EQ(c->suggestions()[0].id, 100);
    EXPECT_EQ(c->suggestions()[7].id, 1);
    EXPECT_EQ(c->suggestions()[8].id, 2); // local ones the server did not return follow
    EXPECT_FALSE(c->isSearching());
    EXPECT_EQ(c->suggestionRows().size(), 10);
}

TEST(CustomerSelection, AnOlderServerAnswerNeverReplacesANewerOne)
{
    FlowFixture f;
    // The first search leaves at 400 ms and is answered at 900. The second leaves at 800 and is
    // answered at 850, so the answers arrive in the opposite order to the questions.
    f.world.customerData->remote[QStringLiteral("0501")] = {500, std::vector{customer(300, "Slow", QStringLiteral("0501777777"))}};
    f.world.customerData->remote[QStringLiteral("05012")] = {50, std::vector{customer(301, "Fast", QStringLiteral("0501288888"))}};
    f.start();
    PosSelectCustomerContent* c = f.select();
    type(c->phoneField(), QStringLiteral("0501"));
    f.world.time.advance(400); // the first search is on its way
    // Adds one digit to the text already there, whereas `type` would have replaced it.
    QTest::keyClick(c->phoneField()->lineEdit(), Qt::Key_2);
    f.world.time.advance(400); // the second starts
    f.world.time.advance(60);  // and answers first
    tavrin::testing::settle();
    ASSERT_FALSE(c->suggestions().empty());
    EXPECT_EQ(c->suggestions().front().id, 301);
    // Carries the clock from 860 to 1360, past the 900 at which the slow answer is due. That
    // answer must change neither the list nor the spinner.
    f.world.time.advance(500); // the first answers late
    tavrin::testing::settle();
    EXPECT_EQ(c->suggestions().front().id, 301);
    EXPECT_FALSE(c->isSearching());
}

TEST(CustomerSelection, ATappedSuggestionIsSelected_TypingAfterwardsLooksTheNumberUp)
{
    FlowFixture f;
    f.start();
    PosSelectCustomerContent* c = f.select();
    type(c->phoneField(), QStringLiteral("0559"));
    ASSERT_EQ(c->suggestions().size(), 1u);
    QTest::mouseClick(c->suggestionRows().front(), Qt::LeftButton);
    EXPECT_EQ(c->picked()->id, 20);
    EXPECT_EQ(c->phoneField()->text(), QStringLiteral("0559999999"));
    EXPECT_TRUE(c->suggestions().empty());
    // Also runs past the 400 ms that typing 0559 had started, so the tap must have called off that
    // search as well as not starting one for the filled-in number.
    f.world.time.advance(1000);
    EXPECT_TRUE(f.world.customerData->remoteCalls.empty()); // filling the field is not typing

    // Typing clears the pick: Continue then looks the number up (here another customer's).
    c->phoneField()->lineEdit()->selectAll();
    // This number belongs to the known customer with id 4, so Continue can settle on somebody
    // without a creation form.
    QTest::keyClicks(c->phoneField()->lineEdit(), QStringLiteral("0501234503"));
    EXPECT_FALSE(c->picked().has_value());
    QTest::mouseClick(c->continueButton(), Qt::LeftButton);
    tavrin::testing::settle();
    ASSERT_TRUE(f.tabCustomer().has_value());
    EXPECT_EQ(f.tabCustomer()->id, 4);
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 0);
}

TEST(CustomerSelection, AnInvalidNumberIsRefusedUnderTheField_EnterSubmitsNothing)
{
    FlowFixture f;
    f.start();
    PosSelectCustomerContent* c = f.select();
    type(c->phoneField(), QStringLiteral("0112345678"));
    // The sheet has to stay open after Enter, with no message. The same number is refused only
    // when Continue is clicked.
    QTest::keyClick(c->phoneField()->lineEdit(), Qt::Key_Return);
    tavrin::testing::settle();
    EXPECT_EQ(c->phoneField()->shownError(), QString()); // never validated while typing or on Enter
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 1);
    QTest::mouseClick(c->continueButton(), Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_EQ(c->phoneField()->shownError(), QStringLiteral("Please enter a valid phone number."));
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 1);
}

TEST(CustomerSelection, UnselectIsOfferedOnlyForATabWithACustomerAndWakesTheScanner)
{
    FlowFixture f;
    f.start();
    EXPECT_EQ(f.select()->unselectButton(), nullptr);
    ui::ModalNavigator::of(&f.w.window)->pop();
    tavrin::testing::settle();

    // The customer must be on the tab before the sheet opens again, since the sheet fills in its
    // number and its pick from the tab at that moment.
    f.world.orders->add(orders_event::SelectCustomer{known()[2]});
    f.world.settle();
    f.start();
    EXPECT_EQ(f.world.scanner->state().kind, PosScannerState::Kind::idle); // rests while typing
    PosSelectCustomerContent* c = f.select();
    EXPECT_EQ(c->phoneField()->text(), known()[2].phoneNumber.value());
    EXPECT_EQ(c->picked()->id, 3);
    ASSERT_NE(c->unselectButton(), nullptr);
    QTest::mouseClick(c->unselectButton(), Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_FALSE(f.tabCustomer().has_value());
    EXPECT_EQ(f.world.scanner->state().kind, PosScannerState::Kind::waiting);
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 0);
}

TEST(CustomerSelection, TheHeaderCloseRunsNoStep)
{
    FlowFixture f;
    f.world.orders->add(orders_event::SelectCustomer{known()[0]});
    f.world.settle();
    f.start();
    PosSelectCustomerContent* c = f.select();
    // A complete number of another known customer is in the field. If closing ran the Continue
    // step, the tab would change from id 1 to id 20.
    type(c->phoneField(), QStringLiteral("0559999999"));
    QTest::mouseClick(ui::ModalNavigator::of(&f.w.window)->top()->findChild<sheet::PosStickyModalHeader*>()->closeButton(),
                      Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 0);
    EXPECT_EQ(f.tabCustomer()->id, 1);
}

TEST(CustomerSelection, AnUnknownNumberOpensTheFormAndTheCreatedCustomerIsSelected)
{
    FlowFixture f;
    f.start();
    PosSelectCustomerContent* c = f.select();
    // Typed with a space and a dash, yet the form must open with the bare digits 0511112222, and
    // the customer is created with those.
    type(c->phoneField(), QStringLiteral("05 1111-2222"));
    QTest::mouseClick(c->continueButton(), Qt::LeftButton);
    tavrin::testing::settle();
    f.world.time.advance(400); // nobody turns up in the list
    rest(f.w);
    auto* form = inTopModal<PosCustomerNotFoundContent>(f.w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->form()->phone()->text(), QStringLiteral("0511112222"));

    // Enter in a field only moves on.
    QTest::keyClick(form->form()->phone()->lineEdit(), Qt::Key_Return);
    tavrin::testing::settle();
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 1);
    // The first name is still empty, so this click must only mark the field and create nothing.
    QTest::mouseClick(form->continueButton(), Qt::LeftButton);
    EXPECT_EQ(form->form()->firstName()->shownError(), QStringLiteral("Required"));
    EXPECT_TRUE(f.world.customerData->createdPhones.empty());

    tavrin::testing::BlocRecorder<PosCustomersBloc> rec(*f.world.customers);
    form->form()->firstName()->setText(QStringLiteral("Sara"));
    // The blanks around the last name must not reach the stored name, which is expected to be
    // exactly "Sara Ali".
    form->form()->lastName()->setText(QStringLiteral(" Ali "));
    QTest::mouseClick(form->continueButton(), Qt::LeftButton);
    // Checked before any event has run, so the form has to turn busy within the click itself,
    // which leaves no gap for a second one.
    EXPECT_TRUE(form->isBusy());
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.tabCustomer().has_value(); }));
    EXPECT_EQ(f.tabCustomer()->fullName, QStringLiteral("Sara Ali"));
    EXPECT_EQ(f.world.customerData->createdPhones, std::vector<QString>{"0511112222"});
    tavrin::testing::settle();
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 0);
    EXPECT_TRUE(toastTexts(f.w.window).contains(QStringLiteral("Customer created successfully")));
}

TEST(CustomerSelection, ACreationThatNeverShowsUpEndsAfterFourSecondsWithoutSelectionOrMessage)
{
    FlowFixture f;
    f.world.customerData->createFailure = QStringLiteral("disk full");
    f.start();
    type(f.select()->phoneField(), QStringLiteral("0511112222"));
    QTest::mouseClick(f.select()->continueButton(), Qt::LeftButton);
    f.world.time.advance(400);
    rest(f.w);
    auto* form = inTopModal<PosCustomerNotFoundContent>(f.w);
    ASSERT_NE(form, nullptr);
    form->form()->firstName()->setText(QStringLiteral("Sara"));
    form->form()->lastName()->setText(QStringLiteral("Ali"));
    QTest::mouseClick(form->continueButton(), Qt::LeftButton);
    tavrin::testing::settle();
    // The wait for the new customer lasts 4000 ms: at 3999 the form is still open, and the next
    // millisecond closes it. The failure itself is not shown in this flow, neither in the form nor
    // as a toast.
    f.world.time.advance(3999);
    tavrin::testing::settle();
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 1);
    f.world.time.advance(1);
    tavrin::testing::settle();
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 0);
    EXPECT_FALSE(f.tabCustomer().has_value());
    EXPECT_TRUE(toastTexts(f.w.window).isEmpty());
}

// --- customers page

struct PageFixture {
    SellingWorld world;
    Window w;
    CustomersPage* page = nullptr;
    explicit PageFixture(int width = 1280, std::vector<PosCustomerEntity> list = known()) : w(width)
    {
        world.startCustomers(std::move(list));
    }
    void open(std::optional<QString> query = {})
    {
        page = new CustomersPage(world.screens, query, &w.window);
        auto* l = new QVBoxLayout(&w.window);
        // Without margins the page is as wide as the window, so the width given to the fixture is
        // the one the compact layout is decided on.
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(page);
        tavrin::testing::settle();
    }
};

// Its labels draw in their own colours on a list's background in the dark look, not in the
// application palette's text colour.
TEST(CustomersPage, OnAListBackgroundInTheDarkLookEachLabelDrawsInItsOwnColour)
{
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Built by hand because PageFixture opens its window in neither the dark look nor another
        // language.
        SellingWorld world;
        world.startCustomers(known());
        Window w(1280, true, lang);
        till::testing::onAListBackground(w);
        auto* l = new QVBoxLayout(&w.window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new CustomersPage(world.screens, std::nullopt, &w.window));
        tavrin::testing::settle();
        // The names of the offending labels are joined and compared with an empty string, so a
        // failure lists them instead of only giving a count.
        EXPECT_EQ(till::testing::labelsInkedOffTheirColour(w.window).join(QLatin1Char('\n')).toStdString(), "") << lang.toStdString();
    }
}

TEST(CustomersPage, AnInitialQuerySearchesByItsKey_OneWithoutDigitsClearsTheSearch)
{
    PageFixture f;
    f.world.customerData->remote[QStringLiteral("501")] = {0, std::vector<PosCustomerEntity>{}};
    // The field shows the trimmed text, while the search goes by the key 501, without the leading
    // zero. The clock is not moved, so a query given at opening is sent without the wait that
    // typing has.
    f.open(QStringLiteral(" 0501 "));
    EXPECT_EQ(f.page->searchField()->editor()->text(), QStringLiteral("0501"));
    EXPECT_EQ(f.world.customerData->remoteCalls, std::vector<QString>{"501"});
    EXPECT_EQ(f.page->cards().size(), 8);

    PageFixture g;
    // Leaves an earlier search behind in the shared container. Opening the page with a name, which
    // has no digits to search by, has to remove it, so all nine customers show.
    g.world.customers->add(cev::Searched{QStringLiteral("555")});
    g.world.settle();
    g.open(QStringLiteral("Sara"));
    EXPECT_EQ(g.page->cards().size(), 9); // the search was cleared: everyone shows
}

TEST(CustomersPage, SearchesByPhoneOnly_ANameClearsTheSearch)
{
    PageFixture f;
    f.world.customerData->remote[QStringLiteral("559")] = {200, std::vector<PosCustomerEntity>{}};
    f.open();
    EXPECT_EQ(f.page->cards().size(), 9);
    QTest::keyClicks(f.page->searchField()->editor(), QStringLiteral("0559"));
    // Enough for the search to leave but not for its answer, which takes another 200 ms. In
    // between, the one local match is listed already and the spinner stands after it.
    f.world.time.advance(400);
    tavrin::testing::settle();
    EXPECT_EQ(f.page->listMode(), QStringLiteral("list"));
    EXPECT_EQ(f.page->cards().size(), 1);
    EXPECT_TRUE(f.page->showsTrailingSpinner()); // the server has not answered yet
    f.world.time.advance(200);
    tavrin::testing::settle();
    EXPECT_FALSE(f.page->showsTrailingSpinner());

    f.page->searchField()->editor()->selectAll();
    // "Other" is the name of customer 20, so a search by name would leave one card. All nine show
    // because text without digits counts as no search.
    QTest::keyClicks(f.page->searchField()->editor(), QStringLiteral("Other"));
    tavrin::testing::settle();
    EXPECT_EQ(f.page->cards().size(), 9);
}

TEST(CustomersPage, LoadingWhileTheFirstDownloadRunsThenNoCustomers)
{
    PageFixture f(1280, {});
    // Set before the page is built, so it opens in the middle of a download. The later change has
    // to reach the page while it is open and turn the loading state into the empty one.
    f.world.phase = QStringLiteral("in_progress");
    f.open();
    EXPECT_TRUE(f.page->isBootstrapping());
    EXPECT_EQ(f.page->listMode(), QStringLiteral("loading"));
    f.world.setScreenPhase(QStringLiteral("completed"));
    tavrin::testing::settle();
    EXPECT_EQ(f.page->listMode(), QStringLiteral("empty"));
}

TEST(CustomersPage, CardsShowDashesForMissingDetails)
{
    PageFixture f(1280, {customer(1, QStringLiteral("Nameless"), std::nullopt, std::nullopt)});
    f.open();
    ASSERT_EQ(f.page->cards().size(), 1);
    const QStringList texts = f.page->cards().front()->texts();
    // The list is searched for whole texts, so "--" does not count as "-": both placeholders must
    // be on the card.
    EXPECT_TRUE(texts.contains(QStringLiteral("-")));
    EXPECT_TRUE(texts.contains(QStringLiteral("--")));
}

// A number with its plus sign reads as written in an Arabic card.
TEST(CustomersPage, InArabicAPhoneNumberReadsLeftToRight)
{
    // Plus signs, digits and spaces have no strong direction of their own, so right-to-left text
    // around them can put the groups in reverse order. The number is not one of the mobile forms
    // and is therefore shown as it was entered.
    Window w(1280, false, "ar");
    auto* card = new CustomerCard(customer(1, QStringLiteral("هدى"), QStringLiteral("+44 20 7946 0958")), &w.window);
    fill(w.window, card);
    auto* phone = card->findChild<QLabel*>(QStringLiteral("customerPhone"));
    ASSERT_TRUE(phone);
    EXPECT_TRUE(runReadsLeftToRightInRtl(phone->text(), QStringLiteral("+44 20 7946 0958"))) << phone->text().toStdString();
}

TEST(CustomersPage, NarrowWindowsGetTheSquareButtonAndTheDrawer)
{
    // The two widths on either side of the limit: 919 is still compact, and 920 already gets the
    // wide layout.
    for (int width : {919, 920}) {
        PageFixture f(width);
        f.open();
        EXPECT_EQ(f.page->isCompact(), width < 920);
        EXPECT_EQ(f.page->hasEndDrawer(), width < 920);
        EXPECT_EQ(f.page->addButton()->objectName(), width < 920 ? QStringLiteral("addCustomerSquare") : QStringLiteral("addCustomerButton"));
    }
}

// Waits for the modal to come to rest before looking for its content. Null means that the button
// opened something else or nothing.
PosAddCustomerContent* openAdd(PageFixture& f)
{
    QTest::mouseClick(f.page->addButton(), Qt::LeftButton);
    rest(f.w);
    return inTopModal<PosAddCustomerContent>(f.w);
}

// Sets the texts directly, as these tests are about what Add does and not about typing. The names
// are the same each time, so only the phone number decides the outcome.
void fill(PosAddCustomerContent* c, const QString& phone)
{
    c->form()->phone()->setText(phone);
    c->form()->firstName()->setText(QStringLiteral("Sara"));
    c->form()->lastName()->setText(QStringLiteral("Ali"));
}

TEST(CustomersPage, AddingAKnownNumberIsRefusedInTheModal)
{
    PageFixture f;
    f.open();
    PosAddCustomerContent* c = openAdd(f);
    ASSERT_NE(c, nullptr);
    // The same number as customer 20's 0559999999 in another spelling, so the comparison has to go
    // by the normalised number and not by the text.
    fill(c, QStringLiteral("+966 559999999"));
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_EQ(c->errorText(), QStringLiteral("Customer already exists"));
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 1);
    EXPECT_TRUE(f.world.customerData->createdPhones.empty());
}

TEST(CustomersPage, SuccessIsReportedOnlyAfterTheCreationSucceeded)
{
    PageFixture f;
    // Keeps the creation unfinished for 300 ms, so there is a moment in which the modal must be
    // busy and no success may be reported.
    f.world.customerData->createDelayMs = 300;
    f.open();
    PosAddCustomerContent* c = openAdd(f);
    fill(c, QStringLiteral("0512345678"));
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_TRUE(c->isBusy());
    EXPECT_TRUE(toastTexts(f.w.window).isEmpty());
    f.world.time.advance(300);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return ui::ModalNavigator::of(&f.w.window)->depth() == 0; }));
    EXPECT_TRUE(toastTexts(f.w.window).contains(QStringLiteral("Customer created successfully")));
    // Nine known customers and the new one: the open page takes the addition in without being
    // opened again.
    EXPECT_EQ(f.page->cards().size(), 10);
}

TEST(CustomersPage, AFailedCreationShowsItsMessageAndKeepsTheModal)
{
    PageFixture f;
    // The reason given by the data source must appear in the modal word for word. The modal stays
    // open with its button free again, so the entry is not lost and can be sent once more.
    f.world.customerData->createFailure = QStringLiteral("The database refused the customer");
    f.open();
    PosAddCustomerContent* c = openAdd(f);
    fill(c, QStringLiteral("0512345678"));
    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !c->isBusy(); }));
    EXPECT_EQ(c->errorText(), QStringLiteral("The database refused the customer"));
    EXPECT_EQ(ui::ModalNavigator::of(&f.w.window)->depth(), 1);
    EXPECT_TRUE(toastTexts(f.w.window).isEmpty());
}

} // namespace
} // namespace tavrin::pos::customers
