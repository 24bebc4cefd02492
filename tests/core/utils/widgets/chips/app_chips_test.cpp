/*
 * Checks the colours, sizes and taps of the chips, badges and pill toggle against the theme of the
 * window that hosts them. Colours and hints are read straight after construction, without showing
 * anything. Tests that click must first give the widget its size hint, because the host has no
 * layout to do it, and then show the host. Callbacks only count or record, so a change of
 * selection comes from the test calling a setter.
 */
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/layout/theme.h"
#include "app_chips_fixture.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::chips;

TEST(AppChipTest, DefaultsAndInk)
{
    Host h;
    // The chip is a local with a parent, which works because it is declared after the host: it is
    // destroyed first and leaves the parent's child list before the parent deletes its children.
    AppChip chip(new QLabel(QStringLiteral("x")), &h.root);
    EXPECT_EQ(chip.background(), themeOf(&h.root).scheme.surface);
    EXPECT_NEAR(chip.borderColor().alphaF(), 0.2, 0.01);
    EXPECT_EQ(chip.radius(), 7);
    // A chip becomes tappable only through setOnTap, which is also why the ink radius is read
    // after the callback is set.
    EXPECT_FALSE(chip.isTappable());
    int taps = 0;
    chip.setOnTap([&] { ++taps; });
    EXPECT_EQ(chip.inkRadius(), 999); // no radius given: pill-shaped ink over a radius-7 box
    chip.resize(chip.sizeHint());
    h.root.show();
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(AppStatusChipTest, OverlayFallsBackToPrimaryAndStillDot)
{
    Host h;
    // Overlay without a colour: the tone falls back to the theme's primary. The dot is still,
    // since pulsing was not asked for, so it has no glow and full widget opacity; its paleness,
    // 0.38, is in the colour itself.
    AppStatusChip overlay(QStringLiteral("Live"), {.overlay = true}, &h.root);
    EXPECT_EQ(overlay.toneColor(), themeOf(&h.root).scheme.primary);
    ASSERT_TRUE(overlay.dot());
    EXPECT_NEAR(overlay.dot()->color().alphaF(), 0.38, 0.01);
    EXPECT_FALSE(overlay.dot()->glows());
    EXPECT_EQ(overlay.dot()->currentOpacity(), 1.0);
    AppStatusChip tinted(QStringLiteral("Paid"), {.color = QColor(Qt::green)}, &h.root);
    EXPECT_NEAR(tinted.background().alphaF(), 0.12, 0.01);
    EXPECT_NEAR(tinted.borderColor().alphaF(), 0.22, 0.01);
}

TEST(AppFilterChipTest, SelectedFillByBrightnessAndTapInBothStates)
{
    // The selected fill is twice as strong on the dark theme, 0.16 against 0.08. The tolerance of
    // 0.01 absorbs the rounding of alpha when a colour is stored.
    for (auto [b, alpha] : {std::pair{Brightness::light, 0.08}, std::pair{Brightness::dark, 0.16}}) {
        Host h(b);
        int taps = 0;
        auto* chip = new AppFilterChip(QStringLiteral("Open"), true, [&] { ++taps; }, &h.root);
        EXPECT_NEAR(chip->background().alphaF(), alpha, 0.01);
        EXPECT_EQ(chip->labelColor(), themeOf(&h.root).scheme.primary);
        chip->resize(chip->sizeHint());
        h.root.show();
        QTest::mouseClick(chip, Qt::LeftButton);
        // The callback does not touch the selection, so the test clears it by hand. The second
        // click then shows that an unselected chip reports taps as well, giving 2 in total.
        chip->setSelected(false);
        EXPECT_EQ(chip->background(), themeOf(&h.root).scheme.surface);
        QTest::mouseClick(chip, Qt::LeftButton);
        EXPECT_EQ(taps, 2);
    }
}

// Overrides apply to their own state only; the other state keeps the theme's colours.
TEST(AppFilterChipTest, ColourOverridesApplyPerState)
{
    Host h;
    const ColorScheme& s = themeOf(&h.root).scheme;
    auto* chip = new AppFilterChip(QStringLiteral("Healthy"), true, [] {}, &h.root);
    const QColor green(0xFF16A34A);
    // Only the three selected-state colours are set here. After setSelected(false) the chip must
    // return to the theme's surface, faint outline and muted text.
    chip->setColors({.selectedBackground = withOpacity(green, 0.12), .selectedBorder = withOpacity(green, 0.4),
                     .selectedText = green});
    EXPECT_EQ(chip->background(), withOpacity(green, 0.12));
    EXPECT_EQ(chip->borderColor(), withOpacity(green, 0.4));
    EXPECT_EQ(chip->labelColor(), green);
    chip->setSelected(false);
    EXPECT_EQ(chip->background(), s.surface);
    EXPECT_EQ(chip->borderColor(), withOpacity(s.outline, 0.28));
    EXPECT_EQ(chip->labelColor(), s.onSurfaceVariant);
}

TEST(AppRemovableChipTest, CrossRemovesOnlyFromItsSpot)
{
    Host h;
    int removed = 0;
    auto* chip = new AppRemovableChip(QStringLiteral("Cash"), [&] { ++removed; }, {}, &h.root);
    chip->resize(chip->sizeHint());
    h.root.show();
    // A point 14 pixels from the left edge is over the label, away from the cross, and must remove
    // nothing. The next click uses the chip's own removeRect, so it follows the cross if the
    // layout changes.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(14, chip->height() / 2));
    EXPECT_EQ(removed, 0);
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->removeRect().center());
    EXPECT_EQ(removed, 1);
}

TEST(KavBadgeTest, CompactShowsOnlyItsIconBelow920)
{
    // At 919 the compact badge shows its icon alone, at 920 it keeps its label. The host is not
    // shown; resize() in its constructor is enough for the width to be known.
    for (auto [w, iconOnly] : {std::pair{919, true}, std::pair{920, false}}) {
        Host h(Brightness::light, w);
        auto* b = new KavBadge(KavBadgeTone::success, QStringLiteral("Paid"), &h.root);
        b->setIcon(AppIcon::check);
        b->setCompact(true);
        EXPECT_EQ(b->iconOnly(), iconOnly) << w;
        if (iconOnly) {
            const BadgeLayout l = badgeLayout(KavBadgeSize::md);
            // Icon-only badges are square: the icon plus the same padding on both sides, in both
            // directions.
            EXPECT_EQ(b->sizeHint(), QSizeF(l.iconSize + 2 * l.iconOnlyPad, l.iconSize + 2 * l.iconOnlyPad).toSize());
        }
    }
}

TEST(KavBadgeTest, PaletteCustomOutlineAndUppercase)
{
    Host h;
    const ColorScheme& s = themeOf(&h.root).scheme;
    EXPECT_EQ(badgePalette(s, KavBadgeTone::danger).text, s.error);
    // rgba() puts alpha in the top byte, so the leading FF also requires the background to be
    // opaque.
    EXPECT_EQ(badgePalette(s, KavBadgeTone::warning).background.rgba(), 0xFFFF9800u);
    EXPECT_EQ(badgePalette(s, KavBadgeTone::neutral).border, s.outlineVariant);
    KavBadge* c = KavBadge::custom(QColor(Qt::yellow), QColor(Qt::blue), QStringLiteral("soon"), std::nullopt,
                                   KavBadgeSize::md, std::nullopt, std::nullopt, &h.root);
    EXPECT_EQ(c->palette_().border, QColor(Qt::blue)); // no outline: the foreground colour
    // Upper-casing is applied when the label is shown and the given text is kept, so turning it
    // off brings back "soon".
    EXPECT_EQ(c->shownLabel(), QStringLiteral("SOON"));
    c->setUppercase(false);
    EXPECT_EQ(c->shownLabel(), QStringLiteral("soon"));
}

TEST(KavBadgeTest, LongLabelStopsAtTwoLines)
{
    Host h;
    auto* b = new KavBadge(KavBadgeTone::primary, QStringLiteral("a very long label that keeps going and going on"), &h.root);
    // At 2000 the label fits on one line. At 80 it wraps and grows taller; at 40 it would need
    // still more lines, yet the height stays equal because the text is capped at two.
    const int oneLine = b->heightForWidth(2000);
    const int narrow = b->heightForWidth(80);
    const int veryNarrow = b->heightForWidth(40);
    EXPECT_GT(narrow, oneLine);
    EXPECT_EQ(narrow, veryNarrow);
}

TEST(AppPillToggleTest, TapsReportEvenTheSelectedValue)
{
    Host h;
    std::vector<QVariant> seen;
    auto* t = new AppPillToggle({{QStringLiteral("en"), QStringLiteral("EN")}, {QStringLiteral("ar"), QStringLiteral("ع")}},
                                QStringLiteral("en"), [&](QVariant v) { seen.push_back(v); }, 30, &h.root);
    t->resize(t->sizeHint());
    h.root.show();
    EXPECT_EQ(t->selectedIndex(), 0);
    // Segment 0 is already selected, and its tap must still be reported. Both values arrive in tap
    // order, "en" and then "ar".
    QTest::mouseClick(t, Qt::LeftButton, {}, t->segmentRect(0).center());
    QTest::mouseClick(t, Qt::LeftButton, {}, t->segmentRect(1).center());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], QVariant(QStringLiteral("en")));
    EXPECT_EQ(seen[1], QVariant(QStringLiteral("ar")));
    // A value that matches no segment is accepted and leaves nothing selected, shown as index -1.
    t->setValue(QStringLiteral("fr"));
    EXPECT_EQ(t->selectedIndex(), -1);
}
