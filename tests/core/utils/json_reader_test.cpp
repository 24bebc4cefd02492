/*
 * Pins how a JSON value becomes text, a whole number, a real, a flag, a time or a language map.
 * One table runs through the free functions in json and again through JsonReader's field reads, so
 * the two cannot drift apart. The later tables turn each result into optional text, where none
 * means refused, so that rows of different types fit one list. They cover the lenient and exact
 * kinds, the time forms and the edges of the number ranges.
 */
#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace tavrin;

// Without this GoogleTest would not print a QString as readable text in a failure. It finds
// PrintTo by argument-dependent lookup, so the function must sit in QString's own namespace; the
// macros open that namespace when Qt is built with one and expand to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// One value with the answer of each of the five readings. A missing optional means the reading is
// refused or there is nothing to read.
struct Case {
    const char* name;
    QJsonValue value;
    std::optional<QString> text; // a text field
    QString anyText;             // the text form of any value
    std::optional<qint64> whole;
    std::optional<double> real;  // also what an amount field reads: none is no amount
    // Not optional: a value that is no flag reads as false instead of being refused.
    bool flag;
};

std::vector<Case> cases()
{
    using S = std::optional<QString>;
    // Halves move away from zero: -2.5 gives -3 and 12.50 gives 13, while 0.1 gives 0. A number is
    // a true flag when it is not zero, but a text only when it is exactly "true". 1e19 lies past
    // the largest qint64, 9223372036854775807, so it has no whole form yet still reads as a real.
    // The blanks around the long id stay in its text form and are ignored when it is read as a
    // number.
    return {
        {"0.1", 0.1, S(QStringLiteral("0.1")), QStringLiteral("0.1"), 0, 0.1, true},
        {"1e16", 1e16, S(QStringLiteral("10000000000000000")), QStringLiteral("10000000000000000"), 10000000000000000LL,
         1e16, true},
        {"2^53", 0x1p53, S(QStringLiteral("9007199254740992")), QStringLiteral("9007199254740992"), 9007199254740992LL,
         0x1p53, true},
        {"past a qint64", 1e19, S(QStringLiteral("1e+19")), QStringLiteral("1e+19"), std::nullopt, 1e19, true},
        {"a half rounds away from zero", -2.5, S(QStringLiteral("-2.5")), QStringLiteral("-2.5"), -3, -2.5, true},
        {"\"nan\"", QStringLiteral("nan"), S(QStringLiteral("nan")), QStringLiteral("nan"), std::nullopt, std::nullopt,
         false},
        {"\"inf\"", QStringLiteral("inf"), S(QStringLiteral("inf")), QStringLiteral("inf"), std::nullopt, std::nullopt,
         false},
        {"\"-Infinity\"", QStringLiteral("-Infinity"), S(QStringLiteral("-Infinity")), QStringLiteral("-Infinity"),
         std::nullopt, std::nullopt, false},
        {"-0", -0.0, S(QStringLiteral("0")), QStringLiteral("0"), 0, 0.0, false},
        {"a 16-digit id", 1234567890123456.0, S(QStringLiteral("1234567890123456")), QStringLiteral("1234567890123456"),
         1234567890123456LL, 1234567890123456.0, true},
        // Past 2^53 a double cannot hold it; read as a whole text it keeps its last digit.
        {"a 16-digit id as text", QStringLiteral(" 9007199254740993 "), S(QStringLiteral(" 9007199254740993 ")),
         QStringLiteral(" 9007199254740993 "), 9007199254740993LL, 9007199254740992.0, false},
        {"a numeric text", QStringLiteral("12.50"), S(QStringLiteral("12.50")), QStringLiteral("12.50"), 13, 12.5, false},
        {"true", true, S(QStringLiteral("true")), QStringLiteral("true"), std::nullopt, std::nullopt, true},
        {"\"true\"", QStringLiteral("true"), S(QStringLiteral("true")), QStringLiteral("true"), std::nullopt,
         std::nullopt, true},
        {"\"1\" is no flag", QStringLiteral("1"), S(QStringLiteral("1")), QStringLiteral("1"), 1, 1.0, false},
        {"\"TRUE\" is no flag", QStringLiteral("TRUE"), S(QStringLiteral("TRUE")), QStringLiteral("TRUE"), std::nullopt,
         std::nullopt, false},
        {"false", false, S(QStringLiteral("false")), QStringLiteral("false"), std::nullopt, std::nullopt, false},
        {"null", QJsonValue(QJsonValue::Null), std::nullopt, QString(), std::nullopt, std::nullopt, false},
        {"an array", QJsonArray{1, QStringLiteral("a")}, std::nullopt, QStringLiteral(R"([1,"a"])"), std::nullopt,
         std::nullopt, false},
        {"an object", QJsonObject{{"en", 1}}, std::nullopt, QStringLiteral(R"({"en":1})"), std::nullopt, std::nullopt,
         false},
    };
}

} // namespace

TEST(JsonReader, EveryRuleReadsEachValueOneWay)
{
    for (const Case& c : cases()) {
        EXPECT_EQ(json::toText(c.value), c.text) << c.name;
        EXPECT_EQ(json::anyText(c.value), c.anyText) << c.name;
        EXPECT_EQ(json::toInt(c.value), c.whole) << c.name;
        EXPECT_EQ(json::toReal(c.value), c.real) << c.name;
        EXPECT_EQ(json::toBool(c.value), c.flag) << c.name;
    }
}

TEST(JsonReader, FieldReadsFollowTheSameRulesAndNameTheKeyThatBroke)
{
    for (const Case& c : cases()) {
        const QJsonObject body{{"v", c.value}};
        // In a field, null counts as absent: the read gives none and reports no problem. This
        // separates it from a list in a text field, which also gives none but leaves ok() false.
        const bool present = !c.value.isNull();
        {
            // Each block starts a fresh reader because a problem stays with its reader; after one
            // refused read, ok() would be false for the later ones too.
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optText("v"), present ? c.text : std::nullopt) << c.name;
            EXPECT_EQ(r.ok(), !present || c.text.has_value()) << c.name;
        }
        {
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optInteger("v"), present ? c.whole : std::nullopt) << c.name;
            EXPECT_EQ(r.ok(), !present || c.whole.has_value()) << c.name;
            if (!r.ok()) {
                // Only the start is compared, since the offending value follows it and differs
                // from row to row.
                EXPECT_TRUE(r.error().startsWith(QStringLiteral("Model \"v\": is not a whole number"))) << c.name;
            }
        }
        {
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optReal("v"), present ? c.real : std::nullopt) << c.name;
            EXPECT_EQ(r.ok(), !present || c.real.has_value()) << c.name;
        }
        {
            // One reader can serve both reads: these two have an answer for every value present,
            // and ok() is not asked.
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optBool("v"), present ? std::optional(c.flag) : std::nullopt) << c.name;
            EXPECT_EQ(r.optAnyText("v"), present ? std::optional(c.anyText) : std::nullopt) << c.name;
        }
    }
}

TEST(JsonReader, KeepingReportsTheFirstProblemThrowingStopsAtIt)
{
    // Both fields are broken for a required read: a text that is no number, and a null.
    const QJsonObject body{{"id", QStringLiteral("x")}, {"name", QJsonValue(QJsonValue::Null)}};
    JsonReader keep(body, QStringLiteral("Model"));
    EXPECT_EQ(keep.integer("id"), 0);
    EXPECT_EQ(keep.text("name"), QString());
    // The problem with "name" came second and does not replace the first one.
    EXPECT_EQ(keep.error(), QStringLiteral("Model \"id\": is not a whole number: x"));
    EXPECT_THROW(keep.check(), DecodeError);

    JsonReader throwing(body, QStringLiteral("Model"), JsonReader::OnProblem::throwAtOnce);
    // Null is a problem for the required text(), though optText() takes it as absent.
    EXPECT_THROW((void)throwing.text("name"), DecodeError);
    // The constructor itself refuses a body that is no object. In throwing mode no reader comes
    // into being; in keeping mode the reader exists and carries the error.
    EXPECT_THROW(JsonReader(QJsonArray{}, QStringLiteral("Model"), JsonReader::OnProblem::throwAtOnce), DecodeError);
    EXPECT_EQ(JsonReader(QJsonArray{}, QStringLiteral("Model")).error(), QStringLiteral("Model: expected a JSON object"));
}

namespace {

// A value read through the reader as one slice's format reads it: its text form, or none when
// the field is refused.
using Read = std::function<std::optional<QString>(const QJsonValue&)>;

// The kinds or time forms are already bound inside read, so the loop over the rows only has to
// pass the value.
struct SliceRow {
    const char* rule;
    Read read;
    QJsonValue value;
    std::optional<QString> expected;
};

// Puts the value under the key "v", which the read helpers below ask for. Keeping mode turns a
// refusal into ok() being false, so a table row can state it as none instead of catching an
// exception.
JsonReader readerOver(const QJsonValue& v, JsonReader::Kinds kinds = JsonReader::Kinds::lenient)
{
    return JsonReader(QJsonObject{{"v", v}}, QStringLiteral("Model"), JsonReader::OnProblem::keep, kinds);
}

// T has to be named at the call, as in kept<qint64>(...), because it cannot be deduced from a
// lambda passed as a std::function. Callers read the field first, so ok() already covers that
// read.
template <class T>
std::optional<QString> kept(const JsonReader& r, const std::optional<T>& v, std::function<QString(const T&)> text)
{
    return r.ok() && v ? std::optional(text(*v)) : std::nullopt;
}

// Returns a reading function for one kind. The kind is captured by value because the function
// outlives this call.
Read textRead(JsonReader::Kinds kinds = JsonReader::Kinds::lenient)
{
    return [kinds](const QJsonValue& v) {
        JsonReader r = readerOver(v, kinds);
        const auto t = r.optText("v");
        return kept<QString>(r, t, [](const QString& s) { return s; });
    };
}

// Has no kinds to bind, so the table uses it directly as a Read. It returns the reader's answer
// without asking ok().
std::optional<QString> anyTextRead(const QJsonValue& v)
{
    JsonReader r = readerOver(v);
    return r.optAnyText("v");
}

// The number is written as text so that it fits the common result type: the text "41.5" reads as
// 42 and comes out as "42".
Read wholeRead(JsonReader::Kinds kinds = JsonReader::Kinds::lenient)
{
    return [kinds](const QJsonValue& v) {
        JsonReader r = readerOver(v, kinds);
        const auto i = r.optInteger("v");
        return kept<qint64>(r, i, [](const qint64& n) { return QString::number(n); });
    };
}

// Goes through optInt32, which refuses what an int cannot hold; wholeRead would return such a
// number unchanged.
Read int32Read(JsonReader::Kinds kinds = JsonReader::Kinds::lenient)
{
    return [kinds](const QJsonValue& v) {
        JsonReader r = readerOver(v, kinds);
        const auto i = r.optInt32("v");
        return kept<int>(r, i, [](const int& n) { return QString::number(n); });
    };
}

Read realRead(JsonReader::Kinds kinds = JsonReader::Kinds::lenient)
{
    return [kinds](const QJsonValue& v) {
        JsonReader r = readerOver(v, kinds);
        const auto d = r.optReal("v");
        // The shortest form that reads back to the same double: 12.50 becomes "12.5" and 1e308
        // becomes "1e+308".
        return kept<double>(r, d, [](const double& x) { return QString::number(x, 'g', QLocale::FloatingPointShortest); });
    };
}

// Keeps "false" apart from none. The text "1" gives "false" under lenient kinds, while the number
// 1 under exact kinds gives none.
Read flagRead(JsonReader::Kinds kinds = JsonReader::Kinds::lenient)
{
    return [kinds](const QJsonValue& v) {
        JsonReader r = readerOver(v, kinds);
        const auto b = r.optBool("v");
        return kept<bool>(r, b, [](const bool& x) { return x ? QStringLiteral("true") : QStringLiteral("false"); });
    };
}

// A time as ISO text with its zone ("Z", "+03:00", or none for local time).
Read timeRead(json::TimeForms forms, json::Zone zone = json::Zone::utc)
{
    // ISODate leaves out milliseconds, so the expected times go down to the second.
    return [forms, zone](const QJsonValue& v) {
        JsonReader r = readerOver(v);
        const auto t = r.optTime("v", forms, zone);
        return kept<QDateTime>(r, t, [](const QDateTime& at) { return at.toString(Qt::ISODate); });
    };
}

// Milliseconds as the instant they name, and whether that instant came out in local time.
Read millisecondsRead(json::TimeForms forms)
{
    return [forms](const QJsonValue& v) {
        JsonReader r = readerOver(v);
        const auto t = r.optTime("v", forms);
        // The epoch count is the same in every time zone, so a row holds on any machine. Local ISO
        // text would change with the machine's zone, hence the separate word for it.
        return kept<QDateTime>(r, t, [](const QDateTime& at) {
            return QString::number(at.toMSecsSinceEpoch()) + (at.timeSpec() == Qt::LocalTime ? " local" : " zoned");
        });
    };
}

std::optional<QString> textMapRead(const QJsonValue& v)
{
    JsonReader r = readerOver(v);
    const auto m = r.optTextMap("v");
    // QJsonObject keeps its keys sorted, so "ar" comes before "en" in the result although the row
    // lists "en" first.
    return kept<QJsonObject>(r, m, [](const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); });
}

} // namespace

// Every slice reads with core's rules; a row here is what one slice's format says differently.
TEST(JsonReader, EachSliceReadsOnlyWhatItsFormatSaysDifferently)
{
    using S = std::optional<QString>;
    using json::TimeForms;
    constexpr auto exact = JsonReader::Kinds::exact;
    // Rows for the same value under different kinds belong together: the text "12.50" is 12.5 when
    // lenient and refused when exact. An offset of three hours turns 15:07 into 12:07Z unless the
    // zone is kept as written. In a language map one null or list refuses the whole map, not just
    // its entry.
    const std::vector<SliceRow> rows{
        {"every slice: a number in a text field is its scalar text", textRead(), 1e16, S("10000000000000000")},
        {"every slice but orders and the scanner: a list in a text field is refused", textRead(), QJsonArray{1}, std::nullopt},
        {"orders and the scanner: a text field takes any value, a list as its JSON", anyTextRead, QJsonArray{1, "a"},
         S(R"([1,"a"])")},
        {"inventory: a text field takes a string only", textRead(exact), 12345, std::nullopt},
        {"every slice but the inventory: a whole number is a number or a numeric text, halves away from zero", wholeRead(),
         QStringLiteral("41.5"), S("42")},
        {"inventory: a whole number is a JSON number without a fraction", wholeRead(exact), QStringLiteral("7"), std::nullopt},
        {"inventory: a whole number with a fraction is refused", wholeRead(exact), 41.5, std::nullopt},
        {"every slice but the inventory: a real is a number or a numeric text", realRead(), QStringLiteral("12.50"), S("12.5")},
        {"inventory: a real is a JSON number", realRead(exact), QStringLiteral("12.50"), std::nullopt},
        {"every slice: an amount that is no number is refused, never 0", realRead(), QStringLiteral("15%"), std::nullopt},
        {"every slice: the text inf is no amount", realRead(), QStringLiteral("inf"), std::nullopt},
        {"every slice but the inventory: a flag is true for a non-zero number", flagRead(), 1, S("true")},
        {"every slice but the inventory: the text 1 is no true flag", flagRead(), QStringLiteral("1"), S("false")},
        {"inventory: a flag is a JSON boolean", flagRead(exact), 1, std::nullopt},
        {"orders, tasks and notifications: a time may be milliseconds since the epoch, in local time",
         millisecondsRead(TimeForms::isoTextOrMilliseconds), 1700000000000.0, S("1700000000000 local")},
        {"tickets: a ticket's or a chat's time in milliseconds is refused", millisecondsRead(TimeForms::isoText),
         1700000000000.0, std::nullopt},
        {"orders, tasks and delivery: a time with an offset comes out in UTC", timeRead(TimeForms::isoText),
         QStringLiteral("2024-03-05T15:07:00+03:00"), S("2024-03-05T12:07:00Z")},
        {"tickets and attendance: a time with an offset stays as written",
         timeRead(TimeForms::isoText, json::Zone::asWritten), QStringLiteral("2024-03-05T15:07:00+03:00"),
         S("2024-03-05T15:07:00+03:00")},
        {"every slice: a blank may stand for the T; no zone is local time", timeRead(TimeForms::isoText),
         QStringLiteral(" 2024-03-05 15:07:00 "), S("2024-03-05T15:07:00")},
        {"every slice: a date alone is that day's midnight", timeRead(TimeForms::isoText), QStringLiteral("2024-03-05"),
         S("2024-03-05T00:00:00")},
        {"every slice: a date with other text after it is no time", timeRead(TimeForms::isoText),
         QStringLiteral("2024-03-05 junk"), std::nullopt},
        {"delivery, notifications and attendance: a language map keeps each scalar as its text", textMapRead,
         QJsonObject{{"en", 5}, {"ar", true}}, S(R"({"ar":"true","en":"5"})")},
        {"delivery, notifications and attendance: a null under a language is refused", textMapRead,
         QJsonObject{{"en", "Open"}, {"ar", QJsonValue::Null}}, std::nullopt},
        {"delivery, notifications and attendance: a list under a language is refused", textMapRead,
         QJsonObject{{"en", QJsonArray{"Open"}}}, std::nullopt},
    };
    // Each read builds its own reader, so no row can affect another.
    for (const SliceRow& row : rows)
        EXPECT_EQ(row.read(row.value), row.expected) << row.rule;
}

// Ids and counts are 64-bit everywhere; the inventory's are ints and refused past one. An amount
// worked out from finite amounts that leaves the range is none, never "inf".
TEST(JsonReader, EverySlicesIdsCountsAndAmountsKeepTheirValueOrAreRefused)
{
    using S = std::optional<QString>;
    constexpr auto exact = JsonReader::Kinds::exact;
    // Takes its two amounts from an array, as a row holds a single value. 1e308 + 1e308 goes past
    // the largest double and becomes infinity, which finiteAmount turns into none.
    const auto sum = [](const QJsonValue& v) {
        const double a = v.toArray().at(0).toDouble();
        const double b = v.toArray().at(1).toDouble();
        const auto s = json::finiteAmount(a + b);
        return s ? S(QString::number(*s, 'g', QLocale::FloatingPointShortest)) : std::nullopt;
    };
    // The tax is a fraction: 100 with 0.15 gives 100 + 15 = 115. With a tax of 1e308 the product
    // already overflows, although price and tax are both finite.
    const auto withTax = [](const QJsonValue& v) {
        const double price = v.toArray().at(0).toDouble();
        const double tax = v.toArray().at(1).toDouble();
        const auto s = json::finiteAmount(price + price * tax);
        return s ? S(QString::number(*s, 'g', QLocale::FloatingPointShortest)) : std::nullopt;
    };
    // The refused int values are ones that would wrap into plausible numbers: 4294967297 is 2^32 +
    // 1, whose low 32 bits are 1, and 2^31 would turn into -2147483648. The two int limits
    // themselves are accepted. 9007199254740993 is given as text because a double would already
    // have rounded it to 9007199254740992.
    const std::vector<SliceRow> rows{
        {"orders: an order id past 2^53 sent as text keeps its last digit", wholeRead(),
         QStringLiteral("9007199254740993"), S("9007199254740993")},
        {"orders: a line of 9e18 units", wholeRead(), 9e18, S("9000000000000000000")},
        {"delivery, tasks, tickets, notifications, attendance: an id past an int stays that id", wholeRead(),
         4294967297.0, S("4294967297")},
        {"every slice: an id past a qint64 is refused", wholeRead(), 1e19, std::nullopt},
        {"inventory: item_id 4294967297 is refused, never item 1", int32Read(exact), 4294967297.0, std::nullopt},
        {"inventory: a quantity of 2^31 is refused, never -2147483648", int32Read(exact), 2147483648.0, std::nullopt},
        {"inventory: the largest int quantity stays", int32Read(exact), 2147483647.0, S("2147483647")},
        {"inventory: the smallest int stays", int32Read(exact), -2147483648.0, S("-2147483648")},
        {"delivery: a wallet figure of 1e308 stays", realRead(), 1e308, S("1e+308")},
        {"inventory: a tax fraction of 1e308 reads", realRead(exact), 1e308, S("1e+308")},
        {"inventory: a price of 100 with a tax of 1e308 has no finite price with tax", withTax, QJsonArray{100, 1e308},
         std::nullopt},
        {"inventory: a price of 100 with 15 % tax", withTax, QJsonArray{100, 0.15}, S("115")},
        {"delivery and orders: two totals of 1e308 add up to no amount", sum, QJsonArray{1e308, 1e308}, std::nullopt},
        {"delivery and orders: 12.5 and 0.1", sum, QJsonArray{12.5, 0.1}, S("12.6")},
    };
    for (const SliceRow& row : rows)
        EXPECT_EQ(row.read(row.value), row.expected) << row.rule;
}
