#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace tavrin {

struct SentryException {
    QString type;
    QString value;
    std::optional<QString> stackTrace;
};

struct Breadcrumb {
    QDateTime timestamp;
    QString category;
    QString level; // "info", "warning", "error"
    QString message;
};

// One event as it leaves the client: a message or exceptions, named contexts and the recent
// breadcrumbs. `responseStatus` is the HTTP response context of events about a failed request.
struct SentryEvent {
    QString eventId; // 32 hex digits
    QDateTime timestamp;
    QString level = QStringLiteral("error");
    std::optional<QString> message;
    QList<SentryException> exceptions;
    QJsonObject contexts; // name -> object
    QList<Breadcrumb> breadcrumbs;
    std::optional<int> responseStatus;
    QString environment;

    [[nodiscard]] QJsonObject toJson() const;
};

// What a reporter outside the log stream hands to error tracking (time servers, the updater).
struct ExceptionReport {
    QString type;
    QString value;
    std::optional<QString> stackTrace;
    QJsonObject contexts;
};

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void captureException(const ExceptionReport& report) = 0;
};

} // namespace tavrin
