#pragma once

#include <QJsonObject>
#include <QString>

#include <expected>
#include <memory>
#include <optional>

namespace tavrin::sync {

// Sync steps fail with a text: it is what an outbox row records and what a log line names.
template <class T>
using SyncResult = std::expected<T, QString>;

inline std::unexpected<QString> syncError(QString text) { return std::unexpected<QString>(std::move(text)); }

// One change to apply outside the feed (realtime stock frames among them).
struct ChangeEntry {
    QString entityType; // "category", "item", "customer", "item_quantity", "order", "pos_session"
    QString operation;  // "deleted" removes; anything else writes
    qint64 entityId = 0;
    std::optional<QJsonObject> data;
    QString timestamp;  // ISO 8601

    bool operator==(const ChangeEntry&) const = default;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] QString toJson() const;
    static std::optional<ChangeEntry> fromMap(const QJsonObject& map, QString* error);
};

// Shared by an engine and the coroutines it runs. A coroutine copies it when it starts, so one
// that resumes after its engine is gone (the app quit while a request was out) returns at once
// without touching the engine; one asked to halt stops at its next safe point, between rows
// or pages, never inside one.
struct EngineLife {
    bool alive = true;
    bool halting = false;
};

// The item image cache the pull and the bootstrap refresh; optional, nothing happens without one.
class ItemImageCache {
public:
    virtual ~ItemImageCache() = default;
    virtual void evict(qint64 itemId) = 0;
    // Downloads, one after the other, the non-empty addresses whose key holds no file yet.
    virtual void preWarm(QList<std::pair<qint64, std::optional<QString>>> images) = 0;
};

} // namespace tavrin::sync
