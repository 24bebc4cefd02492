#include "core/networking/paging/page_request.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::net {

namespace {
QString optText(const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); }
} // namespace

PageRequest PageRequest::first(QJsonObject filters, int perPage, QString search)
{
    PageRequest r;
    r.page = 1;
    r.perPage = perPage;
    r.search = std::move(search);
    r.filters = std::move(filters);
    return r;
}

PageRequest PageRequest::copyWith(QJsonObject newFilters) const
{
    PageRequest r = *this;
    r.filters = std::move(newFilters);
    return r;
}

QJsonObject PageRequest::commonQueryParams() const
{
    QJsonObject q;
    q.insert(QStringLiteral("per_page"), perPage);
    if (!search.isEmpty())
        q.insert(QStringLiteral("search"), search);
    for (auto it = filters.constBegin(); it != filters.constEnd(); ++it) {
        const QJsonValue& v = it.value();
        if (v.isNull() || v.isUndefined() || (v.isString() && v.toString().isEmpty()) || (v.isArray() && v.toArray().isEmpty()))
            continue;
        q.insert(it.key(), v);
    }
    return q;
}

QJsonObject PageRequest::toQueryParams() const
{
    QJsonObject q = commonQueryParams();
    if (cursor)
        q.insert(QStringLiteral("cursor"), *cursor);
    if (page)
        q.insert(QStringLiteral("page"), *page);
    return q;
}

bool PageRequest::isFirstPage() const { return !url && !cursor && (!page || *page == 1); }

QString PageRequest::toString() const
{
    return QStringLiteral("PageRequest(page: %1, cursor: %2, url: %3, perPage: %4, search: %5, filters: %6)")
        .arg(page ? QString::number(*page) : QStringLiteral("null"), optText(cursor), optText(url))
        .arg(perPage)
        .arg(search, QString::fromUtf8(QJsonDocument(filters).toJson(QJsonDocument::Compact)));
}

QString UrlMeta::toString() const { return QStringLiteral("_UrlMeta(url: %1)").arg(optText(m_url)); }

bool UrlMeta::equals(const PageMeta& other) const
{
    const auto* o = dynamic_cast<const UrlMeta*>(&other);
    return o && o->m_url == m_url;
}

} // namespace tavrin::net
