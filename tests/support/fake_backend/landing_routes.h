#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/session_routes.h"

#include <QJsonObject>
#include <QList>
#include <memory>
#include <optional>

namespace tavrin::testing {

// The landing's version report endpoint: every report is kept with the token it came with.
struct LandingBackend {
    struct Report {
        QJsonObject body;
        QString bearer;
        QString host;
    };
    QString versionPath = QStringLiteral("/api/app-version");
    QList<Report> reports;
    std::optional<FakeResponse> failure; // answers every report while set
};

void installLandingRoutes(FakeBackend& backend, std::shared_ptr<LandingBackend> state);

// Grants the demo tenant what fills the landing in both layouts: the orders solution beside the
// point of sale for a store, tasks, scanning and stock for one person.
void grantLandingDemoModules(SessionBackend& session);

} // namespace tavrin::testing
