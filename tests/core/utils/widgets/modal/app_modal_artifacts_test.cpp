#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/modal/app_persistent_sheet.h"
#include "visual_sheet.h"
#include "app_modal_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::modal;

TEST(ModalVisualTest, WritesTheModalSheets)
{
    // The label is made without a parent and returned, so the callback passes it on to the sheet
    // writer. The panel argument is unused.
    auto page = [](QWidget* panel, bool ar) {
        auto* l = new ThemedLabel(ar ? QStringLiteral("صفحة الطلبات") : QStringLiteral("Orders page"),
                                  [](const Theme& t) { return t.style(TextRole::headlineSmall); },
                                  [](const Theme& t) { return t.scheme.onSurface; });
        // The page is tall so that a modal has something behind it; AlignTop keeps the text at the
        // top edge instead of centring it vertically in the 420 pixels.
        l->setMinimumHeight(420);
        l->setAlignment(Qt::AlignTop);
        (void)panel;
        return l;
    };
    auto content = [](bool ar) {
        ModalShellOptions o;
        o.title = ar ? QStringLiteral("تصفية الطلبات") : QStringLiteral("Filter orders");
        o.subtitle = ar ? QStringLiteral("اختر الحالة والتاريخ") : QStringLiteral("Pick a status and a date");
        o.icon = AppIcon::filterReset;
        o.showClose = false;
        auto* ok = new AppActionButton(ar ? QStringLiteral("تطبيق") : QStringLiteral("Apply"));
        ok->setButtonStyle(AppButtonStyles::primary());
        ok->setOnPressed([] {});
        auto* cancel = new AppActionButton(ar ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"));
        cancel->setButtonStyle(AppButtonStyles::secondary());
        cancel->setOnPressed([] {});
        o.actions = {cancel, ok};
        auto* b = new ThemedLabel(ar ? QStringLiteral("محتوى النافذة") : QStringLiteral("Modal body"),
                                  [](const Theme& t) { return t.style(TextRole::bodyMedium); },
                                  [](const Theme& t) { return t.scheme.onSurface; });
        b->setMinimumHeight(60);
        return new AppModalShell(b, o);
    };
    // Both shapes run through one callback, so the two sheets differ in nothing but o.desktop. The
    // callback copies shape and uses the remaining names by reference.
    for (auto [name, shape] : {std::pair{"modal_adaptive", ModalShape::sideSheet}, std::pair{"modal_dialog", ModalShape::dialog}}) {
        ui::testing::writeVisualSheet(QString::fromLatin1(name), [&, shape](QWidget* panel) {
            const bool ar = panel->layoutDirection() == Qt::RightToLeft;
            QWidget* p = page(panel, ar);
            // Keeps the width the panel came with and fixes the height at 560 before the modal
            // opens on it.
            panel->resize(panel->width(), 560);
            AdaptiveOptions o;
            o.desktop = shape;
            o.title.title = ar ? QStringLiteral("الفلاتر") : QStringLiteral("Filters");
            o.title.headerDivider = true;
            // The returned route is ignored and left open, since the sheet has to show the modal
            // over the page.
            AppModal::adaptive(panel, content(ar), o);
            return p;
        });
    }
    ui::testing::writeVisualSheet(QStringLiteral("modal_persistent_sheet"), [&](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        QWidget* p = page(panel, ar);
        // Parenting to the panel lays the sheet over the page instead of into the page's own
        // content. The collapsed builder is left empty and the body builder gives a blank label.
        auto* sheet = new AppPersistentSheet(ar ? QStringLiteral("السلة") : QStringLiteral("Cart"),
                                             ar ? QStringLiteral("٣ عناصر") : QStringLiteral("3 items"), 3, {},
                                             [](QWidget*) { return new QLabel; }, panel);
        // Qt keeps a child hidden when it is created after its parent became visible, so the sheet
        // needs its own show().
        sheet->show();
        return p;
    });
}
