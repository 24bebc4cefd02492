#pragma once

#include "core/routing/page_transition.h"
#include "core/utils/widgets/feedback/app_flash.h"

#include <algorithm>

namespace tavrin::testing {

// How much of a test's fake time the kit's motion takes: a page move to its end (the longer of
// its two), and a flash card's time on screen with its way out, after which every card shown has
// left.
inline constexpr int kPageMoveMs = std::max(kPageEnterMs, kPageLeaveMs);
inline constexpr int kFlashGoneMs = ui::AppFlash::kDurationMs + 300;

} // namespace tavrin::testing
