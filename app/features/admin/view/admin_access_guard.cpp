#include "features/admin/view/admin_access_guard.h"

#include "core/routing/navigator.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/admin/view/admin_credentials_modal.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

namespace tavrin::admin {

namespace {

// 40 x 40 tile, corners 8: a diagonal gradient of the primary container colour fading to 60 %,
// a faint primary border and the shield in the primary colour.
class ShieldTile final : public QWidget {
public:
    explicit ShieldTile(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::ColorScheme& cs = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor base = cs.primaryContainer.isValid() ? cs.primaryContainer : cs.primary;
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, base);
        g.setColorAt(1, ui::withOpacity(base, base.alphaF() * 0.6));
        p.setPen(QPen(ui::withOpacity(cs.primary, 0.18), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        ui::paintGlyph(p, ui::Glyph::shield, QRectF(10, 10, 20, 20), cs.primary);
    }
};

// The panel goes on the application's root navigator: the modal's own context is gone by then.
void pushPanelOnRoot(const ui::KitEnvironment* env)
{
    if (Navigator* root = env ? env->rootNavigator() : nullptr)
        root->push(AppRoute::adminPanel);
}

} // namespace

QWidget* buildAdminCredentialsPage(QWidget* context, std::shared_ptr<AdminSessionBloc> admin, std::function<void()> onSuccess)
{
    auto self = std::make_shared<QPointer<QWidget>>();
    auto wasOpen = std::make_shared<bool>(false);
    // A form whose modal has already gone (closed, waiting for deletion) neither closes another
    // modal nor opens the panel. The form closes its own modal: the widget that opened it (the
    // landing's app bar) may have been rebuilt meanwhile.
    auto closeTop = [self, wasOpen] {
        const ui::ModalRoute* own = *self ? ui::ModalNavigator::routeOf(*self) : nullptr;
        *wasOpen = own && !own->isPopped();
        if (*wasOpen)
            ui::ModalNavigator::closeIfTop(*self);
    };
    auto succeed = [wasOpen, onSuccess = std::move(onSuccess)] {
        if (*wasOpen && onSuccess)
            onSuccess();
    };
    auto* form = new AdminCredentialsModalContent(std::move(admin), closeTop, succeed);
    *self = form;
    ui::ModalShellOptions o;
    o.title = ui::tx(context, "Admin Credentials", "بيانات حساب المسؤول");
    o.subtitle = ui::tx(context, "Only Admins can change location settings", "يمكن للمسؤولين فقط تغيير و ضبط الموقع");
    o.leading = new ShieldTile;
    o.showClose = true;
    auto* shell = new ui::AppModalShell(form, std::move(o));
    shell->setLayoutDirection(ui::kitEnv(context)->direction());
    shell->setAutoFillBackground(true);
    return shell;
}

ui::ModalShape adminModalShapeFor(int windowWidth)
{
    return windowWidth < 920 ? ui::ModalShape::bottomSheet : ui::ModalShape::dialog;
}

QCoro::Task<> AdminAccessGuard::openAdminPanel(QWidget* context, std::shared_ptr<AdminSessionBloc> admin, SnapshotPtr snapshot)
{
    if (adminEntryDecision(admin->state(), snapshot.get()) == AdminEntry::openPanel) {
        Navigator* nav = Navigator::of(context);
        if (!nav)
            nav = ui::kitEnv(context)->rootNavigator();
        if (nav)
            nav->push(AppRoute::adminPanel);
        co_return;
    }

    const QColor barrier = ui::AppColorsContext::colors(context).scrim;
    auto page = [admin](QWidget* c) {
        return buildAdminCredentialsPage(c, admin, [env = QPointer<ui::KitEnvironment>(ui::kitEnv(c))] { pushPanelOnRoot(env); });
    };
    auto shape = [](QWidget* c) { return adminModalShapeFor(c->window()->width()); };
    ui::ModalRoute* route = ui::AppModal::woltPage(context, barrier, page, shape);
    const auto closed = co_await ui::AppModal::result(route);
    Q_UNUSED(closed);
}

} // namespace tavrin::admin
