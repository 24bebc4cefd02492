#pragma once

// What the files of the delivery container share; nothing outside them includes this.

#include "core/failures/failure.h"
#include "core/l10n/l10n_text.h"

namespace tavrin::delivery::bloc_internal {

// A failed action's flash: the failure's message in both languages, Arabic falling back to English.
[[nodiscard]] L10nText failureFlash(const Failure& f);

} // namespace tavrin::delivery::bloc_internal
