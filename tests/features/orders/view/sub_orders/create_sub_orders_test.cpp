/*
 * Drives the split of one order into sub-orders, from ticking items to sending, printing and
 * closing. An item is free, ticked or held by a draft; createDraft() turns the ticked items, a
 * responsible location and an optional driver into a draft, and confirming opens once every item
 * is in one. The fixture tests place a SplitFlow straight in the window of an ActionsWorld, whose
 * repository records the requests, while the modal tests go through CreateSubOrdersModal::show()
 * to see the dialog close. Answers are queued on the repository before sending, and settle() lets
 * the started work and layout finish before the checks.
 */
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_print_service.h"
#include "support/recording_printing.h"
#include "core/storage/preference_store.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"
#include "../actions/actions_world.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

using dynamic_form::DynamicFilterOption;

// Both label texts get the same name, so the checks do not depend on which of the two is shown.
OrderLocationEntity location(std::optional<qint64> id, const QString& name, std::optional<QString> code = std::nullopt)
{
    return OrderLocationEntity{id, labels(name, name), std::move(code)};
}

OrderItemEntity line(qint64 id, qint64 quantity, const QString& name, std::optional<QString> total = std::nullopt)
{
    OrderItemEntity i = item(id, quantity, labels(name, name));
    i.total = std::move(total);
    return i;
}

// Three lines with quantities 2, 1 and 3, prepared at location 10 and received at location 20.
// Passing nullopt removes a location's id but leaves its name and code, which is how the tests
// reach the receiver fallbacks. The sub-orders are filled in only when the order plays the
// backend's answer.
OrderPtr splitOrder(std::optional<qint64> pickupId = 20, std::optional<qint64> responsibleId = 10,
                    std::vector<OrderPtr> subOrders = {})
{
    return mainOrder(OrderSeed().withId(77).withStatus("pending").withItems(
                         {line(1, 2, "Latte", "30.5"), line(2, 1, "Croissant"), line(3, 3, "Water", "6")}),
                     [&](MainOrderDetails& d) {
                         // This exact text is what maps to the onSite fulfilment.
                         d.shippingMethod = QStringLiteral("On Site Delivery");
                         d.responsibleLocation = location(responsibleId, "Olaya Kitchen", "RYD");
                         d.pickupLocation = location(pickupId, "Malaz", "MLZ");
                         d.subOrders = std::move(subOrders);
                     });
}

class SplitFlowTest : public ::testing::Test {
protected:
    ActionsWorld w;

    // The window is the parent and deletes the widget, so tests hold a plain pointer. The width
    // matters because the layout depends on it, and settle() makes sure that layout is done before
    // the first check.
    SplitFlow* flow(const OrderPtr& order, int width = 860)
    {
        auto* f = new SplitFlow(w.env, order, w.window.get());
        f->setGeometry(0, 0, width, 700);
        f->show();
        settle();
        return f;
    }
    // Expects an empty selection: toggleItem() flips, so an id that is already ticked would drop
    // out of the draft. A successful createDraft() clears the selection and the responsible
    // location, which lets tests call this several times in a row.
    static void draft(SplitFlow* f, std::initializer_list<qint64> ids, qint64 responsible, std::optional<qint64> driver = {})
    {
        for (qint64 id : ids)
            f->toggleItem(id);
        f->chooseResponsible(responsible);
        if (driver)
            f->chooseDriver(*driver);
        f->createDraft();
    }
};

TEST_F(SplitFlowTest, TheOrderIsReceivedAtItsPickupLocationElseAtItsResponsibleOne)
{
    EXPECT_EQ(flow(splitOrder())->receiverText(), QStringLiteral("Guest location (Malaz)"));
    EXPECT_EQ(flow(splitOrder(std::nullopt))->receiverText(), QStringLiteral("Olaya Kitchen"));

    SplitFlow* none = flow(splitOrder(std::nullopt, std::nullopt));
    EXPECT_EQ(none->receiverText(), QStringLiteral("—"));
    // Items and a responsible location are filled in so that the missing receiver is the only
    // thing left to report.
    none->toggleItem(1);
    none->chooseResponsible(QStringLiteral("10"));
    none->createDraft();
    EXPECT_EQ(none->builderError(), QStringLiteral("Choose the receiving location"));
    EXPECT_TRUE(none->drafts().isEmpty());
}

TEST_F(SplitFlowTest, TheBuilderReportsTheFirstMissingChoice)
{
    SplitFlow* f = flow(splitOrder());
    f->createDraft();
    EXPECT_EQ(f->builderError(), QStringLiteral("Select at least one item"));
    EXPECT_EQ(f->builderErrorLabel()->text(), QStringLiteral("Select at least one item"));
    f->toggleItem(3);
    EXPECT_FALSE(f->builderError()) << "a change of selection clears the text";
    EXPECT_EQ(f->addButton()->accessibleName(), QStringLiteral("Add sub order (1)"));
    f->createDraft();
    EXPECT_EQ(f->builderError(), QStringLiteral("Choose the responsible location"));
    // Text that is not a number leaves the location unset, so the same error comes back instead of
    // a draft with a bad id.
    f->chooseResponsible(QStringLiteral("not a number"));
    f->createDraft();
    EXPECT_EQ(f->builderError(), QStringLiteral("Choose the responsible location"));
    f->toggleItem(1);
    f->chooseResponsible(10);
    f->createDraft();
    ASSERT_EQ(f->drafts().size(), 1);
    // A draft keeps the order of ticking, 3 before 1; the order's own sequence is restored only in
    // the request.
    EXPECT_EQ(f->drafts()[0].itemIds, (QList<qint64>{3, 1}));
    EXPECT_EQ(f->drafts()[0].receiverLabel, QStringLiteral("Guest location (Malaz)"));
    EXPECT_FALSE(f->drafts()[0].driverId);
    // Creating a draft resets the items and the responsible location for the next one, but the
    // receiver stays.
    EXPECT_TRUE(f->selectedIds().isEmpty());
    EXPECT_FALSE(f->responsibleId());
    EXPECT_EQ(f->receiverId(), 20) << "every draft is received at one place";
    EXPECT_EQ(f->addButton()->accessibleName(), QStringLiteral("Add sub order"));
}

TEST_F(SplitFlowTest, TickAllTicksTheFreeItemsOrUnticksWhenAllAreTicked)
{
    SplitFlow* f = flow(splitOrder());
    // Item 2 is now taken, so 1 and 3 are the free ones. With 1 already ticked, toggleAll() adds 3
    // rather than inverting the selection; the next call finds both ticked and clears them.
    draft(f, {2}, 10);
    f->toggleItem(1);
    f->toggleAll();
    EXPECT_EQ(f->selectedIds(), (QList<qint64>{1, 3}));
    f->toggleAll();
    EXPECT_TRUE(f->selectedIds().isEmpty());
    draft(f, {1, 3}, 10);
    // With no free items, "all are ticked" would hold trivially, yet it has to read as false or
    // the box would look ticked over an empty choice.
    EXPECT_FALSE(f->allSelected());
    EXPECT_FALSE(f->selectAllBox()->isEnabled()) << "nothing left to tick";
    f->toggleItem(1);
    EXPECT_TRUE(f->selectedIds().isEmpty()) << "an assigned item cannot be ticked";
}

TEST_F(SplitFlowTest, RemovingADraftReturnsItsItemsAndRenumbersTheRest)
{
    SplitFlow* f = flow(splitOrder());
    draft(f, {1}, 10);
    draft(f, {2}, 10);
    draft(f, {3}, 10);
    f->removeDraft(0);
    ASSERT_EQ(f->drafts().size(), 2);
    // draftOf() gives an optional index, so an item without a draft is empty, which is different
    // from index 0.
    EXPECT_FALSE(f->draftOf(1));
    // Indexes close up after the removal: item 2 moves from 1 to 0 and item 3 from 2 to 1.
    EXPECT_EQ(f->draftOf(2), 0);
    EXPECT_EQ(f->draftOf(3), 1);
    ASSERT_EQ(f->draftCards().size(), 2);
    QStringList titles;
    for (QWidget* l : f->draftCards().at(1)->findChildren<QWidget*>())
        titles << l->accessibleName();
    // The shown number is the index plus one, so the card at index 1 reads "Sub order 2".
    EXPECT_TRUE(titles.contains(QStringLiteral("Sub order 2 · Olaya Kitchen"))) << titles.join('|').toStdString();
    // An index past the end is ignored.
    f->removeDraft(5);
    EXPECT_EQ(f->drafts().size(), 2);
}

TEST_F(SplitFlowTest, ConfirmationWaitsUntilEveryItemIsInADraftThenSendsThemAll)
{
    SplitFlow* f = flow(splitOrder());
    // Ticked as 3 then 1 on purpose, so that the request below can show its own ordering.
    draft(f, {3, 1}, 10, 5);
    draft(f, {2}, 11);
    EXPECT_TRUE(f->allDistributed());
    f->removeDraft(1);
    EXPECT_FALSE(f->allDistributed());
    EXPECT_FALSE(f->confirmButton()->isEnabled());
    EXPECT_EQ(f->footerMessage()->text(), QStringLiteral("Distribute all items into sub orders to confirm"));
    draft(f, {2}, 11);
    ASSERT_TRUE(f->allDistributed());
    EXPECT_EQ(f->confirmButton()->accessibleName(), QStringLiteral("Confirm & create sub orders (2)"));
    EXPECT_TRUE(f->footerMessage()->text().isEmpty());

    // The answer is held back until release(), which keeps the request running while the checks
    // below look at the sending state.
    auto hold = w.repo->operation.held(ActionsWorld::answer(splitOrder()));
    f->confirmButton()->click();
    settle();
    EXPECT_TRUE(f->isSending());
    EXPECT_TRUE(f->draftRemoveButtons().isEmpty()) << "no removing while the request runs";
    // The second click comes while the first request is still open and must not send another.
    f->confirmButton()->click();
    settle();
    ASSERT_EQ(w.repo->splits.size(), 1u) << "one request";
    const CreateSubOrdersParams& sent = w.repo->splits[0];
    EXPECT_EQ(sent.orderId, 77);
    ASSERT_EQ(sent.subOrders.size(), 2);
    // Items 1 and 3 go out with quantities 2 and 3, taken from the order's lines; a line is never
    // divided between sub-orders here.
    EXPECT_EQ(sent.subOrders[0].toJson(),
              (QJsonObject{{"responsible_location_id", 10}, {"receiver_location_id", 20}, {"driver_id", 5},
                           {"items", QJsonArray{QJsonObject{{"item_id", 1}, {"quantity", 2}},
                                                QJsonObject{{"item_id", 3}, {"quantity", 3}}}}}))
        << "whole lines, in the order's own order";
    // Without a driver the key is left out, not sent as null.
    EXPECT_FALSE(sent.subOrders[1].toJson().contains("driver_id"));
    // The request is finished before the test ends, while the widget and the world still exist.
    hold->release();
    settle();
}

TEST_F(SplitFlowTest, ARejectedRequestShowsTheBackendsMessageAndKeepsTheDrafts)
{
    SplitFlow* f = flow(splitOrder());
    draft(f, {1, 2, 3}, 10);
    w.repo->operation.answer(fail(ActionsWorld::refused("Location closed", "الموقع مغلق")));
    f->sendAll();
    settle();
    EXPECT_EQ(f->sendError(), QStringLiteral("Location closed"));
    EXPECT_EQ(f->footerMessage()->text(), QStringLiteral("Location closed"));
    EXPECT_EQ(f->drafts().size(), 1);
    EXPECT_FALSE(f->isDone());
    // The drafts are still there and the button still acts, so the user can send the same split
    // again.
    EXPECT_TRUE(f->confirmButton()->isActionable());
}

TEST_F(SplitFlowTest, NarrowWindowsShowTheSendErrorAboveTheFooterAndThePrintSwitchOnItsOwnLine)
{
    // Window and flow change together, from 639 and 600 here to 640 and 601 below. The test
    // therefore fixes both sides of the switch, but not which of the two widths governs which
    // part.
    w.window->resize(639, 800);
    SplitFlow* f = flow(splitOrder(), 600);
    draft(f, {1, 2, 3}, 10);
    w.repo->operation.answer(fail(ActionsWorld::refused("Location closed", "الموقع مغلق")));
    f->sendAll();
    settle();
    ASSERT_NE(f->scrollHint(), nullptr);
    EXPECT_EQ(f->scrollHint()->text(), QStringLiteral("Location closed"));
    // The error is shown in one place at a time: in the hint when narrow, in the footer when wide.
    EXPECT_NE(f->footerMessage()->text(), QStringLiteral("Location closed"));
    ASSERT_NE(f->printSwitch(), nullptr);
    // Both positions are mapped to the flow, since the two widgets may have different parents. The
    // 10 pixel margin tells a separate line from a small offset within one row.
    EXPECT_LT(f->printSwitch()->mapTo(f, QPoint(0, 0)).y(), f->confirmButton()->mapTo(f, QPoint(0, 0)).y() - 10);

    w.window->resize(640, 800);
    f->resize(601, 700);
    settle();
    EXPECT_EQ(f->scrollHint(), nullptr);
    EXPECT_EQ(f->footerMessage()->text(), QStringLiteral("Location closed"));
}

TEST_F(SplitFlowTest, PoolAndBuilderStandSideBySideFrom620)
{
    SplitFlow* f = flow(splitOrder(), 619);
    EXPECT_FALSE(f->sideBySide());
    f->resize(620, 700);
    // The new width takes effect on layout, so the check has to wait for it. 620 itself already
    // counts as wide.
    settle();
    EXPECT_TRUE(f->sideBySide());
}

TEST_F(SplitFlowTest, AutoPrintNeedsAPrinterForEveryPreparingLocation)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    auto printers = std::make_shared<printing::PrinterConfigDatasource>(store);
    auto docs = std::make_shared<OrderDocumentsEnv>();
    docs->printerConfig = printers;
    // The device belongs to RYD. Drafts prepared there use its default printer, while other
    // locations need a printer bound to their own code.
    docs->boundLocationCode = [] { return std::optional<QString>("RYD"); };
    // Set before flow(), because the widget receives the environment when it is built.
    w.env.documents = docs;
    SplitFlow* f = flow(splitOrder());
    draft(f, {1}, 10); // prepared here (RYD)
    EXPECT_EQ(f->autoPrintBlockedBy(), QStringLiteral("Olaya Kitchen")) << "no default printer yet";
    ASSERT_TRUE(printers->save(printing::PrinterConfig{"Counter", "counter", "system", true}));
    EXPECT_FALSE(f->autoPrintBlockedBy());
    draft(f, {2}, 20); // prepared at Malaz (MLZ)
    EXPECT_EQ(f->autoPrintBlockedBy(), QStringLiteral("Guest location (Malaz)"));
    // The binding is keyed by the location's code, MLZ, which is how the draft for location 20
    // finds it.
    ASSERT_TRUE(printers->bindLocation("MLZ", QStringLiteral("Malaz"), printing::PrinterRef{"malaz", "Malaz Printer"}));
    EXPECT_FALSE(f->autoPrintBlockedBy());
    draft(f, {3}, 99); // a location whose code nobody told
    // Location 99 is not part of the order, so there is neither a name nor a code; the label falls
    // back to the id, and without a code no printer can be matched.
    EXPECT_EQ(f->autoPrintBlockedBy(), QStringLiteral("#99"));
    ASSERT_NE(f->printSwitch(), nullptr);
    EXPECT_FALSE(f->printSwitch()->isEnabled());
    EXPECT_TRUE(f->printSwitch()->toolTip().startsWith("#99 has no printer yet")) << f->printSwitch()->toolTip().toStdString();
}

TEST(CreateSubOrdersModal, ClosesTwelveHundredMillisecondsAfterTheBackendAcceptsWhenPrintingNothing)
{
    ActionsWorld w;
    const OrderPtr order = splitOrder();
    ui::ModalRoute* route = CreateSubOrdersModal::show(w.window.get(), w.env, order);
    ASSERT_NE(route, nullptr);
    settle();
    auto* f = route->findChild<SplitFlow*>();
    ASSERT_NE(f, nullptr);
    for (qint64 id : {1, 2, 3})
        f->toggleItem(id);
    f->chooseResponsible(10);
    f->createDraft();
    // The backend's answer is the order with its new sub-orders inside, here one with id 901.
    const OrderPtr created = subOrder(OrderSeed().withId(901).withStatus("sub pending"));
    w.repo->operation.answer(ActionsWorld::answer(splitOrder(20, 10, {created})));
    f->sendAll();
    settle();
    ASSERT_TRUE(f->isDone());
    EXPECT_EQ(f->confirmButton()->accessibleName(), QStringLiteral("Sent"));
    EXPECT_TRUE(f->draftRemoveButtons().isEmpty());
    QStringList tags;
    for (QWidget* t : f->draftCards().at(0)->findChildren<QWidget*>())
        tags << t->accessibleName();
    EXPECT_TRUE(tags.contains(QStringLiteral("Sent to preparation")));
    // Both calls must do nothing once the split is sent, even though they bypass the disabled
    // controls.
    f->toggleItem(1);
    f->removeDraft(0);
    EXPECT_EQ(f->drafts().size(), 1) << "a sent split is locked";

    // The clock is moved by hand: at 1199 ms the dialog is still open, and one more millisecond
    // reaches the 1200 ms pause.
    w.kit.advance(1199);
    EXPECT_EQ(w.openModals(), 1);
    w.kit.advance(1);
    EXPECT_EQ(w.openModals(), 0);
}

// A device bound to RYD with an enabled default printer, printing onto the recording platform.
struct PrintingDocs {
    // Must stay above printers, whose initialiser uses it; members are initialised in the order
    // they are declared.
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<printing::PrinterConfigDatasource> printers = std::make_shared<printing::PrinterConfigDatasource>(store);
    std::shared_ptr<tavrin::testing::RecordingPrinting> platform = std::make_shared<tavrin::testing::RecordingPrinting>();
    std::shared_ptr<OrderDocumentsEnv> env = std::make_shared<OrderDocumentsEnv>();

    explicit PrintingDocs(const Clock* clock)
    {
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(printers->save(printing::PrinterConfig{"Counter", "counter", "system", true}));
        env->printService = std::make_shared<printing::ThermalPrintService>(printers, platform);
        env->printerConfig = printers;
        env->platform = platform;
        // This and the printer picker answer with nothing, so a job can only come from the
        // document built here and the saved printer.
        env->fetchDocument = [](QString) -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; };
        env->pickPrinter = [](QWidget*, std::vector<printing::PlatformPrinter>, QString,
                              QString) -> QCoro::Task<std::optional<printing::PlatformPrinter>> { co_return std::nullopt; };
        env->companyName = [] { return std::optional<L10nText>(); };
        env->boundLocationCode = [] { return std::optional<QString>("RYD"); };
        env->clock = clock;
    }
};

// The source is RYD, the code the device is bound to, so this sub-order prints on the default
// printer.
OrderPtr preparedHere(qint64 id)
{
    return subOrder(OrderSeed().withId(id).withStatus("sub pending"), [](SubOrderDetails& d) {
        d.source = location(10, "Olaya Kitchen", "RYD");
        d.destination = location(20, "Malaz", "MLZ");
    });
}

TEST(CreateSubOrdersModal, PrintsEveryNewSubOrderThenClosesWithoutThePauseUnlessPrintingIsOff)
{
    for (const bool print : {true, false}) {
        ActionsWorld w;
        // The world's kit serves as the clock. The world is declared first and so outlives these
        // docs.
        PrintingDocs docs(&w.kit);
        w.env.documents = docs.env;
        ui::ModalRoute* route = CreateSubOrdersModal::show(w.window.get(), w.env, splitOrder());
        ASSERT_NE(route, nullptr);
        settle();
        auto* f = route->findChild<SplitFlow*>();
        ASSERT_NE(f, nullptr);
        f->toggleAll();
        f->chooseResponsible(10);
        f->createDraft();
        ASSERT_FALSE(f->autoPrintBlockedBy()) << "prepared here, on the enabled default printer";
        // The switch starts on when nothing blocks printing, so one click turns it off.
        if (!print)
            f->printSwitch()->click();
        EXPECT_EQ(f->autoPrint(), print);
        w.repo->operation.answer(ActionsWorld::answer(splitOrder(20, 10, {preparedHere(901), preparedHere(902)})));
        f->sendAll();
        if (print) {
            // The test does not advance the clock in this branch, so the closing cannot depend on
            // the 1200 ms pause.
            EXPECT_TRUE(tavrin::testing::waitUntil([&] { return w.openModals() == 0; }));
            EXPECT_EQ(docs.platform->directJobs.size(), 2u) << "one document per new sub-order";
        } else {
            settle();
            // With printing off the pause applies again, and the limit is checked from both sides
            // as 1199 + 1 ms.
            w.kit.advance(1199);
            EXPECT_EQ(w.openModals(), 1);
            w.kit.advance(1);
            EXPECT_EQ(w.openModals(), 0);
            EXPECT_TRUE(docs.platform->directJobs.empty());
        }
    }
}

TEST(CreateSubOrdersModal, DraftsNameTheDriverByTheOptionsRawNameElseItsLabel)
{
    OrdersOptionPrefetch prefetch;
    prefetch.driverCounts = []() -> QCoro::Task<Result<dynamic_form::RemoteOptionsPage>> {
        // The labels carry a count in brackets while the raw "name" does not. Option 5 has a name
        // of spaces only, and option 6 has one with spaces around it.
        co_return dynamic_form::RemoteOptionsPage{
            {DynamicFilterOption{5, QStringLiteral("Sami (2)"), std::nullopt, QJsonObject{{"name", "  "}}},
             DynamicFilterOption{6, QStringLiteral("Huda (4)"), std::nullopt, QJsonObject{{"name", " Huda "}}}},
            false};
    };
    // The prefetch is handed over when the world is built, so the driver options are in place
    // before the dialog opens.
    ActionsWorld w(1280, 800, std::move(prefetch));
    ui::ModalRoute* route = CreateSubOrdersModal::show(w.window.get(), w.env, splitOrder());
    ASSERT_NE(route, nullptr);
    settle();
    auto* f = route->findChild<SplitFlow*>();
    ASSERT_NE(f, nullptr);
    // Names are trimmed first. The blank one becomes empty and gives way to the label with its
    // count, the padded one loses its spaces, and an id missing from the options shows as "#7".
    EXPECT_EQ(f->drvLabel(5), QStringLiteral("Sami (2)"));
    EXPECT_EQ(f->drvLabel(6), QStringLiteral("Huda"));
    EXPECT_EQ(f->drvLabel(7), QStringLiteral("#7"));
    EXPECT_EQ(CreateSubOrdersModal::show(w.window.get(), w.env, subOrder(OrderSeed())), nullptr)
        << "a sub-order is never split";
}

} // namespace

// The title's order reference after "Create sub orders" is drawn in the primary colour.
TEST(CreateSubOrdersModal, TheTitleShowsTheOrderReferenceInThePrimaryColour)
{
    ActionsWorld w;
    ASSERT_NE(CreateSubOrdersModal::show(w.window.get(), w.env, splitOrder()), nullptr);
    settle();
    // A low floor instead of an exact count, since the number of coloured pixels shifts with font
    // and rendering.
    EXPECT_GT(primaryTitlePixels(w.window.get()), 30);
}
