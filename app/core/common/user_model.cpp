/*
 * Converts a user reference between JSON, the model and the entity used for showing.
 */
#include "core/common/user_model.h"

#include "core/utils/json_reader.h"

namespace tavrin {

UserModel UserModel::fromMap(const QJsonValue& value)
{
    // The reader throws at the first problem, so a partly filled model is never returned.
    JsonReader r(value, QStringLiteral("UserModel"), JsonReader::OnProblem::throwAtOnce);
    UserModel m;
    m.id = r.optInteger("id");
    m.name = r.optText("name");
    m.email = r.optText("email");
    return m;
}

QJsonObject UserModel::toJson() const
{
    QJsonObject o;
    // Tests whether a value is set, not what it holds: an empty name is still written as "".
    if (id)
        o.insert(QStringLiteral("id"), *id);
    if (name)
        o.insert(QStringLiteral("name"), *name);
    if (email)
        o.insert(QStringLiteral("email"), *email);
    return o;
}

User UserModel::toEntity() const
{
    // An unset id is passed on unset; only the name gets a placeholder.
    return User{id, name && !name->isEmpty() ? *name : QStringLiteral("--")};
}

} // namespace tavrin
