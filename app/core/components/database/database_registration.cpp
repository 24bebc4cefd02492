#include "core/components/database/database_registration.h"

#include "core/components/database/database.h"
#include "core/di/service_locator.h"

namespace tavrin::db {

namespace {
// Closes the database when the locator that made it drops its row, whoever else still holds it:
// a read that will never be answered (the app quitting, the locator reset while a coroutine
// waits) keeps the database, and its worker thread, alive past everything it works for.
class DatabaseCloser {
public:
    ~DatabaseCloser()
    {
        if (auto db = m_db.lock())
            db->shutDown();
    }
    std::shared_ptr<AppDatabase> hold(std::shared_ptr<AppDatabase> db)
    {
        m_db = db;
        return db;
    }

private:
    std::weak_ptr<AppDatabase> m_db;
};

// A DAO shares the database's lifetime: the pointer keeps the database alive.
template <class Dao>
void registerDao(ServiceLocator& sl, Dao& (AppDatabase::*member)())
{
    sl.registerLazySingleton<Dao>([member](ServiceLocator& l) {
        auto db = l.get<AppDatabase>();
        return std::shared_ptr<Dao>(db, &((*db).*member)());
    });
}

void registerDaos(ServiceLocator& sl)
{
    registerDao(sl, &AppDatabase::catalogDao);
    registerDao(sl, &AppDatabase::ordersDao);
    registerDao(sl, &AppDatabase::sessionDao);
    registerDao(sl, &AppDatabase::syncDao);
    registerDao(sl, &AppDatabase::tenantDao);
    registerDao(sl, &AppDatabase::locationDao);
    registerDao(sl, &AppDatabase::userDao);
}
} // namespace

void registerDatabase(ServiceLocator& sl, DatabaseLocation location, std::function<DatabaseServices(ServiceLocator&)> services)
{
    sl.registerLazySingleton<AppDatabase>([location, services, closer = std::make_shared<DatabaseCloser>()](ServiceLocator& l) {
        return closer->hold(std::make_shared<AppDatabase>(location, services ? services(l) : DatabaseServices{}));
    });
    registerDaos(sl);
}

void registerDatabase(ServiceLocator& sl, QString documentsDir, std::function<DatabaseServices(ServiceLocator&)> services)
{
    sl.registerLazySingleton<AppDatabase>([documentsDir, services, closer = std::make_shared<DatabaseCloser>()](ServiceLocator& l) {
        return closer->hold(std::make_shared<AppDatabase>(documentsDir, services ? services(l) : DatabaseServices{}));
    });
    registerDaos(sl);
}

} // namespace tavrin::db
