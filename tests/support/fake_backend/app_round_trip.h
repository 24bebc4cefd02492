#pragma once

#include "core/components/database/database.h"
#include "core/networking/dio_manager.h"
#include "support/fake_backend/fake_backend.h"
#include "support/wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace tavrin::testing {

// Barriers for tests of the whole app, in place of waiting a while for what it set going.

inline const QString kRoundTripMarkerPath = QStringLiteral("/__marker");

// The database worker runs jobs in order, so an empty job's return means every job queued before
// it is back; twice, with the event loop run between, for jobs those answers queued.
inline bool databaseCameRound(db::AppDatabase& database)
{
    for (int round = 0; round < 2; ++round) {
        if (!QCoro::waitFor(database.run<void>([](db::Executor&) {})).has_value())
            return false;
        settle();
    }
    return true;
}

// The database has come round, then `backend` has answered a marker request made through the
// app's own network engine, queued behind any request the app had already made. The marker is
// recorded at kRoundTripMarkerPath.
inline bool appCameRound(db::AppDatabase& database, net::DioManager& dio, FakeBackend& backend)
{
    if (!databaseCameRound(database))
        return false;
    QNetworkReply* reply =
        dio.engine().get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(backend.port()).arg(kRoundTripMarkerPath))));
    const bool done = waitUntil([&] { return reply->isFinished(); }, 10000);
    reply->deleteLater();
    settle();
    return done;
}

} // namespace tavrin::testing
