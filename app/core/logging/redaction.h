#pragma once

#include <QString>

namespace tavrin {

// Masks the values of credential fields (passwords, PINs, one-time codes, tokens, terminal keys)
// in a text form such as "LoginRequested(email: a@b.c, password: hunter2)" or a JSON text.
// Linear in the text's length.
[[nodiscard]] QString redactSecrets(const QString& text);
// The redacted text cut to `limit` characters, without reading far past the limit.
[[nodiscard]] QString redactAndCut(const QString& text, qsizetype limit);

inline constexpr const char* kSecretMask = "****";

} // namespace tavrin
