/*
 * Checks the on-screen keyboard from three sides: the layout and theme tables as plain data, a
 * live OnscreenKeyboard typing into line edits, and the attachment that answers a field's focus
 * events. The layout tests read bilingualKeyboardLayout() through modeOf and describe. The typing
 * tests go through tap, which looks a key up in the mode the keyboard is in at that moment, so the
 * row a test names must belong to the mode it last switched to. The attachment tests share one
 * visibility listener that outlives them, so they put it back to false.
 */
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/utils/layout/theme.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin::ui;
namespace n = tavrin::ui::keyboard_names;

namespace {

// Each key as the layout tables write it: "a→b", a text alone, "[name]" for an action key.
QStringList describe(const OnscreenKeyboardRow& row)
{
    QStringList out;
    for (const OnscreenKey& k : row.keys) {
        // A null action() is taken to mean that the key holds a text, and the branches below
        // dereference text() on that ground.
        if (const OnscreenActionKey* a = k.action())
            out << QStringLiteral("[%1]").arg(a->name);
        else if (k.text()->secondary)
            out << k.text()->text + QChar(0x2192) + *k.text()->secondary;
        else
            out << k.text()->text;
    }
    return out;
}

// Skipping empty parts makes a run of blanks count as one separator, so "[mode_arabic]   .
// [enter]" gives three parts and the space key in the middle leaves no trace.
QStringList split(const QString& s) { return s.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The result refers into the layout itself, so it is good only while that layout lives. An unknown
// name throws, because a helper that returns a reference cannot use the ASSERT macros, which need
// a void function.
const OnscreenKeyboardMode& modeOf(const QString& name)
{
    const OnscreenKeyboardMode* m = bilingualKeyboardLayout().mode(name);
    if (!m)
        throw std::runtime_error("missing mode");
    return *m;
}

// Index of the key with `name` (action) or `text` in a row of the current mode.
int keyIndex(const OnscreenKeyboardRow& row, const QString& nameOrText)
{
    // The first match wins, and a text key is matched by its primary text only: "1" is found in
    // the English top row, while its secondary "!" gives -1.
    for (int i = 0; i < row.keys.size(); ++i) {
        const OnscreenKey& k = row.keys[i];
        if ((k.action() && k.action()->name == nameOrText) || (k.text() && k.text()->text == nameOrText))
            return i;
    }
    return -1;
}

// `row` counts from 0 and must exist in the current mode: 0 to 4 for the letter modes, 0 to 3 for
// symbols and numeric. A key that is not found records a failure and leaves this helper only, so
// the calling test runs on without the tap.
void tap(OnscreenKeyboard& kb, int row, const QString& key)
{
    // The index comes from the shared layout table but is used on the keyboard, so the two agree
    // only while `kb` shows bilingualKeyboardLayout().
    const int i = keyIndex(modeOf(kb.mode()).rows[row], key);
    ASSERT_GE(i, 0) << key.toStdString();
    kb.tapKey(row, i);
}

} // namespace

TEST(OnscreenKeyboardLayoutTest, ModesRowsAndSpacing)
{
    const auto& l = bilingualKeyboardLayout();
    EXPECT_EQ(l.aspectRatio, 3);
    EXPECT_EQ(l.modes.size(), 4);
    struct Case {
        QString mode;
        double spacing;
        QVector<int> keysPerRow;
    };
    // The counts are compared as whole vectors, so an extra or a missing row fails as well as a
    // wrong number of keys. Letter modes have five rows, the other two have four.
    for (const Case& c : {Case{n::english, 0, {10, 10, 9, 9, 5}}, Case{n::arabic, 0, {10, 10, 10, 10, 5}},
                          Case{n::symbols, 20, {10, 10, 9, 5}}, Case{n::numeric, 0, {3, 3, 3, 3}}}) {
        const auto& m = modeOf(c.mode);
        EXPECT_EQ(m.verticalSpacing, c.spacing) << c.mode.toStdString();
        QVector<int> counts;
        for (const auto& r : m.rows)
            counts << static_cast<int>(r.keys.size());
        EXPECT_EQ(counts, c.keysPerRow) << c.mode.toStdString();
    }
    // Only the third letter row is indented, by 10 on each side.
    for (const QString& mode : {n::english, n::arabic})
        for (int r = 0; r < 5; ++r) {
            // nullopt means no spacer at all, which is not the same as a spacer of 0. In the
            // English row the indent makes up for the missing tenth key: 10 + 9 × 20 + 10 is 200
            // shares, as much as ten keys of 20.
            const auto& row = modeOf(mode).rows[r];
            EXPECT_EQ(row.leadingSpacer, r == 2 ? std::optional(10.0) : std::nullopt);
            EXPECT_EQ(row.trailingSpacer, r == 2 ? std::optional(10.0) : std::nullopt);
        }
}

TEST(OnscreenKeyboardLayoutTest, KeysInReadingOrder)
{
    struct Case {
        QString mode;
        int row;
        QString keys;
    };
    const QVector<Case> cases = {
        {n::english, 0, QStringLiteral("1→! 2→@ 3→# 4→$ 5→% 6→^ 7→& 8→* 9→( 0→)")},
        {n::english, 1, QStringLiteral("q w e r t y u i o p")},
        {n::english, 2, QStringLiteral("a s d f g h j k l")},
        {n::english, 3, QStringLiteral("[capslock] z x c v b n m [backspace]")},
        {n::english, 4, QStringLiteral("[mode_symbols] [mode_arabic]   . [enter]")},
        {n::arabic, 0, QStringLiteral("١→1 ٢→2 ٣→3 ٤→4 ٥→5 ٦→6 ٧→7 ٨→8 ٩→9 ٠→0")},
        {n::arabic, 1, QStringLiteral("ض ص ث ق ف غ ع ه خ ح")},
        {n::arabic, 2, QStringLiteral("ش س ي→ئ ب ل→لا ا→ء ت ن م ك")},
        {n::arabic, 3, QStringLiteral("[capslock] ذ ج ر ز و→ؤ ة→ى د ط→ظ [backspace]")},
        {n::arabic, 4, QStringLiteral("[mode_symbols] [mode_english]   . [enter]")},
        {n::symbols, 0, QStringLiteral("1→~ 2→` 3→| 4→• 5→√ 6→π 7→÷ 8→× 9→§ 0→∆")},
        {n::symbols, 1, QStringLiteral("@→£ #→¢ $→€ _→¥ &→^ -→° +→= (→{ )→} /→\\")},
        {n::symbols, 2, QStringLiteral("[capslock] *→% \"→© '→® :→™ ;→✓ !→[ ?→] [backspace]")},
        {n::symbols, 3, QStringLiteral("[mode_english] ,→<   .→> [enter]")},
        {n::numeric, 0, QStringLiteral("1 2 3")},
        {n::numeric, 1, QStringLiteral("4 5 6")},
        {n::numeric, 2, QStringLiteral("7 8 9")},
        {n::numeric, 3, QStringLiteral("[backspace] 0 [enter]")},
    };
    for (const Case& c : cases) {
        QStringList got = describe(modeOf(c.mode).rows[c.row]);
        // split() cannot express a blank key, so it has to leave the described row too or the
        // lists would differ in length. SpecialKeysAndWidths looks for it at index 2 of the
        // English bottom row.
        got.removeAll(QStringLiteral(" ")); // the space key, checked on its own
        EXPECT_EQ(got, split(c.keys)) << c.mode.toStdString() << " row " << c.row + 1;
    }
}

TEST(OnscreenKeyboardLayoutTest, SpecialKeysAndWidths)
{
    // Despite its name, `row` holds all rows of the English mode; row[3] is the one with caps lock
    // and backspace, row[4] the bottom one.
    const auto& row = modeOf(n::english).rows;
    const OnscreenKey& caps = row[3].keys.front();
    // An ASSERT, since the lines after it dereference action(); going on with a null pointer would
    // crash the run instead of failing one test.
    ASSERT_TRUE(caps.action());
    EXPECT_TRUE(caps.action()->toggle);
    EXPECT_EQ(caps.action()->icon, AppIcon::capsLock);
    EXPECT_EQ(caps.flex, 30);
    const OnscreenKey& bs = row[3].keys.back();
    EXPECT_FALSE(bs.action()->toggle);
    EXPECT_EQ(bs.action()->icon, AppIcon::backspace);
    // A plain letter takes 20 shares of its row. The geometry test further down counts on this
    // when it divides the width by 200.
    EXPECT_EQ(row[1].keys[0].flex, 20);
    const OnscreenKey& space = row[4].keys[2];
    ASSERT_TRUE(space.text());
    EXPECT_EQ(space.text()->text, QStringLiteral(" "));
    EXPECT_EQ(space.text()->icon, AppIcon::spaceBar);
    EXPECT_EQ(space.flex, 100);
    const OnscreenKey& enter = row[4].keys[4];
    EXPECT_EQ(enter.action()->icon, AppIcon::enter);
    EXPECT_EQ(enter.flex, 30);
    struct Mode {
        QString mode;
        int index;
        QString label, name;
    };
    // Each case indexes rows[4], a row that only the letter modes have. The way back from symbols
    // sits in that mode's fourth row and is exercised by tapping it in
    // ArabicSecondariesAndModeKeys.
    for (const Mode& m : {Mode{n::english, 0, QStringLiteral("?123"), QStringLiteral("mode_symbols")},
                          Mode{n::english, 1, QStringLiteral("ع"), QStringLiteral("mode_arabic")},
                          Mode{n::arabic, 1, QStringLiteral("EN"), QStringLiteral("mode_english")}}) {
        const OnscreenKey& k = modeOf(m.mode).rows[4].keys[m.index];
        ASSERT_TRUE(k.action());
        EXPECT_EQ(k.action()->label, m.label);
        EXPECT_EQ(k.action()->name, m.name);
        EXPECT_TRUE(k.action()->onTap);
        EXPECT_EQ(k.flex, 30);
    }
}

TEST(OnscreenKeyboardLayoutTest, ModeForLocaleByLanguageOnly)
{
    // Only the language part decides, not the script or the reading direction: Hebrew, Persian and
    // Urdu are written from right to left and still get the English letters, as does the "C"
    // locale.
    for (const char* name : {"ar", "ar_EG", "ar_SA", "ar_MA"})
        EXPECT_EQ(onscreenKeyboardModeFor(QLocale(QString::fromLatin1(name))), n::arabic) << name;
    for (const char* name : {"en", "en_US", "fr_FR", "he_IL", "fa_IR", "ur_PK", "C"})
        EXPECT_EQ(onscreenKeyboardModeFor(QLocale(QString::fromLatin1(name))), n::english) << name;
}

TEST(OnscreenKeyboardLayoutTest, ThemesByBrightness)
{
    const OnscreenKeyboardTheme light = onscreenKeyboardThemeFor(Brightness::light);
    const OnscreenKeyboardTheme dark = onscreenKeyboardThemeFor(Brightness::dark);
    // rgba() packs the colour as 0xAARRGGBB, so the leading FF also checks that the colour is
    // opaque. The shadow below has 55 there, which is 85 of 255, a third.
    EXPECT_EQ(light.background.rgba(), 0xFFD1D3D9u);
    EXPECT_EQ(dark.background.rgba(), 0xFF1C1C1Eu);
    EXPECT_EQ(light.secondSurface, light.background);
    EXPECT_EQ(dark.secondSurface, dark.background);
    EXPECT_EQ(light.textKeyBackground.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(light.textKeyForeground.rgba(), 0xFF000000u);
    EXPECT_EQ(dark.textKeyBackground.rgba(), 0xFF6B6B6Eu);
    EXPECT_EQ(dark.textKeyForeground.rgba(), 0xFFFFFFFFu);
    ASSERT_TRUE(light.textKeyShadow);
    EXPECT_EQ(light.textKeyShadow->color.rgba(), 0x55000000u);
    EXPECT_EQ(light.textKeyShadow->offset, QPointF(0, 1));
    EXPECT_FALSE(dark.textKeyShadow);
    EXPECT_EQ(light.actionKeyBackground.rgba(), 0xFFADB1BAu);
    EXPECT_EQ(dark.actionKeyBackground.rgba(), 0xFF3A3A3Cu);
    EXPECT_EQ(light.actionKeyActiveBackground.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.actionKeyActiveBackground.rgba(), 0xFF6B6B6Eu);
    for (const auto& t : {light, dark}) {
        // The order is left, top, right, bottom, so the 14 is the bottom padding.
        // KeysReadFromTheLeftEvenInRightToLeft relies on these paddings and on half of each key
        // margin.
        EXPECT_EQ(t.padding, QMarginsF(4, 4, 4, 14));
        EXPECT_EQ(t.keyMarginHorizontal, 3);
        EXPECT_EQ(t.keyMarginVertical, 6);
        EXPECT_EQ(t.keyRadius, 6);
        EXPECT_EQ(t.textKeyFontSize, 18);
        EXPECT_EQ(t.textKeyFontWeight, 500);
        EXPECT_FALSE(t.border);
    }
}

TEST(OnscreenKeyboardLayoutTest, EstimatedHeight)
{
    // The height is a third of the width plus 80, up to 360: 660 / 3 + 80 is 300, 840 reaches 360
    // exactly, and 1400 stays there. The width of 839 checks the last step below the limit.
    for (auto [w, h] : {std::pair{840.0, 360.0}, {660.0, 300.0}, {1400.0, 360.0}, {839.0, 839.0 / 3 + 80}})
        EXPECT_DOUBLE_EQ(estimatedOnscreenKeyboardHeight(w), h) << w;
    // The widget overload goes by the window around the widget. The child is never resized, yet
    // the answer is the 300 that belongs to a width of 660.
    QWidget window;
    window.resize(660, 400);
    QWidget child(&window);
    EXPECT_DOUBLE_EQ(estimatedOnscreenKeyboardHeight(&child), 300);
}

TEST(OnscreenKeyboardTest, TypesIntoTargetWithCapsLockSecondaries)
{
    // Declared before the keyboard, so the field is destroyed after the keyboard that has it as
    // its target.
    QLineEdit field;
    OnscreenKeyboard kb;
    kb.setTarget(&field);
    kb.resize(900, 300);
    for (const QString& k : split(QStringLiteral("1 2 3 4 5 6 7 8 9 0")))
        tap(kb, 0, k);
    // Caps lock is a toggle, not a one-time shift: it holds through the ten digits and the q,
    // until it is tapped a second time.
    tap(kb, 3, n::capsLock);
    EXPECT_TRUE(kb.capsLock());
    for (const QString& k : split(QStringLiteral("1 2 3 4 5 6 7 8 9 0")))
        tap(kb, 0, k);
    tap(kb, 1, QStringLiteral("q")); // a letter without a secondary types its capital
    tap(kb, 3, n::capsLock);
    tap(kb, 1, QStringLiteral("w"));
    tap(kb, 4, QStringLiteral(" "));
    // Ten primaries, then the ten secondaries typed under caps lock, the capital Q, and after the
    // release a small w and the blank. The two backspaces that follow take off the blank and the
    // w.
    EXPECT_EQ(field.text(), QStringLiteral("1234567890!@#$%^&*()Qw "));
    tap(kb, 3, n::backspace);
    tap(kb, 3, n::backspace);
    EXPECT_EQ(field.text(), QStringLiteral("1234567890!@#$%^&*()Q"));
    // Enter is seen through the field's own signal, so it has to reach the line edit as a key
    // press and not as typed text.
    QSignalSpy entered(&field, &QLineEdit::returnPressed);
    tap(kb, 4, n::enter);
    EXPECT_EQ(entered.count(), 1);
}

TEST(OnscreenKeyboardTest, ArabicSecondariesAndModeKeys)
{
    QLineEdit field;
    OnscreenKeyboard kb;
    kb.setTarget(&field);
    kb.resize(900, 300);
    QSignalSpy modes(&kb, &OnscreenKeyboard::modeChanged);
    tap(kb, 4, QStringLiteral("mode_arabic"));
    EXPECT_EQ(kb.mode(), n::arabic);
    tap(kb, 2, QStringLiteral("\u0644"));
    tap(kb, 3, n::capsLock);
    tap(kb, 2, QStringLiteral("\u0644"));
    tap(kb, 2, QStringLiteral("\u0634"));
    tap(kb, 0, QStringLiteral("\u0661"));
    // The letter U+0644 gives itself first and its two-character secondary under caps lock. U+0634
    // has no secondary and no capital, so it stays as it is, and the digit U+0661 gives "1". The
    // escape takes exactly four hex digits, so the final 1 is a character of its own.
    EXPECT_EQ(field.text(), QStringLiteral("\u0644\u0644\u0627\u06341"));
    // Symbols has no language key; ABC always leads to English letters.
    tap(kb, 4, QStringLiteral("mode_symbols"));
    EXPECT_EQ(kb.mode(), n::symbols);
    for (const auto& row : modeOf(n::symbols).rows)
        for (const auto& k : row.keys)
            if (k.action()) {
                EXPECT_NE(k.action()->name, QStringLiteral("mode_arabic"));
            }
    // The language key is now looked for in row 3, since tap reads the mode just entered and
    // symbols has only four rows.
    tap(kb, 3, QStringLiteral("mode_english"));
    EXPECT_EQ(kb.mode(), n::english);
    // Three switches so far: to Arabic, to symbols and to English. The unknown mode tried next
    // must leave the current one in place.
    EXPECT_EQ(modes.count(), 3);
    kb.setMode(QStringLiteral("klingon"));
    EXPECT_EQ(kb.mode(), n::english);
}

TEST(OnscreenKeyboardTest, TypesIntoTheFocusedField)
{
    QWidget window;
    auto* a = new QLineEdit(&window);
    auto* b = new QLineEdit(&window);
    auto* l = new QVBoxLayout(&window);
    l->addWidget(a);
    l->addWidget(b);
    auto* kb = new OnscreenKeyboard(bilingualKeyboardLayout(), onscreenKeyboardThemeFor(Brightness::light), &window);
    l->addWidget(kb);
    window.resize(900, 500);
    window.show();
    window.activateWindow();
    // QApplication::focusWidget() names a widget only in an active window, so the test has to wait
    // for activation before it sets and checks the focus. No target is set on this keyboard, so
    // the focus alone decides where the text goes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    b->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), b);
    // A pointer tap on a drawn key, not the test hook.
    const auto rects = kb->keyRects();
    // Row 1 of the English mode starts with q, w, e, so [1][0] is the q. The presses below use the
    // w and the e as two neighbouring keys.
    const QPoint q = rects[1][0].rect.center().toPoint();
    QTest::mouseClick(kb, Qt::LeftButton, {}, q);
    QTest::mouseClick(kb, Qt::LeftButton, {}, q);
    EXPECT_EQ(b->text(), QStringLiteral("qq"));
    EXPECT_TRUE(a->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), b); // the keyboard never takes focus
    // Press on one key, release on another: nothing is typed.
    QTest::mousePress(kb, Qt::LeftButton, {}, rects[1][1].rect.center().toPoint());
    QTest::mouseRelease(kb, Qt::LeftButton, {}, rects[1][2].rect.center().toPoint());
    EXPECT_EQ(b->text(), QStringLiteral("qq"));
}

TEST(OnscreenKeyboardTest, KeysReadFromTheLeftEvenInRightToLeft)
{
    QWidget rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    rtl.setLocale(QLocale(QLocale::Arabic));
    OnscreenKeyboard kb(bilingualKeyboardLayout(), onscreenKeyboardThemeFor(Brightness::dark), &rtl);
    kb.resize(600, 200);
    // The parent is set to right to left and to an Arabic locale, but the keyboard does not take
    // over its direction; otherwise the digits would run 3 2 1.
    EXPECT_EQ(kb.layoutDirection(), Qt::LeftToRight);
    kb.setMode(n::numeric);
    const auto rects = kb.keyRects();
    ASSERT_EQ(rects.size(), 4);
    for (const auto& row : rects) {
        ASSERT_EQ(row.size(), 3);
        EXPECT_LT(row[0].rect.right(), row[1].rect.left());
        EXPECT_LT(row[1].rect.right(), row[2].rect.left());
    }
    // Keys sit inside the padding, with the margins between them; rows share the height.
    EXPECT_NEAR(rects[0][0].rect.left(), 4 + 1.5, 1e-9);
    EXPECT_NEAR(rects[3][2].rect.right(), 600 - 4 - 1.5, 1e-9);
    // From the bottom edge come 14 of padding and half of the vertical key margin of 6, so the
    // last row ends at 200 - 17 = 183.
    EXPECT_NEAR(rects[3][0].rect.bottom(), 200 - 14 - 3, 1e-9);
    // The indented row starts half a key in.
    kb.setMode(n::english);
    const auto letters = kb.keyRects();
    // This is the width of one share: 592 / 200 = 2.96. The indent of 10 shares is 29.6, so the
    // first key of the third row starts at 4 + 29.6 + 1.5 = 35.1.
    const double unit = (600 - 8) / 200.0; // ten text keys of 20
    EXPECT_NEAR(letters[2][0].rect.left(), 4 + 10 * unit + 1.5, 1e-9);
    EXPECT_NEAR(letters[1][0].rect.left(), 4 + 1.5, 1e-9);
}

TEST(OnscreenKeyboardTest, PlacementAtTheReadingCorner)
{
    QWidget host;
    host.resize(1200, 900);
    OnscreenKeyboard kb(bilingualKeyboardLayout(), onscreenKeyboardThemeFor(Brightness::light), &host);
    kb.setCorner(Qt::BottomRightCorner);
    kb.placeIn(host.rect());
    // The height stops at 360, and the ratio of 3 makes the width 1080, less than the host's 1200.
    // The 120 left over goes to the side away from the corner, and the bottom edges meet at 900.
    EXPECT_EQ(kb.geometry(), QRect(1200 - 1080, 900 - 360, 1080, 360));
    kb.setCorner(Qt::BottomLeftCorner);
    kb.placeIn(host.rect());
    EXPECT_EQ(kb.geometry(), QRect(0, 540, 1080, 360));
}

TEST(OnscreenKeyboardAttachmentTest, FocusProtocol)
{
    struct Case {
        const char* locale;
        bool use;
        bool shown;
        Qt::Corner corner;
        QString mode;
    };
    // The keyboard starts each case in the top left corner and in symbols, which neither used
    // field ends with. The third case can therefore tell an untouched keyboard from one that was
    // set up.
    for (const Case& c : {Case{"ar_SA", true, true, Qt::BottomRightCorner, n::arabic},
                          Case{"en_GB", true, true, Qt::BottomLeftCorner, n::english},
                          Case{"ar_SA", false, false, Qt::TopLeftCorner, n::symbols}}) {
        QWidget window;
        auto* field = new QLineEdit(&window);
        field->setLocale(QLocale(QString::fromLatin1(c.locale)));
        OnscreenKeyboard kb;
        kb.setMode(n::symbols);
        kb.setCorner(Qt::TopLeftCorner);
        OnscreenKeyboardAttachment::attach(field, &kb, [&](const QWidget*) { return c.use; });
        // The listener is shared by the whole process and taken by reference. It is lowered first
        // so that only the focus event can account for a raised value.
        auto& flag = onscreenKeyboardVisibilityListener();
        flag.setValue(false);
        QFocusEvent in(QEvent::FocusIn);
        // The event is sent straight to the field and handled before sendEvent returns, so the
        // window need not be shown and no real focus moves.
        QApplication::sendEvent(field, &in);
        EXPECT_EQ(flag.value(), c.shown) << c.locale;
        EXPECT_EQ(kb.corner(), c.corner) << c.locale;
        EXPECT_EQ(kb.mode(), c.mode) << c.locale;
        flag.setValue(true); // someone else raised it: an unused field leaves it alone
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(field, &out);
        // A used field lowers the flag, an unused one leaves the true set above, so the expected
        // value is the opposite of `use`.
        EXPECT_EQ(flag.value(), !c.use) << c.locale;
        flag.setValue(false);
    }
}

TEST(OnscreenKeyboardAttachmentTest, FieldsWithoutAKeyboardOpenTheEnvironmentsOne)
{
    KitEnvironment env;
    env.setLanguage(QStringLiteral("ar"));
    QWidget window;
    setKitEnv(&window, &env);
    auto* field = new QLineEdit(&window);
    // No keyboard is named here. It is looked up through the environment when the focus arrives,
    // which is why the second event finds one that was set only after attaching.
    attachOnscreenKeyboard(field, true);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(field, &in); // no keyboard yet: nothing to move
    OnscreenKeyboard kb;
    kb.setCorner(Qt::TopLeftCorner);
    env.setOnscreenKeyboard(&kb);
    QApplication::sendEvent(field, &in);
    EXPECT_EQ(kb.corner(), Qt::BottomRightCorner); // the environment's Arabic reads from the right
    // The listener outlives this test, so a raised value would leak into the next one that reads
    // it.
    onscreenKeyboardVisibilityListener().setValue(false);
}
