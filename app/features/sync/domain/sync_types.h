#pragma once

#include "core/failures/failure.h"
#include "core/failures/failure_text.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin::sync {

// A sync step that fails locally (storage, a record that does not decode, an answer without the
// id it should carry) fails with its own text as the cause; a remote call's failure goes on as it came.
inline std::unexpected<Failure> syncError(const QString& text) { return fail(Failure::local(text)); }

using tavrin::failureText; // what an outbox row records and a log line names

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
