/*
 * Builds the prompt that tells the driver to register attendance and opens it as a modal dialog
 * from the calling page. The closed callback hangs on the route, so it follows the pop and not the
 * button. The start button closes the prompt and then replaces the page with the attendance route.
 */
#include "features/delivery/view/modals/attendance_prompt.h"

#include "core/routing/navigator.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/delivery/view/components/banner_art.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin::delivery {

ui::ModalRoute* openAttendancePrompt(QWidget* from, std::function<void()> closed)
{
    auto* env = ui::kitEnv(from);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("attendancePrompt"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(16);
    auto* title = new QLabel(env->tx(QStringLiteral("You Are Not Attended !"), QStringLiteral("! الحضور غير مسجل")), content);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    auto* message = new QLabel(env->tx(QStringLiteral("Please register your attendance to scan and deliver orders"),
                                       QStringLiteral("الرجاء تسجيل الحضور لتتمكن من مسح وتوصيل الطلبات")),
                               content);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    // The dialog's surface follows the look; so do its texts.
    for (QLabel* label : {title, message})
        ui::setLabelColor(label, env->theme().scheme.onSurface);
    auto* start = new ui::AppActionButton(env->tx(QStringLiteral("Start Attendance"), QStringLiteral("سجل حضورك")), content);
    start->setObjectName(QStringLiteral("startAttendance"));
    start->setFilled(true);
    start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(title);
    // The driver on the way, on its own beat from the prompt's opening.
    auto* art = new BannerArt(BannerArt::Kind::driver, ui::motionClockMs(from), 96, content);
    col->addWidget(art, 0, Qt::AlignHCenter);
    col->addWidget(message);
    col->addWidget(start);
    auto* route = ui::AppModal::dialog(from, content, false);
    // Runs when the route is popped, by the button or otherwise; the popped value is ignored and
    // an empty callback is skipped.
    route->onPopped([closed = std::move(closed)](const std::optional<QVariant>&) {
        if (closed)
            closed();
    });
    // The page can be destroyed while the prompt is open; the QPointer then turns null and the
    // button just closes the prompt.
    QPointer<QWidget> page(from);
    start->setOnPressed([content, page] {
        // Looked up before the close, which can run the closed callback and so change the page. A
        // local variable holds it, so the last step does not depend on content or on the button's
        // captures once the prompt has closed.
        Navigator* nav = page ? Navigator::of(page) : nullptr;
        ui::ModalNavigator::closeIfTop(content);
        if (nav)
            nav->pushReplacement(AppRoute::attendance);
    });
    return route;
}

} // namespace tavrin::delivery
