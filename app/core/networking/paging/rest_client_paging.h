#pragma once

#include "core/networking/paging/page_request.h"
#include "core/networking/rest_client_dio.h"

namespace tavrin::net {

struct PagedGetOptions {
    std::optional<QString> accessToken;
    bool injectLocationId = true;
    std::optional<QString> tenantOverride;
    bool usePAT = false;
};

// The paging requests of the REST client. A server-given next-page URL is followed only on
// the backend's own hosts (the client refuses any other).
namespace RestClientPaging {
QCoro::Task<RestResponse> getPaged(RestClientDio& client, QString path, PageRequest request, PagedGetOptions options = {});
QCoro::Task<RestResponse> postPaged(RestClientDio& client, QString path, PageRequest request);
} // namespace RestClientPaging

} // namespace tavrin::net
