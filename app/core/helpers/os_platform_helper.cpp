#include "core/helpers/os_platform_helper.h"

#include <QDir>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace tavrin {

QCoro::Task<QString> OSPlatformHelper::getApplicationDataPath()
{
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                             .filePath(QStringLiteral("documents"));
    // Creating the folder touches the disk: off the UI thread.
    auto creating = QtConcurrent::run([path] { QDir().mkpath(path); });
    co_await creating;
    co_return path;
}

} // namespace tavrin
