/*
 * Turns backend shipping and payment method texts into display names. Both public functions hand
 * their own table to one shared lookup, which finds a row by its wire text and picks one of four
 * wordings by language and length. A text without a row goes through unchanged.
 */
#include "features/orders/support/order_method_labels.h"

namespace tavrin::orders {

namespace {

struct MethodLabel {
    const char* wire;
    const char* en;
    const char* ar;
    const char* shortEn;
    const char* shortAr;
};

constexpr MethodLabel kShipping[] = {
    {"Home Delivery", "Home Delivery", "توصيل منزلي", "Home Del.", "توصيل منزلي"},
    {"Store Pickup", "Store Pickup", "استلام من المتجر", "Pickup", "استلام"},
    {"On Site Delivery", "Onsite Delivery", "توصيل داخل الموقع", "On site del.", "داخل الموقع"},
    {"Aramex", "Aramex", "أرامكس", "Aramex", "أرامكس"},
};

constexpr MethodLabel kPayment[] = {
    {"Cash On Delivery", "Cash", "نقدي", "Cash On Del.", "دفع عند الاستلام"},
    {"Pay At Location", "Pay At Loc.", "الدفع عند الاستلام", "Pay At Loc.", "دفع بالموقع"},
    {"Online Payment", "Online Payment", "الدفع الإلكتروني", "Online", "إلكتروني"},
    {"External Online Payment", "External Online Payment", "دفع إلكتروني خارجي", "Ext. Online", "خارجي"},
    {"Paid with Tamara", "Paid with Tamara", "مدفوع عبر تمارا", "Tamara", "تمارا"},
};

template <size_t N>
QString labelFrom(const MethodLabel (&table)[N], const QString& method, bool arabic, bool shortForm)
{
    // Only the comparison uses the trimmed text: " Aramex " finds its row, while an unknown text
    // is returned with its spaces. Upper and lower case must match the row exactly.
    const QString t = method.trimmed();
    for (const auto& row : table)
        if (t == QLatin1String(row.wire))
            return QString::fromUtf8(shortForm ? (arabic ? row.shortAr : row.shortEn) : (arabic ? row.ar : row.en));
    return method;
}

} // namespace

QString shippingMethodLabel(const std::optional<QString>& method, bool arabic, bool shortForm)
{
    // An absent method never reaches the table and gives a null string.
    return method ? labelFrom(kShipping, *method, arabic, shortForm) : QString();
}

QString paymentMethodLabel(const QString& method, bool arabic, bool shortForm)
{
    return labelFrom(kPayment, method, arabic, shortForm);
}

} // namespace tavrin::orders
