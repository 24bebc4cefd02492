/*
 * Draws a sheet with the two kinds of drop-down at rest, for a person to look at. Labels are
 * chosen in Arabic or English by the panel's text direction, and no menu is opened.
 */
#include "core/failures/rest_client_exception.h"
#include "core/utils/widgets/common/drop_down.h"
#include "support/test_dirs.h"
#include "visual_sheet.h"
#include "drop_down_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::drop_down;

TEST(DropDownVisualTest, WritesTheDropdownSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_dropdowns"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // The loader is required by the shared options but yields no items, as only the closed
        // field is drawn.
        DropDownOptions o = options([]() -> QCoro::Task<QVariantList> { co_return QVariantList{}; });
        o.title = ar ? QStringLiteral("القسم") : QStringLiteral("Department");
        col->addWidget(new DropDownCustom(o, panel));
        // The current value is an empty QVariant, the same as the first option's, so the field
        // shows "All".
        col->addWidget(new AppLabeledDropdown(ar ? QStringLiteral("الحالة") : QStringLiteral("Status"), QVariant(),
                                              {{QVariant(), ar ? QStringLiteral("الكل") : QStringLiteral("All")},
                                               {1, ar ? QStringLiteral("مفتوح") : QStringLiteral("Open")}},
                                              {}));
        return w;
    });
}
