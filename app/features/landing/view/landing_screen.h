#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/time/clock.h"
#include "features/landing/view/personal_landing_views.h"

#include <QPointer>
#include <QWidget>

namespace tavrin::session {
class AppSessionScope;
}
namespace tavrin::ui {
class KitEnvironment;
}

namespace tavrin::landing {

// The home screen after sign-in: the modules the session allows, in the store or the personal
// layout, wide from 920 logical pixels. Everything it shows comes from the session scope above
// it; it rebuilds on every snapshot, permission sync, language, theme or width change.
class LandingScreen : public QWidget {
    Q_OBJECT
public:
    explicit LandingScreen(PersonalLandingParts parts = {}, QWidget* parent = nullptr);

    // Tests give the greeting and the live date their time.
    void setTime(const Clock* clock, TimerFactory* timers);

    [[nodiscard]] bool isPersonalLayout() const { return m_personal; }
    [[nodiscard]] bool isWideLayout() const { return m_wide; }
    [[nodiscard]] QStringList visibleModuleTitles() const { return m_titles; }
    [[nodiscard]] const std::optional<QString>& lastGateKey() const { return m_gate.lastGateKey(); }
    [[nodiscard]] int builds() const { return m_builds; }
    // Builds now what a queued change asked for.
    void rebuildNow();
    // What a module tile's tap does: a route, or the support-ticket sheet.
    void open(const ModuleTap& tap);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void attach();
    void scheduleRebuild();
    void onSessionChanged();
    void build();
    [[nodiscard]] QList<LandingModuleDef> moduleDefs(const AppSessionSnapshot* snapshot, bool arabic);
    QWidget* buildStoreAppBar(const LandingIdentity& identity, int windowWidth, QWidget* parent);
    QWidget* buildCompactStoreBody(const QList<LandingModuleDef>& modules, bool isLoading, bool arabic, QWidget* parent);
    QWidget* buildBottomNav(bool driver, QWidget* parent);

    PersonalLandingParts m_parts;
    QPointer<session::AppSessionScope> m_scope;
    QPointer<ui::KitEnvironment> m_env;
    QPointer<QWidget> m_root;
    const Clock* m_clock = nullptr;
    TimerFactory* m_timers = nullptr;
    ModuleGateLog m_gate;
    QStringList m_titles;
    bool m_personal = true;
    bool m_wide = true;
    bool m_queued = false;
    int m_builtWidthClass = -1;
    session::SnapshotPtr m_builtSnapshot;
    bool m_builtLoading = false;
    int m_builds = 0;
};

} // namespace tavrin::landing
