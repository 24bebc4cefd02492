#pragma once

#include "core/components/database/src/connection/app_database.h"

#include <QMap>

#include <map>

namespace tavrin::db {

// Error tracking as the upgrade uses it. Called on the thread that built the database.
class MigrationReporter {
public:
    virtual ~MigrationReporter() = default;
    virtual QCoro::Task<void> addBreadcrumb(QString category, QString message) = 0;
    // `context` is the context named "migration": from_version, to_version, failed_at_version.
    virtual QCoro::Task<void> captureError(QString error, QMap<QString, qint64> context) = 0;
};

// What a step works on: the connection being opened and the database's services.
struct MigrationContext {
    Executor& ex;
    AppDatabase& db;
};

using MigrationStep = std::function<void(MigrationContext&)>;

// Creates a new file and upgrades older ones. Every step runs in one transaction together
// with the user_version it leads to, so a failing step leaves the file at the version before it.
class MigrationManager {
public:
    explicit MigrationManager(AppDatabase& db) : m_db(db) {}

    // Brings the opened file to the schema version, and gives a file without a code its own.
    void open(Executor& ex);
    // A new file's code: random, never 0.
    [[nodiscard]] static qint64 newFileCode();
    // Throws the newer-file error for a file above the schema version that holds anything this
    // build does not know: stored at this version, a later build would run its steps on it again.
    // A newer file with exactly this build's tables, columns and indexes may be stored here.
    static void refuseNewerFile(Executor& ex);
    // The create operation: every schema entity, then the lookup indexes.
    static void create(Executor& ex);
    // Runs the steps from+1 .. to, each committed with its version. Reports and rethrows a failure.
    void upgrade(Executor& ex, qint64 from, qint64 to);

    // The step table: target version to step (2 to 29).
    static const std::map<int, MigrationStep>& steps();

    // Indexes the barcode lookup and the outbox's due rows need.
    static void createLookupIndexes(Executor& ex);
    [[nodiscard]] static bool hasLookupIndexes(Executor& ex);

private:
    void report(const std::function<QCoro::Task<void>(MigrationReporter&)>& call);
    AppDatabase& m_db;
};

} // namespace tavrin::db
