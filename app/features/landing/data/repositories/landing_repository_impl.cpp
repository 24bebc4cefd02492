#include "features/landing/data/repositories/landing_repository_impl.h"

namespace tavrin::landing {

QCoro::Task<Result<ApiResponse>> LandingRepositoryImpl::updateVersion()
{
    auto answer = co_await m_remote->updateVersion();
    if (answer)
        co_return answer;
    // The report keeps the exception and says only whether the network was the cause.
    Failure f = answer.error();
    f.icon = f.exception.kind() == RestClientException::Kind::Connection ? FailureIcon::NetworkCheck : FailureIcon::Error;
    co_return fail(std::move(f));
}

} // namespace tavrin::landing
