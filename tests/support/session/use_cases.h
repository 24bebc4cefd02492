/*
 * Assembles the authentication and location use cases over whatever repositories a test supplies,
 * so the application layer runs as usual while the answers are scripted. Each use case shares
 * ownership of its repository, and a test that keeps its own pointer can go on changing the fake
 * afterwards.
 */
#pragma once

#include "features/authenticate/application/auth_usecases.h"
#include "features/location/application/location_usecases.h"

#include <memory>

namespace tavrin::session::testing {

using authenticate::AuthCacheRepository;
using authenticate::AuthRepository;
using authenticate::AuthUseCases;
using location::LocationRepository;
using location::LocationUseCases;

// The containers' use cases over test repositories, as the locator builds them.
inline AuthUseCases authUseCases(const std::shared_ptr<AuthRepository>& auth, const std::shared_ptr<AuthCacheRepository>& cache)
{
    // The entries are matched by position, so their order must follow the declaration of
    // AuthUseCases. The first five work on the backend repository and the last four on the
    // credentials cache.
    return {std::make_shared<authenticate::LogInUseCase>(auth),          std::make_shared<authenticate::RequestOtpSendUsecase>(auth),
            std::make_shared<authenticate::VerifyOtpUsecase>(auth),      std::make_shared<authenticate::SetNewPasswordUseCase>(auth),
            std::make_shared<authenticate::SignOutUseCase>(auth),        std::make_shared<authenticate::HasCachedCredentialsUseCase>(cache),
            std::make_shared<authenticate::LoadCredentialsUseCase>(cache), std::make_shared<authenticate::CacheCredentialsUseCase>(cache),
            std::make_shared<authenticate::ClearCredentialsUseCase>(cache)};
}

inline LocationUseCases locationUseCases(const std::shared_ptr<LocationRepository>& r)
{
    return {std::make_shared<location::GetLocationListUseCase>(r), std::make_shared<location::GetDevicesUsecase>(r),
            std::make_shared<location::SetLocationUseCase>(r), std::make_shared<location::CheckDeviceNameUseCase>(r),
            std::make_shared<location::RenameDeviceUseCase>(r)};
}

} // namespace tavrin::session::testing
