/*
 * Renders the filter sheet once for each look in kLooks and hands the pictures to an
 * ArtifactWriter. The callback builds fields, starting values and a leading selector, then places
 * the sheet inside the host widget according to its width and text direction. It compares nothing
 * itself, so the result is the written artifact.
 */
#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/dynamic_form/filter_date_range_field.h"
#include "core/dynamic_form/filter_select_field.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/kit_visual.h"
#include "filter_forms_fixture.h"
#include "support/fake_time.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

using namespace tavrin;
using namespace tavrin::dynamic_form;
using namespace tavrin::ui;
using namespace tavrin::dynamic_form::testing;

TEST(FilterForms, Snapshots)
{
    tavrin::testing::ArtifactWriter filterSheet("filter_sheet", tavrin::testing::atHeight(760));
    for (const auto& look : ui::testing::kLooks) {
        ui::testing::snapshot(filterSheet, look, [](QWidget* w, KitEnvironment& env) {
            auto status = selectField("filters[status]", 4, true);
            DynamicFilterField ref;
            ref.key = "filters[ref]";
            ref.labels = {{"en", "Reference"}, {"ar", "المرجع"}};
            DynamicFilterField date;
            date.key = "filters[date]";
            date.input = DynamicFilterInput::dateRange;
            DynamicFilterField leading;
            leading.key = "order_type";
            // Both language entries get the text already chosen by env.tx, so the label reads the
            // same whichever key the sheet looks up.
            leading.labels = {{"en", env.tx("Order Type", "نوع الطلب")}, {"ar", env.tx("Order Type", "نوع الطلب")}};
            leading.options = {opt("all", env.tx("All", "الكل")), opt("order", env.tx("Orders", "الطلبات")),
                               opt("sub_order", env.tx("Sub Orders", "الطلبات الفرعية"))};
            DynamicFilterSheet::Params p;
            p.title = env.tx("Filter Orders", "تصفية الطلبات");
            p.fields = {status, ref, date};
            // The keys must equal the field keys above for a value to reach its field. The
            // multiple-choice field takes a list of option values and the date range takes a pair
            // of dates.
            p.initialValues = {{"filters[status]", QVariantList{"s1", "s3"}}, {"filters[date]", QStringList{"2026-03-01", "2026-03-09"}}};
            p.leadingField = leading;
            // Captured by value because the sheet can call this after the lambda has returned,
            // when references to these locals would dangle.
            p.fieldsForLeading = [=](const std::optional<QString>&) { return QList<DynamicFilterField>{status, ref, date}; };
            p.onClose = [] {};
            p.compact = w->width() < 920;
            // The host widget is the parent and owns the sheet, so nothing here deletes it.
            auto* sheet = new DynamicFilterSheet(p, w);
            const int sw = p.compact ? w->width() : 460;
            // The wide sheet sits at the left edge, or at the right in Arabic: in a 1200 wide host
            // it starts at 740. When compact it fills the width, so both directions give 0.
            sheet->setGeometry(env.isAr() ? w->width() - sw : 0, 0, sw, 760);
            return nullptr;
        });
    }
}

