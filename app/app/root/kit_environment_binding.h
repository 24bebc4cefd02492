#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"

namespace tavrin {
class Navigator;
class SettingsScope;
} // namespace tavrin

namespace tavrin::ui {

// Keeps the composites' environment in step with the settings scope (language, theme mode) and
// routes their language and theme requests back to it.
void bindSettings(KitEnvironment& env, SettingsScope& scope);

// Routes the composites' navigation through the router: the landing button, popping pages, and
// entries whose feature has no screen yet, which open the router's "not available yet" page.
void bindNavigator(KitEnvironment& env, Navigator& navigator);

} // namespace tavrin::ui
