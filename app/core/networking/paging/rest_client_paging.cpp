#include "core/networking/paging/rest_client_paging.h"

namespace tavrin::net::RestClientPaging {

QCoro::Task<RestResponse> getPaged(RestClientDio& client, QString path, PageRequest request, PagedGetOptions o)
{
    GetOptions g;
    g.accessToken = o.accessToken;
    g.injectLocationId = o.injectLocationId;
    g.tenantOverride = o.tenantOverride;
    g.usePAT = o.usePAT;
    // The next-page URL already carries its page.
    if (request.url) {
        g.queryParams = request.commonQueryParams();
        co_return co_await client.get(*request.url, std::move(g));
    }
    g.queryParams = request.toQueryParams();
    co_return co_await client.get(std::move(path), std::move(g));
}

QCoro::Task<RestResponse> postPaged(RestClientDio& client, QString path, PageRequest request)
{
    RequestOptions o;
    o.useLocationToken = true;
    if (request.url) {
        o.body = QJsonObject();
        o.queryParams = request.commonQueryParams();
        co_return co_await client.post(*request.url, std::move(o));
    }
    o.body = request.toQueryParams();
    co_return co_await client.post(std::move(path), std::move(o));
}

} // namespace tavrin::net::RestClientPaging
