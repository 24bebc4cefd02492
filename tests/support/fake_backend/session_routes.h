#pragma once

#include "support/fake_backend/fake_backend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <memory>

namespace tavrin::testing {

// The sign-in, one-time-code, password, sign-out, permission and binding endpoints over a small
// in-memory backend. `failures` scripts an answer for a route key (sticky until removed).
struct SessionBackend {
    struct Account {
        QString email;
        QString phone;
        QString password;
        QJsonObject user;    // {"id", "name", "email", "phone_number"}
        QJsonArray tenants;  // sign-in tenant objects
    };
    struct Place {
        QString tenant;
        QJsonObject location; // the full location of a binding answer
        QJsonArray devices;   // registered devices
    };
    QList<Account> accounts;
    QList<Place> places;
    QJsonObject permissions;        // the permissions answer for every signed-in user
    QString resetCode = QStringLiteral("1234");
    // A new code may be asked for this long after one was sent (the answer's "otp_expires_at").
    int resetCodeLifetimeSeconds = 60;
    QHash<QString, FakeResponse> failures;
    QHash<QString, QString> issuedTokens; // bearer token -> what it is ("user:<id>", "location:<id>")
    QHash<QString, QString> tokenDevices; // location token -> the device id it was issued to
    int nextDevice = 1;
    // Tenant routes answer only on "<tenant>.<tenantHostSuffix>", the tenant taken from the host;
    // without a suffix they answer no host.
    QString tenantHostSuffix;
};

// Route key -> path of every session endpoint the backend serves (the sign-in routes as in the
// default build configuration).
[[nodiscard]] QHash<QString, QString> sessionRoutePaths();

void installSessionRoutes(FakeBackend& backend, std::shared_ptr<SessionBackend> state);

// A demo tenant "demo" with the location "Demo Store" (id 1) and the user
// demo@tavrin.test / +966500000001, password "demo1234", who may change the device location.
[[nodiscard]] std::shared_ptr<SessionBackend> demoSessionBackend();

// The sign-in tenant object of `demoSessionBackend`'s tenant, with another id and name.
[[nodiscard]] QJsonObject demoTenantNamed(const QString& id, const QString& nameEn);

// One more active location for a binding answer, for lists longer than the demo's one store.
[[nodiscard]] QJsonObject extraBranch(qint64 id, const QString& nameEn, const QString& nameAr);

// The names of the devices registered at a location, in the order they were registered.
[[nodiscard]] QStringList deviceNamesAt(const SessionBackend& s, qint64 locationId);

// Grants `permission` ("manage my team tasks", say) in every account's sign-in tenants and in the
// permissions answer.
void grantPermission(SessionBackend& s, const QString& permission);

} // namespace tavrin::testing
