#pragma once

#include "core/landing/landing_parts.h"

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::delivery {

// The landing's "Orders" feed over the locator's delivery container's landing preview, for a
// session that may deliver orders; its cards open through `navigator` (the deliveries from 920
// wide, the detail pages below).
[[nodiscard]] landing::LandingParts::Feed ordersAttentionFeed(ServiceLocator& sl, Navigator& navigator);

// An order's creation time on its card, as written with no move to the local time zone: "Mar 1,
// 9:05 PM"; empty when unreadable.
[[nodiscard]] QString attentionCreatedText(const QString& createdAt, const QString& language);

} // namespace tavrin::delivery
