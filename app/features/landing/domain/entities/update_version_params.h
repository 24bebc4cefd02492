#pragma once

#include "core/app_session/domain/app_session_snapshot.h"

#include <QJsonObject>
#include <QString>

namespace tavrin::landing {

// The body of the version report, built when it is sent.
struct UpdateVersionParams {
    // "single-user" only for a personal device bound to a location; a store device, a personal
    // device and a device without a session all say "multi-user".
    [[nodiscard]] static QString sessionType(const session::AppSessionSnapshot* snapshot);
    [[nodiscard]] QJsonObject toJson(const QString& version, const session::AppSessionSnapshot* snapshot) const;
    [[nodiscard]] QString toString() const { return QStringLiteral("UpdateVersionParams()"); }
    bool operator==(const UpdateVersionParams&) const = default;
};

} // namespace tavrin::landing
