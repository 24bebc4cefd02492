/*
 * Runs stored texts, both JSON and plain, through cutCardNumbers and compares the whole result, so
 * a lost blank or a rewritten escape fails a row as surely as a number left uncut. A second test
 * exercises passesLuhn alone, including the input shapes it has to refuse.
 */
#include "core/utils/card_numbers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavrin;

TEST(CardNumbers, EveryShapeOfACardNumberIsCutToItsLastFourAndNothingElse)
{
    // The name is only printed on failure. The expected text is the complete output, not just the
    // part that was cut.
    struct Case {
        const char* name;
        QString stored;
        QString expected;
    };
    // A bare JSON number comes back quoted: 378282246310005 turns into "0005", because 0005 with
    // its leading zeros is no valid JSON number. In the twenty-digit row the four zeros add
    // nothing to the digit sum, so the check alone cannot be what spares it.
    const std::vector<Case> cases{
        {"under \"card\"", R"({"card":"4111111111111111","amount":6})", R"({"card":"1111","amount":6})"},
        {"under \"cardNo\"", R"({"cardNo":"5500 0000 0000 0004"})", R"({"cardNo":"0004"})"},
        {"under \"primary_account_number\", a number", R"({"primary_account_number":6011111111111117})",
         R"({"primary_account_number":"1117"})"},
        {"inside an object under \"pan\"", R"({"pan":{"value":"4111111111111111","scheme":"visa"}})",
         R"({"pan":{"value":"1111","scheme":"visa"}})"},
        {"inside any other JSON string", R"({"message":"Card 4111 1111 1111 1111 approved"})",
         R"({"message":"Card 1111 approved"})"},
        {"in Arabic-Indic digits", QStringLiteral(R"({"note":"بطاقة ٤١١١١١١١١١١١١١١١"})"), QStringLiteral(R"({"note":"بطاقة ١١١١"})")},
        {"a number under an unknown key", R"({"ref":378282246310005})", R"({"ref":"0005"})"},
        {"plain text with dashes", "CARD 4111-1111-1111-1111 OK", "CARD 1111 OK"},
        {"JSON inside a string", R"({"receipt":"{\"x\":\"4000056655665556\"}"})", R"({"receipt":"{\"x\":\"5556\"}"})"},
        {"a card number followed by another group", "PAN 4111 1111 1111 1111 2024", "PAN 1111 2024"},
        {"written with an escaped digit", R"({"note":"card \u0034111111111111111"})", R"({"note":"card 1111"})"},
        {"beside escaped quotes", R"({"message":"say \"hi\" 4111111111111111"})", R"({"message":"say \"hi\" 1111"})"},
        {"as a key", R"({"4111111111111111":"x"})", R"({"1111":"x"})"},
        // Not card numbers: they stay as written.
        {"a 16-digit order reference failing the check", R"({"reference":"1234567812345678","n":1234567812345678})",
         R"({"reference":"1234567812345678","n":1234567812345678})"},
        {"a phone number and a date", "Call +966 55 123 4567 on 2024-01-15", "Call +966 55 123 4567 on 2024-01-15"},
        {"twenty digits in one group", "REF 41111111111111110000", "REF 41111111111111110000"},
        {"JSON without a digit inside a string", R"({"receipt":"{ \"a\" : [\"b\"] }","pan":"none"})",
         R"({"receipt":"{ \"a\" : [\"b\"] }","pan":"none"})"},
        {"blanks and escapes stay", "{ \"note\" : \"caf\\u00e9\" ,\n \"pan\": \"4111111111111111\" }",
         "{ \"note\" : \"caf\\u00e9\" ,\n \"pan\": \"1111\" }"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutCardNumbers(c.stored).toStdString(), c.expected.toStdString()) << c.name;
}

TEST(CardNumbers, LuhnCheckInEitherDigitSet)
{
    // Every second digit from the right is doubled: 4 gives 8, seven ones give 14, and the eight
    // undoubled ones give 8. The sum 30 divides by ten. Ending in 2 makes it 31.
    EXPECT_TRUE(passesLuhn(u"4111111111111111"));
    EXPECT_TRUE(passesLuhn(QStringLiteral("٤١١١١١١١١١١١١١١١")));
    EXPECT_FALSE(passesLuhn(u"4111111111111112"));
    // An empty text would sum to 0, which divides by ten, so it needs its own refusal.
    EXPECT_FALSE(passesLuhn(u""));
    // A character that is no digit refuses the text instead of being skipped.
    EXPECT_FALSE(passesLuhn(u"4111x11111111111"));
}
