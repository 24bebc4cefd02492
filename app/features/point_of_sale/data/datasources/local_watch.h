#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/failures/failure.h"
#include "features/point_of_sale/domain/repositories/watch_handle.h"

#include <memory>

namespace tavrin::pos {

// A database watch as the till's contracts hand it out: ending the handle ends the query.
inline WatchHandle fromDatabase(db::WatchHandle handle)
{
    auto held = std::make_shared<db::WatchHandle>(std::move(handle));
    return WatchHandle([held] { held->reset(); });
}

// A database error as the till's contracts report it; the database's own text is the cause.
inline Failure localFailure(const db::DbError& error) { return Failure::local(error.message); }

} // namespace tavrin::pos
