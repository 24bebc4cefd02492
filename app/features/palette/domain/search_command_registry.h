#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "features/palette/domain/search_command.h"

namespace tavrin {
class Localization;
}

namespace tavrin::palette {

// The verifiers of the text commands; an empty one leaves that command's text unchecked.
struct SearchVerifiers {
    SearchVerifier orders;
    SearchVerifier customers;
    SearchVerifier inventory;
};

// The five text commands in the active language (English, or Arabic for any other).
[[nodiscard]] SearchCommands commandsForLocale(const Localization& l10n, const SearchVerifiers& verifiers);
// The quick actions the session allows; none without a session.
[[nodiscard]] SearchCommands quickActions(const Localization& l10n, const session::SnapshotPtr& snapshot);
// What the palette offers on this device: "orders" on a store device, "tasks" and the quick
// actions on a personal one, nothing otherwise.
[[nodiscard]] SearchCommands commandsForSession(const Localization& l10n, const session::SnapshotPtr& snapshot,
                                                const SearchVerifiers& verifiers);

// The jump of a text command: with a text the route gets a GlobalSearchPrefill, without one none.
void goWithQuery(AppRoute route, const SearchNavigation& nav, const QString& text, const std::any& entity);

} // namespace tavrin::palette
