/*
 * Holds the demo people in one list and answers two lookups: a person's name by id, and the
 * channels a trigger request pushes to. The list is built on the first call to demoPeople and
 * handed out by reference from then on.
 */
#include "demo_people.h"

const QList<DemoPerson>& demoPeople()
{
    static const QList<DemoPerson> people = [] {
        QList<DemoPerson> out{
            {kDemoTenantUserId, "EMP-011", "Demo User", "Store Manager", "demo@tavrin.test", "+966500000001"},
            {kDemoSara, "EMP-012", "Sara Ali", "Sales", "sara@demo.test", {}},
            {kDemoOmar, "EMP-013", "Omar Nasser", "Night Stock", "omar@demo.test", "+966500000013"},
            {kDemoLina, "EMP-014", "Lina Haddad", "Stock", "lina@demo.test", {}},
            {kDemoHuda, "EMP-015", "Huda Al-Harbi", "Cashier", "huda@demo.test", "+966500000015"},
            {kDemoFaisal, "EMP-016", "Faisal Otaibi", "Driver", {}, "+966500000016"},
        };
        // Ten more people, numbered from their id: 17 becomes EMP-017 and Team Member 17, without
        // email or phone.
        for (qint64 id = 17; id <= 26; ++id)
            out.append({id, QStringLiteral("EMP-%1").arg(id, 3, 10, QLatin1Char('0')), QStringLiteral("Team Member %1").arg(id),
                        QStringLiteral("Store"), {}, {}});
        return out;
    }();
    return people;
}

QString demoPersonName(qint64 userId)
{
    for (const DemoPerson& p : demoPeople())
        if (p.userId == userId)
            return p.name;
    // An unknown id gives an empty name, not an error.
    return {};
}

QStringList demoPersonalChannels(const QJsonObject& request)
{
    // A channel text in the request wins; the tenant is then not read.
    if (request.value(QLatin1String("channel")).isString())
        return {request.value(QLatin1String("channel")).toString()};
    const QString tenant = request.value(QLatin1String("tenant")).toString(QStringLiteral("demo"));
    return {QStringLiteral("presence-users.") + tenant, QStringLiteral("presence-") + tenant};
}
