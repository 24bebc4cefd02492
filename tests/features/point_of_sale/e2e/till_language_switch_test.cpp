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
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/till_style.h"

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

// The app with its settings container, as the start-up gives it: the theme pills go through it.
class TillThemeSwitch : public tavrin::testing::e2e::TillAppFixture {
protected:
    void SetUp() override
    {
        app.withSettings = true;
        TillAppFixture::SetUp();
    }
};

// The same app with Dark saved from an earlier run: the window starts in the dark look.
class TillStartedDark : public TillThemeSwitch {
protected:
    void SetUp() override
    {
        app.beforeRoot = [](ServiceLocator& sl) {
            ThemeDataSourceLocal saved(sl.get<PreferenceStore>());
            ASSERT_TRUE(QCoro::waitFor(saved.setTheme(AppTheme::defaultTheme().copyWith(ThemeMode::dark))));
        };
        TillThemeSwitch::SetUp();
    }
};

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

// What the surface holding the sheet paints inside its edge, beside the content's margin.
QColor sheetBackground(ui::SettingMenuContent* sheet)
{
    QWidget* panel = sheet;
    while (panel && panel->objectName() != QLatin1String("settingsSurface"))
        panel = panel->parentWidget();
    if (!panel)
        return {};
    return panel->grab().toImage().pixelColor(6, panel->height() / 2);
}

QColor textColor(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

QLabel* labelShowing(QWidget* root, const QString& text)
{
    for (auto* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root) && l->text() == text)
            return l;
    return nullptr;
}

std::string rgb(const QColor& c) { return c.name(QColor::HexArgb).toStdString(); }

// What the window shows at `w`'s point `at`: the colours of everything painted there, the
// window's own background and the page holders' included.
QColor shownAt(QWidget* window, const QWidget* w, QPoint at)
{
    return window->grab().toImage().pixelColor(w->mapTo(window, at));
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

// Arabic, then Dark, chosen from the history's sheet with the till's sale under it: every page is
// built again in the dark theme's colours, the sheet comes back in them with Dark selected, and
// every text is still Arabic.
TEST_F(TillThemeSwitch, ArabicThenDarkRecolourTheTillTheHistoryAndTheSheet)
{
    PosShellPage* page = openWideTillWithCatalogue();
    ASSERT_TRUE(page);
    QWidget* window = app.window();
    tapPlus(page, 102);
    ASSERT_TRUE(waitUntil([&] { return line(102) != nullptr; }));
    const PosOrdersState sale = orders();

    // The toggle shows the mode in force: the platform's light.
    page->topBar()->runSettingsAction();
    ui::SettingMenuContent* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
    ASSERT_FALSE(app.root->theme().isDark());
    EXPECT_TRUE(sheet->pillSelected(QStringLiteral("light")));
    EXPECT_FALSE(sheet->pillSelected(QStringLiteral("dark")));
    popAllModals(window);
    for (auto* o : window->findChildren<ui::KitOverlay*>())
        o->dismiss();
    settle();

    app.nav()->push(AppRoute::posOrderHistory);
    QPointer<history::OrderHistoryTablePage> history;
    ASSERT_TRUE(waitUntil([&] { return (history = qobject_cast<history::OrderHistoryTablePage*>(app.page())) && history->isVisible(); }, 10000));
    history->findChild<ui::WideAppBar*>()->runSettingsAction();
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
    sheet->pill(QStringLiteral("ar"))->click();
    QPointer<history::OrderHistoryTablePage> arabic;
    ASSERT_TRUE(waitUntil([&] {
        arabic = qobject_cast<history::OrderHistoryTablePage*>(app.page());
        return arabic && arabic != history && arabic->isVisible() && (sheet = openSheet(window));
    }, 10000));
    settle();
    sheet->pill(QStringLiteral("dark"))->click();
    history::OrderHistoryTablePage* dark = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dark = qobject_cast<history::OrderHistoryTablePage*>(app.page());
        return dark && dark != arabic && dark->isVisible() && (sheet = openSheet(window));
    }, 10000)) << "rebuilt: " << (dark != arabic) << ", sheet: " << (openSheet(window) != nullptr);
    settle();

    const ui::Theme& theme = app.root->theme();
    ASSERT_TRUE(theme.isDark());
    const ui::ColorScheme& s = theme.scheme;
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(sheet->pillSelected(QStringLiteral("dark")));
    EXPECT_FALSE(sheet->pillSelected(QStringLiteral("light")));
    EXPECT_EQ(rgb(sheetBackground(sheet)), rgb(s.surface));
    QLabel* title = labelShowing(dark, QStringLiteral("جميع الطلبات"));
    ASSERT_TRUE(title);
    EXPECT_EQ(rgb(textColor(title)), rgb(s.onSurface));
    const QStringList shown = visibleTexts(window);
    EXPECT_EQ(leftovers(shown, kLatin, {}), QStringList{}) << shown.join(" | ").toStdString();

    // The till under it, built again in the dark colours with its sale.
    popAllModals(window);
    for (auto* o : window->findChildren<ui::KitOverlay*>())
        o->dismiss();
    settle();
    ASSERT_TRUE(app.nav()->pop());
    PosShellPage* darkTill = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (darkTill = till()) && darkTill->isVisible() && showsCatalogue(darkTill); }, 10000));
    settle();
    EXPECT_NE(darkTill, page);
    EXPECT_EQ(orders(), sale);
    EXPECT_EQ(rgb(darkTill->palette().color(QPalette::Window)), rgb(ui::pageBackgroundFor(theme.isDark())));
    ASSERT_TRUE(darkTill->orderPane());
    EXPECT_EQ(rgb(darkTill->orderPane()->palette().color(QPalette::Window)), rgb(s.surfaceContainer));
    int cards = 0;
    for (auto* card : darkTill->findChildren<ProductCard*>()) {
        if (!card->isVisibleTo(window))
            continue;
        ++cards;
        EXPECT_EQ(rgb(card->nameColor()), rgb(s.onSurface)) << card->nameText().toStdString();
        EXPECT_EQ(rgb(card->priceColor()), rgb(s.primary)) << card->nameText().toStdString();
    }
    EXPECT_GT(cards, 0);
    for (const QString& t : visibleTexts(window))
        for (const char* english : {"New Order", "Order #", "Scanner", "Cashier"})
            EXPECT_FALSE(t.contains(QString::fromLatin1(english))) << t.toStdString();

    // The till's own sheet shows Dark too.
    darkTill->topBar()->runSettingsAction();
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
    EXPECT_TRUE(sheet->pillSelected(QStringLiteral("dark")));
    EXPECT_EQ(rgb(sheetBackground(sheet)), rgb(s.surface));
}

// Started in Dark, Light chosen from the history's sheet: the history is built again and what shows
// behind its texts is the light look's background, the title in the light look's text colour,
// also once the sheet is gone; the till under it, then a switch back and forth from the till's own
// sheet, leaves the window's own background in the look chosen last.
TEST_F(TillStartedDark, LightFromTheHistorysSheetRepaintsTheHistoryBodyAndTheTill)
{
    PosShellPage* page = openWideTillWithCatalogue();
    ASSERT_TRUE(page);
    QWidget* window = app.window();
    ASSERT_TRUE(app.root->theme().isDark());

    app.nav()->push(AppRoute::posOrderHistory);
    QPointer<history::OrderHistoryTablePage> history;
    ASSERT_TRUE(waitUntil([&] { return (history = qobject_cast<history::OrderHistoryTablePage*>(app.page())) && history->isVisible(); }, 10000));
    settle();
    history->findChild<ui::WideAppBar*>()->runSettingsAction();
    ui::SettingMenuContent* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
    EXPECT_TRUE(sheet->pillSelected(QStringLiteral("dark")));
    sheet->pill(QStringLiteral("light"))->click();
    QPointer<history::OrderHistoryTablePage> light;
    ASSERT_TRUE(waitUntil([&] {
        light = qobject_cast<history::OrderHistoryTablePage*>(app.page());
        return light && light != history && light->isVisible() && (sheet = openSheet(window));
    }, 10000));
    settle();

    const ui::Theme& theme = app.root->theme();
    ASSERT_FALSE(theme.isDark());
    const QColor background = theme.palette().color(QPalette::Window);
    const QColor text = theme.scheme.onSurface;
    EXPECT_TRUE(sheet->pillSelected(QStringLiteral("light")));
    EXPECT_EQ(rgb(sheetBackground(sheet)), rgb(theme.scheme.surface));
    QLabel* title = labelShowing(light, QStringLiteral("All Orders"));
    ASSERT_TRUE(title);
    EXPECT_EQ(rgb(textColor(title)), rgb(text));

    // With the sheet gone (its barrier shades the page), the empty list's blank stretch shows
    // nothing but the background.
    popAllModals(window);
    for (auto* o : window->findChildren<ui::KitOverlay*>())
        o->dismiss();
    // The old look's picture fades out over the new one first.
    EXPECT_TRUE(waitUntil([&] { return !window->findChild<QLabel*>(QStringLiteral("themeCrossFade")); }, 5000));
    settle();
    ASSERT_TRUE(light);
    QLabel* none = labelShowing(light, QStringLiteral("No orders found"));
    ASSERT_TRUE(none);
    QWidget* empty = none->parentWidget();
    EXPECT_EQ(rgb(shownAt(window, empty, QPoint(empty->width() / 2, 4))), rgb(background));
    EXPECT_EQ(rgb(textColor(title)), rgb(text));
    EXPECT_EQ(rgb(textColor(none)), rgb(text));

    // The till under it, then Dark and Light again from the till's own sheet.
    ASSERT_TRUE(app.nav()->pop());
    PosShellPage* till1 = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (till1 = till()) && till1->isVisible() && showsCatalogue(till1); }, 10000));
    settle();
    EXPECT_EQ(rgb(app.root->palette().color(QPalette::Window)), rgb(background));
    for (const char* mode : {"dark", "light"}) {
        PosShellPage* before = till();
        before->topBar()->runSettingsAction();
        ASSERT_TRUE(waitUntil([&] { return (sheet = openSheet(window)) != nullptr; }));
        sheet->pill(QString::fromLatin1(mode))->click();
        PosShellPage* after = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (after = till()) && after != before && after->isVisible() && (sheet = openSheet(window)); }, 10000))
            << mode;
        settle();
        EXPECT_EQ(app.root->theme().isDark(), QLatin1String(mode) == QLatin1String("dark"));
        EXPECT_EQ(rgb(app.root->palette().color(QPalette::Window)), rgb(app.root->theme().palette().color(QPalette::Window))) << mode;
        popAllModals(window);
        for (auto* o : window->findChildren<ui::KitOverlay*>())
            o->dismiss();
        settle();
    }
    EXPECT_EQ(rgb(app.root->palette().color(QPalette::Window)), rgb(background));
}
