/*
 * Checks how sign-in data is decoded, converted and written back: backend JSON becomes response
 * models, those become entities, and entities have a JSON form of their own. Backend maps use
 * snake_case keys and are read leniently, with a DecodeError when a required value is missing or
 * unusable; the entities use camelCase keys and report a refusal through an empty result. The
 * builders at the top give complete answers, which the tests copy and then alter by a key or two.
 * Text forms are checked as well, because they must leave out passwords, codes and tokens.
 */
#include "core/app_session/support/json_reader.h"
#include "core/app_session/domain/sign_in/auth_params.h"
#include "features/authenticate/data/models/otp_response.h"
#include "core/app_session/data/user_response.h"
#include "support/session/session_fixtures.h"

#include <QJsonDocument>
#include <limits>
#include <gtest/gtest.h>

using namespace tavrin::session;
using namespace tavrin::authenticate;
using namespace tavrin::session::signin;
using tavrin::IdentifierType;
using tavrin::authenticate::signin::OtpResponse;

namespace {

// A tenant with the required keys and no optional ones: logo, location, departments, solutions and
// VAT number are left out. Tests add or remove keys on their own copy, so a key added here changes
// what the defaults test proves.
QJsonObject tenantJson()
{
    return QJsonObject{{"domain", "acme.example"},
                       {"user_id", 7},
                       {"id", "acme"},
                       {"company_name", QJsonObject{{"en", "Acme"}, {"ar", "أكمي"}}},
                       {"company_domain", "acme.example"},
                       {"secondary_color", "#222"},
                       {"primary_color", "#111"},
                       {"gradient_start_color", "#000"},
                       {"gradient_end_color", "#fff"},
                       {"permissions", QJsonArray{"view tasks"}}};
}

// is_active is the number 1 rather than a boolean, which is the form the flag test varies.
QJsonObject locationJson()
{
    return QJsonObject{{"id", 3},       {"name_ar", "الرئيسي"}, {"name_en", "Main"},
                       {"telephone", "0500"}, {"is_active", 1},  {"code", "L3"}};
}

// Wraps the tenants in a whole successful sign-in answer. The token text is distinctive so that
// the text form tests can search for it.
QJsonObject answer(QJsonArray tenants)
{
    return QJsonObject{{"status", "success"},
                       {"message", QJsonObject{{"en", "Welcome"}, {"ar", "أهلا"}}},
                       {"user", QJsonObject{{"id", 42}, {"name", "Sara"}}},
                       {"token", "user-token-xyz"},
                       {"tenants", tenants}};
}

} // namespace

TEST(SignInModels, TenantDefaultsAndOrder)
{
    auto second = tenantJson();
    second["id"] = "beta";
    // An explicit null has to behave like a missing logo and fall back to kGenericTenantLogo.
    second["logo_square_path"] = QJsonValue::Null;
    auto first = tenantJson();
    first["logo_square_path"] = "https://cdn/acme.png";
    first["location"] = locationJson();
    // The list order is kept from the answer to the entity: acme goes in first and comes out at
    // index 0.
    const auto entity = UserResponse::fromMap(answer({first, second})).toEntity();
    ASSERT_EQ(entity.tenants.size(), 2u);
    EXPECT_EQ(entity.tenants[0].id, QStringLiteral("acme"));
    EXPECT_EQ(entity.tenants[1].id, QStringLiteral("beta"));
    EXPECT_EQ(entity.tenants[0].logoSquarePath, QStringLiteral("https://cdn/acme.png"));
    EXPECT_EQ(entity.tenants[1].logoSquarePath, QString::fromLatin1(kGenericTenantLogo));
    // The second tenant carries no optional keys, so lists come out empty and single values unset
    // instead of failing the decode.
    const auto& t = entity.tenants[1];
    EXPECT_TRUE(t.departments.empty());
    EXPECT_TRUE(t.solutions.empty());
    EXPECT_FALSE(t.functionType);
    EXPECT_FALSE(t.vatNumber);
    EXPECT_FALSE(t.commercialRegistration);
    EXPECT_EQ(t.companyNameEn, QStringLiteral("Acme"));
    EXPECT_EQ(t.companyNameAr, QStringLiteral("أكمي"));
    ASSERT_TRUE(entity.tenants[0].location);
    EXPECT_FALSE(entity.tenants[0].location->locationUserId);
    EXPECT_FALSE(entity.tenants[0].location->email);
    EXPECT_EQ(entity.token, QStringLiteral("user-token-xyz"));
}

TEST(SignInModels, LenientNumbersAndTexts)
{
    // An unset expected value means that decoding the whole answer must throw.
    struct Case {
        QJsonValue id;
        std::optional<qint64> expected;
    };
    // Numeric text is accepted, and fractions round to the nearest whole number with halves going
    // away from zero: 42.4 gives 42, 42.5 gives 43 and -2.5 gives -3. Text without a number and
    // null are refused.
    const std::vector<Case> cases = {{"42", 42}, {42.4, 42}, {42.5, 43}, {-2.5, -3}, {"abc", std::nullopt}, {QJsonValue(), std::nullopt},
        // Past the qint64 range: a decoding failure, never a wrapped value.
        {9223372036854775808.0, std::nullopt}, {"1e19", std::nullopt}, {-1e19, std::nullopt},
        {-9223372036854775808.0, std::numeric_limits<qint64>::min()}};
    // The first out-of-range value is 2^63, one more than the largest qint64. Its negative is
    // exactly the smallest qint64, so that one still decodes.
    for (const auto& c : cases) {
        auto a = answer({});
        a["user"] = QJsonObject{{"id", c.id}, {"name", 7}};
        if (c.expected) {
            const auto u = UserResponse::fromMap(a);
            EXPECT_EQ(u.user.id, *c.expected);
            EXPECT_EQ(u.user.name, QStringLiteral("7")); // a number where a text is expected
        } else {
            EXPECT_THROW(UserResponse::fromMap(a), DecodeError);
        }
    }
}

TEST(SignInModels, LocationActiveFlagAndRequiredTelephone)
{
    struct Case {
        QJsonValue isActive;
        bool expected;
    };
    // Only 1 counts as active; 2 is false, so the flag is not a test for non-zero. The text "1" is
    // read as the number first.
    for (const auto& c : std::vector<Case>{{1, true}, {0, false}, {2, false}, {"1", true}}) {
        auto l = locationJson();
        l["is_active"] = c.isActive;
        EXPECT_EQ(tavrin::session::signin::locationFromMap(l).isActive, c.expected);
    }
    auto l = locationJson();
    // The telephone has no default: null fails the decode instead of giving an empty text.
    l["telephone"] = QJsonValue::Null;
    EXPECT_THROW((void)tavrin::session::signin::locationFromMap(l), DecodeError);
}

TEST(SignInModels, CompanyNameNeedsBothLanguages)
{
    auto t = tenantJson();
    // The two stages fail at different points. fromMap accepts a name in one language, and the
    // error comes when toEntity needs both.
    t["company_name"] = QJsonObject{{"en", "Acme"}};
    const auto response = UserResponse::fromMap(answer({t}));
    EXPECT_THROW(response.toEntity(), DecodeError);
    auto missing = tenantJson();
    // A missing permissions key already fails in fromMap, so a tenant without a permission list
    // never reaches toEntity.
    missing.remove("permissions");
    EXPECT_THROW(UserResponse::fromMap(answer({missing})), DecodeError);
}

TEST(SignInModels, OtpResponse)
{
    const QJsonObject message{{"en", "Sent"}, {"ar", "أرسل"}};
    const auto plain = OtpResponse::fromMap(QJsonObject{{"message", message}, {"is_expired", false}});
    EXPECT_FALSE(plain.otp);
    EXPECT_FALSE(plain.isExpired);
    // An unset code is left out of the JSON altogether, not written as null.
    EXPECT_FALSE(plain.toJson().contains("otp"));
    // The expired flag may arrive as a number, a text or a boolean, and all three forms must read
    // as true.
    for (const QJsonValue& expired : {QJsonValue(1), QJsonValue("true"), QJsonValue(true)})
        EXPECT_TRUE(OtpResponse::fromMap(QJsonObject{{"message", message}, {"is_expired", expired}}).isExpired);
    // Without is_expired the answer is refused; a default would claim something about the code
    // that the backend did not say.
    EXPECT_THROW(OtpResponse::fromMap(QJsonObject{{"message", message}}), DecodeError);

    const auto withCode = OtpResponse::fromMap(QJsonObject{{"message", message}, {"is_expired", false}, {"otp", 4821},
                                                           {"otp_expires_at", "2026-01-01T10:00:00Z"}});
    EXPECT_EQ(withCode.toEntity().otp, 4821);
    // The code is still readable through the entity's field, but neither text form may show it.
    EXPECT_FALSE(withCode.toString().contains(QStringLiteral("4821")));
    EXPECT_FALSE(withCode.toEntity().toString().contains(QStringLiteral("4821")));
}

TEST(SignInModels, OtpEntityJsonIsStrictAboutRequiredKeys)
{
    // The entity's own reader expects isExpired, not the backend's is_expired. Optional keys that
    // are absent stay unset.
    const auto e = OtpEntity::fromJson(QJsonObject{{"message", QJsonObject{}}, {"isExpired", true}});
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->otp);
    EXPECT_FALSE(e->otpExpiresAt);
    EXPECT_FALSE(e->registered);
    QString error;
    // A refusal gives an empty result and no exception; the error text names the key at fault.
    EXPECT_FALSE(OtpEntity::fromJson(QJsonObject{{"message", QJsonObject{}}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("isExpired")));
    // Unlike the backend reader, this one does not round: 12.5 is refused, as are 2^63 and 1e300,
    // which do not fit a qint64.
    for (const double otp : {9223372036854775808.0, 1e300, 12.5}) {
        EXPECT_FALSE(OtpEntity::fromJson(QJsonObject{{"message", QJsonObject{}}, {"isExpired", true}, {"otp", otp}}, &error))
            << otp;
        EXPECT_TRUE(error.contains(QStringLiteral("otp")));
    }
    EXPECT_EQ(OtpEntity::fromJson(QJsonObject{{"message", QJsonObject{}}, {"isExpired", true}, {"otp", 4821}})->otp, 4821);
}

TEST(SignInModels, TextFormsHoldNoSecrets)
{
    const auto response = UserResponse::fromMap(answer({tenantJson()}));
    EXPECT_FALSE(response.toString().contains(QStringLiteral("user-token-xyz")));
    EXPECT_FALSE(response.toEntity().toString().contains(QStringLiteral("user-token-xyz")));
    EXPECT_TRUE(response.toEntity().toString().startsWith(QStringLiteral("UserEntity(status: success, ")));

    const CachedCredentials creds{QStringLiteral("sara@example.com"), IdentifierType::email, QStringLiteral("pa55-word")};
    EXPECT_FALSE(creds.toString().contains(QStringLiteral("pa55-word")));

    const LoginParams params{QStringLiteral("0501234567"), IdentifierType::phone, QStringLiteral("pa55-word")};
    // The comparison covers the whole text, so the identifier and its type are shown and the
    // password has no place in it.
    EXPECT_EQ(params.toString(), QStringLiteral("LoginParams(0501234567 \u2014 phone)"));
}

TEST(SignInModels, LoginBodyNamesTheIdentifierByType)
{
    // The identifier goes under phone_number or email according to its type. Comparing whole
    // objects also proves that the other key is not sent.
    const LoginParams phone{QStringLiteral("+966501234567"), IdentifierType::phone, QStringLiteral("pw")};
    EXPECT_EQ(phone.toJson(), (QJsonObject{{"phone_number", "+966501234567"}, {"password", "pw"}}));
    const LoginParams mail{QStringLiteral("a@b.co"), IdentifierType::email, QStringLiteral("pw")};
    EXPECT_EQ(mail.toJson(), (QJsonObject{{"email", "a@b.co"}, {"password", "pw"}}));

    struct Case {
        const char* text;
        IdentifierType expected;
    };
    for (const auto& c : std::vector<Case>{{"0501234567", IdentifierType::phone},
                                           {"+966501234567", IdentifierType::phone},
                                           {" 0501", IdentifierType::phone},
                                           {"sara@example.com", IdentifierType::email},
                                           {"9sara@example.com", IdentifierType::email},
                                           {"sara", IdentifierType::email}})
        EXPECT_EQ(detectIdentifierType(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(SignInModels, TenantSolutionAndEntityEquality)
{
    // A solution needs its id and nothing else; a missing name reads as empty.
    const auto s = TenantSolution::fromJson(QJsonObject{{"id", 3}});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id, 3);
    EXPECT_TRUE(s->name.isEmpty());
    EXPECT_FALSE(TenantSolution::fromJson(QJsonObject{{"name", QJsonObject{}}}));

    auto a = tavrin::session::testing::tenant(QStringLiteral("acme"), {"view tasks"});
    a.departments = {{1, QStringLiteral("Ops"), false}};
    auto b = a;
    // Equality reaches into the nested lists: flipping isLeader on one department is enough to
    // make the copies differ.
    EXPECT_EQ(a, b);
    b.departments[0].isLeader = true;
    EXPECT_NE(a, b);

    auto mixed = a;
    // Permission names match case-sensitively, so "View Tasks" does not grant viewTasks while
    // "view tasks" does.
    mixed.permissions = {QStringLiteral("View Tasks")};
    EXPECT_FALSE(mixed.hasPermission(KavPermission::viewTasks));
    EXPECT_TRUE(a.hasPermission(KavPermission::viewTasks));

    // Entities survive their own JSON form.
    a.functionType = FunctionTypeOption{QStringLiteral("cashier"), QJsonObject{{"en", "Cashier"}}, {}};
    a.location = tavrin::session::testing::location(5);
    // By now the tenant holds a department, a function type and a location, so the round trip
    // covers nested values as well as plain fields.
    const auto back = TenantEntity::fromJson(a.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, a);
}

TEST(SignInModels, LocationKeysOfTheEntityAndOfTheBackend)
{
    // The map has to come back identical below, which also fixes the type of each value: is_active
    // must be written as the number 0, not as false.
    const QJsonObject wire{{"id", 3},           {"name_ar", "الرئيسي"}, {"name_en", "Main"},  {"store_code", "S1"},
                           {"telephone", "0500"}, {"city_id", 11},        {"latitude", 24.7}, {"longitude", 46.6},
                           {"district_id", 12},  {"street_id", 13},      {"is_active", 0},    {"type", "store"},
                           {"code", "L3"},       {"address_text", "Olaya St"}};
    const LocationEntity l = locationFromMap(wire);
    EXPECT_EQ(l.storeCode, QStringLiteral("S1"));
    EXPECT_EQ(l.cityId, 11);
    EXPECT_EQ(l.streetId, 13);
    EXPECT_EQ(l.addressText, QStringLiteral("Olaya St"));
    EXPECT_FALSE(l.isActive);
    EXPECT_EQ(locationToMap(l), wire);

    LocationEntity bound = l;
    // These two fields belong to the entity's own JSON. They are set on a copy so that l keeps
    // matching the backend map.
    bound.locationUserId = 900;
    bound.email = QStringLiteral("loc@acme.example");
    const QJsonObject own = bound.toJson();
    EXPECT_EQ(own.value("storeCode").toString(), "S1");
    EXPECT_EQ(own.value("districtId").toInteger(), 12);
    EXPECT_EQ(own.value("addressText").toString(), "Olaya St");
    EXPECT_EQ(own.value("locationUserId").toInteger(), 900);
    EXPECT_FALSE(own.value("isActive").toBool());
    EXPECT_FALSE(own.contains("store_code"));
    // Reading the camelCase form back restores the binding fields too, which the backend form
    // would lose.
    EXPECT_EQ(LocationEntity::fromJson(own), bound);
    // The backend never sends the binding fields.
    EXPECT_FALSE(locationToMap(bound).contains("email"));
    EXPECT_TRUE(bound.toString().startsWith(QStringLiteral("LocationEntity(id: 3, nameAr: ")));
    EXPECT_TRUE(bound.toString().endsWith(QStringLiteral("locationUserId: 900, email: loc@acme.example)")));
}

TEST(SignInModels, UserKeysOfTheEntityAndOfTheBackend)
{
    // The missing email stays unset. Both JSON forms then omit its key, while the text form prints
    // it as null.
    const UserInfo u = userFromMap(QJsonObject{{"id", 42}, {"name", "Sara"}, {"phone_number", "+966500"}});
    EXPECT_EQ(u.phoneNumber, QStringLiteral("+966500"));
    EXPECT_EQ(u.email, std::nullopt);
    EXPECT_EQ(u.toJson(), (QJsonObject{{"id", 42}, {"name", "Sara"}, {"phoneNumber", "+966500"}}));
    EXPECT_EQ(userToMap(u), (QJsonObject{{"id", 42}, {"name", "Sara"}, {"phone_number", "+966500"}}));
    EXPECT_EQ(u.toString(), QStringLiteral("UserInfo(id: 42, name: Sara, email: null, phoneNumber: +966500)"));
    EXPECT_THROW((void)userFromMap(QJsonObject{{"name", "Sara"}}), DecodeError);
}

TEST(SignInModels, TenantKeysOfTheBackendAndTheEntity)
{
    auto json = tenantJson();
    // The backend key employee_id_number lands in employeId. That spelling is used for the field
    // and for its key in the entity's JSON, so changing it would stop stored JSON from being read.
    json["employee_id_number"] = "E-7";
    json["company_telephone"] = "0110";
    json["vat_number"] = "300";
    json["logo_en_path"] = "https://cdn/en.png";
    // The backend writes is_leader, and the flag has to arrive in the entity's isLeader.
    json["departments"] = QJsonArray{QJsonObject{{"id", 4}, {"name", "Sales"}, {"is_leader", true}}};
    const Tenant wire = Tenant::fromMap(json);
    const TenantEntity t = wire.toEntity();
    EXPECT_EQ(t.employeId, QStringLiteral("E-7"));
    EXPECT_EQ(t.companyTelephone, QStringLiteral("0110"));
    EXPECT_EQ(t.vatNumber, QStringLiteral("300"));
    EXPECT_EQ(t.logoEnPath, QStringLiteral("https://cdn/en.png"));
    EXPECT_EQ(t.userId, 7);
    ASSERT_EQ(t.departments.size(), 1u);
    EXPECT_TRUE(t.departments[0].isLeader);
    // Written back under the backend's keys, it reads the same.
    EXPECT_EQ(Tenant::fromMap(wire.toJson()), wire);

    // The entity's form holds the company name as separate fields per language, where the backend
    // nests both under company_name.
    const QJsonObject own = t.toJson();
    EXPECT_EQ(own.value("employeId").toString(), "E-7");
    EXPECT_EQ(own.value("companyNameEn").toString(), "Acme");
    EXPECT_FALSE(own.contains("employee_id_number"));
    EXPECT_TRUE(t.toString().startsWith(QStringLiteral("TenantEntity(permissions: [view tasks], logoSquarePath: ")));
}
