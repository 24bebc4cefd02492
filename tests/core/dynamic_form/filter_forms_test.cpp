#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/filter_select_field.h"
#include "core/dynamic_form/filter_text_field.h"
#include "core/dynamic_form/filter_date_range_field.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "filter_forms_fixture.h"
#include "support/test_dirs.h"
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

namespace {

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

RemoteOptionsPage pageOf(int from, int to, bool more)
{
    RemoteOptionsPage p;
    for (int i = from; i <= to; ++i)
        p.items.append(opt(i, QStringLiteral("Driver %1").arg(i)));
    p.hasMore = more;
    return p;
}

DynamicFilterField remoteField(QList<DynamicFilterOption> seeds = {}, bool multiple = false, bool allowSearch = true)
{
    DynamicFilterField f;
    f.key = "driver_id";
    f.input = DynamicFilterInput::select;
    f.multiple = multiple;
    f.options = std::move(seeds);
    DynamicFilterRemote r;
    r.url = "https://acme.tavrin.example/drivers";
    r.allowSearch = allowSearch;
    r.hasMore = true;
    f.remote = r;
    return f;
}

} // namespace

TEST(DropDownPlacement, OpensUpwardOnlyWhenBelowIsShortAndAboveIsLarger)
{
    const auto low = placeDropDown(800, 0, 0, 700, 48);
    EXPECT_TRUE(low.upward);
    EXPECT_EQ(low.maxHeight, 320);
    const auto high = placeDropDown(800, 0, 0, 100, 48);
    EXPECT_FALSE(high.upward);
    EXPECT_EQ(high.maxHeight, 320);
    const auto tight = placeDropDown(300, 0, 0, 10, 48);
    EXPECT_FALSE(tight.upward); // below 228 is not under 220
    EXPECT_EQ(tight.maxHeight, 228);
    const auto tiny = placeDropDown(200, 0, 0, 20, 48); // 118 below, 6 above
    EXPECT_FALSE(tiny.upward);
    EXPECT_EQ(tiny.maxHeight, 120);
}

TEST(FilterSelectField, SearchAppearsFromNineOptionsAndFiltersByLanguage)
{
    Host h;
    FilterSelectField eight(selectField("k", 8), selectField("k", 8).options, {}, [](const QVariant&) {}, &h.window);
    eight.toggleOpen();
    EXPECT_FALSE(eight.searchBar());
    eight.close();
    auto nine = selectField("k", 9);
    nine.options[3].label = "Delivered";
    nine.options[3].labelAr = "تم التوصيل";
    FilterSelectField field(nine, nine.options, {}, [](const QVariant&) {}, &h.window);
    field.toggleOpen();
    ASSERT_TRUE(field.searchBar());
    field.setSearchText("DELIV");
    ASSERT_EQ(field.visibleRows().size(), 1);
    field.setSearchText(QStringLiteral("التوصيل"));
    EXPECT_EQ(field.visibleRows().size(), 1);
    field.setSearchText("zzz");
    EXPECT_TRUE(field.showsNoResults());

    FilterSelectField empty(selectField("k", 0), {}, {}, [](const QVariant&) {}, &h.window);
    empty.toggleOpen();
    EXPECT_TRUE(empty.showsNoResults());
}

TEST(FilterSelectField, SingleAndMultipleChoosing)
{
    Host h;
    QList<QVariant> reported;
    auto f = selectField("k", 3);
    FilterSelectField single(f, f.options, QVariant("s2"), [&](const QVariant& v) { reported << v; }, &h.window);
    EXPECT_EQ(single.displayText(), "Status 2");
    single.toggleOpen();
    single.visibleRows()[1]->tap(); // the chosen one: clears and closes
    EXPECT_EQ(reported.last(), QVariant());
    EXPECT_FALSE(single.isOpen());
    EXPECT_EQ(single.displayText(), "Select");

    auto m = selectField("k", 3, true);
    FilterSelectField multi(m, m.options, QVariantList{"s1"}, [&](const QVariant& v) { reported << v; }, &h.window);
    multi.toggleOpen();
    multi.visibleRows()[2]->tap();
    EXPECT_EQ(reported.last(), QVariant(QVariantList{"s1", "s3"}));
    EXPECT_TRUE(multi.isOpen());
    multi.visibleRows()[0]->tap();
    EXPECT_EQ(reported.last(), QVariant(QVariantList{"s3"}));
    multi.close();
    ASSERT_EQ(multi.chipLabels(), QStringList{"Status 3"});
    multi.chip(0)->removeButton()->click();
    EXPECT_EQ(reported.last(), QVariant()); // the last chip removed reports none

    h.env.setLanguage("ar");
    FilterSelectField unknown(f, f.options, QVariant("gone"), [](const QVariant&) {}, &h.window);
    EXPECT_EQ(unknown.displayText(), "gone");
    FilterSelectField arabic(f, f.options, QVariant("s1"), [](const QVariant&) {}, &h.window);
    EXPECT_EQ(arabic.displayText(), "حالة 1");
}

TEST(FilterTextField, IntegerFieldsTakeDigitsAndEmptyReportsNone)
{
    Host h;
    DynamicFilterField f;
    f.key = "filters[id]";
    f.datatype = "integer";
    QList<std::optional<QString>> reported;
    FilterTextField field(f, std::nullopt, [&](const std::optional<QString>& v) { reported << v; }, &h.window);
    QTest::keyClicks(field.editor(), "1a2");
    EXPECT_EQ(field.editor()->text(), "12");
    field.editor()->selectAll();
    QTest::keyClick(field.editor(), Qt::Key_Backspace);
    EXPECT_EQ(reported.last(), std::nullopt);
}

// A text field of a sheet is one line like a select field beside it (no taller), hint and text in
// the select's font, the hint in the outline colour like the select's.
TEST(FilterTextField, MatchesASelectFieldInHeightFontAndHint)
{
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        Host h;
        h.env.setLanguage(QString::fromLatin1(lang));
        DynamicFilterField textF;
        textF.key = "customer_name";
        DynamicFilterField selectF;
        selectF.key = "payment_method";
        selectF.input = DynamicFilterInput::select;
        FilterTextField text(textF, std::nullopt, [](const std::optional<QString>&) {}, &h.window);
        FilterSelectField select(selectF, {}, QVariant(), [](const QVariant&) {}, &h.window);
        const auto* display = select.findChild<QLabel*>(QStringLiteral("selectDisplay"));
        ASSERT_NE(display, nullptr);
        EXPECT_LE(text.sizeHint().height(), select.sizeHint().height());
        EXPECT_EQ(text.editor()->font().pixelSize(), display->font().pixelSize());
        EXPECT_EQ(text.editor()->font().family(), display->font().family());
        text.editor()->ensurePolished();
        EXPECT_EQ(text.editor()->palette().color(QPalette::PlaceholderText), h.env.theme().scheme.outline);
        EXPECT_EQ(text.editor()->palette().color(QPalette::Text), h.env.theme().scheme.onSurface);
    }
}

TEST(FilterDateRangeField, ModesPatternsAndPicker)
{
    Host h;
    DynamicFilterField f;
    f.key = "filters[date]";
    f.input = DynamicFilterInput::dateRange;
    f.format = "DD/MM/YYYY";
    QList<QStringList> reported;
    std::optional<DatePickerResult> answer;
    std::optional<QDate> seenStart;
    DatePickerFn picker = [&](QWidget*, bool, std::optional<QDate> s, std::optional<QDate>, auto done) {
        seenStart = s;
        done(answer);
    };
    FilterDateRangeField field(f, QStringList{"05/03/2026", "09/03/2026"}, [&](const QStringList& v) { reported << v; },
                               &h.window, picker);
    EXPECT_TRUE(field.isRange());
    EXPECT_EQ(field.modeLabel(), "Date Range");
    field.pick();
    EXPECT_EQ(seenStart, QDate(2026, 3, 5)); // parsed back with the pattern
    EXPECT_TRUE(reported.isEmpty());          // dismissed: nothing
    answer = DatePickerResult{QDate(2026, 1, 2), QDate(2026, 1, 31)};
    field.pick();
    EXPECT_EQ(reported.last(), (QStringList{"02/01/2026", "31/01/2026"}));
    answer = DatePickerResult{std::nullopt, std::nullopt}; // confirmed after "Clear"
    field.pick();
    EXPECT_TRUE(reported.last().isEmpty());
    field.setValue(QStringList{"05/03/2026", "09/03/2026"});
    field.setRangeMode(false);
    EXPECT_EQ(reported.last(), QStringList{"05/03/2026"});
    EXPECT_EQ(field.modeLabel(), "Single Date");
    EXPECT_EQ(datePattern(std::nullopt), "yyyy-MM-dd");
    EXPECT_FALSE(parseDate("2026/13/01", datePattern(std::nullopt)));
}

TEST(DynamicFilterSheet, LeadingSwitcherPrunesAndResetApplies)
{
    Host h;
    auto status = selectField("filters[order_status]", 3);
    auto subStatus = selectField("filters[sub_order_status]", 2);
    auto shared = selectField("filters[location]", 2);
    DynamicFilterField leading;
    leading.key = "order_type";
    leading.labels = {{"en", "Order Type"}, {"ar", "Order Type"}};
    leading.options = {opt("all", "All"), opt("order", "Orders"), opt("sub_order", "Sub Orders")};
    QList<FilterValues> applied;
    DynamicFilterSheet::Params p;
    p.title = "Filter Orders";
    p.initialValues = {{"order_type", "order"}, {"filters[order_status]", "s1"}, {"filters[location]", "s2"}};
    p.onApply = [&](const FilterValues& v) { applied << v; };
    p.leadingField = leading;
    p.fieldsForLeading = [&](const std::optional<QString>& v) {
        if (v == QString("order"))
            return QList<DynamicFilterField>{status, shared};
        if (v == QString("sub_order"))
            return QList<DynamicFilterField>{subStatus, shared};
        return QList<DynamicFilterField>{status, subStatus, shared};
    };
    auto* sheet = new DynamicFilterSheet(p, &h.window);
    EXPECT_EQ(sheet->shownFields().size(), 2);
    EXPECT_FALSE(sheet->closeButton()->isEnabled()); // no onClose
    sheet->setLeading("sub_order");
    EXPECT_EQ(sheet->draft(), (FilterValues{{"order_type", "sub_order"}, {"filters[location]", "s2"}}));
    EXPECT_EQ(sheet->shownFields()[0].key, "filters[sub_order_status]");
    sheet->setLeading("all");
    EXPECT_FALSE(sheet->draft().contains("order_type"));
    EXPECT_EQ(sheet->shownFields().size(), 3);
    sheet->applyButton()->click();
    EXPECT_EQ(applied.last(), (FilterValues{{"filters[location]", "s2"}}));
    sheet->reset();
    sheet->applyButton()->click();
    EXPECT_TRUE(applied.last().isEmpty());
    // The caller's map is never changed.
    EXPECT_EQ(p.initialValues.value("order_type"), "order");
}

TEST(DynamicFilterSheet, ResetIsTheKitSecondaryButtonAndClearsTheDraft)
{
    Host h;
    QList<FilterValues> applied;
    DynamicFilterSheet::Params p;
    p.title = "Filter";
    p.fields = {selectField("filters[location]", 2)};
    p.initialValues = {{"filters[location]", "s1"}};
    p.onApply = [&](const FilterValues& v) { applied << v; };
    auto* sheet = new DynamicFilterSheet(p, &h.window);
    auto* reset = qobject_cast<AppActionButton*>(static_cast<QAbstractButton*>(sheet->resetButton()));
    ASSERT_NE(reset, nullptr);
    const ButtonStyle secondary = AppButtonStyles::secondary()(reset);
    EXPECT_EQ(reset->backgroundColor(), secondary.background);
    EXPECT_EQ(reset->foregroundColor(), secondary.foreground);
    EXPECT_TRUE(reset->isActionable());
    reset->click();
    EXPECT_TRUE(sheet->draft().isEmpty());
    sheet->applyButton()->click();
    ASSERT_EQ(applied.size(), 1);
    EXPECT_TRUE(applied.last().isEmpty());
}

TEST(DynamicFilterSheet, LabelsBuilderAndDateFieldWithoutLabel)
{
    Host h;
    auto onlyAr = selectField("a", 1);
    onlyAr.labels = {{"ar", "فقط"}};
    auto none = selectField("b", 1);
    none.labels = {};
    DynamicFilterField date;
    date.key = "filters[date]";
    date.input = DynamicFilterInput::dateRange;
    date.labels = {{"en", "Date"}};
    auto remote = remoteField();
    remote.labels = {{"en", "Driver"}};
    DynamicFilterSheet::Params p;
    p.title = "Filter";
    p.fields = {onlyAr, none, date, remote};
    int built = 0;
    p.fieldBuilder = [&](const DynamicFilterField& f, const QVariant&, std::function<void(const QVariant&)>) -> QWidget* {
        if (!f.remote)
            return nullptr;
        ++built;
        return new QLabel("paginated");
    };
    auto* sheet = new DynamicFilterSheet(p, &h.window);
    EXPECT_EQ(sheet->labelLines(), (QStringList{"فقط", "", "Driver"}));
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(qobject_cast<QLabel*>(sheet->inputFor("driver_id")));
    EXPECT_TRUE(qobject_cast<FilterSelectField*>(sheet->inputFor("a")));
    EXPECT_TRUE(qobject_cast<FilterDateRangeField*>(sheet->inputFor("filters[date]")));
    sheet->set("a", QVariant());
    EXPECT_FALSE(sheet->draft().contains("a"));
    sheet->set("a", "s1");
    EXPECT_EQ(sheet->draft().value("a"), "s1");
}

TEST(PaginatedSelectField, SeedsSurviveAnEmptyFirstPage)
{
    Host h;
    Gate gate;
    gate.answers = {RemoteOptionsPage{{}, false}};
    PaginatedSelectField field({remoteField({opt(7, "Seeded")}), {}, {}, gate.fetcher(), false, nullptr}, &h.window);
    EXPECT_TRUE(gate.calls.isEmpty()); // nothing until opened
    field.open();
    ASSERT_EQ(gate.calls.size(), 1);
    EXPECT_EQ(gate.calls[0], std::make_pair(QString(), 1));
    ASSERT_EQ(field.options().size(), 1);
    EXPECT_EQ(field.options()[0].label, "Seeded");
    EXPECT_FALSE(field.hasMore());
    EXPECT_EQ(field.extraRow(), "");
}

TEST(PaginatedSelectField, SearchDebounceAndCloseReloadsUnsearched)
{
    Host h;
    tavrin::testing::FakeTime time;
    Gate gate;
    gate.answers = {pageOf(1, 10, true), RemoteOptionsPage{{}, false}, pageOf(1, 10, true)};
    PaginatedSelectField field({remoteField(), {}, {}, gate.fetcher(), false, &time}, &h.window);
    field.open();
    EXPECT_EQ(field.panelState(), "list");
    EXPECT_EQ(field.extraRow(), "loadMore");
    field.onSearchChanged(" zz ");
    time.advance(349);
    EXPECT_EQ(gate.calls.size(), 1);
    time.advance(1);
    ASSERT_EQ(gate.calls.size(), 2);
    EXPECT_EQ(gate.calls[1], std::make_pair(QString("zz"), 1));
    EXPECT_EQ(field.panelState(), "empty");
    field.close();
    EXPECT_FALSE(field.fetchedOnce());
    field.open();
    ASSERT_EQ(gate.calls.size(), 3);
    EXPECT_EQ(gate.calls[2], std::make_pair(QString(), 1));
}

TEST(PaginatedSelectField, NextPagesDedupeAndStopWhenNothingNew)
{
    Host h;
    Gate gate;
    gate.answers = {pageOf(1, 10, true), pageOf(8, 15, true), pageOf(1, 15, true)};
    PaginatedSelectField field({remoteField(), {}, {}, gate.fetcher(), false, nullptr}, &h.window);
    field.open();
    field.onScroll(100, 1000); // far from the end
    EXPECT_EQ(gate.calls.size(), 1);
    field.onScroll(760, 1000); // within 240 of the end
    ASSERT_EQ(gate.calls.size(), 2);
    EXPECT_EQ(gate.calls[1].second, 2);
    EXPECT_EQ(field.options().size(), 15);
    EXPECT_TRUE(field.hasMore());
    field.loadMore(); // all already listed
    EXPECT_EQ(field.options().size(), 15);
    EXPECT_FALSE(field.hasMore());
    EXPECT_EQ(field.extraRow(), "");
    field.loadMore(); // no more: no call
    EXPECT_EQ(gate.calls.size(), 3);
}

TEST(PaginatedSelectField, FailuresShowErrorOrRetryRow)
{
    Host h;
    Gate gate;
    gate.answers = {fail(Failure::serverError()), pageOf(1, 5, true), fail(Failure::serverError()), pageOf(6, 8, false)};
    PaginatedSelectField field({remoteField(), {}, {}, gate.fetcher(), false, nullptr}, &h.window);
    field.open();
    EXPECT_TRUE(field.hasError());
    EXPECT_EQ(field.panelState(), "error");
    field.retryFirstPage();
    EXPECT_EQ(field.panelState(), "list");
    field.loadMore();
    EXPECT_TRUE(field.hasMoreError());
    EXPECT_EQ(field.extraRow(), "retry");
    field.onScroll(1000, 1000); // stopped until retried
    EXPECT_EQ(gate.calls.size(), 3);
    field.retryLoadMore();
    EXPECT_EQ(field.options().size(), 8);
    EXPECT_FALSE(field.hasMore());
}

TEST(PaginatedSelectField, LoadingStatesAndOneFirstPageAtATime)
{
    Host h;
    Gate gate;
    gate.hold = true;
    gate.answers = {pageOf(1, 3, false)};
    PaginatedSelectField field({remoteField(), {}, {}, gate.fetcher(), false, nullptr}, &h.window);
    field.open();
    EXPECT_TRUE(field.isLoading());
    EXPECT_EQ(field.panelState(), "spinner");
    field.retryFirstPage(); // ignored while loading
    EXPECT_EQ(gate.calls.size(), 1);
    gate.release();
    QApplication::processEvents();
    EXPECT_FALSE(field.isLoading());
    EXPECT_EQ(field.options().size(), 3);
}

TEST(PaginatedSelectField, LabelsClearableAndSubtitles)
{
    Host h;
    Gate gate;
    auto raw = QJsonDocument::fromJson(R"({"id":42,"name":"Omar","phone_number":"","national_id":"109"})").object();
    gate.answers = {RemoteOptionsPage{{DynamicFilterOption::fromRaw(raw, "id")}, false}};
    QList<QVariant> reported;
    PaginatedSelectField field({remoteField(), QVariant::fromValue<qint64>(42), [&](const QVariant& v) { reported << v; },
                                gate.fetcher(), true, nullptr},
                               &h.window);
    EXPECT_EQ(field.displayText(), "42"); // not yet known
    EXPECT_FALSE(field.clearButton()->isHidden());
    field.open();
    EXPECT_EQ(field.displayText(), "Omar");
    EXPECT_EQ(PaginatedSelectField::subtitleFor(field.options()[0]), ""); // the first present key decides
    qobject_cast<QAbstractButton*>(field.clearButton())->click();
    EXPECT_EQ(reported.last(), QVariant());
    EXPECT_TRUE(field.clearButton()->isHidden());

    PaginatedSelectField multi({remoteField({}, true), QVariantList{1}, {}, gate.fetcher(), true, nullptr}, &h.window);
    EXPECT_TRUE(multi.clearButton()->isHidden());

    DynamicFilterField local = remoteField({opt(1, "One")});
    local.remote.reset();
    PaginatedSelectField noRemote({local, {}, {}, gate.fetcher(), false, nullptr}, &h.window);
    const auto callsBefore = gate.calls.size();
    noRemote.open();
    EXPECT_EQ(gate.calls.size(), callsBefore);
    EXPECT_EQ(noRemote.options().size(), 1);
    EXPECT_EQ(noRemote.extraRow(), "");
}

#include "filter_forms_test.moc"
