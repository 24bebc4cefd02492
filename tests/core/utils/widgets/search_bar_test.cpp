/*
 * Checks search input at three levels: the reporter that decides when callbacks run, the bar
 * widget around an editor, and the component that accepts English text only. Reporter tests move a
 * fake clock by hand, so a debounce ends at an exact millisecond. Callbacks append to one ordered
 * list of lines, so a missing, extra or misplaced call fails the same comparison. Widget tests
 * send key and enter events to hosts that are shown without appearing on the screen.
 */
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/test_dirs.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
struct Log {
    QStringList lines;
    // The callbacks capture this Log by pointer, so it must stay in place after attaching and
    // outlive the last call the reporter makes.
    void attach(SearchReporter& r)
    {
        r.onChanged = [this](const QString& t) { lines << "changed:" + t; };
        r.onSubmitted = [this](const QString& t) { lines << "submitted:" + t; };
        r.onCleared = [this] { lines << "cleared"; };
    }
};
} // namespace

TEST(SearchReporter, DebouncedTypingReportsOnceAfterThePause)
{
    tavrin::testing::FakeTime time;
    SearchReporter r(time);
    Log log;
    log.attach(r);
    r.debounceMs = 300;
    r.edit("a");
    time.advance(100);
    r.edit("ab");
    time.advance(100);
    r.edit("abc");
    // Each edit starts the 300 ms again: the last one comes at 200 ms, so the report is due at
    // 500. This step stops at 499.
    time.advance(299);
    EXPECT_TRUE(log.lines.isEmpty());
    time.advance(1);
    EXPECT_EQ(log.lines, QStringList{"changed:abc"});
}

TEST(SearchReporter, EmptyingAndClearingCases)
{
    tavrin::testing::FakeTime time;
    {
        // A letter typed and deleted within the debounce: the empty text at once, no clear.
        SearchReporter r(time);
        Log log;
        log.attach(r);
        r.debounceMs = 300;
        r.edit("x");
        r.edit("");
        // Runs past the 300 ms, so a timer left over from "x" would add a line and fail the
        // comparison.
        time.advance(500);
        EXPECT_EQ(log.lines, QStringList{"changed:"});
    }
    {
        // Deleting the last character of a reported text reports and clears at once.
        SearchReporter r(time);
        Log log;
        log.attach(r);
        r.debounceMs = 300;
        r.edit("ab");
        time.advance(300);
        // "ab" was reported at 300 ms, which is why emptying also gives "cleared" here; the "x" of
        // the block above was never reported.
        r.edit("");
        EXPECT_EQ(log.lines, (QStringList{"changed:ab", "changed:", "cleared"}));
    }
    {
        // The clear button while a report is pending: the pending text is never reported.
        SearchReporter r(time);
        Log log;
        log.attach(r);
        r.debounceMs = 300;
        r.edit("abc");
        // Unlike deleting down to empty, the button gives "cleared" even though no text was
        // reported before.
        r.clearPressed();
        time.advance(500);
        EXPECT_EQ(log.lines, (QStringList{"changed:", "cleared"}));
    }
    {
        // Submitting drops a pending edit and calls only the submit callback.
        SearchReporter r(time);
        Log log;
        log.attach(r);
        r.debounceMs = 300;
        r.edit("abc");
        r.submit("abc");
        time.advance(500);
        EXPECT_EQ(log.lines, QStringList{"submitted:abc"});
    }
}

TEST(AppSearchBar, ClearButtonKeycapAndHoverFill)
{
    tavrin::testing::FakeTime time;
    KitEnvironment env;
    QWidget host;
    setKitEnv(&host, &env);
    QStringList log;
    AppSearchBar::Options o;
    o.semanticLabel = "search";
    o.hintText = "Search…";
    o.onChanged = [&](const QString& t) { log << "changed:" + t; };
    o.onCleared = [&] { log << "cleared"; };
    o.shortcutHint = QStringLiteral("⌘K");
    o.fillColor = QColor(Qt::yellow);
    o.timers = &time;
    auto* bar = new AppSearchBar(o, nullptr, &host);
    // Lets show() run the usual show and layout steps without a window on the screen.
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
    // isHidden reads the button's own state; isVisible would also depend on its ancestors being
    // shown.
    EXPECT_TRUE(bar->clearButton()->isHidden());
    ASSERT_TRUE(bar->keycap());
    EXPECT_EQ(bar->keycap()->text(), QStringLiteral("⌘K"));
    // The fake clock is not advanced in this test, so the lines for "a" and "ab" show that each
    // key is reported at once when the options set no debounce.
    QTest::keyClicks(bar->editor(), "ab");
    EXPECT_FALSE(bar->clearButton()->isHidden());
    bar->clearButton()->click();
    EXPECT_EQ(log, (QStringList{"changed:a", "changed:ab", "changed:", "cleared"}));
    EXPECT_TRUE(bar->editor()->text().isEmpty());

    // Focus is dropped first, so that the fill read below belongs to a bar that is hovered but not
    // focused.
    bar->editor()->clearFocus();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(bar, &enter);
    // Hover wins over the yellow given in the options.
    EXPECT_EQ(bar->currentFill(), env.theme().scheme.surfaceContainerHigh);

    AppSearchBar::Options noClear = o;
    noClear.showClearButton = false;
    auto* plain = new AppSearchBar(noClear, nullptr, &host);
    QTest::keyClicks(plain->editor(), "x");
    EXPECT_TRUE(plain->clearButton()->isHidden());
}

// A bar placed under a window follows that window's environment: a theme or language change
// restyles it, once per change, after it was moved under another window too.
TEST(AppSearchBar, FollowsTheEnvironmentOfItsWindow)
{
    // The environments are declared before the windows, so they are destroyed after them.
    KitEnvironment first;
    KitEnvironment second;
    QWidget a;
    QWidget b;
    setKitEnv(&a, &first);
    setKitEnv(&b, &second);
    AppSearchBar::Options o;
    auto* bar = new AppSearchBar(o);
    bar->setParent(&a);
    bar->setParent(&b);
    second.setThemeModeState(ThemeMode::dark);
    EXPECT_EQ(bar->editor()->palette().color(QPalette::Text), second.theme().scheme.onSurface);
    second.setThemeModeState(ThemeMode::light);
    EXPECT_EQ(bar->editor()->palette().color(QPalette::Text), second.theme().scheme.onSurface);
    // The window it left no longer restyles it.
    first.setThemeModeState(ThemeMode::dark);
    // The second environment is light again while the first has just turned dark, so a bar still
    // tied to the first would take the dark text colour.
    EXPECT_EQ(bar->editor()->palette().color(QPalette::Text), second.theme().scheme.onSurface);
}

// The 12 px inset sits before the leading icon: on the left in English, on the right in Arabic,
// also when the direction changes after the bar is built.
TEST(AppSearchBar, LeadingInsetIsOnTheStartSide)
{
    KitEnvironment env;
    QWidget host;
    setKitEnv(&host, &env);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    AppSearchBar::Options o;
    auto* lead = new QLabel;
    lead->setFixedSize(18, 18);
    o.leading = lead;
    auto* bar = new AppSearchBar(o, nullptr, &host);
    bar->setFixedWidth(300);
    host.show();
    struct Case {
        Qt::LayoutDirection dir;
        int expectedLeft;
    };
    // In a 300 px bar the 18 px icon starts at 300 - 12 - 18 = 270 from right to left, and at 12
    // from left to right. The second case turns a bar back that was already laid out the other
    // way.
    for (const Case c : {Case{Qt::RightToLeft, 300 - 12 - 18}, Case{Qt::LeftToRight, 12}}) {
        SCOPED_TRACE(c.dir == Qt::RightToLeft ? "rtl" : "ltr");
        host.setLayoutDirection(c.dir);
        // Applies a pending layout now, so the geometry is current without a pass of the event
        // loop.
        bar->layout()->activate();
        EXPECT_EQ(lead->geometry().left(), c.expectedLeft);
    }
}

TEST(SearchComponent, EnglishOnlyValidation)
{
    EXPECT_EQ(validateEnglishSearch("ab").text, "ab");
    const auto ar = validateEnglishSearch(QStringLiteral("abع"));
    EXPECT_EQ(ar.text, "ab");
    EXPECT_TRUE(ar.invalid);
    EXPECT_FALSE(validateEnglishSearch("a,b").invalid); // only the last character is judged
    EXPECT_EQ(validateEnglishSearch("ab.").text, "ab");

    KitEnvironment env;
    QWidget host;
    setKitEnv(&host, &env);
    QLineEdit editor;
    QStringList log;
    SearchComponent::Options o;
    o.onChanged = [&](const QString& t) { log << "changed:" + t; };
    o.onSubmitted = [&](const QString& t) { log << "submitted:" + t; };
    o.onCleared = [&] { log << "cleared"; };
    auto* c = new SearchComponent(o, &editor, &host);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
    QTest::keyClicks(&editor, "ab");
    // The letter travels as the event's text, with 0 as the key code.
    QKeyEvent arabic(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ع"));
    QApplication::sendEvent(&editor, &arabic);
    EXPECT_EQ(editor.text(), "ab");
    EXPECT_TRUE(c->invalidShown());
    // The next accepted letter takes the notice away, and the reported text holds no trace of the
    // Arabic letter.
    QTest::keyClicks(&editor, "c");
    EXPECT_FALSE(c->invalidShown());
    EXPECT_EQ(log.last(), "changed:abc");

    editor.setText("   ");
    // Spaces alone count as no input: Return empties the field instead of submitting.
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_TRUE(editor.text().isEmpty());
    EXPECT_FALSE(c->hasInput());
    EXPECT_FALSE(log.last().startsWith("submitted"));
}
