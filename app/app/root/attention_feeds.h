#pragma once

#include "features/landing/view/attention_panel.h"

#include <functional>

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::attention {

// The landing attention panel's part: the feeds the session near `parent` allows, the tasks
// board's landing list and the delivery container's preview, their cards opening through the
// navigator (the board or the deliveries from 920 wide, the detail pages below).
[[nodiscard]] std::function<QWidget*(bool compact, QWidget* parent)> attentionPanelPart(Navigator& navigator, ServiceLocator& sl);

// Each feed's cards as the panel shows them, for a window of `windowWidth`.
[[nodiscard]] QList<landing::AttentionFeed> attentionFeeds(Navigator& navigator, ServiceLocator& sl, const QWidget* near);

} // namespace tavrin::attention
