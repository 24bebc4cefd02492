#pragma once

#include "core/components/database/database.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "support/test_dirs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace tavrin::db::testing {

class RecordingReporter final : public MigrationReporter {
public:
    QCoro::Task<void> addBreadcrumb(QString category, QString message) override
    {
        breadcrumbs << category + QStringLiteral("|") + message;
        co_return;
    }
    QCoro::Task<void> captureError(QString error, QMap<QString, qint64> context) override
    {
        errors << error;
        contexts << context;
        co_return;
    }
    QStringList breadcrumbs;
    QStringList errors;
    QList<QMap<QString, qint64>> contexts;
};

template <class T>
T await(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

// Values a watch delivered, in order; `Error` is the error side its sink takes.
template <class T, class Error = DbError>
struct Recorder {
    std::vector<std::expected<T, Error>> values;
    std::function<void(const std::expected<T, Error>&)> sink()
    {
        return [this](const std::expected<T, Error>& v) { values.push_back(v); };
    }
    bool waitFor(size_t n, int ms = 5000)
    {
        return tavrin::testing::waitUntil([&] { return values.size() >= n; }, ms);
    }
    // Lets every delivery already on its way arrive, so a test can say nothing more came: a
    // re-run happens on the worker inside the write that caused it, so an empty job queued after
    // the write comes back after the re-run's result, and that result is then in the event queue.
    void settle(AppDatabase& db)
    {
        const auto barrier = QCoro::waitFor(db.run<void>([](Executor&) {}));
        EXPECT_TRUE(barrier.has_value());
        tavrin::testing::settle();
    }
    const T& last() const { return *values.back(); }
};

// A database in a fresh temporary directory, with in-memory stores.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void TearDown() override { db.reset(); }

    void open()
    {
        db.reset();
        db = std::make_unique<AppDatabase>(dir.path(), services());
    }
    DatabaseServices services() { return DatabaseServices{secure, prefs, reporter, clock}; }

    template <class T>
    T run(std::function<T(Executor&)> work)
    {
        auto r = await(db->run<T>(std::move(work)));
        EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().message.toStdString());
        if constexpr (!std::is_void_v<T>)
            return *r;
    }
    std::vector<ResultRow> rows(const QString& sql)
    {
        return run<std::vector<ResultRow>>([sql](Executor& ex) { return ex.select(sql); });
    }
    qint64 count(const QString& table)
    {
        return readInteger(rows(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).front().value(QStringLiteral("n")));
    }

    QTemporaryDir dir;
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<InMemoryPreferenceStore> prefStore = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<PreferencesDaoImpl> prefs = std::make_shared<PreferencesDaoImpl>(prefStore);
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
    std::shared_ptr<Clock> clock; // system time unless a test sets one before open()
    std::unique_ptr<AppDatabase> db;
};

} // namespace tavrin::db::testing
