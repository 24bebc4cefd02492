#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/dynamic_form/filter_date_range_field.h"
#include "core/dynamic_form/filter_select_field.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/kit_visual.h"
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

namespace {

DynamicFilterOption opt(const QVariant& v, const QString& en, std::optional<QString> ar = std::nullopt)
{
    return {v, en, ar, std::nullopt};
}

DynamicFilterField selectField(const QString& key, int n, bool multiple = false)
{
    DynamicFilterField f;
    f.key = key;
    f.labels = {{"en", "Status"}, {"ar", "الحالة"}};
    f.input = DynamicFilterInput::select;
    f.multiple = multiple;
    for (int i = 1; i <= n; ++i)
        f.options.append(opt(QStringLiteral("s%1").arg(i), QStringLiteral("Status %1").arg(i), QStringLiteral("حالة %1").arg(i)));
    return f;
}

struct Host {
    KitEnvironment env;
    QWidget window;
    Host()
    {
        setKitEnv(&window, &env);
        window.resize(800, 900);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
};

// A fetcher whose answers wait for `release()`, to watch the states in between.
class Gate : public QObject {
    Q_OBJECT
public:
    QList<std::pair<QString, int>> calls;
    QList<Result<RemoteOptionsPage>> answers;
    bool hold = false;
    void release() { Q_EMIT opened(); }
    OptionsFetcher fetcher()
    {
        return [this](DynamicFilterRemote, QString search, int page) -> QCoro::Task<Result<RemoteOptionsPage>> {
            calls.append({search, page});
            if (hold)
                co_await qCoro(this, &Gate::opened);
            co_return answers.isEmpty() ? Result<RemoteOptionsPage>(RemoteOptionsPage{}) : answers.takeFirst();
        };
    }
Q_SIGNALS:
    void opened();
};

} // namespace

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
            leading.labels = {{"en", env.tr2("Order Type", "نوع الطلب")}, {"ar", env.tr2("Order Type", "نوع الطلب")}};
            leading.options = {opt("all", env.tr2("All", "الكل")), opt("order", env.tr2("Orders", "الطلبات")),
                               opt("sub_order", env.tr2("Sub Orders", "الطلبات الفرعية"))};
            DynamicFilterSheet::Params p;
            p.title = env.tr2("Filter Orders", "تصفية الطلبات");
            p.fields = {status, ref, date};
            p.initialValues = {{"filters[status]", QVariantList{"s1", "s3"}}, {"filters[date]", QStringList{"2026-03-01", "2026-03-09"}}};
            p.leadingField = leading;
            p.fieldsForLeading = [=](const std::optional<QString>&) { return QList<DynamicFilterField>{status, ref, date}; };
            p.onClose = [] {};
            p.compact = w->width() < 920;
            auto* sheet = new DynamicFilterSheet(p, w);
            const int sw = p.compact ? w->width() : 460;
            sheet->setGeometry(env.isAr() ? w->width() - sw : 0, 0, sw, 760);
            return nullptr;
        });
    }
}

#include "filter_forms_artifacts_test.moc"
