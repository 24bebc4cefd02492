#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace tavrin {

// The global keyboard shortcuts of the window. Each key maps to an intent; an intent acts only
// when an action is registered for it, otherwise the key goes on to the focused widget.
enum class AppIntent { openCommandPalette, openSettings, save, refresh, dismissRoute };

class AppShortcuts : public QObject {
    Q_OBJECT
public:
    // The action gets the focused widget of the window (its build context), or none.
    using Action = std::function<void(QWidget* context)>;

    // Watches key presses aimed at `root`'s window; Escape dismisses the top route of the
    // focused widget's navigator.
    explicit AppShortcuts(QWidget* root);
    ~AppShortcuts() override;

    // The key table: Ctrl+K, Ctrl+comma, Ctrl+S (Ctrl where the Mac uses Command), F5 and
    // Escape, each with no other modifier held.
    [[nodiscard]] static std::optional<AppIntent> intentFor(int key, Qt::KeyboardModifiers modifiers);

    void setAction(AppIntent intent, Action action);
    [[nodiscard]] bool hasAction(AppIntent intent) const { return m_actions.contains(intent); }

    // Handles one key press as the window would; true when an action took it.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_root;
    std::map<AppIntent, Action> m_actions;
};

} // namespace tavrin
