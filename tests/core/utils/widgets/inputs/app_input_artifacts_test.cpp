/*
 * Draws one visual sheet of the input kinds in a column, with labels in Arabic or English
 * depending on the direction of the panel. The controllers are static and preset, so the sheet
 * shows filled, invalid and empty fields side by side.
 */
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/validators.h"
#include "visual_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
} // namespace

TEST(InputsVisualTest, WritesTheInputSheet)
{
    // The lambda captures nothing and can use these only because they are static; they also
    // outlive the fields that point at them.
    static TextController name(QStringLiteral("Sara")), mail(QStringLiteral("not-an-email")), pw(QStringLiteral("secret")),
        num, notes;
    ui::testing::writeVisualSheet(QStringLiteral("kit_inputs"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        // Picks one of two UTF-8 literals by panel direction, so each label carries both of its
        // languages in one place.
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new FieldTitle(T("Customer name", "اسم العميل"), true));
        AppInputOptions o;
        o.showClearButton = true;
        col->addWidget(AppInput::text(&name, T("Name", "الاسم"), o));
        AppInputOptions eo;
        eo.decoration = outlinedInputDecoration(panel);
        AppInput* e = AppInput::email(&mail, T("Email", "البريد الإلكتروني"), T("Enter your email", "أدخل بريدك"), eo, panel);
        // Validated by hand, since nobody types here: without this call the error for not-an-email
        // might not be drawn.
        e->validate();
        col->addWidget(e);
        col->addWidget(AppInput::password(&pw, T("Password", "كلمة المرور"), QString(), false, eo));
        col->addWidget(AppInput::number(&num, T("Quantity", "الكمية"), QString()));
        // Shares its controller with the quantity field above, so text set in one would appear in
        // both; it stays empty here.
        col->addWidget(AppInput::search(&num, T("Search products", "ابحث عن المنتجات"), nullptr));
        col->addWidget(AppInput::multiline(&notes, T("Notes", "ملاحظات"), QString()));
        return w;
    });
}
