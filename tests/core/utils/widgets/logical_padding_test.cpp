#include "core/dynamic_form/filter_field_shell.h"
#include "core/dynamic_form/filter_value_chip.h"
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QLabel>
#include <QLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace tavrin;
using namespace tavrin::ui;

// A field's start padding is on the left in English and on the right in Arabic, and follows a
// direction change made after the field was built (Qt's own margins stay where they were put).
// The phone field reads left to right in both languages, so its padding stays put.
TEST(LogicalPadding, InputPhoneAndFilterPaddingsMirrorInRightToLeft)
{
    struct Case {
        const char* name;
        std::function<QLayout*(QWidget* host)> build;
        int start;
        int end;
        bool mirrors = true;
    };
    TextController text;
    PhoneController phone;
    const std::vector<Case> cases = {
        {"input with the caller's padding", [&](QWidget* host) -> QLayout* {
             InputDecoration d;
             d.contentPadding = DirectionalInsets{24, 12, 8, 12};
             AppInputOptions o;
             o.decoration = d;
             auto* input = new AppInput(&text, o, host);
             return input->findChild<QWidget*>(QStringLiteral("inputFrame"))->layout();
         }, 24, 8},
        {"phone field", [&](QWidget* host) -> QLayout* {
             auto* field = new PhoneFieldView(&phone, [] {}, nullptr, std::nullopt, host);
             return field->findChild<QWidget*>(QStringLiteral("phoneFrame"))->layout();
         }, 12, 16, false},
        {"filter field frame", [](QWidget* host) -> QLayout* {
             return (new dynamic_form::FilterFieldShell(new QLabel(QStringLiteral("Status")), {}, new QLabel, host))->layout();
         }, 10, 6},
        {"filter value chip", [](QWidget* host) -> QLayout* {
             return (new dynamic_form::FilterValueChip(QStringLiteral("Paid"), [] {}, host))->layout();
         }, 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitEnvironment env;
        QWidget host;
        setKitEnv(&host, &env);
        QLayout* layout = c.build(&host);
        for (const Qt::LayoutDirection dir : {Qt::RightToLeft, Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
            host.setLayoutDirection(dir);
            const bool mirrored = c.mirrors && dir == Qt::RightToLeft;
            const QMargins m = layout->contentsMargins();
            EXPECT_EQ(m.left(), mirrored ? c.end : c.start);
            EXPECT_EQ(m.right(), mirrored ? c.start : c.end);
        }
    }
}
