/*
 * Holds what the ticket views draw from, as plain values that can be copied and compared.
 * TicketChatState is a tagged value whose kind decides which optional fields are filled, and
 * TicketChatFeatureState keeps three of them side by side, so creating a ticket, loading a list
 * and sending a message progress independently. The published list and the selected ticket sit
 * beside them and therefore outlast a list that is reloading or has failed.
 */
#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "features/tickets/domain/entities/ticket_entities.h"

#include <optional>

namespace tavrin::tickets {

// One operation's progress: nothing yet, loading, loaded (with what the answer gave) or failed.
class TicketChatState {
public:
    enum class Kind { initial, loading, loaded, error };

    static TicketChatState initial() { return TicketChatState(Kind::initial); }
    static TicketChatState loading() { return TicketChatState(Kind::loading); }
    static TicketChatState loaded(bool isSearch, std::optional<ApiResponse> response = std::nullopt,
                                  std::optional<TicketChat> tickets = std::nullopt,
                                  std::optional<bool> hasReachedMax = std::nullopt);
    static TicketChatState error(Failure failure);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isInitial() const { return m_kind == Kind::initial; }
    [[nodiscard]] bool isLoading() const { return m_kind == Kind::loading; }
    [[nodiscard]] bool isLoaded() const { return m_kind == Kind::loaded; }
    [[nodiscard]] bool isError() const { return m_kind == Kind::error; }
    [[nodiscard]] bool isSearch() const { return m_isSearch; }
    [[nodiscard]] const std::optional<ApiResponse>& response() const { return m_response; }
    [[nodiscard]] const std::optional<TicketChat>& tickets() const { return m_tickets; }
    // An unset value reads as false, meaning more may follow; toString() still tells unset from
    // false.
    [[nodiscard]] bool hasReachedMax() const { return m_hasReachedMax.value_or(false); }
    [[nodiscard]] const std::optional<Failure>& failure() const { return m_failure; }
    // A state without a failure, such as initial or loading, still gives the general error icon,
    // so check isError() before showing it.
    [[nodiscard]] FailureIcon icon() const { return m_failure ? m_failure->icon : FailureIcon::Error; }

    // No ticket data: the text form may reach a log.
    [[nodiscard]] QString toString() const;
    // Compares every field, lists and response included, so two loaded states with different
    // tickets are unequal. ApiResponse, TicketChat and Failure must themselves stay comparable, or
    // this operator is deleted.
    bool operator==(const TicketChatState&) const = default;

private:
    // Private, so outside code starts from a factory and the fields fit the kind: response and
    // tickets come only with loaded, a failure only with error.
    explicit TicketChatState(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::initial;
    bool m_isSearch = false;
    std::optional<ApiResponse> m_response;
    std::optional<TicketChat> m_tickets;
    std::optional<bool> m_hasReachedMax;
    std::optional<Failure> m_failure;
};

struct TicketChatFeatureState {
    std::optional<TicketChat> tickets;
    std::optional<Ticket> selectedTicket;
    // Takes part in the comparison below, so flipping it makes an otherwise identical state count
    // as different.
    bool triggerRebuild = true;
    bool showTicketInfo = false;
    TicketChatState createTicket = TicketChatState::initial();
    TicketChatState streaming = TicketChatState::initial();
    TicketChatState sendChat = TicketChatState::initial();

    // A search list is the one shown.
    [[nodiscard]] bool isSearch() const { return streaming.isLoaded() && streaming.isSearch(); }
    // Some ticket, shown or published, has unread messages.
    [[nodiscard]] bool hasUnReadChats() const;
    // An error escaping a handler fails the list being shown.
    [[nodiscard]] TicketChatFeatureState failedWith(Failure f) const;
    [[nodiscard]] QString toString() const;
    bool operator==(const TicketChatFeatureState&) const = default;
};

} // namespace tavrin::tickets
