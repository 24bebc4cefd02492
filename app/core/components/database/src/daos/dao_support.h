/*
 * Gives the DAOs small helpers that turn JSON into compact text, build IN lists and narrow a list
 * of rows to at most one.
 */
#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/components/database/src/tables/all_tables.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::db {

inline QString compactJson(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
inline QString compactJson(const QJsonArray& a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); }

// `?, ?, ?` for an IN list.
inline QString placeholders(size_t n)
{
    QStringList marks;
    for (size_t i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// No row gives nullopt and one row is moved out of the by-value list; two or more throw, so a
// duplicate is not hidden by taking the first.
template <class Row>
std::optional<Row> singleOrNone(std::vector<Row> rows)
{
    if (rows.size() > 1)
        throw DbException(DbError::Kind::TooManyRows, QStringLiteral("More than one row where at most one was expected"));
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

} // namespace tavrin::db
