// The till session's cashier information as the bar's cashier.
#include "features/point_of_sale/data/mappers/cashier_mapper.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

TEST(CashierInfoToCashier, ReadsNameAndRoleAndLeavesWhatIsMissingAbsent)
{
    struct Case {
        const char* info;
        // No value means the text was not a JSON object at all; a cashier with both fields absent
        // means an object that held neither. The cases "{}" and "not json" keep the two apart.
        std::optional<PosCashier> cashier;
    };
    // Wraps the text in an optional, so an absent field can be written as nullopt.
    const auto q = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
    const std::vector<Case> cases{
        {R"({"name":"Sara Ali","role":"cashier"})", PosCashier{q("Sara Ali"), q("cashier")}},
        {R"({"name":"هدى"})", PosCashier{q("هدى"), std::nullopt}},
        {R"({"name":null,"role":"lead"})", PosCashier{std::nullopt, q("lead")}},
        {R"({"name":42,"role":true})", PosCashier{q("42"), q("true")}}, // no text: its text form
        {R"({})", PosCashier{}},
        {R"(["Sara"])", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the input in a failure message, since the cases share one assertion.
        SCOPED_TRACE(c.info);
        EXPECT_EQ(CashierInfoToCashier::toCashier(QString::fromUtf8(c.info)), c.cashier);
    }
}

} // namespace
} // namespace tavrin::pos
