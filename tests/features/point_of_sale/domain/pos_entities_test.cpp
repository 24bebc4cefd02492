/*
 * Pins how items, categories and customers compare, how a stored name becomes the text shown, and
 * how customers and the configuration are read from JSON. Parsing returns either the value or a
 * Failure. Apart from the customer's id, an absent field takes a default, while one of the wrong
 * JSON type is refused and not converted.
 */
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

// Text that is not a JSON object yields an empty object without an error, so a slip in a literal
// shows up as missing fields.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }

PosItemEntity item(int id, const char* name, double price)
{
    PosItemEntity i;
    i.id = id;
    i.name = QString::fromUtf8(name);
    i.price = price;
    return i;
}

PosCategoryEntity category(int id, const char* name)
{
    PosCategoryEntity c;
    c.id = id;
    c.name = QString::fromUtf8(name);
    return c;
}

TEST(DisplayName, PicksTheLanguageThenEnglishElseShowsTheTextUnchanged)
{
    const QString both = QStringLiteral("{\"en\":\"Tea\",\"ar\":\"شاي\"}");
    const QString arOnly = QStringLiteral("{\"ar\":\"شاي\"}");
    struct Case {
        QString stored;
        QString language;
        QString shown;
    };
    // A language object without the wanted language or English gives an empty name, not the Arabic
    // one. An array or broken JSON is no such object, so the stored text itself is shown, and the
    // number 7 is turned into text.
    for (const Case& c : {Case{both, "ar", "شاي"}, Case{both, "fr", "Tea"}, Case{both, "en", "Tea"},
                          Case{arOnly, "en", ""}, Case{"Plain tea", "ar", "Plain tea"},
                          Case{"[\"Tea\"]", "en", "[\"Tea\"]"}, Case{"{\"en\":7}", "en", "7"},
                          Case{"{broken", "en", "{broken"}})
        EXPECT_EQ(displayName(c.stored, c.language), c.shown) << c.stored.toStdString() << " " << c.language.toStdString();
}

TEST(PosEntities, ItemsAndCustomersCompareByIdCategoriesAlsoBySubcategories)
{
    const PosItemEntity a = item(1, "a", 5);
    const PosItemEntity b = item(1, "b", 9);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ((PosCustomerEntity{4, "x", {}, {}}), (PosCustomerEntity{4, "y", "1", {}}));

    const PosCategoryEntity root = category(1, "root");
    PosCategoryEntity withSub = root.copyWith({category(2, "sub")});
    EXPECT_NE(root, withSub);
    EXPECT_EQ(withSub.name, "root");
    // Subcategories compare by id as well, so a renamed one with id 2 still counts as the same and
    // the parents stay equal.
    EXPECT_EQ(withSub, root.copyWith({category(2, "renamed")}));
}

TEST(PosCustomerEntity, FromJsonNeedsAnIntegerIdAndTextFields)
{
    auto c = PosCustomerEntity::fromJson(obj(R"({"id": 12, "full_name": null, "phone_number": "0501", "email": null})"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->id, 12);
    // A null name becomes empty text, whereas a null email stays absent.
    EXPECT_EQ(c->fullName, QString());
    EXPECT_EQ(c->phoneNumber, QStringLiteral("0501"));
    EXPECT_EQ(c->email, std::nullopt);
    // A field of the wrong shape is an answer that does not decode, naming the field.
    const auto textId = PosCustomerEntity::fromJson(obj(R"({"id": "12"})"));
    ASSERT_FALSE(textId.has_value());
    EXPECT_EQ(textId.error(), Failure::undecodable(QStringLiteral("type error: \"id\" is not an integer")));
    EXPECT_FALSE(PosCustomerEntity::fromJson(obj(R"({"full_name": "x"})")).has_value());
    EXPECT_FALSE(PosCustomerEntity::fromJson(obj(R"({"id": 1, "phone_number": 501})")).has_value());
}

TEST(PosConfigurationEntity, ParsesAndValidatesTheUnkeptKeys)
{
    // The entries of advanced_rights may mix numbers and any text, but the value itself must be a
    // list: the 5 below is refused.
    auto ok = PosConfigurationEntity::fromJsonString(
        R"({"id": 3, "payment_methods": ["Cash", "Credit Card"], "advanced_rights": [1, "7", "x"],
            "advanced_rights_users": [{"id": 2, "name": "Huda", "employee_id": 9}], "log_in_with_employees": true})");
    ASSERT_TRUE(ok.has_value()) << ok.error().toString().toStdString();
    EXPECT_EQ(ok->id, 3);
    EXPECT_EQ(ok->paymentMethods, (QStringList{"Cash", "Credit Card"}));
    EXPECT_TRUE(PosConfigurationEntity::offersCash(&*ok));
    EXPECT_TRUE(PosConfigurationEntity::offersCard(&*ok));

    auto empty = PosConfigurationEntity::fromJsonString("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->id, 0);
    // An empty configuration differs from none: it lists no methods and so offers no cash, while a
    // null pointer offers both.
    EXPECT_FALSE(PosConfigurationEntity::offersCash(&*empty));
    EXPECT_TRUE(PosConfigurationEntity::offersCash(nullptr)); // no configuration: both offered

    // Each text breaks one rule, from not being JSON at all to a text id inside a user entry, and
    // all end in the same kind of error.
    for (const char* bad : {"not json", "[1]", R"({"id": "3"})", R"({"payment_methods": "cash"})",
                            R"({"advanced_rights": 5})", R"({"advanced_rights_users": [{"id": "2"}]})",
                            R"({"advanced_rights_users": [3]})", R"({"log_in_with_employees": 1})"}) {
        const auto parsed = PosConfigurationEntity::fromJsonString(bad);
        // Has to be an ASSERT, because error() may be read only when there is no value.
        ASSERT_FALSE(parsed.has_value()) << bad;
        EXPECT_EQ(parsed.error().exception.kind(), RestClientException::Kind::WrongResponseType) << bad;
    }
}

} // namespace
} // namespace tavrin::pos
