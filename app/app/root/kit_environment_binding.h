#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"

namespace tavrin {
class Navigator;
class ServiceLocator;
class SettingsScope;
} // namespace tavrin

namespace tavrin::ui {

// Keeps the composites' environment in step with the settings scope (language, theme mode) and
// routes their language and theme requests back to it.
void bindSettings(KitEnvironment& env, SettingsScope& scope);

// Routes the composites' navigation through the router: the landing button, popping pages, and
// entries whose feature has no screen yet, which open the router's "not available yet" page.
void bindNavigator(KitEnvironment& env, Navigator& navigator);

// Feeds the bells' unread count from the notification stream, lets a bell ask for the inbox and
// open the list, and tells each answer's outcome in a floating message over the navigator.
void bindNotifications(KitEnvironment& env, Navigator& navigator, ServiceLocator& sl);

// Opens the support-ticket sheet over the app's one ticket container.
void bindTickets(KitEnvironment& env, ServiceLocator& sl);

// Opens the command palette over the app's one palette container.
void bindPalette(KitEnvironment& env, Navigator& navigator, ServiceLocator& sl);

// Registers the two design-system pages under their routes.
void registerDesignSystemPages(Navigator& navigator);

} // namespace tavrin::ui
