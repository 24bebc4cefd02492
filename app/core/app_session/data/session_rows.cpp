/*
 * Applies one SessionRowChange to rows held in memory and tells the watchers of each table it
 * touched. write() hands its rows to applyRowChange, which edits them in a fixed order and reports
 * through three flags which tables to announce. The watch methods store a callback under a number
 * and call it at once with the current value.
 */
#include "core/app_session/data/session_rows.h"

#include <QJsonDocument>
#include <stdexcept>

namespace tavrin::session {

// Sets the flags but does not reset them, so the caller passes them in as false. A new row wins
// over its clear flag: with clearUser and user both given, the new user is stored.
void applyRowChange(SessionRowChange change, std::optional<UserInfo>& user, std::vector<TenantRow>& tenants,
                    std::optional<LocationEntity>& location, bool* userTouched, bool* tenantsTouched, bool* locationTouched)
{
    if (change.clearUser || change.user) {
        user = change.user;
        *userTouched = true;
    }
    if (change.clearTenants || change.tenants) {
        tenants = change.tenants.value_or(std::vector<TenantRow>{});
        *tenantsTouched = true;
    }
    // Runs after the list is replaced, so it matches against the new tenants. An unknown tenantId
    // changes nothing; no row is added.
    if (change.mutableTenant) {
        for (auto& t : tenants)
            if (t.tenantId == change.mutableTenant->tenantId) {
                // These two columns change through the access profile below. The whole-row
                // assignment would overwrite them, so they are put back.
                const auto keepSolutions = t.solutionsJson;
                const auto keepFunctionType = t.functionTypeJson;
                t = *change.mutableTenant;
                t.solutionsJson = keepSolutions;
                t.functionTypeJson = keepFunctionType;
                *tenantsTouched = true;
            }
    }
    if (change.clearLocation || change.location) {
        location = change.location;
        *locationTouched = true;
    }
    if (change.accessProfile) {
        for (auto& t : tenants)
            if (t.tenantId == change.accessProfile->tenantId) {
                t.permissionJson = QString::fromUtf8(
                    QJsonDocument(QJsonArray::fromStringList(change.accessProfile->permissions)).toJson(QJsonDocument::Compact));
                t.solutionsJson = QString::fromUtf8(QJsonDocument(change.accessProfile->solutions).toJson(QJsonDocument::Compact));
                // An absent function type clears the stored one.
                t.functionTypeJson = change.accessProfile->functionTypeJson;
                *tenantsTouched = true;
            }
    }
}

QCoro::Task<> InMemorySessionRows::write(SessionRowChange change)
{
    // Throws before a row is touched, so a failed write leaves nothing behind.
    if (failWrites)
        throw std::runtime_error(failWrites->toStdString());
    bool u = false, t = false, l = false;
    applyRowChange(std::move(change), userRow, tenantRows, locationRow, &u, &t, &l);
    // Copies: a watcher may subscribe or cancel while being told.
    if (u)
        for (const auto& [id, w] : std::vector(m_userWatchers))
            w(userRow);
    if (t)
        for (const auto& [id, w] : std::vector(m_tenantWatchers))
            w(tenantRows);
    if (l)
        for (const auto& [id, w] : std::vector(m_locationWatchers))
            w(locationRow);
    co_return;
}

Subscription InMemorySessionRows::watchUser(std::function<void(const std::optional<UserInfo>&)> onValue)
{
    const int id = m_nextId++;
    m_userWatchers.emplace_back(id, onValue);
    onValue(userRow);
    // The number still finds the entry after others were erased and positions moved. The lambda
    // holds a bare this, so the rows must outlive the subscription.
    return Subscription([this, id] { std::erase_if(m_userWatchers, [id](const auto& p) { return p.first == id; }); });
}

Subscription InMemorySessionRows::watchTenants(std::function<void(const std::vector<TenantRow>&)> onValue)
{
    const int id = m_nextId++;
    m_tenantWatchers.emplace_back(id, onValue);
    onValue(tenantRows);
    return Subscription([this, id] { std::erase_if(m_tenantWatchers, [id](const auto& p) { return p.first == id; }); });
}

Subscription InMemorySessionRows::watchLocation(std::function<void(const std::optional<LocationEntity>&)> onValue)
{
    const int id = m_nextId++;
    // Registered before the first call, so a write made inside onValue reaches this watcher too.
    m_locationWatchers.emplace_back(id, onValue);
    onValue(locationRow);
    return Subscription([this, id] { std::erase_if(m_locationWatchers, [id](const auto& p) { return p.first == id; }); });
}

} // namespace tavrin::session
