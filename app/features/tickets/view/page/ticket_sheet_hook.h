#pragma once

#include <functional>

class QWidget;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::tickets {

// The kit's support-chat hook: opens the ticket sheet over the caller's window, with the services
// the locator holds.
[[nodiscard]] std::function<void(QWidget*)> supportChatOpener(ServiceLocator& sl);

} // namespace tavrin::tickets
