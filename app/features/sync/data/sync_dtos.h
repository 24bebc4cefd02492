#pragma once

#include "core/components/database/database.h"
#include "features/sync/domain/sync_types.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <type_traits>
#include <vector>

namespace tavrin::sync {

// The kinds a server record's key is read as (see RecordReader).
enum class FieldKind { text, integer, real, boolean, object, integerList };

namespace detail {
template <FieldKind K>
struct FieldType;
template <>
struct FieldType<FieldKind::text> { using type = QString; };
template <>
struct FieldType<FieldKind::integer> { using type = qint64; };
template <>
struct FieldType<FieldKind::real> { using type = double; };
template <>
struct FieldType<FieldKind::boolean> { using type = bool; };
template <>
struct FieldType<FieldKind::object> { using type = QJsonObject; };
template <>
struct FieldType<FieldKind::integerList> { using type = std::vector<qint64>; };
} // namespace detail

// A required key holds its value; any other key may be absent.
template <FieldKind K, bool Required>
using Field = std::conditional_t<Required, typename detail::FieldType<K>::type, std::optional<typename detail::FieldType<K>::type>>;

// Each record's keys in wire order: F(kind, member, "key", required).
#define TAVRIN_ORDER_DTO_FIELDS(F)                                                                                     \
    F(integer, id, "id", true)                                                                                         \
    F(text, uuid, "uuid", false)                                                                                       \
    F(text, status, "status", true)                                                                                    \
    F(text, referenceNumber, "reference_number", false)                                                                \
    F(text, onlineReferenceNumber, "online_reference_number", false)                                                   \
    F(text, magentoReferenceNumber, "magento_reference_number", false)                                                 \
    F(text, paymentMethod, "payment_method", false)                                                                    \
    F(real, shippingCost, "shipping_cost", false)                                                                      \
    F(text, paymentId, "payment_id", false)                                                                            \
    F(text, source, "source", false)                                                                                   \
    F(text, placedBy, "placed_by", false)                                                                              \
    F(text, type, "type", false)                                                                                       \
    F(real, deductibleAmount, "deductible_amount", false)                                                              \
    F(real, subtotal, "subtotal", false)                                                                               \
    F(real, taxableAmount, "taxable_amount", false)                                                                    \
    F(real, totalPrice, "total_price", false)                                                                          \
    F(real, totalDue, "total_due", false)                                                                              \
    F(real, subtotalInclTax, "subtotal_incl_tax", false)                                                               \
    F(real, taxAmount, "tax_amount", false)                                                                            \
    F(real, discountAmount, "discount_amount", false)                                                                  \
    F(text, note, "note", false)                                                                                       \
    F(text, memberReferenceNumber, "member_reference_number", false)                                                   \
    F(text, invoiceFileName, "invoice_file_name", false)                                                               \
    F(text, qrcodeFileName, "qrcode_file_name", false)                                                                 \
    F(integer, requestTypeId, "request_type_id", false)                                                                \
    F(integer, pendingDuration, "pending_duration", false)                                                             \
    F(integer, processingDuration, "processing_duration", false)                                                       \
    F(integer, pickingDuration, "picking_duration", false)                                                             \
    F(integer, deliveringDuration, "delivering_duration", false)                                                       \
    F(integer, completingDuration, "completing_duration", false)                                                       \
    F(text, placableType, "placable_type", false)                                                                      \
    F(integer, placableId, "placable_id", false)                                                                       \
    F(integer, loyaltyTransactionId, "loyalty_transaction_id", false)                                                  \
    F(object, requestObject, "request_object", false)                                                                  \
    F(boolean, sendToPos, "send_to_pos", false)                                                                        \
    F(integer, shipmentMethodId, "shipment_method_id", false)                                                          \
    F(integer, customerId, "customer_id", false)                                                                       \
    F(object, extras, "extras", false)                                                                                 \
    F(integer, posSessionId, "pos_session_id", false)                                                                  \
    F(text, posOrderQrCode, "pos_order_qr_code", false)                                                                \
    F(text, createdAt, "created_at", false)                                                                            \
    F(text, updatedAt, "updated_at", false)                                                                            \
    F(text, deletedAt, "deleted_at", false)

#define TAVRIN_ITEM_DTO_FIELDS(F)                                                                                      \
    F(integer, id, "id", true)                                                                                         \
    F(text, name, "name", true)                                                                                        \
    F(text, sku, "sku", false)                                                                                         \
    F(text, barcode, "barcode", false)                                                                                 \
    F(text, brand, "brand", false)                                                                                     \
    F(text, division, "division", false)                                                                               \
    F(real, price, "price", false)                                                                                     \
    F(real, costPrice, "cost_price", false)                                                                            \
    F(text, image, "image", false)                                                                                     \
    F(real, taxPercent, "tax_percent", false)                                                                          \
    F(text, standardCode, "standard_code", false)                                                                      \
    F(text, standardCodeType, "standard_code_type", false)                                                             \
    F(text, gtin, "gtin", false)                                                                                       \
    F(text, type, "type", false)                                                                                       \
    F(text, wasfatyCode, "wasfaty_code", false)                                                                        \
    F(text, wasfatyGenericCode, "wasfaty_generic_code", false)                                                         \
    F(text, genericName, "generic_name", false)                                                                        \
    F(text, description, "description", false)                                                                         \
    F(text, slug, "slug", false)                                                                                       \
    F(text, discontinueDate, "discontinue_date", false)                                                                \
    F(boolean, isActive, "is_active", false)                                                                           \
    F(boolean, isAvailableForEcommerce, "is_available_for_ecommerce", false)                                           \
    F(integer, manufacturerId, "manufacturer_id", false)                                                               \
    F(text, createdAt, "created_at", false)                                                                            \
    F(text, updatedAt, "updated_at", false)                                                                            \
    F(text, deletedAt, "deleted_at", false)                                                                            \
    F(integerList, categoryIds, "category_ids", false)

#define TAVRIN_CATEGORY_DTO_FIELDS(F)                                                                                  \
    F(integer, id, "id", true)                                                                                         \
    F(object, name, "name", false)                                                                                     \
    F(text, description, "description", false)                                                                         \
    F(text, image, "image", false)                                                                                     \
    F(boolean, isActive, "is_active", false)                                                                           \
    F(integer, parentId, "parent_id", false)                                                                           \
    F(text, createdAt, "created_at", false)                                                                            \
    F(text, updatedAt, "updated_at", false)

#define TAVRIN_CUSTOMER_DTO_FIELDS(F)                                                                                  \
    F(integer, id, "id", true)                                                                                         \
    F(text, uuid, "uuid", false)                                                                                       \
    F(text, type, "type", false)                                                                                       \
    F(text, globalId, "global_id", true)                                                                               \
    F(integer, mainLocationId, "main_location_id", false)                                                              \
    F(text, firstName, "first_name", false)                                                                            \
    F(text, lastName, "last_name", false)                                                                              \
    F(text, fullName, "full_name", true)                                                                               \
    F(text, email, "email", false)                                                                                     \
    F(text, language, "language", false)                                                                               \
    F(text, phoneNumber, "phone_number", true)                                                                         \
    F(text, gender, "gender", false)                                                                                   \
    F(text, dateOfBirth, "date_of_birth", false)                                                                       \
    F(integer, nationalId, "national_id", false)                                                                       \
    F(boolean, isActive, "is_active", false)                                                                           \
    F(integer, points, "points", false)                                                                                \
    F(text, createdAt, "created_at", false)                                                                            \
    F(text, updatedAt, "updated_at", false)                                                                            \
    F(text, deletedAt, "deleted_at", false)

#define TAVRIN_POS_SESSION_DTO_FIELDS(F)                                                                               \
    F(integer, id, "id", true)                                                                                         \
    F(text, openedAt, "opened_at", true)                                                                               \
    F(text, closedAt, "closed_at", false)                                                                              \
    F(text, status, "status", true)                                                                                    \
    F(integer, openingCashAmount, "opening_cash_amount", false)                                                        \
    F(integer, expectedCashAmount, "expected_cash_amount", false)                                                      \
    F(integer, actualCashAmount, "actual_cash_amount", false)                                                          \
    F(integer, cashDifference, "cash_difference", false)                                                               \
    F(text, reasonOfCashDifference, "reason_of_cash_difference", false)                                                \
    F(integer, cardPaymentsTotal, "card_payments_total", false)                                                        \
    F(integer, cashPaymentsTotal, "cash_payments_total", false)                                                        \
    F(integer, totalSalesCount, "total_sales_count", false)                                                            \
    F(integer, grossSalesAmount, "gross_sales_amount", false)                                                          \
    F(integer, vatTotal, "vat_total", false)                                                                           \
    F(text, reportFileName, "report_file_name", false)                                                                 \
    F(integer, cashierId, "cashier_id", false)                                                                         \
    F(integer, locationDeviceId, "location_device_id", false)                                                          \
    F(text, personalAccessToken, "personal_access_token", false)                                                       \
    F(text, nearpayJwt, "nearpay_jwt", false)                                                                          \
    F(text, cashierInfo, "cashier_info", false)                                                                        \
    F(text, vatNumber, "vat_number", false)                                                                            \
    F(text, crNumber, "cr_number", false)                                                                              \
    F(text, posConfiguration, "pos_configuration", false)                                                              \
    F(text, createdAt, "created_at", false)                                                                            \
    F(text, updatedAt, "updated_at", false)                                                                            \
    F(text, deletedAt, "deleted_at", false)

#define TAVRIN_DTO_MEMBER(kind, member, key, required) Field<FieldKind::kind, required> member{};

// Immutable server records: equal when every member is equal, hashed over every member, a
// text form "Name(member: value, ...)" and the JSON text of the same keys (absent as null).
#define TAVRIN_DECLARE_DTO(Name, FIELDS, Companion, ...)                                                               \
    struct Name {                                                                                                      \
        FIELDS(TAVRIN_DTO_MEMBER)                                                                                      \
        __VA_ARGS__                                                                                                    \
        bool operator==(const Name&) const = default;                                                                  \
        [[nodiscard]] QString toString() const;                                                                        \
        [[nodiscard]] QString toJson() const;                                                                          \
        [[nodiscard]] Companion toCompanion() const;                                                               \
    };                                                                                                                 \
    size_t qHash(const Name& value, size_t seed = 0);                                                                  \
    struct Name##Mapper {                                                                                              \
        static Result<Name> fromMap(const QJsonObject& map);                                                       \
    };

TAVRIN_DECLARE_DTO(OrderDto, TAVRIN_ORDER_DTO_FIELDS, db::OrdersCompanion)
TAVRIN_DECLARE_DTO(ItemDto, TAVRIN_ITEM_DTO_FIELDS, db::ItemsCompanion)
TAVRIN_DECLARE_DTO(CategoryDto, TAVRIN_CATEGORY_DTO_FIELDS, db::CategoriesCompanion)
TAVRIN_DECLARE_DTO(CustomerDto, TAVRIN_CUSTOMER_DTO_FIELDS, db::CustomersCompanion)
// The text form leaves out the access token and the card-terminal token.
// Its row fails when the opening time is not an ISO 8601 date-time. fromBackendJson is the server's session rule: "token", when present, is the personal access
// token (null when it is null); the caller's map is not changed.
TAVRIN_DECLARE_DTO(PosSessionDto, TAVRIN_POS_SESSION_DTO_FIELDS, Result<db::PosSessionsCompanion>,
                   static Result<PosSessionDto> fromBackendJson(const QJsonObject& map);)

size_t qHash(const ChangeEntry& value, size_t seed = 0);

} // namespace tavrin::sync
