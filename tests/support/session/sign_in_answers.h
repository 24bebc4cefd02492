/*
 * Builds the JSON of a successful sign-in, so tests can feed the decoding code without a server.
 * tenantJson() makes the entries and signInAnswer() wraps an array of them.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tavrin::session::testing {

// A sign-in tenant object as the backend sends it.
inline QJsonObject tenantJson(const QString& id, QJsonArray permissions = {})
{
    // For "t1" the English name is "Company t1", and the user id 7 is the one the tenant() fixture
    // uses; the colours are written in short form.
    return QJsonObject{{"domain", id + ".example"},
                       {"user_id", 7},
                       {"id", id},
                       {"company_name", QJsonObject{{"en", "Company " + id}, {"ar", "شركة"}}},
                       {"company_domain", id + ".example"},
                       {"secondary_color", "#222"},
                       {"primary_color", "#111"},
                       {"gradient_start_color", "#000"},
                       {"gradient_end_color", "#fff"},
                       {"permissions", permissions}};
}

// A successful sign-in answer for user 42 with the given tenants.
inline QJsonObject signInAnswer(QJsonArray tenants)
{
    // The token is fixed, so a test can recognise it wherever it ends up. An empty array gives a
    // user without tenants.
    return QJsonObject{{"status", "success"},
                       {"message", QJsonObject{{"en", "ok"}, {"ar", "تم"}}},
                       {"user", QJsonObject{{"id", 42}, {"name", "Sara"}}},
                       {"token", "tok-new"},
                       {"tenants", tenants}};
}

} // namespace tavrin::session::testing
