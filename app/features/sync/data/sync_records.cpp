#include "features/sync/data/sync_records.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

#include <cmath>

namespace tavrin::sync {

namespace {

QString keyName(const char* key) { return QString::fromLatin1(key); }

[[noreturn]] void failKey(const QString& key, const QString& why)
{
    throw RecordError{QStringLiteral("Invalid value for key \"%1\": %2").arg(key, why)};
}

QString textForm(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return {};
}

std::optional<QJsonValue> present(const QJsonObject& map, const char* key, bool required)
{
    const QJsonValue v = map.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        if (required)
            failKey(keyName(key), QStringLiteral("required"));
        return std::nullopt;
    }
    return v;
}

template <class F>
auto guarded(F&& f) -> SyncResult<decltype(f())>
{
    try {
        return f();
    } catch (const RecordError& e) {
        return syncError(e.message);
    }
}

} // namespace

std::optional<QString> RecordReader::text(const char* key, bool required) const
{
    auto v = present(m_map, key, required);
    return v ? std::optional<QString>(textForm(*v)) : std::nullopt;
}

std::optional<qint64> RecordReader::coerceInteger(const QJsonValue& v, const QString& key)
{
    if (v.isDouble())
        return qint64(std::round(v.toDouble()));
    bool ok = false;
    const double d = textForm(v).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        failKey(key, QStringLiteral("not a number"));
    return qint64(std::round(d));
}

std::optional<qint64> RecordReader::integer(const char* key, bool required) const
{
    auto v = present(m_map, key, required);
    return v ? coerceInteger(*v, keyName(key)) : std::nullopt;
}

std::optional<double> RecordReader::real(const char* key) const
{
    auto v = present(m_map, key, false);
    if (!v)
        return std::nullopt;
    if (v->isDouble())
        return v->toDouble();
    bool ok = false;
    const double d = textForm(*v).trimmed().toDouble(&ok);
    if (!ok)
        failKey(keyName(key), QStringLiteral("not a number"));
    return d;
}

std::optional<bool> RecordReader::boolean(const char* key) const
{
    auto v = present(m_map, key, false);
    if (!v)
        return std::nullopt;
    if (v->isBool())
        return v->toBool();
    if (v->isDouble())
        return v->toDouble() != 0.0;
    return textForm(*v) == QLatin1String("true");
}

std::optional<QJsonObject> RecordReader::object(const char* key) const
{
    auto v = present(m_map, key, false);
    if (!v)
        return std::nullopt;
    if (!v->isObject())
        failKey(keyName(key), QStringLiteral("not an object"));
    return v->toObject();
}

std::optional<std::vector<qint64>> RecordReader::integerList(const char* key) const
{
    auto v = present(m_map, key, false);
    if (!v)
        return std::nullopt;
    if (!v->isArray())
        failKey(keyName(key), QStringLiteral("not a list"));
    std::vector<qint64> out;
    for (const QJsonValue& e : v->toArray())
        out.push_back(*coerceInteger(e, keyName(key)));
    return out;
}

std::optional<QDateTime> parseDateTime(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const auto m = re.match(text->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int ms = 0;
    if (!m.captured(7).isEmpty())
        ms = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time = m.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC).toLocalTime();
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
    const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
}

QString newUuidV4() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

namespace {

db::Value<QString> textOrNull(const std::optional<QString>& v) { return db::Value<QString>(v); }

QString jsonText(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

} // namespace

SyncResult<db::OrdersCompanion> orderRow(const QJsonObject& map)
{
    return guarded([&] {
        RecordReader r(map);
        db::OrdersCompanion c;
        c.id = *r.integer("id", true);
        c.uuid = r.text("uuid").value_or(newUuidV4());
        c.status = *r.text("status", true);
        c.referenceNumber = textOrNull(r.text("reference_number"));
        c.onlineReferenceNumber = textOrNull(r.text("online_reference_number"));
        c.magentoReferenceNumber = textOrNull(r.text("magento_reference_number"));
        c.paymentMethod = textOrNull(r.text("payment_method"));
        c.shippingCost = db::Value<double>(r.real("shipping_cost"));
        c.paymentId = textOrNull(r.text("payment_id"));
        c.source = textOrNull(r.text("source"));
        c.placedBy = textOrNull(r.text("placed_by"));
        c.type = textOrNull(r.text("type"));
        c.deductibleAmount = db::Value<double>(r.real("deductible_amount"));
        c.subtotal = db::Value<double>(r.real("subtotal"));
        c.taxableAmount = db::Value<double>(r.real("taxable_amount"));
        c.totalPrice = db::Value<double>(r.real("total_price"));
        c.totalDue = db::Value<double>(r.real("total_due"));
        c.subtotalInclTax = db::Value<double>(r.real("subtotal_incl_tax"));
        c.taxAmount = db::Value<double>(r.real("tax_amount"));
        c.discountAmount = db::Value<double>(r.real("discount_amount"));
        c.note = textOrNull(r.text("note"));
        c.memberReferenceNumber = textOrNull(r.text("member_reference_number"));
        c.invoiceFileName = textOrNull(r.text("invoice_file_name"));
        c.qrcodeFileName = textOrNull(r.text("qrcode_file_name"));
        c.requestTypeId = db::Value<qint64>(r.integer("request_type_id"));
        c.pendingDuration = db::Value<qint64>(r.integer("pending_duration"));
        c.processingDuration = db::Value<qint64>(r.integer("processing_duration"));
        c.pickingDuration = db::Value<qint64>(r.integer("picking_duration"));
        c.deliveringDuration = db::Value<qint64>(r.integer("delivering_duration"));
        c.completingDuration = db::Value<qint64>(r.integer("completing_duration"));
        c.placableType = textOrNull(r.text("placable_type"));
        c.placableId = db::Value<qint64>(r.integer("placable_id"));
        c.loyaltyTransactionId = db::Value<qint64>(r.integer("loyalty_transaction_id"));
        const auto requestObject = r.object("request_object");
        c.requestObject = requestObject ? db::Value<QString>(jsonText(*requestObject)) : db::Value<QString>::null();
        c.sendToPos = r.boolean("send_to_pos").value_or(false);
        c.shipmentMethodId = db::Value<qint64>(r.integer("shipment_method_id"));
        c.customerId = db::Value<qint64>(r.integer("customer_id"));
        const auto extras = r.object("extras");
        c.extras = extras ? db::Value<QString>(jsonText(*extras)) : db::Value<QString>::null();
        c.posSessionId = db::Value<qint64>(r.integer("pos_session_id"));
        c.qrCodeData = textOrNull(r.text("pos_order_qr_code"));
        c.createdAt = db::Value<QDateTime>(parseDateTime(r.text("created_at")));
        c.updatedAt = db::Value<QDateTime>(parseDateTime(r.text("updated_at")));
        c.deletedAt = db::Value<QDateTime>(parseDateTime(r.text("deleted_at")));
        return c;
    });
}

SyncResult<db::ItemsCompanion> itemRow(const QJsonObject& map)
{
    return guarded([&] {
        RecordReader r(map);
        db::ItemsCompanion c;
        c.id = *r.integer("id", true);
        c.name = *r.text("name", true);
        c.sku = textOrNull(r.text("sku"));
        c.barcode = textOrNull(r.text("barcode"));
        c.brand = textOrNull(r.text("brand"));
        c.division = textOrNull(r.text("division"));
        c.price = db::Value<double>(r.real("price"));
        c.costPrice = db::Value<double>(r.real("cost_price"));
        c.image = textOrNull(r.text("image"));
        c.taxPercent = db::Value<double>(r.real("tax_percent"));
        c.standardCode = textOrNull(r.text("standard_code"));
        c.standardCodeType = textOrNull(r.text("standard_code_type"));
        c.gtin = textOrNull(r.text("gtin"));
        c.type = r.text("type").value_or(QStringLiteral("product"));
        c.wasfatyCode = textOrNull(r.text("wasfaty_code"));
        c.wasfatyGenericCode = textOrNull(r.text("wasfaty_generic_code"));
        c.genericName = textOrNull(r.text("generic_name"));
        c.description = textOrNull(r.text("description"));
        c.slug = textOrNull(r.text("slug"));
        c.discontinueDate = db::Value<QDateTime>(parseDateTime(r.text("discontinue_date")));
        c.isActive = r.boolean("is_active").value_or(true);
        c.isAvailableForEcommerce = r.boolean("is_available_for_ecommerce").value_or(false);
        c.manufacturerId = db::Value<qint64>(r.integer("manufacturer_id"));
        c.createdAt = db::Value<QDateTime>(parseDateTime(r.text("created_at")));
        c.updatedAt = db::Value<QDateTime>(parseDateTime(r.text("updated_at")));
        c.deletedAt = db::Value<QDateTime>(parseDateTime(r.text("deleted_at")));
        (void)r.integerList("category_ids");
        return c;
    });
}

SyncResult<db::CategoriesCompanion> categoryRow(const QJsonObject& map)
{
    return guarded([&] {
        RecordReader r(map);
        db::CategoriesCompanion c;
        c.id = *r.integer("id", true);
        const auto name = r.object("name");
        c.name = name ? jsonText(*name) : QStringLiteral("{}");
        c.description = textOrNull(r.text("description"));
        c.image = textOrNull(r.text("image"));
        c.isActive = r.boolean("is_active").value_or(true);
        c.parentId = db::Value<qint64>(r.integer("parent_id"));
        c.createdAt = db::Value<QDateTime>(parseDateTime(r.text("created_at")));
        c.updatedAt = db::Value<QDateTime>(parseDateTime(r.text("updated_at")));
        return c;
    });
}

SyncResult<db::CustomersCompanion> customerRow(const QJsonObject& map)
{
    return guarded([&] {
        RecordReader r(map);
        db::CustomersCompanion c;
        c.id = *r.integer("id", true);
        c.uuid = r.text("uuid").value_or(newUuidV4());
        c.type = textOrNull(r.text("type"));
        c.globalId = *r.text("global_id", true);
        c.mainLocationId = db::Value<qint64>(r.integer("main_location_id"));
        c.firstName = textOrNull(r.text("first_name"));
        c.lastName = textOrNull(r.text("last_name"));
        c.fullName = *r.text("full_name", true);
        c.email = textOrNull(r.text("email"));
        c.language = textOrNull(r.text("language"));
        c.phoneNumber = *r.text("phone_number", true);
        c.gender = textOrNull(r.text("gender"));
        c.dateOfBirth = db::Value<QDateTime>(parseDateTime(r.text("date_of_birth")));
        c.nationalId = db::Value<qint64>(r.integer("national_id"));
        c.isActive = r.boolean("is_active").value_or(true);
        c.points = r.integer("points").value_or(0);
        c.createdAt = db::Value<QDateTime>(parseDateTime(r.text("created_at")));
        c.updatedAt = db::Value<QDateTime>(parseDateTime(r.text("updated_at")));
        c.deletedAt = db::Value<QDateTime>(parseDateTime(r.text("deleted_at")));
        return c;
    });
}

QJsonObject posSessionFromBackend(const QJsonObject& map)
{
    QJsonObject copy = map;
    if (copy.contains(QLatin1String("token"))) {
        const QJsonValue token = copy.value(QLatin1String("token"));
        copy.insert(QStringLiteral("personal_access_token"), token.isNull() ? QJsonValue() : QJsonValue(textForm(token)));
    }
    return copy;
}

SyncResult<db::PosSessionsCompanion> posSessionRow(const QJsonObject& map)
{
    return guarded([&] {
        RecordReader r(map);
        db::PosSessionsCompanion c;
        c.id = *r.integer("id", true);
        const auto opened = parseDateTime(r.text("opened_at", true));
        if (!opened)
            failKey(QStringLiteral("opened_at"), QStringLiteral("not an ISO 8601 date-time"));
        c.openedAt = *opened;
        c.closedAt = db::Value<QDateTime>(parseDateTime(r.text("closed_at")));
        c.status = *r.text("status", true);
        c.openingCashAmount = db::Value<qint64>(r.integer("opening_cash_amount"));
        c.expectedCashAmount = db::Value<qint64>(r.integer("expected_cash_amount"));
        c.actualCashAmount = db::Value<qint64>(r.integer("actual_cash_amount"));
        c.cashDifference = db::Value<qint64>(r.integer("cash_difference"));
        c.reasonOfCashDifference = textOrNull(r.text("reason_of_cash_difference"));
        c.cardPaymentsTotal = db::Value<qint64>(r.integer("card_payments_total"));
        c.cashPaymentsTotal = db::Value<qint64>(r.integer("cash_payments_total"));
        c.totalSalesCount = db::Value<qint64>(r.integer("total_sales_count"));
        c.grossSalesAmount = db::Value<qint64>(r.integer("gross_sales_amount"));
        c.vatTotal = db::Value<qint64>(r.integer("vat_total"));
        c.reportFileName = textOrNull(r.text("report_file_name"));
        c.cashierId = db::Value<qint64>(r.integer("cashier_id"));
        c.locationDeviceId = db::Value<qint64>(r.integer("location_device_id"));
        c.personalAccessToken = textOrNull(r.text("personal_access_token"));
        c.nearpayJwt = textOrNull(r.text("nearpay_jwt"));
        c.cashierInfo = textOrNull(r.text("cashier_info"));
        c.vatNumber = textOrNull(r.text("vat_number"));
        c.crNumber = textOrNull(r.text("cr_number"));
        c.posConfiguration = textOrNull(r.text("pos_configuration"));
        c.createdAt = db::Value<QDateTime>(parseDateTime(r.text("created_at")));
        c.updatedAt = db::Value<QDateTime>(parseDateTime(r.text("updated_at")));
        c.deletedAt = db::Value<QDateTime>(parseDateTime(r.text("deleted_at")));
        return c;
    });
}

SyncResult<db::ItemWithCategories> preparedItem(const QJsonObject& raw, bool fromFeed)
{
    auto prepared = guarded([&] {
        QJsonObject copy = raw;
        std::vector<qint64> ids;
        const QJsonValue categories = raw.value(QLatin1String("categories"));
        if (categories.isArray()) {
            for (const QJsonValue& c : categories.toArray()) {
                const QJsonValue id = c.toObject().value(QLatin1String("id"));
                if (!c.isObject() || !id.isDouble() || std::floor(id.toDouble()) != id.toDouble())
                    failKey(QStringLiteral("categories"), QStringLiteral("an element without an integer id"));
                ids.push_back(qint64(id.toDouble()));
            }
        } else if (raw.value(QLatin1String("category_ids")).isArray()) {
            for (const QJsonValue& id : raw.value(QLatin1String("category_ids")).toArray()) {
                if (!id.isDouble() || std::floor(id.toDouble()) != id.toDouble())
                    failKey(QStringLiteral("category_ids"), QStringLiteral("an element that is not an integer"));
                ids.push_back(qint64(id.toDouble()));
            }
        }
        const QJsonValue imageUrl = raw.value(QLatin1String("image_view_url"));
        if (!imageUrl.isUndefined() && !imageUrl.isNull() && !imageUrl.isString())
            failKey(QStringLiteral("image_view_url"), QStringLiteral("not a text"));
        copy.remove(QStringLiteral("categories"));
        copy.remove(QStringLiteral("image_view_url"));
        copy.insert(QStringLiteral("category_ids"), QJsonArray());
        if (imageUrl.isString() && !imageUrl.toString().isEmpty())
            copy.insert(QStringLiteral("image"), imageUrl.toString());
        for (const char* key : {"name", "description"}) {
            const QJsonValue v = copy.value(QLatin1String(key));
            if (v.isObject())
                copy.insert(QLatin1String(key), jsonText(v.toObject()));
        }
        if (fromFeed) {
            const QJsonValue active = copy.value(QLatin1String("is_active"));
            if (active.isDouble())
                copy.insert(QStringLiteral("is_active"), active.toDouble() != 0.0);
        }
        qint64 quantity = 0;
        const QJsonValue q = raw.value(QLatin1String("quantity"));
        if (!q.isUndefined() && !q.isNull()) {
            if (!q.isDouble() || std::floor(q.toDouble()) != q.toDouble())
                failKey(QStringLiteral("quantity"), QStringLiteral("not an integer"));
            quantity = qint64(q.toDouble());
        }
        return std::make_tuple(copy, ids, quantity);
    });
    if (!prepared)
        return syncError(prepared.error());
    auto& [copy, ids, quantity] = *prepared;
    auto row = itemRow(copy);
    if (!row)
        return syncError(row.error());
    row->quantity = quantity;
    return db::ItemWithCategories{*row, ids};
}

QJsonObject preparedFeedCustomer(const QJsonObject& raw)
{
    QJsonObject copy = raw;
    copy.remove(QStringLiteral("is_deleted"));
    const QJsonValue active = copy.value(QLatin1String("is_active"));
    if (active.isDouble())
        copy.insert(QStringLiteral("is_active"), active.toDouble() != 0.0);
    const QJsonValue global = copy.value(QLatin1String("global_id"));
    if (global.isUndefined() || global.isNull())
        copy.insert(QStringLiteral("global_id"), textForm(copy.value(QLatin1String("id"))));
    for (const char* key : {"full_name", "phone_number"}) {
        const QJsonValue v = copy.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            copy.insert(QLatin1String(key), QString());
    }
    return copy;
}

QString ChangeEntry::toString() const
{
    return QStringLiteral("ChangeEntry(entityType: %1, operation: %2, entityId: %3, data: %4, timestamp: %5)")
        .arg(entityType, operation)
        .arg(entityId)
        .arg(data ? jsonText(*data) : QStringLiteral("null"), timestamp);
}

std::optional<ChangeEntry> ChangeEntry::fromMap(const QJsonObject& map, QString* error)
{
    auto entry = guarded([&] {
        RecordReader r(map);
        ChangeEntry e;
        e.entityType = *r.text("entity_type", true);
        e.operation = *r.text("operation", true);
        e.entityId = *r.integer("entity_id", true);
        e.data = r.object("data");
        e.timestamp = *r.text("timestamp", true);
        return e;
    });
    if (!entry) {
        if (error)
            *error = entry.error();
        return std::nullopt;
    }
    return *entry;
}

} // namespace tavrin::sync
