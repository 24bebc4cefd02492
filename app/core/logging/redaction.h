#pragma once

#include <QString>

namespace tavrin {

// Masks the values of credential fields (passwords, PINs, one-time codes, tokens, terminal keys)
// in a text form such as "LoginRequested(email: a@b.c, password: hunter2)" or a JSON text.
[[nodiscard]] QString redactSecrets(const QString& text);

inline constexpr const char* kSecretMask = "****";

} // namespace tavrin
