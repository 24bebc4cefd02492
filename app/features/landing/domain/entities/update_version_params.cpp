/*
 * Builds the JSON body of the version report from the version text and the session type.
 */
#include "features/landing/domain/entities/update_version_params.h"

namespace tavrin::landing {

QString UpdateVersionParams::sessionType(const session::AppSessionSnapshot* snapshot)
{
    // The null test comes first because the extension is built from the dereferenced snapshot.
    const bool single = snapshot && session::AppSessionSnapshotExt(*snapshot).isPersonalBounded();
    return single ? QStringLiteral("single-user") : QStringLiteral("multi-user");
}

QJsonObject UpdateVersionParams::toJson(const QString& version, const session::AppSessionSnapshot* snapshot) const
{
    return QJsonObject{{QStringLiteral("version"), version}, {QStringLiteral("session_type"), sessionType(snapshot)}};
}

} // namespace tavrin::landing
