/*
 * Resolves the artifacts directory fixed at build time, creating it whenever a path is asked for.
 */
#include "support/test_dirs.h"

#include <QDir>

namespace tavrin::testing {

QString artifactsDir()
{
    const QString dir = QStringLiteral(TAVRIN_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    return dir;
}

QString artifactPath(const QString& fileName) { return artifactsDir() + QLatin1Char('/') + fileName; }

} // namespace tavrin::testing
