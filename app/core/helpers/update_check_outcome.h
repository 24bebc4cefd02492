#pragma once

#include "core/l10n/l10n_text.h"

#include <QString>

namespace tavrin {

// How a check the user asked for ended, as the user is told.
struct UpdateCheckOutcome {
    enum class Kind { updateAvailable, upToDate, failed };
    Kind kind = Kind::upToDate;
    QString version;        // the release on offer; the running version when up to date
    QString runningVersion;
    QString error;          // why it failed

    bool operator==(const UpdateCheckOutcome&) const = default;
};

[[nodiscard]] L10nText updateCheckTitle();
[[nodiscard]] L10nText updateCheckMessage(const UpdateCheckOutcome& outcome);

} // namespace tavrin
