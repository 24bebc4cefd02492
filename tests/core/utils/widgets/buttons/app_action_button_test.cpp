/*
 * Checks the button family by driving real widgets and reading back their resolved colours, text,
 * geometry and callback counts. Most tests create a Host first, parent the widget to its root so
 * that colours come from that theme, then set state and send mouse clicks. Where accessors are not
 * enough, a widget is painted into an image and its pixels are compared. One test changes the
 * application-wide layout direction and has to put it back, since that state is shared by every
 * test in the process.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/layout/theme.h"
#include "app_action_button_fixture.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::action_button;

TEST(AppButtonStylesTest, ResolverStatesAndSecondaryBorder)
{
    Host light;
    const ColorScheme& s = themeOf(&light.root).scheme;
    // A style is a callable that is resolved against a widget, so the same style gives other
    // values under another theme, as the light and dark hosts show for the secondary border.
    const ButtonStyle p = AppButtonStyles::primary()(&light.root);
    EXPECT_EQ(p.background, s.primary);
    EXPECT_EQ(p.foreground, s.onPrimary);
    EXPECT_EQ(p.disabledBackground, withOpacity(s.onSurface, 0.12));
    EXPECT_EQ(p.disabledForeground, withOpacity(s.onSurface, 0.38));
    EXPECT_EQ(p.overlay, withOpacity(s.onPrimary, 0.08));
    EXPECT_EQ(p.minHeight, kControlHeight);
    EXPECT_FALSE(p.borderColor);
    const ButtonStyle sec = AppButtonStyles::secondary()(&light.root);
    // The tolerance leaves room for an alpha rounded to 8 bits: 0.1 becomes 26/255, about 0.102.
    EXPECT_NEAR(sec.borderColor->alphaF(), 0.1, 0.01);
    EXPECT_NEAR(sec.disabledBackground.alphaF(), 0.04, 0.01);
    EXPECT_EQ(sec.foreground, s.outline);
    Host dark(Brightness::dark);
    EXPECT_NEAR(AppButtonStyles::secondary()(&dark.root).borderColor->alphaF(), 0.25, 0.01);
    const ButtonStyle pillDefault = AppButtonStyles::pill({}, {}, true)(&light.root);
    EXPECT_FALSE(pillDefault.borderColor); // filled with the default background: no border
    EXPECT_EQ(pillDefault.minHeight, 58);
    // An explicit background brings the border back, even on a filled pill.
    EXPECT_TRUE(AppButtonStyles::pill(QColor(Qt::red), {}, true)(&light.root).borderColor);
    EXPECT_EQ(AppButtonStyles::pill({}, {}, false)(&light.root).background, QColor(Qt::transparent));
}

// The first three flags are the state to set up, the last two the expected result. Busy and
// disabled both block presses, but only disabled changes the look.
struct ButtonCase {
    const char* name;
    bool styled;
    bool enabled;
    bool busy;
    bool fires;
    bool disabledLook;
};

TEST(AppActionButtonTest, OnlyAnEnabledIdleButtonFires)
{
    // The pill form honours `enabled` and a busy button ignores presses, so a submit cannot fire twice.
    const ButtonCase cases[] = {
        {"pill enabled", false, true, false, true, false},
        {"pill disabled", false, false, false, false, true},
        {"pill busy", false, true, true, false, false},
        {"styled enabled", true, true, false, true, false},
        {"styled disabled", true, false, false, false, true},
        {"styled busy", true, true, true, false, false},
    };
    for (const ButtonCase& c : cases) {
        Host h;
        auto* b = new AppActionButton(QStringLiteral("Send"), &h.root);
        int fired = 0;
        b->setOnPressed([&] { ++fired; });
        if (c.styled)
            b->setButtonStyle(AppButtonStyles::primary());
        b->setEnabled(c.enabled);
        b->setBusy(c.busy);
        // The root has no layout, so the button must be given its size by hand before it is
        // clicked at its centre.
        b->resize(b->sizeHint());
        h.root.show();
        // Two clicks tell a button that stays live (2) from one that ignores presses (0); a button
        // that fired once and then locked would fail as well.
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(fired, c.fires ? 2 : 0) << c.name;
        EXPECT_EQ(b->showsDisabledLook(), c.disabledLook) << c.name;
        EXPECT_EQ(b->spinnerShown(), c.busy) << c.name;
    }
}

TEST(AppActionButtonTest, DisabledStyledLookAndNoCallbackLook)
{
    Host h;
    const ColorScheme& s = themeOf(&h.root).scheme;
    auto* b = new AppActionButton(QStringLiteral("Save"), &h.root);
    b->setButtonStyle(AppButtonStyles::primary());
    b->setOnPressed([] {});
    b->setEnabled(false);
    EXPECT_EQ(b->backgroundColor(), withOpacity(s.onSurface, 0.12));
    EXPECT_EQ(b->foregroundColor(), withOpacity(s.onSurface, 0.38));
    // This button is never disabled; the missing callback alone gives it the disabled look.
    auto* noCb = new AppActionButton(QStringLiteral("Save"), &h.root);
    EXPECT_TRUE(noCb->showsDisabledLook());
}

TEST(AppActionButtonTest, StyledIconTakesTextColourBesideALabel)
{
    Host h;
    const ColorScheme& s = themeOf(&h.root).scheme;
    auto* b = new AppActionButton(QStringLiteral("Clear"), &h.root);
    b->setButtonStyle(AppButtonStyles::primary());
    b->setOnPressed([] {});
    b->setAppIcon(AppIcon::filterReset);
    // Beside a label the styled button ignores this red and paints the icon in onPrimary. The
    // value is still kept, so it takes effect once setIconOnly(true) removes the label.
    b->setIconColor(QColor(Qt::red));
    EXPECT_EQ(b->iconPaintColor(), s.onPrimary);
    b->setIconOnly(true);
    EXPECT_EQ(b->iconPaintColor(), QColor(Qt::red));
    auto* pill = new AppActionButton(QStringLiteral("Add"), &h.root);
    pill->setOnPressed([] {});
    pill->setAppIcon(AppIcon::plus);
    // The pill form honours the icon colour even beside its label.
    pill->setIconColor(QColor(Qt::green));
    EXPECT_EQ(pill->iconPaintColor(), QColor(Qt::green));
}

TEST(AppToolbarIconButtonTest, BadgeAndDisabledLook)
{
    Host h;
    auto* b = new AppToolbarIconButton(AppIcon::chat, QStringLiteral("Chats"), QColor(10, 20, 30), &h.root);
    // Zero is a count like any other: the badge reads "0" and is not left empty.
    b->setCount(0);
    EXPECT_EQ(b->badgeText(), QStringLiteral("0"));
    EXPECT_NEAR(b->iconPaintColor().alphaF(), 0.35, 0.01);
    h.root.show();
    QTest::mouseClick(b, Qt::LeftButton); // no callback: nothing
    int taps = 0;
    b->setOnTap([&] { ++taps; });
    // Setting a callback is enough to lift the icon from 0.35 alpha to its full colour.
    EXPECT_EQ(b->iconPaintColor(), QColor(10, 20, 30));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(AppCountBadgeTest, PlusAndColours)
{
    Host h;
    // The badge lives on the stack yet gets a parent, so it must be declared after the Host. It is
    // then destroyed first and leaves the parent's child list; in the other order the parent would
    // delete a stack object.
    AppCountBadge b(12, true, true);
    b.setParent(&h.root);
    EXPECT_EQ(b.text(), QStringLiteral("12+"));
    EXPECT_EQ(b.fillColor(), themeOf(&h.root).scheme.primary);
    AppCountBadge muted(3, false);
    EXPECT_EQ(muted.fillColor().rgba(), 0xFFEEF2F8u);
    EXPECT_EQ(muted.textColor().rgba(), 0xFF94A3B8u);
}

// "12+" keeps its order in an Arabic layout (a bare "+" would otherwise move in front: "+12").
TEST(AppCountBadgeTest, PlusStaysAfterTheCountRightToLeft)
{
    // An Arabic app sets the direction application-wide; unmarked text then takes it as its base.
    auto paint = [](Qt::LayoutDirection dir) {
        // This changes the whole process, not just this host, so the caller has to reset it after
        // the last paint.
        QApplication::setLayoutDirection(dir);
        Host h;
        h.root.setLayoutDirection(dir);
        auto* b = new AppCountBadge(12, true, true, &h.root);
        b->resize(b->sizeHint());
        // Must be set before show(), which then lays the widget out without putting a window on
        // the screen.
        h.root.setAttribute(Qt::WA_DontShowOnScreen);
        h.root.show();
        return b->grab().toImage(); // painted as on screen (render() leaves the direction automatic)
    };
    const QImage ltr = paint(Qt::LeftToRight);
    const QImage rtl = paint(Qt::RightToLeft);
    // Reset before the assertions, because a failing ASSERT_EQ returns at once and would leave
    // later tests running right to left.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    ASSERT_EQ(ltr.size(), rtl.size());
    EXPECT_TRUE(ltr == rtl);
}

TEST(AppCircleActionTest, DisabledOnlyDims)
{
    Host h;
    auto* c = new AppCircleAction(AppIcon::reload, QStringLiteral("Reload"), &h.root);
    int taps = 0;
    c->setOnTap([&] { ++taps; });
    // Despite the name, this does not block taps: the click below still counts, and only the tint
    // drops to 0.4 alpha.
    c->setActionEnabled(false);
    c->resize(c->sizeHint());
    h.root.show();
    QTest::mouseClick(c, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_NEAR(c->tint().alphaF(), 0.4, 0.01);
}

TEST(AppSegmentedToggleTest, SelectedSegmentDoesNotReport)
{
    for (bool rtl : {false, true}) {
        Host h;
        h.root.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        std::vector<QVariant> seen;
        auto* t = new AppSegmentedTextToggle({{1, QStringLiteral("All"), 4}, {2, QStringLiteral("Open"), {}}}, 1,
                                             [&](QVariant v) { seen.push_back(v); }, &h.root);
        t->resize(t->sizeHint());
        auto* it = new AppSegmentedIconToggle({{QStringLiteral("grid"), AppIcon::menu}, {QStringLiteral("list"), AppIcon::home}},
                                              QStringLiteral("grid"), [&](QVariant v) { seen.push_back(v); }, &h.root);
        it->resize(it->sizeHint());
        h.root.show();
        // Aiming at segmentRect keeps the indices valid in both directions. Both toggles sit at
        // the root's origin, which does no harm because QTest delivers each click to the widget it
        // is given.
        QTest::mouseClick(t, Qt::LeftButton, {}, t->segmentRect(0).center());
        QTest::mouseClick(t, Qt::LeftButton, {}, t->segmentRect(1).center());
        QTest::mouseClick(it, Qt::LeftButton, {}, it->segmentRect(0).center());
        QTest::mouseClick(it, Qt::LeftButton, {}, it->segmentRect(1).center());
        // Four clicks give two reports: the segments already selected, 1 and "grid", stay silent,
        // while 2 and "list" are reported.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], QVariant(2));
        EXPECT_EQ(seen[1], QVariant(QStringLiteral("list")));
        if (rtl) {
            EXPECT_GT(t->segmentRect(0).left(), t->segmentRect(1).left());
        }
    }
}

TEST(AppActionButtonTest, AShapeOfItsOwnRoundsTheCornersByItsRadius)
{
    Host h;
    auto* b = new AppActionButton(QStringLiteral("Pause"), &h.root);
    b->setAppIcon(AppIcon::stop);
    b->setIconOnly(true);
    b->setColors(QColor(Qt::red), QColor(Qt::white));
    b->setOnPressed([] {});
    b->setFixedSize(46, 46);
    // Rendering without the window background leaves unpainted pixels at alpha 0, so the alpha
    // tells whether the button's shape covers a point.
    const auto alphaAt = [b](QPoint at) {
        QImage img(b->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        b->render(&img, {}, {}, QWidget::DrawChildren);
        return qAlpha(img.pixel(at));
    };
    // (3, 3) lies inside the style's small corner and outside a 14 px one.
    EXPECT_GT(alphaAt({3, 3}), 200);
    // With radius 14 the corner's arc is centred on (14, 14). The middle of pixel (3, 3) is 10.5
    // away on each axis, about 14.8 in all, so it is outside; pixel (8, 8) is about 7.8 away and
    // stays filled.
    b->setShape(14, 19);
    EXPECT_EQ(b->cornerRadius(), 14);
    EXPECT_EQ(alphaAt({3, 3}), 0);
    EXPECT_GT(alphaAt({8, 8}), 200);
    b->setShape(std::nullopt);
    EXPECT_GT(alphaAt({3, 3}), 200) << "clearing the shape keeps the radius of its own";
}
