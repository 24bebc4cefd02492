#pragma once

#include "core/app_session/domain/app_session_snapshot.h"

#include <memory>
#include <ostream>

// Readable gtest output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

namespace tavrin::session::testing {

// Small builders for session values; every field a test does not name gets a plain value.
inline TenantEntity tenant(QString id, QStringList permissions = {}, std::vector<qint64> solutionIds = {},
                           std::optional<FunctionTypeOption> functionType = std::nullopt)
{
    TenantEntity t;
    t.id = std::move(id);
    t.permissions = std::move(permissions);
    t.logoSquarePath = QStringLiteral("https://cdn.example/") + t.id + QStringLiteral(".png");
    t.domain = t.id + QStringLiteral(".example");
    t.userId = 7;
    t.companyDomain = t.domain;
    t.secondaryColor = QStringLiteral("#222222");
    t.primaryColor = QStringLiteral("#111111");
    t.gradientStartColor = QStringLiteral("#000000");
    t.gradientEndColor = QStringLiteral("#ffffff");
    t.companyNameEn = QStringLiteral("Company ") + t.id;
    t.companyNameAr = QStringLiteral("شركة ") + t.id;
    for (auto id : solutionIds)
        t.solutions.push_back({id, {}});
    t.functionType = std::move(functionType);
    return t;
}

inline FunctionTypeOption functionType(QString key, FunctionTypeFeatures features = {})
{
    return {std::move(key), {}, std::move(features)};
}

inline LocationEntity location(qint64 id, QString nameEn = QStringLiteral("Main St"), QString nameAr = QStringLiteral("الرئيسي"))
{
    LocationEntity l;
    l.id = id;
    l.nameEn = std::move(nameEn);
    l.nameAr = std::move(nameAr);
    l.code = QStringLiteral("L") + QString::number(id);
    return l;
}

inline UserInfo user(qint64 id = 42, QString name = QStringLiteral("Sara"))
{
    return {id, std::move(name), QStringLiteral("sara@example.com"), std::nullopt};
}

inline AppSessionSnapshot snapshot(DeviceMode mode, std::optional<TenantEntity> active = std::nullopt,
                                   std::optional<LocationEntity> bound = std::nullopt)
{
    AppSessionSnapshot s;
    s.user = user();
    if (active)
        s.tenants.push_back(*active);
    s.activeTenant = std::move(active);
    s.boundLocation = std::move(bound);
    s.deviceMode = mode;
    s.deviceUuid = QStringLiteral("uuid-1");
    return s;
}

} // namespace tavrin::session::testing
