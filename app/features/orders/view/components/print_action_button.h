#pragma once

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace tavrin::ui {
class AppActionButton;
class AppToolbarIconButton;
class AppSpinner;
} // namespace tavrin::ui

namespace tavrin::orders {

// A print button that is busy for as long as its print runs, so a second press while it prints
// does nothing. Icon-only without a label, the kit's action button with one.
class PrintActionButton : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<QCoro::Task<>(QWidget*)>;
    struct Options {
        std::optional<QString> tooltip;
        std::optional<QString> label;
        std::optional<ui::ButtonStyleFn> style;
        std::optional<QColor> color;
        double iconSize = 18;
        bool enabled = true;
    };
    PrintActionButton(Action onPressed, Options options, QWidget* parent = nullptr);

    void setActionEnabled(bool enabled);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool canRun() const { return m_opt.enabled && !m_busy; }
    // A press: runs the action unless a run is under way. An escaping failure leaves the button
    // usable and goes on to whoever awaits the run.
    QCoro::Task<> run();
    // What a tap starts: the run, its failure sent to the app's error handling.
    void press();

    [[nodiscard]] ui::AppToolbarIconButton* iconButton() const { return m_icon; }
    [[nodiscard]] ui::AppActionButton* actionButton() const { return m_action; }
    [[nodiscard]] QWidget* spinner() const;
    [[nodiscard]] QString tooltipText() const;

private:
    void refresh();
    Action m_onPressed;
    Options m_opt;
    bool m_busy = false;
    bool m_tapInstalled = false;
    QPointer<ui::AppToolbarIconButton> m_icon;
    QPointer<ui::AppActionButton> m_action;
    QPointer<QWidget> m_spinnerBox;
};

} // namespace tavrin::orders
