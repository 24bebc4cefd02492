#pragma once

#include "features/admin/view/state/admin_session_bloc.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace tavrin::ui {
enum class ModalShape;
}

namespace tavrin::admin {

// The credentials page of the administrator modal: a shell with title, subtitle, a shield tile
// and a close button around the credentials form.
[[nodiscard]] QWidget* buildAdminCredentialsPage(QWidget* context, std::shared_ptr<AdminSessionBloc> admin,
                                                 std::function<void()> onSuccess);

// Narrow windows get a bottom sheet, wide ones a dialog.
[[nodiscard]] ui::ModalShape adminModalShapeFor(int windowWidth);

// The only way into the admin panel: straight in for an active administrator mode or a session
// that may change the location itself; otherwise through the credentials modal.
class AdminAccessGuard {
public:
    // Completes once the panel is pushed or the modal has closed.
    static QCoro::Task<> openAdminPanel(QWidget* context, std::shared_ptr<AdminSessionBloc> admin, SnapshotPtr snapshot);
};

} // namespace tavrin::admin
