#pragma once

#include "core/app_session/view/app_session_scope.h"

namespace tavrin::location {

// A modal's content sits in the window's overlay, outside the session scope of the page that
// opened it. Such content names that page in its "sessionAnchor" property (a QObject*), and the
// lookup goes on from there.
inline constexpr const char* kSessionAnchor = "sessionAnchor";

[[nodiscard]] session::AppSessionScope* sessionScopeFor(const QWidget* w);
// The scope's snapshot, none outside every scope.
[[nodiscard]] session::SnapshotPtr sessionSnapshotFor(const QWidget* w);

} // namespace tavrin::location
