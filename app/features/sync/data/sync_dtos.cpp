#include "features/sync/data/sync_dtos.h"

#include "features/sync/data/sync_records.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::sync {

namespace {

// A price below zero is no price; amounts such as discounts keep their sign.
bool isPriceKey(const char* key)
{
    const QLatin1String k(key);
    return k == QLatin1String("price") || k == QLatin1String("cost_price");
}

template <FieldKind K, bool Required>
Field<K, Required> decodeField(const RecordReader& r, const char* key)
{
    if constexpr (K == FieldKind::text) {
        auto v = r.text(key, Required);
        if constexpr (Required)
            return *v;
        else
            return v;
    } else if constexpr (K == FieldKind::integer) {
        auto v = r.integer(key, Required);
        if constexpr (Required)
            return *v;
        else
            return v;
    } else {
        static_assert(!Required, "only texts and integers are required keys");
        if constexpr (K == FieldKind::real)
            return r.real(key, isPriceKey(key));
        else if constexpr (K == FieldKind::boolean)
            return r.boolean(key);
        else if constexpr (K == FieldKind::object)
            return r.object(key);
        else
            return r.integerList(key);
    }
}

QJsonValue jsonOf(const QString& v) { return v; }
QJsonValue jsonOf(qint64 v) { return v; }
QJsonValue jsonOf(double v) { return v; }
QJsonValue jsonOf(bool v) { return v; }
QJsonValue jsonOf(const QJsonObject& v) { return v; }
QJsonValue jsonOf(const std::vector<qint64>& v)
{
    QJsonArray list;
    for (qint64 id : v)
        list.append(id);
    return list;
}
template <class T>
QJsonValue jsonOf(const std::optional<T>& v)
{
    return v ? jsonOf(*v) : QJsonValue(QJsonValue::Null);
}

// Compact JSON of one value; QJsonDocument only writes whole objects and arrays.
QString jsonText(const QJsonValue& v)
{
    QJsonArray wrap;
    wrap.append(v);
    const QByteArray text = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

QString textOf(const QString& v) { return v; }
QString textOf(qint64 v) { return QString::number(v); }
QString textOf(double v) { return jsonText(v); }
QString textOf(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString textOf(const QJsonObject& v) { return jsonText(v); }
QString textOf(const std::vector<qint64>& v)
{
    QStringList parts;
    for (qint64 id : v)
        parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
template <class T>
QString textOf(const std::optional<T>& v)
{
    return v ? textOf(*v) : QStringLiteral("null");
}

size_t hashOf(const QString& v, size_t seed) { return ::qHash(v, seed); }
size_t hashOf(qint64 v, size_t seed) { return ::qHash(v, seed); }
size_t hashOf(double v, size_t seed) { return ::qHash(v, seed); }
size_t hashOf(bool v, size_t seed) { return ::qHash(v, seed); }
size_t hashOf(const QJsonObject& v, size_t seed) { return ::qHash(jsonText(v), seed); }
size_t hashOf(const std::vector<qint64>& v, size_t seed) { return qHashRange(v.begin(), v.end(), seed); }
template <class T>
size_t hashOf(const std::optional<T>& v, size_t seed)
{
    return v ? hashOf(*v, seed) : ::qHash(0x5eed, seed);
}

size_t combine(size_t seed, size_t h) { return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

// Members in key order, written as the value forms say.
struct Writer {
    QStringList text;
    QStringList json;
    size_t hash = 0;
};

template <class T>
void add(Writer& w, const char* member, const char* key, const T& value, bool inText = true)
{
    if (inText)
        w.text << QLatin1String(member) + QStringLiteral(": ") + textOf(value);
    w.json << QLatin1Char('"') + QLatin1String(key) + QStringLiteral("\":") + jsonText(jsonOf(value));
}

QString textForm(const char* name, const Writer& w)
{
    return QLatin1String(name) + QLatin1Char('(') + w.text.join(QStringLiteral(", ")) + QLatin1Char(')');
}
QString jsonForm(const Writer& w) { return QLatin1Char('{') + w.json.join(QLatin1Char(',')) + QLatin1Char('}'); }

bool isSecret(const char* member)
{
    return qstrcmp(member, "personalAccessToken") == 0 || qstrcmp(member, "nearpayJwt") == 0;
}

db::Value<QString> orNull(const std::optional<QString>& v) { return db::Value<QString>(v); }
db::Value<qint64> orNull(const std::optional<qint64>& v) { return db::Value<qint64>(v); }
db::Value<double> orNull(const std::optional<double>& v) { return db::Value<double>(v); }
db::Value<QDateTime> lenientDate(const std::optional<QString>& v) { return db::Value<QDateTime>(parseDateTime(v)); }
db::Value<QString> objectText(const std::optional<QJsonObject>& v)
{
    return v ? db::Value<QString>(jsonText(*v)) : db::Value<QString>::null();
}

template <class Dto>
Result<Dto> guardedDecode(const QJsonObject& map, void (*fill)(const RecordReader&, Dto&))
{
    try {
        Dto d;
        fill(RecordReader(map), d);
        return d;
    } catch (const RecordError& e) {
        return syncError(e.message);
    }
}

} // namespace

#define TAVRIN_DTO_DECODE(kind, member, key, required) d.member = decodeField<FieldKind::kind, required>(r, key);
#define TAVRIN_DTO_WRITE(kind, member, key, required) add(w, #member, key, member);
#define TAVRIN_DTO_WRITE_PUBLIC(kind, member, key, required) add(w, #member, key, member, !isSecret(#member));
#define TAVRIN_DTO_HASH(kind, member, key, required) seed = combine(seed, hashOf(value.member, 0));

#define TAVRIN_DEFINE_DTO(Name, FIELDS, WRITE)                                                                         \
    Result<Name> Name##Mapper::fromMap(const QJsonObject& map)                                                     \
    {                                                                                                                  \
        return guardedDecode<Name>(map, [](const RecordReader& r, Name& d) { FIELDS(TAVRIN_DTO_DECODE) });             \
    }                                                                                                                  \
    QString Name::toString() const                                                                                     \
    {                                                                                                                  \
        Writer w;                                                                                                      \
        FIELDS(WRITE)                                                                                                  \
        return textForm(#Name, w);                                                                                     \
    }                                                                                                                  \
    QString Name::toJson() const                                                                                       \
    {                                                                                                                  \
        Writer w;                                                                                                      \
        FIELDS(WRITE)                                                                                                  \
        return jsonForm(w);                                                                                            \
    }                                                                                                                  \
    size_t qHash(const Name& value, size_t seed)                                                                       \
    {                                                                                                                  \
        FIELDS(TAVRIN_DTO_HASH)                                                                                        \
        return seed;                                                                                                   \
    }

TAVRIN_DEFINE_DTO(OrderDto, TAVRIN_ORDER_DTO_FIELDS, TAVRIN_DTO_WRITE)
TAVRIN_DEFINE_DTO(ItemDto, TAVRIN_ITEM_DTO_FIELDS, TAVRIN_DTO_WRITE)
TAVRIN_DEFINE_DTO(CategoryDto, TAVRIN_CATEGORY_DTO_FIELDS, TAVRIN_DTO_WRITE)
TAVRIN_DEFINE_DTO(CustomerDto, TAVRIN_CUSTOMER_DTO_FIELDS, TAVRIN_DTO_WRITE)
TAVRIN_DEFINE_DTO(PosSessionDto, TAVRIN_POS_SESSION_DTO_FIELDS, TAVRIN_DTO_WRITE_PUBLIC)

Result<PosSessionDto> PosSessionDto::fromBackendJson(const QJsonObject& map)
{
    return PosSessionDtoMapper::fromMap(posSessionFromBackend(map));
}

db::OrdersCompanion OrderDto::toCompanion() const
{
    db::OrdersCompanion c;
    c.id = id;
    c.uuid = uuid.value_or(newUuidV4());
    c.status = status;
    c.referenceNumber = orNull(referenceNumber);
    c.onlineReferenceNumber = orNull(onlineReferenceNumber);
    c.magentoReferenceNumber = orNull(magentoReferenceNumber);
    c.paymentMethod = orNull(paymentMethod);
    c.shippingCost = orNull(shippingCost);
    c.paymentId = orNull(paymentId);
    c.source = orNull(source);
    c.placedBy = orNull(placedBy);
    c.type = orNull(type);
    c.deductibleAmount = orNull(deductibleAmount);
    c.subtotal = orNull(subtotal);
    c.taxableAmount = orNull(taxableAmount);
    c.totalPrice = orNull(totalPrice);
    c.totalDue = orNull(totalDue);
    c.subtotalInclTax = orNull(subtotalInclTax);
    c.taxAmount = orNull(taxAmount);
    c.discountAmount = orNull(discountAmount);
    c.note = orNull(note);
    c.memberReferenceNumber = orNull(memberReferenceNumber);
    c.invoiceFileName = orNull(invoiceFileName);
    c.qrcodeFileName = orNull(qrcodeFileName);
    c.requestTypeId = orNull(requestTypeId);
    c.pendingDuration = orNull(pendingDuration);
    c.processingDuration = orNull(processingDuration);
    c.pickingDuration = orNull(pickingDuration);
    c.deliveringDuration = orNull(deliveringDuration);
    c.completingDuration = orNull(completingDuration);
    c.placableType = orNull(placableType);
    c.placableId = orNull(placableId);
    c.loyaltyTransactionId = orNull(loyaltyTransactionId);
    c.requestObject = objectText(requestObject);
    c.sendToPos = sendToPos.value_or(false);
    c.shipmentMethodId = orNull(shipmentMethodId);
    c.customerId = orNull(customerId);
    c.extras = objectText(extras);
    c.posSessionId = orNull(posSessionId);
    c.qrCodeData = orNull(posOrderQrCode);
    c.createdAt = lenientDate(createdAt);
    c.updatedAt = lenientDate(updatedAt);
    c.deletedAt = lenientDate(deletedAt);
    return c;
}

db::ItemsCompanion ItemDto::toCompanion() const
{
    db::ItemsCompanion c;
    c.id = id;
    c.name = name;
    c.sku = orNull(sku);
    c.barcode = orNull(barcode);
    c.brand = orNull(brand);
    c.division = orNull(division);
    c.price = orNull(price);
    c.costPrice = orNull(costPrice);
    c.image = orNull(image);
    c.taxPercent = orNull(taxPercent);
    c.standardCode = orNull(standardCode);
    c.standardCodeType = orNull(standardCodeType);
    c.gtin = orNull(gtin);
    c.type = type.value_or(QStringLiteral("product"));
    c.wasfatyCode = orNull(wasfatyCode);
    c.wasfatyGenericCode = orNull(wasfatyGenericCode);
    c.genericName = orNull(genericName);
    c.description = orNull(description);
    c.slug = orNull(slug);
    c.discontinueDate = lenientDate(discontinueDate);
    c.isActive = isActive.value_or(true);
    c.isAvailableForEcommerce = isAvailableForEcommerce.value_or(false);
    c.manufacturerId = orNull(manufacturerId);
    c.createdAt = lenientDate(createdAt);
    c.updatedAt = lenientDate(updatedAt);
    c.deletedAt = lenientDate(deletedAt);
    return c;
}

db::CategoriesCompanion CategoryDto::toCompanion() const
{
    db::CategoriesCompanion c;
    c.id = id;
    c.name = name ? jsonText(*name) : QStringLiteral("{}");
    c.description = orNull(description);
    c.image = orNull(image);
    c.isActive = isActive.value_or(true);
    c.parentId = orNull(parentId);
    c.createdAt = lenientDate(createdAt);
    c.updatedAt = lenientDate(updatedAt);
    return c;
}

db::CustomersCompanion CustomerDto::toCompanion() const
{
    db::CustomersCompanion c;
    c.id = id;
    c.uuid = uuid.value_or(newUuidV4());
    c.type = orNull(type);
    c.globalId = globalId;
    c.mainLocationId = orNull(mainLocationId);
    c.firstName = orNull(firstName);
    c.lastName = orNull(lastName);
    c.fullName = fullName;
    c.email = orNull(email);
    c.language = orNull(language);
    c.phoneNumber = phoneNumber;
    c.gender = orNull(gender);
    c.dateOfBirth = lenientDate(dateOfBirth);
    c.nationalId = orNull(nationalId);
    c.isActive = isActive.value_or(true);
    c.points = points.value_or(0);
    c.createdAt = lenientDate(createdAt);
    c.updatedAt = lenientDate(updatedAt);
    c.deletedAt = lenientDate(deletedAt);
    return c;
}

Result<db::PosSessionsCompanion> PosSessionDto::toCompanion() const
{
    const auto opened = parseDateTime(openedAt);
    if (!opened)
        return syncError(QStringLiteral("Invalid value for key \"opened_at\": not an ISO 8601 date-time"));
    db::PosSessionsCompanion c;
    c.id = id;
    c.openedAt = *opened;
    c.closedAt = lenientDate(closedAt);
    c.status = status;
    c.openingCashAmount = orNull(openingCashAmount);
    c.expectedCashAmount = orNull(expectedCashAmount);
    c.actualCashAmount = orNull(actualCashAmount);
    c.cashDifference = orNull(cashDifference);
    c.reasonOfCashDifference = orNull(reasonOfCashDifference);
    c.cardPaymentsTotal = orNull(cardPaymentsTotal);
    c.cashPaymentsTotal = orNull(cashPaymentsTotal);
    c.totalSalesCount = orNull(totalSalesCount);
    c.grossSalesAmount = orNull(grossSalesAmount);
    c.vatTotal = orNull(vatTotal);
    c.reportFileName = orNull(reportFileName);
    c.cashierId = orNull(cashierId);
    c.locationDeviceId = orNull(locationDeviceId);
    c.personalAccessToken = orNull(personalAccessToken);
    c.nearpayJwt = orNull(nearpayJwt);
    c.cashierInfo = orNull(cashierInfo);
    c.vatNumber = orNull(vatNumber);
    c.crNumber = orNull(crNumber);
    c.posConfiguration = orNull(posConfiguration);
    c.createdAt = lenientDate(createdAt);
    c.updatedAt = lenientDate(updatedAt);
    c.deletedAt = lenientDate(deletedAt);
    return c;
}

QString ChangeEntry::toJson() const
{
    Writer w;
    add(w, "entityType", "entity_type", entityType);
    add(w, "operation", "operation", operation);
    add(w, "entityId", "entity_id", entityId);
    add(w, "data", "data", data);
    add(w, "timestamp", "timestamp", timestamp);
    return jsonForm(w);
}

size_t qHash(const ChangeEntry& value, size_t seed)
{
    seed = combine(seed, hashOf(value.entityType, 0));
    seed = combine(seed, hashOf(value.operation, 0));
    seed = combine(seed, hashOf(value.entityId, 0));
    seed = combine(seed, hashOf(value.data, 0));
    return combine(seed, hashOf(value.timestamp, 0));
}

} // namespace tavrin::sync
