#pragma once

#include <QtGlobal>

namespace tavrin::db {
class Executor;
}

namespace tavrin::sync {

// Lines and tenders of a sale the backend has not accepted yet live below zero, where no server
// row can ever be: a server copy saved under the server's ids never meets a waiting sale's rows.
struct LocalChildIds {
    // The first of `count` fresh ids below every id stored in `table` (and below 0); the block
    // ascends in the order the rows are given, so "ORDER BY id" keeps the sale's order.
    static qint64 firstOfBlock(db::Executor& ex, const char* table, qint64 count);
    // Files written before local child rows moved below zero: the lines and tenders of unsent
    // sales that still hold positive ids take fresh negative ones. Returns how many moved.
    static int moveUnsentRowsBelowZero(db::Executor& ex);
};

} // namespace tavrin::sync
