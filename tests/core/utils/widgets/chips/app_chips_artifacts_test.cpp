/*
 * Draws one sheet with the chips, badges and pill toggles in their main variants, for a person to
 * look at. The sheet writer hands the builder a panel, and the builder reads the text direction
 * and theme from it, so the same code yields an Arabic or an English sheet. Rows are stacked in a
 * column, each one wrapping its own items.
 */
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "visual_sheet.h"
#include "app_chips_fixture.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::chips;

TEST(ChipsVisualTest, WritesTheChipSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_chips_badges"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        // Picks the Arabic text when the panel runs right to left. Both literals are read as
        // UTF-8, which the Arabic ones need.
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // Adds a holder widget to the column and returns its flow layout, so items added to the
        // result become children of that holder.
        auto row = [&] {
            auto* holder = new QWidget;
            auto* r = new ui::testing::FlowLayout(holder);
            col->addWidget(holder);
            return r;
        };
        auto* r1 = row();
        r1->addWidget(new AppChip(makeLabel(T("Chip", "شريحة"), themeOf(panel).style(TextRole::labelMedium),
                                            themeOf(panel).scheme.onSurface)));
        r1->addWidget(new AppStatusChip(T("Paid", "مدفوع"), {.color = QColor(0x15, 0x80, 0x3D)}));
        r1->addWidget(new AppFilterChip(T("Open", "مفتوح"), true, [] {}));
        r1->addWidget(new AppFilterChip(T("Closed", "مغلق"), false, [] {}));
        r1->addWidget(new AppRemovableChip(T("Cash", "نقدي"), [] {}));
        auto* dark = new QWidget;
        // A plain QWidget does not paint its palette's Window colour unless this is on. Without it
        // the overlay chips would not stand on a dark ground.
        dark->setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, QColor(40, 50, 60));
        dark->setPalette(pal);
        auto* dr = new QHBoxLayout(dark);
        dr->addWidget(new AppStatusChip(T("Scanning", "جار المسح"), {.color = QColor(Qt::green), .overlay = true, .pulsing = true}));
        dr->addWidget(new AppStatusChip(T("Idle", "خامل"), {.overlay = true}));
        dr->addStretch();
        col->addWidget(dark);
        auto* r2 = row();
        const KavBadgeTone tones[] = {KavBadgeTone::primary, KavBadgeTone::secondary, KavBadgeTone::tertiary,
                                      KavBadgeTone::success, KavBadgeTone::warning, KavBadgeTone::danger, KavBadgeTone::neutral};
        for (auto tone : tones)
            r2->addWidget(new KavBadge(tone, T("new", "جديد")));
        auto* r3 = row();
        // The same badge in three sizes; the icon is set for each so that its scaling can be
        // compared next to the text.
        for (auto size : {KavBadgeSize::md, KavBadgeSize::sm, KavBadgeSize::xs}) {
            auto* b = new KavBadge(KavBadgeTone::primary, T("Soon", "قريبا"));
            b->setSize(size);
            b->setIcon(AppIcon::info, themeOf(panel).scheme.primary);
            r3->addWidget(b);
        }
        auto* compact = new KavBadge(KavBadgeTone::success, T("Synced", "متزامن"));
        compact->setIcon(AppIcon::check, QColor(0x4C, 0xAF, 0x50));
        // Compact allows the badge to drop its label below a width of 920, so the icon set above
        // is what remains on a narrow sheet.
        compact->setCompact(true);
        r3->addWidget(compact);
        r3->addWidget(KavBadge::custom(QColor(255, 220, 120), QColor(120, 60, 0), T("custom", "مخصص")));
        auto* r4 = row();
        // The toggles are only drawn, so no callback is given. The third argument-free part is the
        // value: 1 matches the first segment here, and 2 matches the middle one in the icon toggle
        // below.
        r4->addWidget(new AppPillToggle({{1, QStringLiteral("EN")}, {2, QStringLiteral("ع")}}, 1, nullptr));
        r4->addWidget(new AppPillToggle({{1, {}, AppIcon::eye}, {2, {}, AppIcon::settings}, {3, {}, AppIcon::home}}, 2, nullptr, 36));
        return w;
    });
}
