#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/domain/entities/x_report_data.h"

#include <QByteArray>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::pos {

class PosSessionGateBloc;

// What the close-session flow is given by the composition.
struct ClosingEnvironment {
    // The open session's figures (backend summary, else local totals); none without a session.
    std::function<QCoro::Task<Result<std::optional<CloseSessionData>>>()> loadFigures;
    // Starts a push of the outbox; not awaited.
    std::function<void()> triggerPush;
    // The session's orders still waiting in the outbox, at once and on every change.
    std::function<db::WatchHandle(qint64 sessionId, QObject* context, std::function<void(qint64)> sink)> watchPending;
    // A card payment of the till is charging, or approved for a sale not stored yet.
    std::function<bool()> openCardPayment;
    // A gate for this one close.
    std::function<std::shared_ptr<PosSessionGateBloc>()> makeGate;
    // The shift report's PDF in a language, for the session's expected figures.
    std::function<QCoro::Task<ShiftReportPdf>(QString languageCode, CloseSessionData figures)> buildReport;
    // Hands a PDF to the platform's print dialog under a job name; done when the dialog is.
    std::function<QCoro::Task<void>(QByteArray pdf, QString jobName, QPointer<QObject> context)> printReport;
    // Asks the card terminal to reconcile after a close; its outcome is not followed.
    std::function<void()> reconcile;
    // Moves the application to its landing page.
    std::function<void()> goLanding;
    TimerFactory* timers = nullptr; // the application's when absent
};

} // namespace tavrin::pos
