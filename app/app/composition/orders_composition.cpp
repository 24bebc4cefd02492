#include "app/composition/orders_composition.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/document_fetcher.h"
#include "core/time/clock.h"
#include "features/orders/view/documents/order_documents.h"

#include <QUrl>

namespace tavrin::composition {

namespace {

// The fetcher's answer as the documents take it: the body, or none when it failed (the fetcher
// has logged why).
QCoro::Task<std::optional<QByteArray>> fetchedBytes(std::shared_ptr<net::DocumentFetcher> fetcher, QString link)
{
    QUrl url(link);
    auto fetching = fetcher->fetch(std::move(url));
    Result<net::FetchedDocument> fetched = co_await std::move(fetching);
    if (!fetched)
        co_return std::nullopt;
    co_return std::move(fetched->bytes);
}

} // namespace

void registerOrdersDocuments(ServiceLocator& sl)
{
    sl.registerLazySingleton<orders::OrderDocumentsEnv>([](ServiceLocator& s) {
        auto clock = s.get<Clock>();
        // The env points at the clock; it keeps it alive.
        auto* env = new orders::OrderDocumentsEnv;
        env->printService = s.get<printing::ThermalPrintServiceContract>();
        env->printerConfig = s.get<printing::PrinterConfigDatasource>();
        env->platform = s.get<printing::PlatformPrinting>();
        env->fetchDocument = [fetcher = s.get<net::DocumentFetcher>()](QString link) {
            return fetchedBytes(fetcher, std::move(link));
        };
        env->pickPrinter = orders::printerPickerDialog(env->printerConfig);
        // The session is read at print time, so a print follows the tenant and binding of now.
        auto* locator = &s;
        env->companyName = [locator]() -> std::optional<L10nText> {
            const auto snapshot = locator->get<session::AppSessionBloc>()->snapshot();
            if (!snapshot || !snapshot->activeTenant)
                return std::nullopt;
            return L10nText{snapshot->activeTenant->companyNameEn, snapshot->activeTenant->companyNameAr};
        };
        env->boundLocationCode = [locator]() -> std::optional<QString> {
            const auto snapshot = locator->get<session::AppSessionBloc>()->snapshot();
            if (!snapshot || !snapshot->boundLocation || snapshot->boundLocation->code.isEmpty())
                return std::nullopt;
            return snapshot->boundLocation->code;
        };
        env->clock = clock.get();
        return std::shared_ptr<orders::OrderDocumentsEnv>(env, [clock](orders::OrderDocumentsEnv* e) { delete e; });
    });
}

} // namespace tavrin::composition
