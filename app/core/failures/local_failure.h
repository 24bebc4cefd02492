#pragma once

#include "core/failures/failure.h"
#include "core/l10n/l10n_text.h"

#include <QString>

namespace tavrin {

// What went wrong when this computer could not keep something: read from the storage engine's
// own text, so a person is told what to do instead of being shown that text.
enum class LocalFailureKind { diskFull, readOnly, damagedFile, duplicate, other };

[[nodiscard]] LocalFailureKind localFailureKind(const QString& cause);
// One sentence in each language: what happened and what to do next.
[[nodiscard]] L10nText localFailureWords(LocalFailureKind kind);

// Made by Failure::local, which words a storage failure of a known kind (disk full, read-only,
// damaged file, duplicate) with localFailureWords and any other with the server-error text.
[[nodiscard]] inline bool isLocalFailure(const Failure& f) { return f == Failure::local(f.exception.cause()); }

} // namespace tavrin
