#pragma once

#include "core/utils/widgets/modal/modal_navigator.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin {

namespace authenticate {
class AuthBloc;
struct AuthState;
} // namespace authenticate

// Covers the whole application with the kit's blocking progress dialog while a signed-in user's
// access operation runs (a sign-out, say); opens at most one dialog at a time.
class AuthFlowProgressGate : public QObject {
    Q_OBJECT
public:
    // `root` is the widget whose window holds the dialog; without one the gate does nothing.
    AuthFlowProgressGate(std::shared_ptr<authenticate::AuthBloc> auth, QWidget* root, QObject* parent = nullptr);

    [[nodiscard]] static bool shouldShowFor(const authenticate::AuthState& s);
    [[nodiscard]] bool showing() const { return m_showing; }
    // The open dialog; none while hidden.
    [[nodiscard]] ui::ModalRoute* dialog() const { return m_dialog; }

private:
    void onState();

    std::shared_ptr<authenticate::AuthBloc> m_auth;
    QPointer<QWidget> m_root;
    QPointer<ui::ModalRoute> m_dialog;
    bool m_last = false;
    bool m_showing = false;
};

} // namespace tavrin
