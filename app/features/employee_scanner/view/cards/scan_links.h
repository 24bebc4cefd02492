#pragma once

#include "features/employee_scanner/view/cards/scan_card_services.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavrin::employee_scanner {

// Opens a link a scan card carries: an https page of the backend in the app (true once that page
// has closed), any other https page in the system browser, tel: and mailto: through the system;
// a number or an address nothing could open is copied instead. Any other scheme does nothing.
// Every message and page waits for `context` still being on screen.
QCoro::Task<bool> launchScanUri(QPointer<QWidget> context, std::shared_ptr<const ScanCardServices> services, QUrl url,
                                QString title = {}, ScanCardServices::Refresh refresh = {});

} // namespace tavrin::employee_scanner
