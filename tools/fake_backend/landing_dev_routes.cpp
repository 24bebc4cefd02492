/*
 * Installs the landing routes and prints the version reports that carry a token to stderr, by
 * listening to the backend's own request signal.
 */
#include "landing_dev_routes.h"

#include "support/fake_backend/landing_routes.h"

#include <QJsonDocument>
#include <QTextStream>

void installLandingDevRoutes(tavrin::testing::FakeBackend& backend)
{
    auto state = std::make_shared<tavrin::testing::LandingBackend>();
    tavrin::testing::installLandingRoutes(backend, state);
    // The lambda copies the path, so it doesn't depend on the state's lifetime.
    QObject::connect(&backend, &tavrin::testing::FakeBackend::requestReceived, &backend,
                     [path = state->versionPath](const tavrin::testing::RecordedRequest& r) {
                         // Refused reports (no token) are not echoed.
                         if (r.path != path || r.bearer().isEmpty())
                             return;
                         QTextStream(stderr) << "fake_backend: version report " << QString::fromUtf8(r.body) << "\n";
                     });
}
