#include "support/test_dirs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

namespace tavrin::testing {

QString artifactsDir()
{
    const QString dir = QStringLiteral(TAVRIN_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    return dir;
}

QString artifactPath(const QString& fileName) { return artifactsDir() + QLatin1Char('/') + fileName; }

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace tavrin::testing
