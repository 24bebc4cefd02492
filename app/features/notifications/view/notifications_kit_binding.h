#pragma once

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::ui {
class KitEnvironment;
}

namespace tavrin::notifications {

// The bells: their unread count from the locator's notification stream, the inbox asked for and
// the list opened over the locator's containers, and each answer's outcome told in a floating
// message over `navigator`. Nothing while the notifications area is not registered.
void bindNotificationsToKit(ui::KitEnvironment& env, Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::notifications
