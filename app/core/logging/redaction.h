#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tavrin {

// Masks the values of credential fields (passwords, PINs, one-time codes, tokens, terminal keys)
// in a text form such as "LoginRequested(email: a@b.c, password: hunter2)" or a JSON text.
// Linear in the text's length.
[[nodiscard]] QString redactSecrets(const QString& text);
// The redacted text cut to `limit` characters, without reading far past the limit.
[[nodiscard]] QString redactAndCut(const QString& text, qsizetype limit);

// The values a request carries under credential names, at any depth: what a failure of that
// request must never show, even where the backend quotes it.
[[nodiscard]] QStringList secretValuesOf(const QJsonObject& fields);
// The field name is one of a credential (password, PIN, one-time code, token, key).
[[nodiscard]] bool isSecretFieldName(const QString& name);

inline constexpr const char* kSecretMask = "****";

} // namespace tavrin
