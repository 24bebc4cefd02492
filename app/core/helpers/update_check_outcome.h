#pragma once

#include "core/l10n/l10n_text.h"

#include <QString>

class QMessageBox;
class QWidget;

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

// The updater's own window with the outcome, in the given language (mirrored in Arabic). It does
// not block: it closes and deletes itself when the user dismisses it.
QMessageBox* showUpdateCheckOutcome(const UpdateCheckOutcome& outcome, const QString& languageCode,
                                    QWidget* parent = nullptr);

} // namespace tavrin
