#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin::realtime {

// What the realtime services reach of the features. Each slice implements its sink and fills
// its own slot of the locator's RealtimeTargets in its registration, with a function that finds
// the sink when a frame arrives (none while nothing can take it: the frame is dropped, as frames
// are not queued).

class NotificationsRealtimeSink {
public:
    virtual ~NotificationsRealtimeSink() = default;
    // The notification payload; the feature decodes it by its "type" and drops what it cannot.
    virtual void realTimeUpdate(const QJsonObject& notification, bool isInsert) = 0;
};

class TasksRealtimeSink {
public:
    virtual ~TasksRealtimeSink() = default;
    virtual void taskInsert(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message) = 0;
    virtual void taskUpdate(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message,
                            const QJsonValue& relatedTo) = 0;
    virtual void taskDelete(std::optional<qint64> taskId, const QJsonValue& message, const QJsonValue& relatedTo) = 0;
    // comment is none for a deletion; taskId is the payload's integer (or null).
    virtual void receiveComment(const QJsonValue& taskId, std::optional<qint64> commentId,
                                const std::optional<QJsonObject>& comment, const QString& opt,
                                const QJsonValue& message) = 0;
};

class TicketChatRealtimeSink {
public:
    virtual ~TicketChatRealtimeSink() = default;
    virtual void insertTicket(const QJsonObject& ticket) = 0;
    virtual void updateTicket(const QJsonObject& ticket) = 0;
    virtual void deleteTicket(const QJsonValue& ticketId) = 0;
    virtual void receiveChat(const QJsonObject& chat, const QString& opt) = 0;
    virtual void deleteChat(qint64 ticketId, const QString& chatId, const QString& opt) = 0;
};

// The store-side orders service: decodes the frame itself and forwards only while listened to.
class OrdersRealtimeIngest {
public:
    virtual ~OrdersRealtimeIngest() = default;
    virtual void ingestOrder(const QJsonObject& frame) = 0;
    virtual void ingestSubOrder(const QJsonObject& frame) = 0;
};

// The driver-side orders service with its holder count (screens that hold it).
class DeliveryRealtimeIngest {
public:
    virtual ~DeliveryRealtimeIngest() = default;
    [[nodiscard]] virtual int holderCount() const = 0;
    virtual void ingestOrder(const QJsonObject& frame) = 0;
    virtual void ingestSubOrder(const QJsonObject& frame) = 0;
};

// A server change as the pull engine applies it.
struct RealtimeChange {
    QString entityType;
    QString operation;
    qint64 entityId = 0;
    QJsonObject data;
    QString timestamp; // UTC, ISO-8601
    bool operator==(const RealtimeChange&) const = default;
};

class RealtimeChangeSink {
public:
    virtual ~RealtimeChangeSink() = default;
    // Started, not awaited.
    virtual void applyRealtimeChange(const RealtimeChange& change) = 0;
};

struct RealtimeTargets {
    std::function<NotificationsRealtimeSink*()> notifications;
    std::function<TasksRealtimeSink*()> tasks;
    std::function<TicketChatRealtimeSink*()> ticketChat;
    std::function<OrdersRealtimeIngest*()> orders;
    std::function<DeliveryRealtimeIngest*()> delivery;
    std::function<RealtimeChangeSink*()> pullEngine;
};

} // namespace tavrin::realtime
