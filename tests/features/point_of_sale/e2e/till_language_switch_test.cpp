// A language switch on the running app with the till's sale on its payment step, the history
// pushed over it and the history's settings sheet open: every text the window shows is read back
// in the new language (none left in the old one), the window mirrors, the sheet comes back over
// the page now showing, and the sale stays as it was.
#include "till_e2e_support.h"

#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "features/point_of_sale/view/history/order_history_page.h"
#include "features/point_of_sale/view/payment/payment_collection_pane.h"
#include "features/point_of_sale/view/payment/payment_pane.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

using namespace tavrin;
using namespace tavrin::pos;
using namespace tavrin::pos::till;
using namespace tavrin::testing;

namespace {

using TillLanguageSwitch = tavrin::testing::e2e::TillAppFixture;

// Every text shown under `root`: labels, buttons, fields and their placeholders, and the shown
// columns' titles and cells of tables.
QStringList visibleTexts(QWidget* root)
{
    QStringList out;
    auto add = [&](const QString& t) {
        if (!t.trimmed().isEmpty())
            out << t;
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            add(e->text());
            add(e->placeholderText());
        } else if (auto* t = qobject_cast<QTableView*>(w); t && t->model()) {
            const QAbstractItemModel* m = t->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (t->isColumnHidden(c))
                    continue;
                add(m->headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < m->rowCount(); ++r)
                    add(m->index(r, c).data().toString());
            }
        }
    }
    return out;
}

// The texts in the other language's script, less those that are data (names, references).
QStringList leftovers(const QStringList& shown, const QRegularExpression& otherScript, const QStringList& data)
{
    QStringList out;
    // The language pills name their language in its own script, the version is a version.
    static const QRegularExpression own(QStringLiteral("^(en|ع|v[0-9.]*)$"));
    for (const QString& t : shown) {
        // References and phone numbers are shown as isolated left-to-right runs; the data is the run inside.
        QString bare = t;
        bare.remove(QChar(0x2066)).remove(QChar(0x2069));
        if (otherScript.match(bare).hasMatch() && !data.contains(bare) && !own.match(bare).hasMatch())
            out << t;
    }
    out.removeDuplicates();
    return out;
}

const QRegularExpression kLatin(QStringLiteral("[A-Za-z]"));
const QRegularExpression kArabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));

ui::SettingMenuContent* openSheet(QWidget* window)
{
    for (auto* menu : window->findChildren<ui::SettingMenuContent*>())
        if (menu->isVisibleTo(window))
            return menu;
    return nullptr;
}

} // namespace

TEST_F(TillLanguageSwitch, EveryPageAndTheSheetReadTheirTextsAgainAndTheSaleStays)
{
    PosShellPage* page = openWideTillWithCatalogue();
    ASSERT_TRUE(page);
    QWidget* window = app.window();

    // One paid sale for the history's table.
    tapPlus(page, 102);
    ASSERT_TRUE(waitUntil([&] { return line(102) != nullptr; }));
    QTest::mouseClick(page->orderPane()->continueButton(), Qt::LeftButton);
    payment::PaymentPane* pay = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pay = page->findChild<payment::PaymentPane*>()) && pay->isVisible(); }));
    QTest::mouseClick(pay->cashButton(), Qt::LeftButton);
    settle();
    for (const char* k : {"+/-", "5", "0"})
        tapKeypad(pay->keypad(), QString::fromLatin1(k));
    QTest::mouseClick(pay->validateButton(), Qt::LeftButton);
    payment::PaymentCollectionPane* collect = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        collect = page->findChild<payment::PaymentCollectionPane*>();
        return collect && collect->isVisible() && collect->content() == payment::PaymentCollectionPane::Content::cash;
    }, 10000));
    QTest::mouseClick(collect->cashButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return collect->successPane() != nullptr; }, 15000));
    const QString reference = tab().payment.writtenOrder ? tab().payment.writtenOrder->referenceNumber : QString();
    QTest::mouseClick(collect->successPane()->newOrderButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->bodyKind() == PosShellPage::BodyKind::twoPane && tab().lineCount() == 0; }, 10000));

    // The sale in progress: two lines, a second tab, on the payment step.
    tapPlus(page, 103);
    tapPlus(page, 103);
    ASSERT_TRUE(waitUntil([&] { return line(103) && line(103)->quantity == 2; }));
    QTest::mouseClick(page->orderPane()->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->bodyKind() == PosShellPage::BodyKind::payment; }));
    const PosOrdersState sale = orders();

    app.nav()->push(AppRoute::posOrderHistory);
    QPointer<history::OrderHistoryTablePage> englishHistory;
    ASSERT_TRUE(waitUntil([&] {
        englishHistory = qobject_cast<history::OrderHistoryTablePage*>(app.page());
        return englishHistory && englishHistory->shownOrders().size() == 1 && englishHistory->isVisible();
    }, 10000));
    const QStringList english = visibleTexts(window);
    ASSERT_TRUE(english.contains(QStringLiteral("Reference No."))) << english.join(" | ").toStdString();

    // The history's sheet: Arabic.
    englishHistory->findChild<ui::WideAppBar*>()->runSettingsAction();
    ui::SettingMenuContent* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
    sheet->pill(QStringLiteral("ar"))->click();
    history::OrderHistoryTablePage* arabicHistory = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        arabicHistory = qobject_cast<history::OrderHistoryTablePage*>(app.page());
        return arabicHistory && arabicHistory != englishHistory && arabicHistory->shownOrders().size() == 1 && openSheet(window);
    }, 10000)) << "rebuilt: " << (arabicHistory != englishHistory) << ", sheet: " << (openSheet(window) != nullptr);
    settle();
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(arabicHistory->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(app.nav()->stackLocations().size(), 3) << app.nav()->stackLocations().join(" ").toStdString();
    const QStringList arabic = visibleTexts(window);
    const QStringList data{reference};
    EXPECT_EQ(leftovers(arabic, kLatin, data), QStringList{}) << arabic.join(" | ").toStdString();
    EXPECT_TRUE(arabic.contains(QStringLiteral("الرقم المرجعي"))) << arabic.join(" | ").toStdString();

    // Back on the till: its top bar in Arabic, the same sale on the same step.
    popAllModals(window);
    for (auto* o : window->findChildren<ui::KitOverlay*>())
        o->dismiss();
    settle();
    ASSERT_TRUE(app.nav()->pop());
    PosShellPage* arabicTill = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (arabicTill = till()) && arabicTill->isVisible(); }));
    EXPECT_EQ(orders(), sale);
    ASSERT_TRUE(waitUntil([&] { return arabicTill->bodyKind() == PosShellPage::BodyKind::payment; }));
    const QStringList tillArabic = visibleTexts(window);
    for (const char* english : {"New Order", "Order #", "Scanner", "Cashier"})
        for (const QString& t : tillArabic)
            EXPECT_FALSE(t.contains(QString::fromLatin1(english))) << t.toStdString();

    // And back to English from the till's own sheet, which comes back with the till's rows.
    arabicTill->topBar()->runSettingsAction();
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
    sheet->pill(QStringLiteral("en"))->click();
    PosShellPage* englishTill = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        englishTill = till();
        return englishTill && englishTill != arabicTill && englishTill->isVisible() && (sheet = openSheet(window));
    }, 10000));
    settle();
    EXPECT_EQ(window->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(sheet->rowTitles().contains(QStringLiteral("Printer Settings"))) << sheet->rowTitles().join(" | ").toStdString();
    const QStringList back = visibleTexts(window);
    EXPECT_EQ(leftovers(back, kArabic, {}), QStringList{}) << back.join(" | ").toStdString();
    EXPECT_EQ(orders(), sale);
}
