#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/session_routes.h"
#include "support/fake_backend/tickets_routes.h"

#include <QJsonObject>
#include <memory>
#include <optional>

// The demo support desk for the demo user (the demo account, user 1): open, processing and
// complete tickets with chats from support, some unread.
[[nodiscard]] std::shared_ptr<tavrin::testing::TicketsBackendState> demoTicketsDesk();

// Serves the demo desk on the ticket proxy of the app's route file (the employee search is the
// attendance directory's).
std::shared_ptr<tavrin::testing::TicketsBackendState> installTicketsDevRoutes(tavrin::testing::FakeBackend& backend);

// The demo account may raise tickets under the tickets solution, so the palette offers
// "Create Ticket": granted in the permissions answer and on the sign-in's tenants.
void allowDemoTickets(tavrin::testing::SessionBackend& session);

// The tickets and chats with their id sequences, as the saved day keeps them.
[[nodiscard]] QJsonObject ticketsDayToJson(const tavrin::testing::TicketsBackendState& state);
void ticketsDayFromJson(const QJsonObject& saved, tavrin::testing::TicketsBackendState& state);

// The tickets part of POST /_dev/trigger, pushing what support did:
// {"tickets": {"opt": "chat", "id": 41, "text": "…"}} adds a message by support;
// {"tickets": {"opt": "status", "id": 41, "status": "processing"}} changes a ticket's status.
// It goes out on the channels of demoPersonalChannels ("channel" names one). Answers what was
// pushed, or an error.
struct TicketsTriggerResult {
    std::optional<QString> error;
    QJsonObject answer;
};
TicketsTriggerResult triggerTicketChange(tavrin::testing::TicketsBackendState& state,
                                         tavrin::testing::FakePusherServer& pusher, const QJsonObject& request);
