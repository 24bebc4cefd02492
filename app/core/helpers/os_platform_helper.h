#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace tavrin {

class OSPlatformHelper {
public:
    // The application's documents folder (created when missing), where the local database lives.
    static QCoro::Task<QString> getApplicationDataPath();
};

} // namespace tavrin
