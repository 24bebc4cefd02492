/*
 * Turns JSON into the till's customers, advanced-rights users and configuration, and supplies name
 * lookup, payment-method checks, item comparison and category hashing. Decoding stops at the first
 * field of the wrong kind and returns a failure naming its key; a nested failure is passed up as
 * it came. The shared helpers read an absent key and a null alike, while the configuration's list
 * fields accept only absence. Nothing here keeps state between calls, so the order of calls does
 * not matter.
 */
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include "core/utils/scalar_text.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace tavrin::pos {

namespace {

// A field of the wrong shape: the answer does not decode, with the field named as the cause.
std::unexpected<Failure> Fail(const QString& detail) { return fail(Failure::undecodable(detail)); }
// Passes on a failure that a nested read already produced, so the key it names survives to the
// outer caller.
std::unexpected<Failure> Fail(Failure failure) { return fail(std::move(failure)); }

QString typeError(const char* key, const char* kind)
{
    return QStringLiteral("type error: \"%1\" is not %2").arg(QLatin1String(key), QLatin1String(kind));
}

bool isInteger(const QJsonValue& v)
{
    // JSON has one number kind, so a whole number is recognised by surviving the round trip
    // through qint64: 3.0 passes, 3.5 becomes 3 and is refused.
    return v.isDouble() && v.toDouble() == static_cast<double>(static_cast<qint64>(v.toDouble()));
}

// An integer or absent (null counts as absent).
Result<std::optional<int>> optionalInt(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::optional<int>{};
    if (!isInteger(v))
        return Fail(typeError(key, "an integer"));
    return std::optional<int>(v.toInt());
}

std::optional<QString> optionalText(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    // Does not refuse a value for its kind; a caller that accepts strings only must check before
    // calling, as the customer decoder does.
    return scalarText(v, NonScalarText::json);
}

bool listHas(const QStringList& methods, const QString& wanted)
{
    for (const QString& m : methods)
        if (m.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

Result<PosCustomerEntity> PosCustomerEntity::fromJson(const QJsonObject& json)
{
    const QJsonValue id = json.value(QLatin1String("id"));
    if (!isInteger(id))
        return Fail(typeError("id", "an integer"));
    PosCustomerEntity c;
    c.id = id.toInt();
    // Checked ahead of the reads below, which would not report a wrong kind: a numeric
    // phone_number fails here instead of being turned into text.
    for (const char* key : {"full_name", "phone_number", "email"}) {
        const QJsonValue v = json.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isString())
            return Fail(typeError(key, "text"));
    }
    // A missing or null name gives an empty string, whereas phone and email stay absent.
    c.fullName = json.value(QLatin1String("full_name")).toString();
    c.phoneNumber = optionalText(json, "phone_number");
    c.email = optionalText(json, "email");
    return c;
}

Result<AdvancedRightsUser> AdvancedRightsUser::fromJson(const QJsonObject& json)
{
    auto id = optionalInt(json, "id");
    if (!id)
        return Fail(id.error());
    auto employee = optionalInt(json, "employee_id");
    if (!employee)
        return Fail(employee.error());
    // A missing id becomes 0, but a missing employee_id stays absent, so the two cases remain
    // distinguishable only for the employee.
    return AdvancedRightsUser{id->value_or(0), optionalText(json, "name"), optionalText(json, "email"), *employee};
}

Result<PosConfigurationEntity> PosConfigurationEntity::fromJsonString(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return Fail(QStringLiteral("format error: ") + error.errorString());
    // Valid JSON can still be an array, which has no keys to read.
    if (!doc.isObject())
        return Fail(QStringLiteral("type error: the configuration is not an object"));
    return fromJson(doc.object());
}

Result<PosConfigurationEntity> PosConfigurationEntity::fromJson(const QJsonObject& json)
{
    PosConfigurationEntity config;
    const QJsonValue methods = json.value(QLatin1String("payment_methods"));
    // Only a missing key leaves the list empty; an explicit null is not an array and fails below.
    if (!methods.isUndefined()) {
        if (!methods.isArray())
            return Fail(typeError("payment_methods", "a list"));
        for (const QJsonValue& m : methods.toArray())
            config.paymentMethods << scalarText(m, NonScalarText::json);
    }
    const QJsonValue rights = json.value(QLatin1String("advanced_rights"));
    if (!rights.isUndefined() && !rights.isArray())
        return Fail(typeError("advanced_rights", "a list"));
    // Elements that are not integers are read as decimal text (0 when not a number): never an error.
    const QJsonValue users = json.value(QLatin1String("advanced_rights_users"));
    if (!users.isUndefined()) {
        if (!users.isArray())
            return Fail(typeError("advanced_rights_users", "a list"));
        for (const QJsonValue& u : users.toArray()) {
            if (!u.isObject())
                return Fail(typeError("advanced_rights_users", "a list of objects"));
            // Decoded only to validate it: the user is dropped, but one bad entry fails the whole
            // configuration.
            if (auto user = AdvancedRightsUser::fromJson(u.toObject()); !user)
                return Fail(user.error());
        }
    }
    auto id = optionalInt(json, "id");
    if (!id)
        return Fail(id.error());
    config.id = id->value_or(0);
    const QJsonValue login = json.value(QLatin1String("log_in_with_employees"));
    if (!login.isUndefined() && !login.isNull() && !login.isBool())
        return Fail(typeError("log_in_with_employees", "a flag"));
    return config;
}

bool PosConfigurationEntity::offersCash(const PosConfigurationEntity* config)
{
    // The null test must come first, as it guards the dereference. A configuration that is present
    // with an empty list offers no cash.
    return !config || listHas(config->paymentMethods, QStringLiteral("cash"));
}

bool PosConfigurationEntity::offersCard(const PosConfigurationEntity* config)
{
    // Only case is ignored: "Credit Card" matches, "credit_card" does not.
    return !config || listHas(config->paymentMethods, QStringLiteral("credit card"));
}

bool sameItemFields(const PosItemEntity& a, const PosItemEntity& b)
{
    // Prices compare exactly, without tolerance, and an absent optional differs from a present
    // one, even from an empty text or 0.
    return a.id == b.id && a.price == b.price && a.name == b.name && a.description == b.description && a.sku == b.sku
           && a.barcode == b.barcode && a.image == b.image && a.taxPercent == b.taxPercent && a.costPrice == b.costPrice
           && a.isActive == b.isActive && a.stock == b.stock;
}

QString displayName(const QString& storedName, const QString& languageCode)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(storedName.toUtf8(), &error);
    // Plain text such as "Tea" does not parse as an object, so it is the name itself.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return storedName;
    const QJsonObject names = doc.object();
    QJsonValue v = names.value(languageCode);
    // With {"en":"Tea"} and language "fr" this finds "Tea". The fallback depends on the key being
    // missing, so an entry that is present but empty is kept.
    if (v.isUndefined())
        v = names.value(QLatin1String("en"));
    if (v.isUndefined())
        return QString();
    return scalarText(v, NonScalarText::json);
}

// Folds in the subcategories recursively, each hash seeding the next, so their order counts just
// as it does in the category's equality. Equal categories therefore hash alike; a field added here
// must also be part of that equality.
size_t qHash(const PosCategoryEntity& e, size_t seed)
{
    size_t h = ::qHash(e.id, seed);
    for (const auto& sub : e.subcategories)
        h = qHash(sub, h);
    return h;
}

} // namespace tavrin::pos
