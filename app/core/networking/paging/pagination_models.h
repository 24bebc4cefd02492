#pragma once

#include "core/networking/paging/page_request.h"

#include <QJsonValue>

namespace tavrin::net {

// Numbered pages with a ready URL of the next one.
class PaginationModel final : public PageMeta {
public:
    int total = 0;
    int perPage = 0;
    int currentPageNumber = 0;
    std::optional<QString> nextPage;
    std::optional<QString> prevPage;
    std::optional<int> from;
    std::optional<int> to;

    static std::optional<PaginationModel> fromJson(const QJsonValue& json, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;

    [[nodiscard]] bool hasMore() const override { return nextPage.has_value(); }
    [[nodiscard]] std::optional<int> currentPage() const override { return currentPageNumber; }
    [[nodiscard]] std::optional<QString> nextCursor() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QString> nextPageUrl() const override { return nextPage; }
    [[nodiscard]] QString toString() const override;
    [[nodiscard]] bool equals(const PageMeta& other) const override;
    bool operator==(const PaginationModel& o) const;
};

// Cursor pages.
class CursorPaginationModel final : public PageMeta {
public:
    int perPage = 0;
    std::optional<QString> next;
    std::optional<QString> prev;
    bool hasMorePages = false;
    std::optional<int> total;

    static std::optional<CursorPaginationModel> fromJson(const QJsonValue& json, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;

    [[nodiscard]] bool hasMore() const override { return hasMorePages; }
    [[nodiscard]] std::optional<int> currentPage() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QString> nextCursor() const override { return next; }
    [[nodiscard]] std::optional<QString> nextPageUrl() const override { return std::nullopt; }
    [[nodiscard]] QString toString() const override;
    [[nodiscard]] bool equals(const PageMeta& other) const override;
    bool operator==(const CursorPaginationModel& o) const;
};

} // namespace tavrin::net
