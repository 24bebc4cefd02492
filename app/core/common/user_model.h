#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrin {

// A participant of a task or a ticket. Matched by id where it matters; the name is for showing.
struct User {
    std::optional<qint64> id;
    QString name;

    bool operator==(const User&) const = default;
};

// The user reference the backend sends: {"id", "name", "email"}, every key optional.
struct UserModel {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> email;

    // Throws DecodeError when the value is not an object or a key has the wrong kind.
    [[nodiscard]] static UserModel fromMap(const QJsonValue& value);
    // Empty keys are left out.
    [[nodiscard]] QJsonObject toJson() const;
    // The e-mail is dropped; an absent or empty name shows as "--".
    [[nodiscard]] User toEntity() const;

    bool operator==(const UserModel&) const = default;
};

} // namespace tavrin
