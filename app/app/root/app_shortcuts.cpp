#include "app/root/app_shortcuts.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QApplication>
#include <QKeyEvent>

namespace tavrin {

namespace {

// The layer drawn over the pages: the topmost open modal route or kit sheet of the window, then a
// drawer a page holds; none when the pages are on top.
QWidget* topLayer(QWidget* window)
{
    const QObjectList& children = window->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || !w->isVisible())
            continue;
        if (auto* sheet = qobject_cast<ui::KitOverlay*>(w); sheet && !sheet->isClosing())
            return sheet;
        if (auto* route = qobject_cast<ui::ModalRoute*>(w); route && !route->isClosing() && !route->isPopped())
            return route;
    }
    const auto nested = window->findChildren<ui::KitOverlay*>();
    for (auto it = nested.rbegin(); it != nested.rend(); ++it)
        if ((*it)->isVisible() && !(*it)->isClosing())
            return *it;
    return nullptr;
}

} // namespace

AppShortcuts::AppShortcuts(QWidget* root) : QObject(root), m_root(root)
{
    setAction(AppIntent::dismissRoute, [](QWidget* context) {
        if (!context)
            return;
        Navigator* pages = Navigator::of(context);
        ui::ModalRoute* holder = ui::ModalNavigator::routeOf(context);
        // A page navigator inside the focused modal is nearer than the modal itself.
        if (pages && holder && ui::ModalNavigator::routeOf(pages) == holder && pages->canPop()) {
            pages->maybePop();
            return;
        }
        // An open modal or sheet covers the pages: the top one goes first, and the page under it stays.
        if (QWidget* layer = topLayer(context->window())) {
            if (auto* sheet = qobject_cast<ui::KitOverlay*>(layer)) {
                if (sheet->isDismissible())
                    sheet->dismiss();
                return;
            }
            auto* modals = ui::ModalNavigator::of(context);
            if (modals->canPop())
                modals->pop(std::nullopt);
            return;
        }
        if (pages)
            pages->maybePop();
    });
    qApp->installEventFilter(this);
}

AppShortcuts::~AppShortcuts()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

std::optional<AppIntent> AppShortcuts::intentFor(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag says where a key sits, not what is held.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_K:
            return AppIntent::openCommandPalette;
        case Qt::Key_Comma:
            return AppIntent::openSettings;
        case Qt::Key_S:
            return AppIntent::save;
        default:
            return std::nullopt;
        }
    }
    if (held == Qt::NoModifier) {
        if (key == Qt::Key_F5)
            return AppIntent::refresh;
        if (key == Qt::Key_Escape)
            return AppIntent::dismissRoute;
    }
    return std::nullopt;
}

void AppShortcuts::setAction(AppIntent intent, Action action)
{
    if (action)
        m_actions[intent] = std::move(action);
    else
        m_actions.erase(intent);
}

bool AppShortcuts::handleKey(int key, Qt::KeyboardModifiers modifiers, QWidget* focus)
{
    const auto intent = intentFor(key, modifiers);
    if (!intent)
        return false;
    const auto it = m_actions.find(*intent);
    if (it == m_actions.end())
        return false;
    it->second(focus);
    return true;
}

bool AppShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_root)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // Only the key press aimed at a widget of this window (dialogs handle their own keys);
    // the window itself sees the same event again when it propagates.
    if (!target || target->window() != m_root->window())
        return false;
    if (target != QApplication::focusWidget() && QApplication::focusWidget()
        && QApplication::focusWidget()->window() == m_root->window())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != m_root->window())
        focus = nullptr;
    return handleKey(key->key(), key->modifiers(), focus ? focus : target);
}

} // namespace tavrin
