/*
 * Answers a paged employee search from a directory list that is asked for again on each request it
 * serves. A POST brings the search as text in its body and a GET brings it in the address; both
 * become one call value. The scripted hook sees that value first, and the directory is filtered,
 * cut to a page and wrapped only when the hook gives no answer.
 */
#include "support/fake_backend/employee_list_routes.h"

#include "core/networking/api_routes.h"

#include <QJsonArray>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace tavrin::testing {

namespace {

// The address the request reached, as the next-page links give it.
QString hostOf(const RecordedRequest& r)
{
    const QString host = QString::fromUtf8(r.header("host"));
    const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
    return (loopback ? QStringLiteral("http://") : QStringLiteral("https://")) + host;
}

QUrlQuery queryOf(QString query)
{
    // Left in place, the "?" would become part of the first key, and "?search=ali" would hold no
    // "search" item.
    if (query.startsWith(QLatin1Char('?')))
        query.remove(0, 1);
    return QUrlQuery(query);
}

FakeResponse answer(const RecordedRequest& r, const QUrlQuery& q, const QList<EmployeeListEntry>& everyone, const QString& path)
{
    const QString words = q.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
    // An absent "per_page" means 10; one that is not a number reads as 0 and is raised to 1, and
    // 500 is cut to 100.
    const int perPage = std::clamp(q.hasQueryItem(QStringLiteral("per_page")) ? q.queryItemValue(QStringLiteral("per_page")).toInt() : 10, 1, 100);
    const int page = std::max(1, q.queryItemValue(QStringLiteral("page")).toInt());
    // These point into the caller's list, which has to live until the rows are built.
    QList<const EmployeeListEntry*> found;
    for (const EmployeeListEntry& e : everyone)
        if (words.isEmpty() || e.name.contains(words, Qt::CaseInsensitive) || e.employeeId.contains(words, Qt::CaseInsensitive))
            found << &e;
    QJsonArray employees;
    // Widened before multiplying, so a huge page number does not overflow int. A page past the end
    // yields no rows.
    const qsizetype from = qsizetype(page - 1) * perPage;
    for (qsizetype i = from; i < found.size() && i < from + perPage; ++i) {
        const EmployeeListEntry& e = *found.at(i);
        QJsonObject row{{"user_id", e.userId}, {"id", e.userId}, {"name", e.name}};
        for (const auto& [key, value] : {std::pair{"role", e.role}, {"email", e.email}, {"contact", e.contact},
                                         {"employee_id", e.employeeId}})
            if (!value.isEmpty())
                row.insert(QLatin1String(key), value);
        employees.append(row);
    }
    // Stays null on the last page. With 25 matches at 10 a page, page 2 links to page 3 (20 < 25),
    // and page 3 links nowhere.
    QJsonValue next;
    if (from + perPage < found.size()) {
        QUrlQuery nextQuery;
        // The words were decoded on reading, so they are encoded again; otherwise "a&b" would
        // split into two items.
        if (!words.isEmpty())
            nextQuery.addQueryItem(QStringLiteral("search"), QString::fromLatin1(QUrl::toPercentEncoding(words)));
        nextQuery.addQueryItem(QStringLiteral("per_page"), QString::number(perPage));
        nextQuery.addQueryItem(QStringLiteral("page"), QString::number(page + 1));
        next = hostOf(r) + path + QLatin1Char('?') + nextQuery.toString(QUrl::FullyEncoded);
    }
    // "from" and "to" count from 1: page 3 of those 25 gives 21 and 25.
    const qsizetype shownTo = from + employees.size();
    const QJsonObject pagination{{"total", found.size()},
                                 {"per_page", perPage},
                                 {"current_page", page},
                                 {"next_page_url", next},
                                 {"from", employees.isEmpty() ? QJsonValue() : QJsonValue(from + 1)},
                                 {"to", employees.isEmpty() ? QJsonValue() : QJsonValue(shownTo)}};
    return FakeResponse::json(QJsonObject{{"status", "success"},
                                          {"employees", employees},
                                          {"pagination", pagination},
                                          {"data", QJsonObject{{"employees", employees}, {"pagination", pagination}}}});
}

} // namespace

void installEmployeeListRoute(FakeBackend& backend, EmployeeListRoute route)
{
    const QString path = net::ApiRoutes::path(net::ApiRoute::employee_list);
    if (path.isEmpty())
        return;
    // The handlers keep their own copies of the callbacks, so whatever those callbacks refer to
    // must outlive the routes.
    auto serve = [route, path](const RecordedRequest& r, const EmployeeListCall& call) {
        if (route.onCall)
            if (auto scripted = route.onCall(call))
                return *scripted;
        return answer(r, queryOf(call.query), route.directory ? route.directory() : QList<EmployeeListEntry>{}, path);
    };
    backend.route("POST", path, [serve](const RecordedRequest& r) {
        const QJsonObject body = r.json();
        return serve(r, EmployeeListCall{"POST", body.value(QStringLiteral("query")).toString(), body, r.bearer()});
    });
    backend.route("GET", path, [serve](const RecordedRequest& r) {
        return serve(r, EmployeeListCall{"GET", QStringLiteral("?") + QString::fromUtf8(r.rawQuery), {}, r.bearer()});
    });
}

} // namespace tavrin::testing
