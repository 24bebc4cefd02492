#pragma once

#include "core/helpers/update_check_outcome.h"

class QMessageBox;
class QWidget;

namespace tavrin {

// The updater's own window with the outcome, in the given language (mirrored in Arabic). It does
// not block: it closes and deletes itself when the user dismisses it.
QMessageBox* showUpdateCheckOutcome(const UpdateCheckOutcome& outcome, const QString& languageCode,
                                    QWidget* parent = nullptr);

} // namespace tavrin
