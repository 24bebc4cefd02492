/*
 * Sorts a link by its kind, using the backend's hosts, and hands it to the matching hook of the
 * card services. The result is true in one case alone: an in-app page was shown and has closed
 * while the asking widget still exists. That widget is held by a weak pointer, since it can be
 * destroyed while the coroutine waits.
 */
#include "features/employee_scanner/view/cards/scan_links.h"

#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/support/scanner_presentation.h"

#include <QApplication>
#include <QClipboard>

namespace tavrin::employee_scanner {

QCoro::Task<bool> launchScanUri(QPointer<QWidget> context, std::shared_ptr<const ScanCardServices> services, QUrl url,
                                QString title, ScanCardServices::Refresh refresh)
{
    if (!context || !services)
        co_return false;
    const auto say = [&context](const char* en, const char* ar) {
        return ui::kitEnv(context)->isAr() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
    };
    switch (linkTarget(url, services->backendHosts)) {
    case LinkTarget::ignored:
        co_return false;
    case LinkTarget::inAppPage: {
        if (!services->openInAppPage)
            co_return false;
        auto shown = services->openInAppPage(context.data(), std::move(url), std::move(title), std::move(refresh));
        co_await std::move(shown);
        co_return bool(context);
    }
    case LinkTarget::systemBrowser:
        // A successful hand-over also gives false, since no page of the app has closed.
        if (services->openExternally && services->openExternally(url))
            co_return false;
        if (context)
            ui::AppFlash::show(context, ui::AppFlashStatus::error,
                               say("Something went wrong — try again", "حدث خطأ ما — حاول مرة أخرى"), {}, ui::AppIcon::linkOff);
        co_return false;
    case LinkTarget::launcher:
        if (services->openExternally && services->openExternally(url))
            co_return false;
        if (!context)
            co_return false;
        // Nothing here dials or mails: the number or the address is copied instead.
        QApplication::clipboard()->setText(url.path());
        // The path is the link without its scheme or query, so tel:123 copies and shows 123.
        ui::AppFlash::show(context, ui::AppFlashStatus::success, say("Copied", "تم النسخ"), url.path(), ui::AppIcon::copy);
        co_return false;
    }
    co_return false;
}

} // namespace tavrin::employee_scanner
