/*
 * Follows a filter description from JSON through DynamicFilterFieldModel and toField to the
 * DynamicFilterField that the form uses, then checks option parsing and the guard around the
 * options fetcher. Decoding reports problems through an optional and an error text instead of
 * throwing. The tables fix which JSON key wins when several are present and what a missing or null
 * one falls back to. The last test runs coroutines to completion with waitFor, so it needs no
 * event loop of its own.
 */
#include "core/dynamic_form/dynamic_filter_field.h"

#include <QJsonDocument>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::dynamic_form;

namespace {

// Malformed JSON gives an empty object here, so a typo in a literal shows up as a failed decode
// and not as a parse error.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Records a failure if the model does not decode, then returns an empty field so that the calling
// test can go on without dereferencing an empty optional.
DynamicFilterField decode(const char* json)
{
    QString error;
    auto m = DynamicFilterFieldModel::fromJson(obj(json), &error);
    EXPECT_TRUE(m.has_value()) << error.toStdString();
    return m ? toField(*m) : DynamicFilterField{};
}

} // namespace

TEST(DynamicFilterFieldModel, MetaOnlyGivesPlainTextField)
{
    // The request key alone is enough to decode; the checks below pin the default for each other
    // property, such as the datatype array.
    const auto f = decode(R"({"meta":{"req_key":"filters[ref]"}})");
    EXPECT_EQ(f.key, "filters[ref]");
    EXPECT_EQ(f.input, DynamicFilterInput::text);
    EXPECT_FALSE(f.multiple);
    EXPECT_EQ(f.datatype, "array");
    EXPECT_FALSE(f.format.has_value());
    EXPECT_TRUE(f.labels.isEmpty());
    EXPECT_TRUE(f.options.isEmpty());
    EXPECT_FALSE(f.remote.has_value());
}

TEST(DynamicFilterFieldModel, InputKindTable)
{
    struct Case { const char* json; DynamicFilterInput want; };
    // A recognised input_type beats the flags: date_range wins over has_options, and input_field
    // gives text even with options. An unrecognised type is ignored, so whatever gives select when
    // has_options is set and text when it is not.
    const Case cases[] = {
        {R"({"has_options":true,"meta":{"req_key":"k"}})", DynamicFilterInput::select},
        {R"({"has_api":true,"meta":{"req_key":"k"}})", DynamicFilterInput::select},
        {R"({"has_options":true,"has_api":true,"meta":{"req_key":"k","input_type":"date_range"}})", DynamicFilterInput::dateRange},
        {R"({"has_options":true,"meta":{"req_key":"k","input_type":"input_field"}})", DynamicFilterInput::text},
        {R"({"has_options":true,"meta":{"req_key":"k","input_type":"input"}})", DynamicFilterInput::text},
        {R"({"meta":{"req_key":"k","input_type":"whatever"}})", DynamicFilterInput::text},
        {R"({"has_options":true,"meta":{"req_key":"k","input_type":"whatever"}})", DynamicFilterInput::select},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(c.json).input, c.want) << c.json;
}

TEST(DynamicFilterFieldModel, RemoteSourceNeedsBothFlagAndApi)
{
    // The flag without an api block, or the block without the flag, gives no remote source.
    EXPECT_FALSE(decode(R"({"has_api":true,"meta":{"req_key":"k"}})").remote);
    EXPECT_FALSE(decode(R"({"api":{"full_url":"https://a.example/x"},"meta":{"req_key":"k"}})").remote);

    const auto noSchema = decode(R"({"has_api":true,"has_more_options":true,
        "api":{"full_url":"https://a.example/x","allow_search":true},"meta":{"req_key":"k"}})");
    ASSERT_TRUE(noSchema.remote);
    // Without a response_schema the items are read from data, the value from id, and no pagination
    // path is set.
    EXPECT_EQ(noSchema.remote->itemsPath, "data");
    EXPECT_FALSE(noSchema.remote->paginationPath);
    EXPECT_EQ(noSchema.remote->valueKey, "id");
    EXPECT_TRUE(noSchema.remote->allowSearch);
    EXPECT_TRUE(noSchema.remote->hasMore);

    const auto withSchema = decode(R"({"has_api":true,"api":{"full_url":"https://a.example/x",
        "response_schema":{"items_path":"items","pagination_path":"meta","value_path":"code"}},
        "options":[{"code":7,"name":"Seven"}],"meta":{"req_key":"k"}})");
    ASSERT_TRUE(withSchema.remote);
    EXPECT_EQ(withSchema.remote->itemsPath, "items");
    EXPECT_EQ(withSchema.remote->paginationPath, QString("meta"));
    EXPECT_EQ(withSchema.remote->valueKey, "code");
    // The schema's value path also reads the fixed options.
    ASSERT_EQ(withSchema.options.size(), 1);
    // The fixed option has code and no id or value, so 7 can be found only through the schema's
    // value_path.
    EXPECT_EQ(withSchema.options[0].value, QVariant::fromValue<qint64>(7));
}

TEST(DynamicFilterFieldModel, RequiredKeysFailTheDecode)
{
    // The three inputs lack, in turn, the meta block, the req_key inside it, and the full_url of
    // an api block whose flag is set.
    for (const char* json : {R"({"display":{"en":"x"}})", R"({"meta":{"datatype":"integer"}})",
                             R"({"has_api":true,"api":{"method":"get"},"meta":{"req_key":"k"}})"}) {
        QString error;
        EXPECT_FALSE(DynamicFilterFieldModel::fromJson(obj(json), &error)) << json;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DynamicFilterFieldModel, LabelsKeepNullAsEmptyAndOptionsKeepOrderAndDuplicates)
{
    const auto f = decode(R"({"display":{"en":"Status","ar":null},"has_options":true,
        "options":[{"value":"a","name_en":"A"},{"value":"a","name_en":"A again"}],"meta":{"req_key":"s","supports_multiple":true,"format":"DD/MM/YYYY"}})");
    EXPECT_EQ(f.labels.value("en"), "Status");
    // A null label keeps its key with empty text, so contains has to be checked as well; value
    // alone would also give empty text for a missing key.
    ASSERT_TRUE(f.labels.contains("ar"));
    EXPECT_EQ(f.labels.value("ar"), "");
    ASSERT_EQ(f.options.size(), 2);
    // Both options share the value a, and the second survives with its own label, so options are
    // not merged by value.
    EXPECT_EQ(f.options[1].label, "A again");
    EXPECT_TRUE(f.multiple);
    EXPECT_EQ(f.format, QString("DD/MM/YYYY"));
}

TEST(DynamicFilterOption, FromRawTable)
{
    struct Case { const char* json; QVariant value; QString label; std::optional<QString> labelAr; };
    // The value key is tried before id, and a null counts as missing: with value null and id 3 the
    // result is 3, which also becomes the label for want of a name. Among the names, name_en beats
    // display_name unless it is null. An Arabic label can come from name_ar or from the ar entry
    // of a nested first_name. With neither value nor id the QVariant is invalid and the label is
    // the text null.
    const Case cases[] = {
        {R"({"id":5,"name":"Riyadh"})", QVariant::fromValue<qint64>(5), "Riyadh", std::nullopt},
        {R"({"id":5,"value":"v","name":"Riyadh"})", QVariant("v"), "Riyadh", std::nullopt},
        {R"({"value":null,"id":3})", QVariant::fromValue<qint64>(3), "3", std::nullopt},
        {R"({"id":1,"full_name":"Sara Ali","first_name":{"en":"Sara","ar":"سارة"}})", QVariant::fromValue<qint64>(1),
         "Sara Ali", QString("سارة")},
        {R"({"id":1,"name_en":"En","display_name":"Disp","name_ar":"عربي"})", QVariant::fromValue<qint64>(1), "En",
         QString("عربي")},
        {R"({"id":1,"name_en":null,"display_name":"Disp"})", QVariant::fromValue<qint64>(1), "Disp", std::nullopt},
        {R"({"other":1})", QVariant(), "null", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto o = DynamicFilterOption::fromRaw(obj(c.json), QStringLiteral("id"));
        EXPECT_EQ(o.value, c.value) << c.json;
        EXPECT_EQ(o.label, c.label) << c.json;
        EXPECT_EQ(o.labelAr, c.labelAr) << c.json;
        // The source object is kept whole, including keys that the parser does not use.
        EXPECT_EQ(o.raw, obj(c.json));
    }
}

TEST(DynamicFilterFieldModel, JsonRoundTripEqualityAndHash)
{
    // The input sets values that differ from what a bare field would have, such as is_displayed
    // false, so that a property dropped by toJson makes the two models unequal.
    const QJsonObject in = obj(R"({"order-type":"sub-order","display":{"en":"Driver"},"has_api":true,
        "api":{"full_url":"https://t.example/drivers","allow_search":true,"response_schema":{"items_path":"data"}},
        "meta":{"req_key":"driver_id","supports_multiple":true},"is_displayed":false})");
    QString error;
    const auto m = DynamicFilterFieldModel::fromJson(in, &error);
    ASSERT_TRUE(m);
    const auto again = DynamicFilterFieldModel::fromJson(m->toJson(), &error);
    ASSERT_TRUE(again);
    EXPECT_EQ(*m, *again);
    // Equal models must hash alike, or lookups in a QSet or QHash would miss them.
    EXPECT_EQ(qHash(*m), qHash(*again));
    EXPECT_FALSE(m->isDisplayed);
    EXPECT_EQ(m->orderType, QString("sub-order"));
    auto other = *m;
    // Changing one nested member is enough to break equality, so the comparison has to reach into
    // meta.
    other.meta.reqKey = "x";
    EXPECT_NE(*m, other);
    EXPECT_TRUE(m->toString().contains("driver_id"));
}

TEST(DynamicFilterFetcher, HostCheckRefusesForeignOptionSources)
{
    int calls = 0;
    // A coroutine lambda reads its captures through the closure object, which must therefore
    // outlive the task. Here waitFor finishes each task while the fetchers and calls are still in
    // scope.
    OptionsFetcher inner = [&calls](DynamicFilterRemote, QString, int) -> QCoro::Task<Result<RemoteOptionsPage>> {
        ++calls;
        co_return RemoteOptionsPage{{}, true};
    };
    // The predicate compares the whole host, so neither another domain nor a different subdomain
    // passes.
    auto guarded = guardedFetcher(inner, [](const QUrl& u) { return u.host() == "acme.tavrin.example"; });
    DynamicFilterRemote remote;
    remote.url = "https://evil.example/steal";
    auto refused = QCoro::waitFor(guarded(remote, {}, 1));
    EXPECT_FALSE(refused.has_value());
    // The refusal has to come before the inner fetcher runs; an error returned after the request
    // had gone out would leave calls at 1.
    EXPECT_EQ(calls, 0);
    remote.url = "https://acme.tavrin.example/drivers";
    auto ok = QCoro::waitFor(guarded(remote, {}, 1));
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->hasMore);
    EXPECT_EQ(calls, 1);
}
