/*
 * Puts a horizontal stepper, a vertical one and a row of quantity steppers on one sheet, with
 * Arabic texts when the panel runs from right to left.
 */
#include "core/utils/widgets/steppers/app_stepper.h"
#include "visual_sheet.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(StepperVisualTest, WritesTheStepperSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_steppers"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        QVector<AppStepItem> steps = {{AppIcon::user, T("Tenant", "المستأجر"), T("Step 1", "الخطوة 1")},
                                      {AppIcon::home, T("Location", "الموقع"), T("Step 2", "الخطوة 2")},
                                      {AppIcon::settings, T("Device", "الجهاز"), T("Step 3", "الخطوة 3")},
                                      {AppIcon::check, T("Review", "المراجعة"), T("Step 4", "الخطوة 4")}};
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // With index 2 as the current step, steps 0 and 1 are done, 2 is active and 3 is pending,
        // so one stepper shows all three states. The vertical one stands at 1 and leaves two steps
        // pending.
        auto* h = new AppStepper(steps, 2, Qt::Horizontal);
        h->setMinimumHeight(60);
        col->addWidget(h);
        auto* v = new AppStepper(steps, 1, Qt::Vertical);
        v->setMinimumHeight(290);
        col->addWidget(v);
        auto* row = new QHBoxLayout;
        // The xs stepper starts at 1, the lower bound, so its minus button is disabled; the others
        // start at 3 of 9 with both buttons enabled.
        for (auto s : {QtyStepperSize::xs, QtyStepperSize::sm, QtyStepperSize::md, QtyStepperSize::lg})
            row->addWidget(new QuantityStepper(s == QtyStepperSize::xs ? 1 : 3, 9, [](int) {}, s));
        row->addStretch();
        col->addLayout(row);
        return w;
    }, 600); // four steps side by side need about 580 px: the narrowest compact window that holds them
}
