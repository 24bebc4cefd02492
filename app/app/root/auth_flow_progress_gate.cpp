/*
 * Follows the sign-in bloc and opens or closes one progress dialog as its access state changes.
 * m_last holds the latest decision and m_showing whether this gate has a dialog to close.
 */
#include "app/root/auth_flow_progress_gate.h"

#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"

namespace tavrin {

AuthFlowProgressGate::AuthFlowProgressGate(std::shared_ptr<authenticate::AuthBloc> auth, QWidget* root, QObject* parent)
    : QObject(parent), m_auth(std::move(auth)), m_root(root)
{
    if (!m_auth)
        return;
    m_last = shouldShowFor(m_auth->state().accessState);
    connect(m_auth.get(), &BlocBase::stateChanged, this, &AuthFlowProgressGate::onState);
    // The operation may already be running when the gate is built, and no signal would announce
    // it. m_showing is still false, so the early return lets this call through.
    if (m_last)
        onState();
}

bool AuthFlowProgressGate::shouldShowFor(const authenticate::AuthState& s)
{
    return s.status == AuthStatus::authenticated && s.flow.kind() == authenticate::AuthFlow::Kind::loading;
}

void AuthFlowProgressGate::onState()
{
    const bool show = shouldShowFor(m_auth->state().accessState);
    // A state change that keeps the decision (a cached-credentials flag, say) leaves the dialog be.
    if (show == m_last && show == m_showing)
        return;
    m_last = show;
    if (!m_root)
        return;
    if (show && !m_showing) {
        m_showing = true;
        m_dialog = ui::ProgressDialog::showLoading(m_root);
    } else if (!show && m_showing) {
        m_showing = false;
        auto* nav = ui::ModalNavigator::of(m_root);
        // pop() names no route, so a dialog that was already closed elsewhere must not be popped
        // again: another modal could go instead.
        if (m_dialog && !m_dialog->isPopped() && nav->canPop())
            nav->pop();
        m_dialog = nullptr;
    }
}

} // namespace tavrin
