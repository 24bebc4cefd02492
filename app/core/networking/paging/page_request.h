#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin::net {

// One page to ask for: a page number, a cursor, or the server's URL of the next page.
struct PageRequest {
    std::optional<int> page;
    std::optional<QString> cursor;
    std::optional<QString> url;
    int perPage = 15;
    QString search;
    QJsonObject filters;

    static PageRequest first(QJsonObject filters = {}, int perPage = 15, QString search = {});
    [[nodiscard]] PageRequest copyWith(QJsonObject newFilters) const;

    // per_page, search when not empty, each filter that has a value; then cursor and page.
    [[nodiscard]] QJsonObject toQueryParams() const;
    [[nodiscard]] QJsonObject commonQueryParams() const;
    // No URL, no cursor, and page none or 1.
    [[nodiscard]] bool isFirstPage() const;

    [[nodiscard]] QString toString() const;
    bool operator==(const PageRequest&) const = default;
};

enum class PageMode { refresh, loadMore };

// What a page says about the next one.
class PageMeta {
public:
    virtual ~PageMeta() = default;
    [[nodiscard]] virtual bool hasMore() const = 0;
    [[nodiscard]] virtual std::optional<int> currentPage() const = 0;
    [[nodiscard]] virtual std::optional<QString> nextCursor() const = 0;
    [[nodiscard]] virtual std::optional<QString> nextPageUrl() const = 0;
    [[nodiscard]] virtual QString toString() const = 0;
    [[nodiscard]] virtual bool equals(const PageMeta& other) const = 0;
};

using PageMetaPtr = std::shared_ptr<const PageMeta>;

[[nodiscard]] inline bool sameMeta(const PageMetaPtr& a, const PageMetaPtr& b)
{
    if (!a || !b)
        return a == b;
    return a->equals(*b);
}

// A hash that agrees with sameMeta: what a meta tells of the next page (equal metas tell the same).
[[nodiscard]] inline size_t metaHash(const PageMetaPtr& meta, size_t seed = 0)
{
    if (!meta)
        return qHashMulti(seed, 0);
    const auto opt = [](const std::optional<QString>& text) { return text ? qHash(*text, 1) : size_t(0); };
    return qHashMulti(seed, 1, meta->hasMore(), meta->currentPage().value_or(-1), meta->currentPage().has_value(),
                      opt(meta->nextCursor()), opt(meta->nextPageUrl()));
}

// The meta of lists whose answers give only a "next" link.
class UrlMeta final : public PageMeta {
public:
    explicit UrlMeta(std::optional<QString> url) : m_url(std::move(url)) {}
    [[nodiscard]] bool hasMore() const override { return m_url.has_value(); }
    [[nodiscard]] std::optional<int> currentPage() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QString> nextCursor() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QString> nextPageUrl() const override { return m_url; }
    [[nodiscard]] QString toString() const override;
    [[nodiscard]] bool equals(const PageMeta& other) const override;

private:
    std::optional<QString> m_url;
};

} // namespace tavrin::net
