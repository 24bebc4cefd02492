/*
 * Wires the inventory's objects into the service locator as recipes that each fetch what they need
 * from the locator they are handed. Requests made through the bloc pass down one chain: bloc, use
 * case, repository, data source, REST client. The bloc row also takes the app session.
 */
#include "features/inventory/inventory_registrations.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "features/inventory/application/inventory_use_cases.h"
#include "features/inventory/data/datasources/inventory_remote_data_source.h"
#include "features/inventory/data/repositories/inventory_repository_impl.h"
#include "features/inventory/view/state/inventory_bloc.h"

namespace tavrin::inventory {

namespace {

// A use case registered through here must be constructible from a shared InventoryRepository
// alone; one that needs more gets its own row.
template <class UseCase>
void registerUseCase(ServiceLocator& sl)
{
    sl.registerLazySingleton<UseCase>([](ServiceLocator& s) { return std::make_shared<UseCase>(s.get<InventoryRepository>()); });
}

} // namespace

void registerInventory(ServiceLocator& sl)
{
    // The explicit return type turns the concrete pointer into one to the interface, so callers
    // ask for InventoryDataSource and never name the implementation.
    sl.registerLazySingleton<InventoryDataSource>([](ServiceLocator& s) -> std::shared_ptr<InventoryDataSource> {
        return std::make_shared<InventoryRemoteDataSource>(s.get<net::DioDelegate>());
    });
    sl.registerLazySingleton<InventoryRepository>([](ServiceLocator& s) -> std::shared_ptr<InventoryRepository> {
        return std::make_shared<InventoryRepositoryImpl>(s.get<InventoryDataSource>());
    });
    registerUseCase<FetchInventoryUseCase>(sl);
    registerUseCase<SourceLocationItemsUseCase>(sl);
    registerUseCase<GetStockFilterListsUseCase>(sl);
    registerUseCase<AddInventoryProductUseCase>(sl);

    // One instance under the root: the pages read it through the shared scope, which closes it
    // when the root goes.
    sl.registerFactory<InventoryBloc>([](ServiceLocator& s) {
        // The bundle is filled by field name, so a use case added to it later needs its own line
        // here.
        InventoryUseCases useCases;
        useCases.fetchInventory = s.get<FetchInventoryUseCase>();
        useCases.sourceLocationItems = s.get<SourceLocationItemsUseCase>();
        useCases.getFilterLists = s.get<GetStockFilterListsUseCase>();
        useCases.addProduct = s.get<AddInventoryProductUseCase>();
        return std::make_shared<InventoryBloc>(std::move(useCases), s.get<session::AppSessionBloc>());
    });
}

} // namespace tavrin::inventory
