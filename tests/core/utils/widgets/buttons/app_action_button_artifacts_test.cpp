/*
 * Builds one panel of button widgets in four rows and hands it to writeVisualSheet through a
 * builder callback. The builder reads the layout direction of the panel it is given and picks
 * Arabic or English labels from that, so the same code serves both directions. It asserts nothing
 * about the widgets; the behaviour they show is checked in the button tests.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "visual_sheet.h"
#include "app_action_button_fixture.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::action_button;

TEST(ButtonsVisualTest, WritesTheButtonSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_buttons"), [](QWidget* panel) {
        // Read from the panel, because w below has no parent yet and would report the
        // application's direction.
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // Each row layout belongs to col, and col is installed on w, so every widget added to a
        // row becomes a child of w and is deleted with it.
        auto row = [&] {
            auto* r = new QHBoxLayout;
            r->setSpacing(8);
            col->addLayout(r);
            return r;
        };
        auto* r1 = row();
        auto* a = new AppActionButton(ar ? QStringLiteral("حفظ") : QStringLiteral("Save"));
        // The empty callback matters: a button without one takes the disabled look even while it
        // is enabled.
        a->setOnPressed([] {});
        a->setButtonStyle(AppButtonStyles::primary());
        r1->addWidget(a);
        auto* b = new AppActionButton(ar ? QStringLiteral("مسح") : QStringLiteral("Clear"));
        b->setOnPressed([] {});
        b->setAppIcon(AppIcon::filterReset);
        b->setButtonStyle(AppButtonStyles::secondary());
        r1->addWidget(b);
        auto* c = new AppActionButton(ar ? QStringLiteral("معطل") : QStringLiteral("Disabled"));
        c->setOnPressed([] {});
        c->setButtonStyle(AppButtonStyles::primary());
        c->setEnabled(false);
        r1->addWidget(c);
        auto* d = new AppActionButton(QStringLiteral("Busy"));
        d->setOnPressed([] {});
        d->setButtonStyle(AppButtonStyles::primary());
        d->setBusy(true);
        r1->addWidget(d);
        // The stretch takes up the spare width, so the buttons are not spread across the row.
        r1->addStretch();
        auto* r2 = row();
        // From here the buttons get no setButtonStyle call, so they show the pill form.
        auto* e = new AppActionButton(ar ? QStringLiteral("إضافة") : QStringLiteral("Add"));
        e->setAppIcon(AppIcon::plus);
        e->setOnPressed([] {});
        r2->addWidget(e);
        auto* f = new AppActionButton(ar ? QStringLiteral("تصفية") : QStringLiteral("Filter"));
        f->setFilled(false);
        f->setOnPressed([] {});
        r2->addWidget(f);
        auto* g = new AppActionButton(QString());
        g->setAppIcon(AppIcon::search);
        g->setIconOnly(true);
        g->setOnPressed([] {});
        r2->addWidget(g);
        auto* tb = new AppToolbarIconButton(AppIcon::chat, QStringLiteral("Chats"), themeOf(panel).scheme.onSurface);
        tb->setOnTap([] {});
        tb->setCount(7);
        r2->addWidget(tb);
        r2->addWidget(new AppCountBadge(12, true, true));
        r2->addWidget(new AppCountBadge(3, false));
        r2->addStretch();
        auto* r3 = row();
        r3->addWidget(new AppCircleAction(AppIcon::reload, ar ? QStringLiteral("تحديث") : QStringLiteral("Reload")));
        auto* dim = new AppCircleAction(AppIcon::trash, ar ? QStringLiteral("حذف") : QStringLiteral("Delete"));
        dim->setActionEnabled(false);
        r3->addWidget(dim);
        r3->addStretch();
        auto* r4 = row();
        // Each entry starts with the value it stands for; the 1 after the list selects the first
        // entry.
        r4->addWidget(new AppSegmentedTextToggle({{1, ar ? QStringLiteral("الكل") : QStringLiteral("All"), 12},
                                                  {2, ar ? QStringLiteral("مفتوح") : QStringLiteral("Open"), 3}},
                                                 1, nullptr));
        r4->addWidget(new AppSegmentedIconToggle({{1, AppIcon::menu, QStringLiteral("List")}, {2, AppIcon::image}}, 1, nullptr));
        r4->addStretch();
        return w;
    });
}
