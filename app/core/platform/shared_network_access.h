#pragma once

#include <memory>

class QNetworkAccessManager;

namespace tavrin {

// The process's one network manager, made on first use. Every manager that sends a request
// starts a thread of its own and keeps its own connections, so the REST client, the update check
// and the file caches share this one. Kept until the process ends, like the caches and the
// updater that hold it; use it from the application's thread.
[[nodiscard]] std::shared_ptr<QNetworkAccessManager> sharedNetworkAccess();

} // namespace tavrin
