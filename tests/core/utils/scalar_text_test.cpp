/*
 * Pins the text that scalarText gives for the kinds of JSON value, with one table run through both
 * modes. Texts, numbers and booleans read the same in either mode. The modes part at null,
 * missing, object and array values, where the default gives an empty text and the other gives
 * JSON.
 */
#include "core/utils/scalar_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <vector>

using namespace tavrin;

TEST(ScalarText, EachKindOfValueHasOneTextInEitherMode)
{
    struct Case {
        const char* name;
        QJsonValue value;
        QString empty; // NonScalarText::empty
        QString json;  // NonScalarText::json
    };
    // A double holds whole numbers exactly up to 2^53, about 9.007e15, so the sixteen-digit id
    // must come back digit for digit. 1e20 is past the largest qint64, about 9.22e18, and keeps
    // its exponent. 0.1 + 0.2 needs seventeen digits to read back as the same double.
    const std::vector<Case> cases{
        {"a text as it is", QJsonValue(QStringLiteral("Sara 1.0")), QStringLiteral("Sara 1.0"), QStringLiteral("Sara 1.0")},
        {"an empty text", QJsonValue(QString()), QString(), QString()},
        {"a whole number without a fraction", QJsonValue(5.0), QStringLiteral("5"), QStringLiteral("5")},
        {"a negative whole number", QJsonValue(-42.0), QStringLiteral("-42"), QStringLiteral("-42")},
        // Sixteen digits: fifteen significant digits would round the id away.
        {"a long id", QJsonValue(1234567890123456.0), QStringLiteral("1234567890123456"), QStringLiteral("1234567890123456")},
        {"a fraction, shortest", QJsonValue(0.1), QStringLiteral("0.1"), QStringLiteral("0.1")},
        {"a sum that is not a tenth", QJsonValue(0.1 + 0.2), QStringLiteral("0.30000000000000004"),
         QStringLiteral("0.30000000000000004")},
        {"past a qint64", QJsonValue(1e20), QStringLiteral("1e+20"), QStringLiteral("1e+20")},
        {"true", QJsonValue(true), QStringLiteral("true"), QStringLiteral("true")},
        {"false", QJsonValue(false), QStringLiteral("false"), QStringLiteral("false")},
        {"null", QJsonValue(QJsonValue::Null), QString(), QStringLiteral("null")},
        {"missing", QJsonValue(QJsonValue::Undefined), QString(), QStringLiteral("null")},
        {"an object", QJsonValue(QJsonObject{{"en", 1.0}}), QString(), QStringLiteral(R"({"en":1})")},
        {"an array", QJsonValue(QJsonArray{1.0, QStringLiteral("a")}), QString(), QStringLiteral(R"([1,"a"])")},
    };
    for (const auto& c : cases) {
        // Called without a mode, so this also pins NonScalarText::empty as the default.
        EXPECT_EQ(scalarText(c.value), c.empty) << c.name;
        EXPECT_EQ(scalarText(c.value, NonScalarText::json), c.json) << c.name;
    }
}
