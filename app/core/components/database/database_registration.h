#pragma once

#include "core/components/database/src/connection/app_database.h"

#include <functional>

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::db {

// Registers the one AppDatabase (a lazy singleton whose file is opened at `location` on the
// first statement) and its seven DAOs, each resolved to the database's own member, so every
// user of a DAO gets the same object. The database closes when the locator drops its row, even
// while something still holds it.
void registerDatabase(ServiceLocator& sl, DatabaseLocation location,
                      std::function<DatabaseServices(ServiceLocator&)> services);
// As above, in a directory known up front.
void registerDatabase(ServiceLocator& sl, QString documentsDir,
                      std::function<DatabaseServices(ServiceLocator&)> services);

} // namespace tavrin::db
