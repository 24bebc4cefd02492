#pragma once

#include "core/dynamic_form/dynamic_filter_model.h"
#include "core/failures/decode_error.h"
#include "features/orders/domain/entities/order_config_entity.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace tavrin::orders {

// The orders configuration body: "status" (required) and "data", the filter field
// descriptions (default none). Both may sit one level down, in an object under "data".
struct OrderConfigResponseModel {
    QString status;
    QList<dynamic_form::DynamicFilterFieldModel> data;
};

namespace wire {
// Throws DecodeError naming the key.
[[nodiscard]] OrderConfigResponseModel orderConfigResponse(const QJsonValue& body);
} // namespace wire

// Hidden fields are dropped first; the status lists come from the first displayed field whose
// request key is "filters[order_status]" or "filters[sub_order_status]".
[[nodiscard]] OrderConfigEntity toEntity(const OrderConfigResponseModel& model);

[[nodiscard]] Result<OrderConfigEntity> decodeOrderConfig(const QJsonValue& body);

} // namespace tavrin::orders
