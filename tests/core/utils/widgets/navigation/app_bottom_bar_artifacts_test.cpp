/*
 * Stacks the bottom bar with and without its centre action, the wide footer and the powered-by
 * footer in one column, and writes them as a visual sheet. The panel's layout direction picks the
 * language for the labels.
 */
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "visual_sheet.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(BottomBarVisualTest, WritesTheBarSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_bottom_bar_footers"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        // Both texts are UTF-8 char literals, so they need fromUtf8 to become QStrings; the
        // direction is captured once for the whole column.
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // The last field marks the selected tab, so Home is drawn as the current one.
        QVector<AppBottomBarItem> items = {{AppIcon::home, T("Home", "الرئيسية"), {}, true},
                                           {AppIcon::search, T("Search", "بحث"), {}, false},
                                           {AppIcon::chat, T("Chats", "المحادثات"), {}, false},
                                           {AppIcon::user, T("Profile", "الملف"), {}, false}};
        col->addWidget(new AppBottomBar(items, AppBottomBarAction{AppIcon::plus, {}}));
        col->addWidget(new AppBottomBar(items));
        col->addWidget(new AppWideFooter([] {}, [] {}, T("Support", "الدعم"), panel));
        col->addWidget(new AppPoweredByFooter({0, 8, 0, 8}));
        return w;
    });
}
