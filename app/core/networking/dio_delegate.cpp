#include "core/networking/dio_delegate.h"

namespace tavrin::net {

QString methodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::get:
        return QStringLiteral("GET");
    case HttpMethod::post:
        return QStringLiteral("POST");
    case HttpMethod::put:
        return QStringLiteral("PUT");
    }
    return {};
}

RequestOptions DioDelegate::pagedGet(const PageRequest& page, RequestOptions options)
{
    // The next-page URL already carries its page.
    if (page.url) {
        options.url = page.url;
        options.queryParams = page.commonQueryParams();
    } else {
        options.queryParams = page.toQueryParams();
    }
    return options;
}

RequestOptions DioDelegate::pagedPost(const PageRequest& page, RequestOptions options)
{
    options.useLocationToken = true;
    if (page.url) {
        options.url = page.url;
        options.body = QJsonObject();
        options.queryParams = page.commonQueryParams();
    } else {
        options.body = page.toQueryParams();
    }
    return options;
}

QCoro::Task<Result<QJsonValue>> DioDelegateImpl::exchange(HttpMethod method, ApiRoute route, RequestOptions options)
{
    const QString path = options.url ? *options.url : ApiRoutes::path(route);
    // An unconfigured route would call the host's root; it is a failure the screen shows.
    if (path.isEmpty())
        co_return fail(Failure::ofRemoteCall(RestClientException::client(
            getFailure(FailureStrings::SERVER_ERROR), QStringLiteral("no route configured for ") + routeName(route))));
    const Result<RestResponse> response = co_await m_client->sendRequest(methodName(method), path, std::move(options));
    if (!response)
        co_return fail(response.error());
    co_return response->body;
}

} // namespace tavrin::net
