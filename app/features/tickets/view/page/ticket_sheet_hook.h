#pragma once

#include <functional>

class QWidget;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::ui {
class KitEnvironment;
}

namespace tavrin::tickets {

// The kit's support-chat hook: opens the ticket sheet over the caller's window, with the services
// the locator holds.
[[nodiscard]] std::function<void(QWidget*)> supportChatOpener(ServiceLocator& sl);

// Puts that opener behind the kit's support-chat hook, the same sheet on its create form behind
// the create-ticket hook, and the ticket container behind the floating support button; the hooks
// stay as they were while the tickets area is not registered.
void bindTicketsToKit(ui::KitEnvironment& env, ServiceLocator& sl);

} // namespace tavrin::tickets
