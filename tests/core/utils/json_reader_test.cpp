#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace tavrin;

namespace {

struct Case {
    const char* name;
    QJsonValue value;
    std::optional<QString> text; // a text field
    QString anyText;             // the text form of any value
    std::optional<qint64> whole;
    std::optional<double> real;  // also what an amount field reads: none is no amount
    bool flag;
};

std::vector<Case> cases()
{
    using S = std::optional<QString>;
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
        const bool present = !c.value.isNull();
        {
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optText("v"), present ? c.text : std::nullopt) << c.name;
            EXPECT_EQ(r.ok(), !present || c.text.has_value()) << c.name;
        }
        {
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optInteger("v"), present ? c.whole : std::nullopt) << c.name;
            EXPECT_EQ(r.ok(), !present || c.whole.has_value()) << c.name;
            if (!r.ok()) {
                EXPECT_TRUE(r.error().startsWith(QStringLiteral("Model \"v\": is not a whole number"))) << c.name;
            }
        }
        {
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optReal("v"), present ? c.real : std::nullopt) << c.name;
            EXPECT_EQ(r.ok(), !present || c.real.has_value()) << c.name;
        }
        {
            JsonReader r(body, QStringLiteral("Model"));
            EXPECT_EQ(r.optBool("v"), present ? std::optional(c.flag) : std::nullopt) << c.name;
            EXPECT_EQ(r.optAnyText("v"), present ? std::optional(c.anyText) : std::nullopt) << c.name;
        }
    }
}

TEST(JsonReader, KeepingReportsTheFirstProblemThrowingStopsAtIt)
{
    const QJsonObject body{{"id", QStringLiteral("x")}, {"name", QJsonValue(QJsonValue::Null)}};
    JsonReader keep(body, QStringLiteral("Model"));
    EXPECT_EQ(keep.integer("id"), 0);
    EXPECT_EQ(keep.text("name"), QString());
    EXPECT_EQ(keep.error(), QStringLiteral("Model \"id\": is not a whole number: x"));
    EXPECT_THROW(keep.check(), DecodeError);

    JsonReader throwing(body, QStringLiteral("Model"), JsonReader::OnProblem::throwAtOnce);
    EXPECT_THROW((void)throwing.text("name"), DecodeError);
    EXPECT_THROW(JsonReader(QJsonArray{}, QStringLiteral("Model"), JsonReader::OnProblem::throwAtOnce), DecodeError);
    EXPECT_EQ(JsonReader(QJsonArray{}, QStringLiteral("Model")).error(), QStringLiteral("Model: expected a JSON object"));
}
