#pragma once

#include "core/l10n/l10n_text.h"

#include <QJsonObject>
#include <QString>
#include <exception>
#include <optional>

namespace tavrin {

// The fixed vocabulary of remote failures. One value type with a kind rather than a class
// hierarchy, so it can travel inside Result<T> by value and still be thrown where a caller
// wants exceptions.
class RestClientException : public std::exception {
public:
    enum class Kind { Connection, Client, CustomBackend, WrongResponseType, Unauthorized };

    RestClientException() = default;
    RestClientException(Kind kind, L10nText message, std::optional<int> statusCode = std::nullopt,
                        std::optional<QJsonObject> error = std::nullopt, QString cause = {});

    static RestClientException connection(L10nText message, std::optional<int> statusCode, QString cause);
    static RestClientException client(L10nText message, QString cause, std::optional<QJsonObject> error = std::nullopt);
    static RestClientException customBackend(L10nText message, int statusCode, QJsonObject error);
    static RestClientException wrongResponseType(const QString& errorText, std::optional<int> statusCode = std::nullopt);
    static RestClientException unauthorized(QJsonObject body);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const L10nText& message() const { return m_message; }
    [[nodiscard]] std::optional<int> statusCode() const { return m_statusCode; }
    [[nodiscard]] const std::optional<QJsonObject>& error() const { return m_error; }
    [[nodiscard]] const QString& cause() const { return m_cause; }

    [[nodiscard]] QString toString() const;
    const char* what() const noexcept override;

    bool operator==(const RestClientException& o) const
    {
        return m_kind == o.m_kind && m_message == o.m_message && m_statusCode == o.m_statusCode
            && m_error == o.m_error && m_cause == o.m_cause;
    }

private:
    Kind m_kind = Kind::Connection;
    L10nText m_message;
    std::optional<int> m_statusCode;
    std::optional<QJsonObject> m_error;
    QString m_cause;
    mutable QByteArray m_what;
};

enum class FailureStrings { INTERNET_CONNECTION_FAILUE, SERVER_ERROR };

// A new bilingual text for a fixed failure key.
[[nodiscard]] L10nText getFailure(FailureStrings key);

} // namespace tavrin
