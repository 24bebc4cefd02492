#pragma once

#include "core/time/clock.h"
#include "features/employee_scanner/application/scanner_use_cases.h"
#include "features/employee_scanner/view/state/employee_scanner_bloc.h"

#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavrin::employee_scanner {

// What the cards, the entry body and the result sheet work with. One per page, shared by every
// card it shows, so a card that outlives its page (in an open sheet) still has what it needs.
struct ScanCardServices {
    using Refresh = std::function<QCoro::Task<std::optional<QUrl>>()>;

    std::shared_ptr<const Clock> clock;
    std::shared_ptr<TimerFactory> timers;
    std::shared_ptr<CodeActionUrlUseCase> actionUrl;
    // Shows a signed page in the app and completes when it is closed.
    std::function<QCoro::Task<>(QWidget* from, QUrl url, QString title, Refresh refresh)> openInAppPage;
    // Opens an address outside the app (tel:, mailto:, a foreign https page); false when nothing could.
    std::function<bool(const QUrl&)> openExternally;
    QStringList backendHosts;
    QString mapsHost;
    // The page's container; a card never keeps it alive.
    std::weak_ptr<EmployeeScannerBloc> bloc;

    void send(EmployeeScannerEvent event) const
    {
        if (auto b = bloc.lock(); b && !b->isClosed())
            b->add(std::move(event));
    }
};

} // namespace tavrin::employee_scanner
