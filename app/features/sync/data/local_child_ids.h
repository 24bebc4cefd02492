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
    // A sale's temporary id (one below every id the orders table and the id map hold) and the
    // first ids of its blocks of lines and tenders, inside a transaction of the sale's own that
    // stores exactly the order, its id mapping and those rows. The connection keeps where its
    // last sale's ids began and hands out the next ones below them without reading the tables,
    // while nothing else can have stored a lower id: no commit of this connection but the
    // sale's to those tables, none of another connection's to the file.
    struct SaleIds {
        qint64 order = 0;
        qint64 firstLine = 0;
        qint64 firstTender = 0;
    };
    static SaleIds takeForSale(db::Executor& ex, qint64 lines, qint64 tenders);
    // Files written before local child rows moved below zero: the lines and tenders of unsent
    // sales that still hold positive ids take fresh negative ones. Returns how many moved.
    static int moveUnsentRowsBelowZero(db::Executor& ex);
};

} // namespace tavrin::sync
