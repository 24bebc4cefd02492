/*
 * Passes the version report to the data source and returns a success unchanged; a failure comes
 * back with its icon chosen by the exception's kind.
 */
#pragma once

#include "features/landing/data/datasources/landing_data_source.h"
#include "features/landing/domain/repositories/landing_repository.h"

#include <memory>

namespace tavrin::landing {

class LandingRepositoryImpl final : public LandingRepository {
public:
    explicit LandingRepositoryImpl(std::shared_ptr<LandingDataSource> remote) : m_remote(std::move(remote)) {}
    QCoro::Task<Result<ApiResponse>> updateVersion() override;

private:
    std::shared_ptr<LandingDataSource> m_remote;
};

} // namespace tavrin::landing
