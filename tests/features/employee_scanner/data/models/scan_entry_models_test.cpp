/*
 * Feeds small JSON texts through the scan and signed-address models and checks the resulting
 * entities, or the error raised for a wrong shape. Most cases go from text to JSON object, to
 * model, to entity, using the helpers below. Missing or null values mostly fall back to defaults,
 * whereas values of the wrong structure raise a DecodeError. Models compare by content but
 * entities do not, so entities are checked field by field.
 */
#include "core/failures/decode_error.h"
#include "features/employee_scanner/data/models/scan_entry_models.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace tavrin;
using namespace tavrin::employee_scanner;

namespace {

// Text that does not parse, or is not an object, silently gives an empty object. A typo in a
// test's JSON therefore behaves like "{}".
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

ScanEntry entryOf(const char* json)
{
    return ScanEntryModel::fromMap(obj(json)).toEntity();
}

// Returns the decoder's message, or an empty text when decoding succeeds, so an empty result means
// "no error". Other exception types are not caught and fail the test.
QString decodeError(const char* json)
{
    try {
        (void)ScanEntryModel::fromMap(obj(json));
    } catch (const DecodeError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(ScanEntryModel, AnEmptyObjectIsAVersionOneCardWithNothingOnIt)
{
    const ScanEntry e = entryOf("{}");
    // A missing version counts as 1, while a missing id stays absent and does not become 0.
    EXPECT_EQ(e.version, 1);
    EXPECT_EQ(e.type, QString());
    EXPECT_FALSE(e.id);
    EXPECT_EQ(e.head().title, QString());
    EXPECT_FALSE(e.head().badge);
    EXPECT_FALSE(e.head().status);
    EXPECT_TRUE(e.blocks.isEmpty());
    EXPECT_TRUE(e.actions.isEmpty());
}

TEST(ScanEntryModel, AnEnvelopedAndABareEntryDecodeAlike)
{
    const char* inner = R"({"version": 1, "type": "loyalty_pass", "id": 7, "header": {"title": "Mona"},
        "blocks": [{"kind": "metric", "value": "120"}], "actions": [{"kind": "open_record", "target": "pass", "id": 7}]})";
    const QJsonObject bare = obj(inner);
    const QJsonObject wrapped{{"status", "success"}, {"data", bare}};
    // Equality of the models covers the whole content, so blocks and actions are compared here as
    // well.
    EXPECT_EQ(ScanEntryModel::fromMap(bare), ScanEntryModel::fromMap(wrapped));
    const ScanEntry e = ScanEntryModel::fromMap(wrapped).toEntity();
    EXPECT_EQ(e.type, QStringLiteral("loyalty_pass"));
    EXPECT_EQ(e.head().title, QStringLiteral("Mona"));
}

TEST(ScanEntryModel, AnEnvelopeThatIsNotASuccessFails)
{
    // The "status" key alone marks an envelope: {"status": 1} fails even with no data beside it. A
    // success must also carry an object, so null, missing and list data all fail.
    for (const char* json : {R"({"status": "error", "data": {"version": 1}})", R"({"status": "success", "data": null})",
                             R"({"status": "success"})", R"({"status": "success", "data": [1]})", R"({"status": 1})"}) {
        EXPECT_TRUE(decodeError(json).contains(QStringLiteral("scan response not successful"))) << json;
    }
}

TEST(ScanEntryModel, WrongShapesFailWithoutAPartialEntry)
{
    // Each case breaks one place, from the top level down to a row inside a block. One bad part
    // fails the whole decode; it is not skipped.
    for (const char* json : {R"({"blocks": {}})", R"({"blocks": [1]})", R"({"actions": "x"})", R"({"header": "x"})",
                             R"({"header": {"badge": 3}})", R"({"version": "two"})", R"({"id": true})",
                             R"({"blocks": [{"kind": "fields", "fields": [1]}]})"}) {
        EXPECT_FALSE(decodeError(json).isEmpty()) << json;
    }
}

TEST(ScanEntryModel, NumbersReadLeniently)
{
    struct Case {
        const char* json;
        qint64 version;
        std::optional<qint64> id;
    };
    // Fractions round to the nearest whole number, with halves going away from zero: 1.6 gives 2,
    // -1.5 gives -2 and 9.4 gives 9. Numeric strings are read as numbers, and a null version falls
    // back to 1.
    for (const Case& c : {Case{R"({"version": "2"})", 2, {}}, Case{R"({"version": 1.6})", 2, {}},
                          Case{R"({"version": -1.5, "id": "42"})", -2, 42}, Case{R"({"version": null, "id": 9.4})", 1, 9}}) {
        const ScanEntry e = entryOf(c.json);
        EXPECT_EQ(e.version, c.version) << c.json;
        EXPECT_EQ(e.id, c.id) << c.json;
    }
}

TEST(ScanEntryModel, BadgesWithoutAnyLabelAreDropped)
{
    struct Case {
        const char* badge;
        bool shown;
        QString en;
        QString ar;
    };
    // One non-empty language is enough to show a badge; a colour is not. A label that is not an
    // object counts as English text, so the number 12 becomes "12".
    for (const Case& c : {Case{R"({"color": "#ff0000"})", false, {}, {}},
                          Case{R"({"label": {"en": "", "ar": ""}, "color": "#ff0000"})", false, {}, {}},
                          Case{R"({"label": {"en": ""}})", false, {}, {}},
                          Case{R"({"label": {"en": "", "ar": "ذهبي"}})", true, {}, QStringLiteral("ذهبي")},
                          Case{R"({"label": "Gold"})", true, QStringLiteral("Gold"), {}},
                          Case{R"({"label": 12})", true, QStringLiteral("12"), {}}}) {
        // The two closing braces end the header and the outer object around the inserted badge.
        const QByteArray json = QByteArray(R"({"header": {"badge": )") + c.badge + "}}";
        const ScanEntry e = entryOf(json.constData());
        // Stops the test here if the badge is missing, because the lines below read through it.
        ASSERT_EQ(e.head().badge.has_value(), c.shown) << c.badge;
        if (c.shown) {
            EXPECT_EQ(e.head().badge->label.en, c.en);
            EXPECT_EQ(e.head().badge->label.ar, c.ar);
        }
    }
}

TEST(L10nTextFromRaw, ResolvesArabicOnlyWhenAskedAndGiven)
{
    const L10nText onlyAr = l10nTextFromRaw(obj(R"({"ar": "مرحبا"})"));
    EXPECT_EQ(resolveText(onlyAr, true), QStringLiteral("مرحبا"));
    // There is no fallback from English to Arabic. The other way round, an Arabic text that is
    // empty gives way to the English one, as "Hi" shows below.
    EXPECT_EQ(resolveText(onlyAr, false), QString());
    const L10nText both = l10nTextFromRaw(obj(R"({"en": "Hi", "ar": ""})"));
    EXPECT_EQ(resolveText(both, true), QStringLiteral("Hi"));
    EXPECT_EQ(l10nTextFromRaw(QJsonValue()).en, QString());
    // A bare boolean is turned into its text, while a null value above gives an empty one.
    EXPECT_EQ(l10nTextFromRaw(QJsonValue(true)).en, QStringLiteral("true"));
}

TEST(ScanEntryModel, BlockKindsAreExactAndCaseSensitive)
{
    // "Metric" differs only in case and the last block has no kind, so both become unknown blocks.
    // They keep their places, which is why four blocks remain and the indexes below match the
    // JSON.
    const ScanEntry e = entryOf(R"({"blocks": [
        {"kind": "metric", "title": null, "metric": "pts", "badge": {"label": "VIP"}, "fields": [{"label": "x"}]},
        {"kind": "Metric", "value": "5"},
        {"kind": "fields", "title": "Contact", "value": "ignored",
         "fields": [{"label": null, "value": "v"}],
         "intents": [{"intent": "call", "label": "Phone", "value": "+971"}, {"intent": "email"},
                     {"intent": "view_map"}, {"intent": "map"}, {"intent": "MAP"}, {"intent": "sms", "uri": "sms:1"}]},
        {}]})");
    ASSERT_EQ(e.blocks.size(), 4);
    const auto* metric = std::get_if<ScanMetricBlock>(&e.blocks[0]);
    ASSERT_TRUE(metric);
    // A null title is absent, whereas a missing value on the next line reads as empty text.
    EXPECT_FALSE(metric->title);
    EXPECT_EQ(metric->value, QString());
    EXPECT_EQ(metric->metric->en, QStringLiteral("pts"));
    EXPECT_EQ(metric->badge->label.en, QStringLiteral("VIP"));
    EXPECT_TRUE(std::holds_alternative<ScanUnknownBlock>(e.blocks[1]));
    const auto* fields = std::get_if<ScanFieldsBlock>(&e.blocks[2]);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->title->en, QStringLiteral("Contact"));
    ASSERT_EQ(fields->fields.size(), 1);
    EXPECT_EQ(fields->fields[0].label.en, QString()); // a null label is an empty text, never absent
    QList<ScanIntent> intents;
    for (const auto& i : fields->intents)
        intents << i.intent;
    // "view_map" and "map" mean the same intent. "MAP" and "sms" match nothing and become none,
    // but their entries stay in the list.
    EXPECT_EQ(intents, (QList<ScanIntent>{ScanIntent::call, ScanIntent::email, ScanIntent::viewMap, ScanIntent::viewMap,
                                          ScanIntent::none, ScanIntent::none}));
    EXPECT_EQ(fields->intents[0].value, QStringLiteral("+971"));
    // An unrecognised intent still keeps its address.
    EXPECT_EQ(fields->intents[5].uri, QStringLiteral("sms:1"));
    EXPECT_TRUE(std::holds_alternative<ScanUnknownBlock>(e.blocks[3]));
}

TEST(ScanEntryModel, ActionsKeepWhatTheirKindUses)
{
    const ScanEntry e = entryOf(R"({"actions": [
        {"kind": "open_record", "label": "Open", "style": "primary", "id": "5", "web_url": "https://x.test/a"},
        {"kind": "open_record", "style": "Primary"},
        {"kind": "share", "target": "t", "id": 3, "web_url": "https://x.test/b", "style": "primary"}]})");
    ASSERT_EQ(e.actions.size(), 3);
    // std::get throws when the variant holds another kind, so the wrong action type fails the test
    // by itself.
    const auto& open = std::get<ScanOpenRecordAction>(e.actions[0]);
    EXPECT_EQ(open.style, ScanActionStyle::primary);
    EXPECT_EQ(open.target, QString());
    EXPECT_EQ(open.id, 5);
    EXPECT_EQ(open.webUrl, QStringLiteral("https://x.test/a"));
    // Style names are case-sensitive too: "Primary" is not recognised and falls back to secondary.
    EXPECT_EQ(std::get<ScanOpenRecordAction>(e.actions[1]).style, ScanActionStyle::secondary);
    const auto& unknown = std::get<ScanUnknownAction>(e.actions[2]);
    // An action of an unknown kind keeps its address and style.
    EXPECT_EQ(unknown.webUrl, QStringLiteral("https://x.test/b"));
    EXPECT_EQ(unknown.style, ScanActionStyle::primary);
}

TEST(ScanEntryModel, TwoConversionsOfOneAnswerAreNotEqualEntries)
{
    const ScanEntryModel m = ScanEntryModel::fromMap(obj(R"({"type": "loyalty_pass", "id": 1})"));
    // Converting the same model twice gives two entries that differ despite equal content; an
    // entry equals itself. Code that needs to compare content has to compare models or single
    // fields.
    EXPECT_FALSE(m.toEntity() == m.toEntity());
    const ScanEntry e = m.toEntity();
    EXPECT_EQ(e, e);
}

TEST(ScanEntryModel, TextFormsNameTheFieldsInOrder)
{
    const ScanRowModel row = ScanRowModel::fromMap(obj(R"({"label": "Tier", "value": {"en": "Gold"}})"));
    // The value is printed as the raw JSON it arrived as, not as the resolved "Gold".
    EXPECT_EQ(row.toString(), QStringLiteral(R"(ScanRowModel(label: Tier, value: {"en":"Gold"}))"));
    const ScanActionModel a = ScanActionModel::fromMap(obj(R"({"kind": "open_record", "web_url": "u"})"));
    EXPECT_TRUE(a.toString().endsWith(QStringLiteral("webUrl: u)"))) << a.toString().toStdString();
    // The printed form says webUrl, but the JSON key must stay web_url.
    EXPECT_EQ(a.toJson().value(QStringLiteral("web_url")).toString(), QStringLiteral("u"));
    EXPECT_EQ(ScanEntryModel::fromMap(obj("{}")).toEntity().toString(), QStringLiteral("ScanEntry"));
}

TEST(SignedUrlModel, DecodesBareAndEnveloped)
{
    const QJsonObject bare{{"web_url", "https://t.test/r/1?sig=x"}, {"expires_at", "2026-01-01T00:00:00Z"}};
    EXPECT_EQ(SignedUrlModel::fromMap(bare), SignedUrlModel::fromMap(QJsonObject{{"status", "success"}, {"data", bare}}));
    // A missing address decodes to an empty text without an error; turning it down is left to the
    // repository.
    EXPECT_EQ(SignedUrlModel::fromMap(QJsonObject{}).web_url, QString());
}
