#pragma once

#include "features/authenticate/application/auth_usecases.h"
#include "features/location/application/location_usecases.h"

#include <memory>

namespace tavrin::session::testing {

// The containers' use cases over test repositories, as the locator builds them.
inline AuthUseCases authUseCases(const std::shared_ptr<AuthRepository>& auth, const std::shared_ptr<AuthCacheRepository>& cache)
{
    return {std::make_shared<LogInUseCase>(auth),          std::make_shared<RequestOtpSendUsecase>(auth),
            std::make_shared<VerifyOtpUsecase>(auth),      std::make_shared<SetNewPasswordUseCase>(auth),
            std::make_shared<SignOutUseCase>(auth),        std::make_shared<HasCachedCredentialsUseCase>(cache),
            std::make_shared<LoadCredentialsUseCase>(cache), std::make_shared<CacheCredentialsUseCase>(cache),
            std::make_shared<ClearCredentialsUseCase>(cache)};
}

inline LocationUseCases locationUseCases(const std::shared_ptr<LocationRepository>& r)
{
    return {std::make_shared<GetLocationListUseCase>(r), std::make_shared<GetDevicesUsecase>(r),
            std::make_shared<SetLocationUseCase>(r), std::make_shared<CheckDeviceNameUseCase>(r),
            std::make_shared<RenameDeviceUseCase>(r)};
}

} // namespace tavrin::session::testing
