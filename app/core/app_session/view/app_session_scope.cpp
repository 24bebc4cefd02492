/*
 * Keeps a copy of the session container's last state and turns its raw state stream into three
 * graded signals. Widgets below find the scope by walking up from themselves, then read that copy.
 */
#include "core/app_session/view/app_session_scope.h"

#include "core/utils/extensions/context_extension.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrin::session {

AppSessionScope::AppSessionScope(std::shared_ptr<AppSessionBloc> bloc, QWidget* child, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_child(child), m_state(m_bloc->state())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_child)
        layout->addWidget(m_child);
    m_sub = connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
}

AppSessionScope::~AppSessionScope()
{
    // The container is shared and may outlive this widget, so its calls stop before the members
    // are destroyed.
    disconnect(m_sub);
}

AppSessionScope& AppSessionScope::of(const QWidget* w)
{
    return ui::inhOf<AppSessionScope>(w);
}

SnapshotPtr AppSessionScope::snapshotOf(const QWidget* w)
{
    return of(w).snapshot();
}

SnapshotPtr AppSessionScope::snapshotNear(const QWidget* w)
{
    if (!w)
        return nullptr;
    // Having no scope is an ordinary case here, so the exception of() throws becomes a null
    // snapshot.
    try {
        return of(w).snapshot();
    } catch (const ui::OutOfScopeError&) {
        return nullptr;
    }
}

void AppSessionScope::switchActiveTenant(const QString& tenantId)
{
    m_bloc->add(AppSessionEvent::SwitchActiveTenant{tenantId});
}

void AppSessionScope::onState()
{
    // Must be a copy: m_state is overwritten before the two comparisons below need the old value.
    const AppSessionState before = m_state;
    const AppSessionState& after = m_bloc->state();
    if (after == before)
        return;
    m_state = after;
    // Signals last: a receiver may read the scope, or even drop it.
    const bool snapshotMoved = sessionScopeShouldNotify(before, after, true, false);
    const bool statusMoved = sessionScopeShouldNotify(before, after, true, true);
    // Becomes null if a receiver deletes the scope, which the later emits check before touching
    // it.
    const QPointer<AppSessionScope> self(this);
    Q_EMIT changed();
    if (self && snapshotMoved)
        Q_EMIT snapshotChanged();
    if (self && statusMoved)
        Q_EMIT statusChanged();
}

} // namespace tavrin::session
