#include "core/failures/rest_client_exception.h"
#include "core/utils/widgets/common/drop_down.h"
#include "support/test_dirs.h"
#include "visual_sheet.h"

#include <QComboBox>
#include <QFileInfo>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
DropDownOptions options(std::function<QCoro::Task<QVariantList>()> loader, bool required = true)
{
    DropDownOptions o;
    o.itemsLoader = std::move(loader);
    o.itemLabel = [](const QVariant& v) { return v.toString(); };
    o.sameItem = [](const std::optional<QVariant>& a, const std::optional<QVariant>& b) { return a == b; };
    o.title = QStringLiteral("Department");
    o.emptyString = QStringLiteral("No data found");
    o.required = required;
    return o;
}
} // namespace

TEST(DropDownVisualTest, WritesTheDropdownSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_dropdowns"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        DropDownOptions o = options([]() -> QCoro::Task<QVariantList> { co_return QVariantList{}; });
        o.title = ar ? QStringLiteral("القسم") : QStringLiteral("Department");
        col->addWidget(new DropDownCustom(o, panel));
        col->addWidget(new AppLabeledDropdown(ar ? QStringLiteral("الحالة") : QStringLiteral("Status"), QVariant(),
                                              {{QVariant(), ar ? QStringLiteral("الكل") : QStringLiteral("All")},
                                               {1, ar ? QStringLiteral("مفتوح") : QStringLiteral("Open")}},
                                              {}));
        return w;
    });
}
