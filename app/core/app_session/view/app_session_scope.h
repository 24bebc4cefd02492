#pragma once

#include "core/app_session/view/state/app_session_bloc.h"

#include <QWidget>
#include <memory>

namespace tavrin::session {

// The root scope over the session container: screens below it read the current snapshot and
// state here and follow its change signals instead of the container's raw state stream.
class AppSessionScope : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `child` (may be none) and fills itself with it.
    AppSessionScope(std::shared_ptr<AppSessionBloc> bloc, QWidget* child = nullptr, QWidget* parent = nullptr);
    ~AppSessionScope() override;

    // The nearest scope above `w`; throws ui::OutOfScopeError when there is none.
    [[nodiscard]] static AppSessionScope& of(const QWidget* w);
    // The current snapshot of the nearest scope above `w` (none without a session).
    [[nodiscard]] static SnapshotPtr snapshotOf(const QWidget* w);
    // The same, or none when `w` stands under no scope (a window of its own, a test's page).
    [[nodiscard]] static SnapshotPtr snapshotNear(const QWidget* w);

    [[nodiscard]] const AppSessionState& state() const { return m_state; }
    [[nodiscard]] SnapshotPtr snapshot() const { return m_state.snapshot(); }
    [[nodiscard]] bool permissionsSyncing() const { return m_state.permissionsSyncing(); }
    [[nodiscard]] QWidget* child() const { return m_child; }
    void switchActiveTenant(const QString& tenantId);

Q_SIGNALS:
    // Every published state that differs from the last one seen.
    void changed();
    // The snapshot object changed (readers of the snapshot).
    void snapshotChanged();
    // The snapshot object or the status changed (readers of the status).
    void statusChanged();

private:
    void onState();

    std::shared_ptr<AppSessionBloc> m_bloc;
    QWidget* m_child;
    AppSessionState m_state;
    QMetaObject::Connection m_sub;
};

} // namespace tavrin::session
