#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The demo tenant's people, each with one id wherever they appear. The demo user has two, one of
// each kind: the account's id (the sign-in's "user", which tickets, notifications and the
// account's tokens name) and the tenant's user id (the tenant's "user_id", which tasks, the team,
// attendance and the personal notification channel name).
inline constexpr qint64 kDemoAccountId = 1;
inline constexpr qint64 kDemoTenantUserId = 11;
// Support's side of the tickets.
inline constexpr qint64 kDemoSupportId = 31;

// The demo user's team, by tenant user id: Sara Ali (12), Omar Nasser (13, the night shift), Lina
// Haddad (14), Huda Al-Harbi (15), Faisal Otaibi (16) and more team members from 17.
inline constexpr qint64 kDemoSara = 12;
inline constexpr qint64 kDemoOmar = 13;
inline constexpr qint64 kDemoLina = 14;
inline constexpr qint64 kDemoHuda = 15;
inline constexpr qint64 kDemoFaisal = 16;

struct DemoPerson {
    qint64 userId = 0;
    QString employeeId;
    QString name;
    QString role;
    QString email;
    QString phone;
};

// The demo user first, then the team.
[[nodiscard]] const QList<DemoPerson>& demoPeople();
[[nodiscard]] QString demoPersonName(qint64 userId);

// The channels a live change of the demo user's own work (tasks, tickets, deliveries) goes out
// on: a computer set up for personal use hears it on the tenant's users channel
// ("presence-users.<tenant>"), one bound to a branch on the tenant's channel ("presence-<tenant>").
// A trigger's "channel" names the one channel instead; its "tenant" the tenant ("demo").
[[nodiscard]] QStringList demoPersonalChannels(const QJsonObject& request);
