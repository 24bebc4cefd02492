#include "core/networking/paging/pagination_models.h"

#include <cmath>
#include <limits>

namespace tavrin::net {

namespace {

// A paging field is an int: a whole number past its range does not decode.
bool isInt(const QJsonValue& v)
{
    return v.isDouble() && v.toDouble() == std::trunc(v.toDouble()) && v.toDouble() >= std::numeric_limits<int>::min()
        && v.toDouble() <= std::numeric_limits<int>::max();
}

bool readInt(const QJsonObject& o, const char* key, int& out, QString* error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!isInt(v)) {
        if (error)
            *error = QStringLiteral("'%1' must be an integer").arg(QLatin1String(key));
        return false;
    }
    out = static_cast<int>(v.toInteger());
    return true;
}

bool readOptInt(const QJsonObject& o, const char* key, std::optional<int>& out, QString* error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return true;
    if (!isInt(v)) {
        if (error)
            *error = QStringLiteral("'%1' must be an integer or null").arg(QLatin1String(key));
        return false;
    }
    out = static_cast<int>(v.toInteger());
    return true;
}

bool readOptText(const QJsonObject& o, const char* key, std::optional<QString>& out, QString* error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isString()) {
        if (error)
            *error = QStringLiteral("'%1' must be a text or null").arg(QLatin1String(key));
        return false;
    }
    out = v.toString();
    return true;
}

QString t(const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); }
QString n(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("null"); }

} // namespace

std::optional<PaginationModel> PaginationModel::fromJson(const QJsonValue& json, QString* error)
{
    if (!json.isObject()) {
        if (error)
            *error = QStringLiteral("PaginationModel: expected an object");
        return std::nullopt;
    }
    const QJsonObject o = json.toObject();
    PaginationModel m;
    if (!readInt(o, "total", m.total, error) || !readInt(o, "per_page", m.perPage, error)
        || !readInt(o, "current_page", m.currentPageNumber, error) || !readOptText(o, "next_page_url", m.nextPage, error)
        || !readOptText(o, "prev_page_url", m.prevPage, error) || !readOptInt(o, "from", m.from, error)
        || !readOptInt(o, "to", m.to, error))
        return std::nullopt;
    return m;
}

QJsonObject PaginationModel::toJson() const
{
    QJsonObject o{{QStringLiteral("total"), total},
                  {QStringLiteral("per_page"), perPage},
                  {QStringLiteral("current_page"), currentPageNumber}};
    if (nextPage)
        o.insert(QStringLiteral("next_page_url"), *nextPage);
    if (prevPage)
        o.insert(QStringLiteral("prev_page_url"), *prevPage);
    if (from)
        o.insert(QStringLiteral("from"), *from);
    if (to)
        o.insert(QStringLiteral("to"), *to);
    return o;
}

QString PaginationModel::toString() const
{
    return QStringLiteral("PaginationModel(total: %1, perPage: %2, currentPage: %3, nextPageUrl: %4, prevPageUrl: %5, "
                          "from: %6, to: %7)")
        .arg(total)
        .arg(perPage)
        .arg(currentPageNumber)
        .arg(t(nextPage), t(prevPage), n(from), n(to));
}

bool PaginationModel::operator==(const PaginationModel& o) const
{
    return total == o.total && perPage == o.perPage && currentPageNumber == o.currentPageNumber
        && nextPage == o.nextPage && prevPage == o.prevPage && from == o.from && to == o.to;
}

bool PaginationModel::equals(const PageMeta& other) const
{
    const auto* o = dynamic_cast<const PaginationModel*>(&other);
    return o && *o == *this;
}

std::optional<CursorPaginationModel> CursorPaginationModel::fromJson(const QJsonValue& json, QString* error)
{
    if (!json.isObject()) {
        if (error)
            *error = QStringLiteral("CursorPaginationModel: expected an object");
        return std::nullopt;
    }
    const QJsonObject o = json.toObject();
    CursorPaginationModel m;
    if (!readInt(o, "per_page", m.perPage, error) || !readOptText(o, "next_cursor", m.next, error)
        || !readOptText(o, "prev_cursor", m.prev, error) || !readOptInt(o, "total", m.total, error))
        return std::nullopt;
    const QJsonValue more = o.value(QLatin1String("has_more_pages"));
    if (!more.isBool()) {
        if (error)
            *error = QStringLiteral("'has_more_pages' must be a bool");
        return std::nullopt;
    }
    m.hasMorePages = more.toBool();
    return m;
}

QJsonObject CursorPaginationModel::toJson() const
{
    QJsonObject o{{QStringLiteral("per_page"), perPage}, {QStringLiteral("has_more_pages"), hasMorePages}};
    if (next)
        o.insert(QStringLiteral("next_cursor"), *next);
    if (prev)
        o.insert(QStringLiteral("prev_cursor"), *prev);
    if (total)
        o.insert(QStringLiteral("total"), *total);
    return o;
}

QString CursorPaginationModel::toString() const
{
    return QStringLiteral("CursorPaginationModel(perPage: %1, nextCursor: %2, prevCursor: %3, hasMorePages: %4, "
                          "total: %5)")
        .arg(perPage)
        .arg(t(next), t(prev), hasMorePages ? QStringLiteral("true") : QStringLiteral("false"), n(total));
}

bool CursorPaginationModel::operator==(const CursorPaginationModel& o) const
{
    return perPage == o.perPage && next == o.next && prev == o.prev && hasMorePages == o.hasMorePages && total == o.total;
}

bool CursorPaginationModel::equals(const PageMeta& other) const
{
    const auto* o = dynamic_cast<const CursorPaginationModel*>(&other);
    return o && *o == *this;
}

} // namespace tavrin::net
