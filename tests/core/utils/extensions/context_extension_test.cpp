/*
 * Exercises the helpers that answer from a widget's surroundings: language, theme, snack bars,
 * enclosing scope and modal stack, along with the colour and string helpers beside them. Most
 * widget tests attach an environment or override to a parent and ask through a child, so they also
 * prove that the lookup climbs the parent chain. The environments are local to each test except
 * the one from defaultKitEnv, which is shared. A QApplication must exist before these tests run,
 * since they create widgets.
 */
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/extensions/hex_color_extension.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(HexColorTest, FromHex)
{
    // Six digits get full alpha. With eight, alpha comes first: 802A82D5 is alpha 0x80 over colour
    // 2A82D5. The leading # is optional in both forms.
    EXPECT_EQ(HexColor::fromHex(QStringLiteral("#2A82D5")).rgba(), 0xFF2A82D5u);
    EXPECT_EQ(HexColor::fromHex(QStringLiteral("2A82D5")).rgba(), 0xFF2A82D5u);
    EXPECT_EQ(HexColor::fromHex(QStringLiteral("#802A82D5")).rgba(), 0x802A82D5u);
    EXPECT_EQ(HexColor::fromHex(QStringLiteral("802A82D5")).rgba(), 0x802A82D5u);
    EXPECT_THROW((void)HexColor::fromHex(QStringLiteral("#zz82D5")), std::invalid_argument);
}

TEST(HexColorTest, TryFromHex)
{
    EXPECT_FALSE(HexColor::tryFromHex(std::nullopt));
    // Five and seven digits are refused rather than padded or cut.
    EXPECT_FALSE(HexColor::tryFromHex(QStringLiteral("#12345")));
    EXPECT_FALSE(HexColor::tryFromHex(QStringLiteral("#1234567")));
    EXPECT_FALSE(HexColor::tryFromHex(QStringLiteral("12g456")));
    // A sign and five digits have the accepted length, so each character has to be a hex digit. A
    // length check followed by a general number parser could let this one in.
    EXPECT_FALSE(HexColor::tryFromHex(QStringLiteral("+12345")));
    // Blanks around the text are ignored and lower-case digits count.
    EXPECT_EQ(HexColor::tryFromHex(QStringLiteral("  #a1b2c3 "))->rgba(), 0xFFA1B2C3u);
    EXPECT_EQ(HexColor::tryFromHex(QStringLiteral("10a1b2c3"))->rgba(), 0x10A1B2C3u);
}

TEST(StringExtensionTest, LimitCountsUtf16Units)
{
    const QString s200(200, QLatin1Char('a'));
    EXPECT_EQ(StringExtension::limit(s200, 200), s200);
    // The 201st character is dropped and no ellipsis takes its place.
    EXPECT_EQ(StringExtension::limit(s200 + QLatin1Char('b'), 200), s200);
    EXPECT_EQ(StringExtension::limit(QString(), 0), QString());
}

TEST(StringExtensionTest, IsValidEmail)
{
    // The third row is accepted with words after the address, so a true result says nothing about
    // what follows it. The domain rows refuse a missing dot, a hyphen before the dot and a digit
    // right after it.
    const std::pair<const char*, bool> cases[] = {
        {"a.b+c@shop1.com", true},
        {"user@mail.example.org", true},
        {"user@mail.com and more words", true},
        {"user@mailcom", false},
        {"user@ma-il.com", false},
        {"user@mail.1com", false},
        {"@mail.com", false},
        {"us/er,x@mail.com", true}, // '+' to '/' is one range of the accepted class
    };
    for (auto [text, ok] : cases)
        EXPECT_EQ(StringExtension::isValidEmail(QString::fromUtf8(text)), ok) << text;
}

TEST(ContextExtensionTest, LanguageAndThemeModeComeFromTheWidgetsEnvironment)
{
    // Declared before the widget, so it outlives the widget that is handed its address.
    ui::KitEnvironment env;
    QWidget w;
    auto* child = new QWidget(&w);
    ui::setKitEnv(&w, &env);
    // A region after the language code does not matter, and a language other than Arabic counts as
    // not Arabic. The loop ends on "en", which the locale and icon checks further down rely on.
    for (auto [code, arabic] : {std::pair{"ar", true}, {"ar_SA", true}, {"fr", false}, {"en", false}}) {
        env.setLanguage(QString::fromLatin1(code));
        EXPECT_EQ(Ctx::isAr(child), arabic) << code;
    }
    // No mode has been set yet, so this is the starting value.
    EXPECT_EQ(Ctx::theme(child), ThemeMode::system);
    env.setThemeModeState(ThemeMode::dark);
    EXPECT_EQ(Ctx::theme(child), ThemeMode::dark);
    EXPECT_EQ(Ctx::locale(child), QStringLiteral("en"));
    EXPECT_EQ(Ctx::directional(child, AppIcon::chevronRight, AppIcon::chevronLeft), AppIcon::chevronRight);
    // A locale set on the widget tree names the language of that surface.
    w.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The child never got a locale of its own; Qt passes the parent's down. It beats the
    // environment, which still says "en", and only the language part is reported, without Egypt.
    EXPECT_TRUE(Ctx::isAr(child));
    EXPECT_EQ(Ctx::locale(child), QStringLiteral("ar"));
    EXPECT_EQ(Ctx::directional(child, AppIcon::chevronRight, AppIcon::chevronLeft), AppIcon::chevronLeft);
}

TEST(ContextExtensionTest, BilingualTextsFollowTheWidgetsEnvironmentAndTheAppsWithoutOne)
{
    ui::KitEnvironment arabic;
    arabic.setLanguage(QStringLiteral("ar"));
    QWidget w;
    auto* child = new QWidget(&w);
    ui::setKitEnv(&w, &arabic);
    // The shared environment is set to the other language on purpose. If both said the same, the
    // checks below could not tell which one was read. The setting stays in place after this test.
    ui::defaultKitEnv()->setLanguage(QStringLiteral("en"));
    EXPECT_EQ(ui::tx(child, "Save", "حفظ"), QStringLiteral("حفظ")) << "the nearest environment, not the app's";
    EXPECT_EQ(ui::tx("Save", "حفظ"), QStringLiteral("Save"));
    QWidget loose;
    EXPECT_EQ(ui::tx(&loose, "Save", "حفظ"), QStringLiteral("Save")) << "a widget without one reads the app's";
    // Only the environment changes here; the widgets stay as they are, so a text remembered from
    // the earlier call would show.
    arabic.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(ui::tx(child, "Save", "حفظ"), QStringLiteral("Save")) << "read at the call, not kept";
    // A surface shown in one language keeps it, as Ctx::isAr says.
    w.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(ui::tx(child, "Save", "حفظ"), QStringLiteral("حفظ"));
}

TEST(ContextExtensionTest, ThemeComesFromTheEnvironmentUnlessOverridden)
{
    KitEnvironment env;
    QWidget w;
    auto* child = new QWidget(&w);
    setKitEnv(&w, &env);
    EXPECT_FALSE(themeOf(child).isDark());
    env.setThemeModeState(ThemeMode::dark);
    EXPECT_TRUE(themeOf(child).isDark());
    EXPECT_TRUE(Ctx::isDark(child));
    // The environment is still dark at this point, so a light result can only come from the
    // override.
    setThemeOverride(child, std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
    EXPECT_FALSE(themeOf(child).isDark()); // an override wins
}

TEST(ContextExtensionTest, PageBackgroundFollowsBrightness)
{
    QWidget w;
    setThemeOverride(&w, std::make_shared<const Theme>(buildTheme(Brightness::dark, {})));
    EXPECT_EQ(Ctx::pageBackground(&w).rgba(), 0xFF13151Bu);
    // The second override replaces the first on the same widget; they do not stack.
    setThemeOverride(&w, std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
    EXPECT_EQ(Ctx::pageBackground(&w).rgba(), 0xFFF7FAFCu);
}

TEST(ContextExtensionTest, SnackBarsQueueAndClear)
{
    QWidget win;
    win.resize(800, 600);
    win.show();
    Ctx::showSnackBarMessage(&win, AppIcon::info, QStringLiteral("one"));
    Ctx::showSnackBarMessage(&win, AppIcon::info, QStringLiteral("two"), true);
    SnackBarMessenger* m = SnackBarMessenger::of(&win);
    ASSERT_TRUE(m->current());
    // The message on display is not counted: "one" is current and only "two" waits.
    EXPECT_EQ(m->queued(), 1);
    Ctx::clearSnackBarStack(&win);
    EXPECT_EQ(m->queued(), 0);
    // Clearing takes away the message on display as well as the waiting ones.
    EXPECT_FALSE(m->current());
}

namespace {
// Q_OBJECT gives each class its own meta-object; without it both would report themselves as
// QWidget. Because the classes are declared in a .cpp, the moc output has to be included at the
// end.
class ScopeA : public QWidget {
    Q_OBJECT
};
class ScopeB : public ScopeA {
    Q_OBJECT
};
} // namespace

TEST(ContextExtensionTest, ScopeLookupsFindTheExactType)
{
    ScopeB b;
    auto* inner = new QWidget(&b);
    EXPECT_EQ(inhMaybeOf<ScopeB>(inner), &b);
    EXPECT_EQ(inhMaybeOf<ScopeA>(inner), nullptr); // a subclass is not the exact type
    try {
        (void)inhOf<ScopeA>(inner);
        // Reached only when the lookup did not throw.
        FAIL();
    } catch (const OutOfScopeError& e) {
        EXPECT_STREQ(OutOfScopeError::name(), "out_of_scope");
        // The message is matched in two pieces, which leaves open what stands right before the
        // class name, such as a namespace.
        EXPECT_NE(std::string(e.what()).find("Out of scope, not found inherited widget a "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("ScopeA of the exact type"), std::string::npos);
    }
    // inheritFrom refuses an inexact type in the same way as inhOf.
    EXPECT_THROW((void)inheritFrom<ScopeA>(inner), OutOfScopeError);
}

TEST(ContextExtensionTest, SafePopClosesOnlyFromTheTopmostModal)
{
    QWidget win;
    win.resize(800, 600);
    win.show();
    ModalNavigator* nav = ModalNavigator::of(&win);
    auto* page = new QWidget(&win);
    auto* sheetBody = new QWidget;
    // The placement callback returns the area it was given, so geometry plays no part in this
    // test.
    nav->push(sheetBody, [](const QRect& r, const QWidget*) { return r; });
    ASSERT_EQ(nav->depth(), 1);
    int rootPops = 0;
    // Counts the pops that reach the root, where no modal is left to close.
    nav->setRootPopHandler([&] { ++rootPops; });
    Ctx::safePop(page); // the page has a dialog above it
    EXPECT_EQ(nav->depth(), 1);
    Ctx::safePop(sheetBody);
    EXPECT_EQ(nav->depth(), 0);
    Ctx::safePop(page);
    // One call in total: neither the refused pop under the dialog nor the one that closed the
    // sheet reached the root handler.
    EXPECT_EQ(rootPops, 1);
    auto* first = new QWidget;
    nav->push(first, [](const QRect& r, const QWidget*) { return r; });
    auto* second = new QWidget;
    nav->push(second, [](const QRect& r, const QWidget*) { return r; });
    Ctx::safePop(first); // first is not the topmost modal
    EXPECT_EQ(nav->depth(), 2);
    // The same call that did nothing for first closes second, because second is on top. Depth goes
    // from 2 to 1 and first stays open.
    Ctx::safePop(second);
    EXPECT_EQ(nav->depth(), 1);
}

#include "context_extension_test.moc"
