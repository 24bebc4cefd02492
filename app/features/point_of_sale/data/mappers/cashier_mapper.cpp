/*
 * Picks the name and role out of a cashier's stored JSON text, each read on its own.
 */
#include "features/point_of_sale/data/mappers/cashier_mapper.h"

#include "core/utils/scalar_text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

namespace tavrin::pos {

std::optional<PosCashier> CashierInfoToCashier::toCashier(const QString& info)
{
    const QJsonDocument doc = QJsonDocument::fromJson(info.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    auto text = [&](const char* key) -> std::optional<QString> {
        const QJsonValue v = o.value(QLatin1String(key));
        // A missing key and an explicit null are treated alike, so {"name": "A"} gives a cashier
        // without a role, and {} still gives a cashier.
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return scalarText(v);
    };
    return PosCashier{text("name"), text("role")};
}

} // namespace tavrin::pos
