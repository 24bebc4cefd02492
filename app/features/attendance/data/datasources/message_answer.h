#pragma once

#include "core/l10n/l10n_text.h"
#include "core/networking/dio_delegate.h"

#include <QJsonObject>

namespace tavrin::attendance {

// The backend's bilingual message of an action answer; a plain text stands for both languages.
[[nodiscard]] L10nText messageOf(const QJsonValue& body);
// POSTs `body` on `route` and answers the message.
[[nodiscard]] QCoro::Task<Result<L10nText>> postForMessage(net::DioDelegate& api, net::ApiRoute route, QJsonObject body);

} // namespace tavrin::attendance
