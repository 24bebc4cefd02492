#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/l10n/l10n_text.h"
#include "core/routing/app_route.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>

namespace tavrin::landing {

using session::AppSessionSnapshot;
using session::AppSessionSnapshotExt;

// What a module tile does when tapped: open its route, replacing the stack or on top of it.
struct ModuleTap {
    AppRoute route;
    bool push = false;
    // The task board starts from a cleared task container.
    bool resetsTasks = false;
    // Opens the support-ticket sheet over the landing instead of a route.
    bool supportChat = false;
    bool operator==(const ModuleTap&) const = default;
};

// One row of the landing's module table.
struct LandingModule {
    QString key;          // stable name for tests and object names
    L10nText title;
    QString animationAsset;
    std::optional<ModuleTap> tap; // none: shown disabled
    bool showNewBadge = true;
    std::set<DeviceMode> allowedModes;
    std::function<bool(const AppSessionSnapshot&)> isVisibleFor;

    [[nodiscard]] bool isAvailable(const AppSessionSnapshot* snapshot) const;
};

// The module table in display order.
[[nodiscard]] QList<LandingModule> landingModules();
// The rows available for a snapshot, in table order.
[[nodiscard]] QList<LandingModule> visibleModules(const QList<LandingModule>& all, const AppSessionSnapshot* snapshot);

// The visibility key: mode name (or "null"), the visible titles and the hidden titles.
[[nodiscard]] QString moduleGateKey(const AppSessionSnapshot* snapshot, const QList<LandingModule>& all,
                                    const QList<LandingModule>& visible, const QString& languageCode);

// Writes one development-log line each time the visibility key changes.
class ModuleGateLog {
public:
    void record(const QString& key);
    [[nodiscard]] const std::optional<QString>& lastGateKey() const { return m_last; }

private:
    std::optional<QString> m_last;
};

// "Good Morning" (0–11), "Good Afternoon" (12–16), "Good Evening" (17–23).
[[nodiscard]] L10nText greetingFor(int hour);
// The active tenant's company name in the language, the other language's when absent, else "Tavrin".
[[nodiscard]] QString landingTenantName(const AppSessionSnapshot* snapshot, bool arabic);

struct LandingIdentity {
    QString title;
    QString subtitle;
    bool isLocation = true;
    bool operator==(const LandingIdentity&) const = default;
};
[[nodiscard]] LandingIdentity landingIdentity(const AppSessionSnapshot* snapshot, bool english);

// No snapshot, personal and location-personal devices get the personal layout.
[[nodiscard]] bool usesPersonalLayout(const AppSessionSnapshot* snapshot);
// Permissions are syncing for a session that has nothing to show yet.
[[nodiscard]] bool landingIsLoading(const AppSessionSnapshot* snapshot, bool permissionsSyncing);
[[nodiscard]] bool isDriverSession(const AppSessionSnapshot* snapshot);

// The compact user card's texts.
struct UserInfoCardData {
    QString firstLine;
    std::optional<QString> secondLine;
    QString role, employeeId, location, department;
    bool bound = false;
    bool operator==(const UserInfoCardData&) const = default;
};
[[nodiscard]] UserInfoCardData userInfoCardData(const AppSessionSnapshot* snapshot, bool arabic);

// The compact personal bottom bar.
struct BottomNavItem {
    QString key; // home, orders, wallet, more
    L10nText label;
    std::optional<ModuleTap> tap; // none for "More", which opens the settings drawer
    bool selected = false;
};
[[nodiscard]] QList<BottomNavItem> personalBottomNavItems(bool driver);

// The collapsing header's formulas.
struct LandingCollapseMath {
    double minExtent = 0;
    double maxExtent = 0;
    [[nodiscard]] double currentExtentFor(double offset) const;
    [[nodiscard]] double collapseProgress(double offset) const;
    [[nodiscard]] double cardOpacityFor(double offset) const;
};

// The two panes of the wide personal landing stand side by side only when both keep 400.
[[nodiscard]] bool twoPanesSideBySide(double width);
// Columns of the module card grid for a width: floor((W + 20) / 170) within 1..4.
[[nodiscard]] int moduleGridColumns(double width);
// The next local midnight after `now`.
[[nodiscard]] QDateTime nextLocalMidnight(const QDateTime& now);

} // namespace tavrin::landing
