#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"

namespace tavrin {
class SettingsScope;
namespace session {
struct AppSessionSnapshot;
}
} // namespace tavrin

namespace tavrin::kit {

// Keeps the composites' environment in step with the settings scope (language, theme mode) and
// routes their language and theme requests back to it.
void bindSettings(KitEnvironment& env, SettingsScope& scope);

// What the composites read of a session snapshot.
[[nodiscard]] KitSessionSnapshot toKitSnapshot(const session::AppSessionSnapshot& snapshot);

} // namespace tavrin::kit
