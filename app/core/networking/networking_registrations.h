#pragma once

#include "core/networking/base_url_resolver.h"

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::net {

// Registers the REST side of networking in the locator, each as a lazy singleton:
// QNetworkAccessManager (unless one is registered already: the seam tests replace),
// DioManager, BaseUrlResolver, RestClientDio and BearerTokens (which takes SecureStore and
// PreferenceStore from the locator when first resolved). Routes go to ApiRoutes.
void registerNetworking(ServiceLocator& sl, NetworkConfig config, SessionProvider session);

} // namespace tavrin::net
