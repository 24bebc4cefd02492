/*
 * Wraps the version report as a callable over the repository; operator() hands back the
 * repository's own task, with its result and failures unchanged.
 */
#pragma once

#include "features/landing/domain/repositories/landing_repository.h"

#include <memory>

namespace tavrin::landing {

class UpdateVersionUseCase {
public:
    explicit UpdateVersionUseCase(std::shared_ptr<LandingRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<ApiResponse>> operator()() { return m_repository->updateVersion(); }

private:
    std::shared_ptr<LandingRepository> m_repository;
};

} // namespace tavrin::landing
