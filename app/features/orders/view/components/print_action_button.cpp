/*
 * Shows a print control either as a labelled action button or as a bare icon that gives way to a
 * spinner, and keeps it busy while the print coroutine runs. The constructor builds one of the two
 * forms, and refresh() carries the enabled and busy state to its widgets. A tap goes through
 * press() to run(), which sets the busy state, awaits the action and clears the state again.
 */
#include "features/orders/view/components/print_action_button.h"

#include "core/logging/zone.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>

namespace tavrin::orders {

PrintActionButton::PrintActionButton(Action onPressed, Options options, QWidget* parent)
    : QWidget(parent), m_onPressed(std::move(onPressed)), m_opt(std::move(options))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The form is fixed here: with a label m_icon and m_spinnerBox stay null, without one m_action
    // does, which is why refresh() branches on m_action before it touches the others.
    if (m_opt.label) {
        m_action = new ui::AppActionButton(*m_opt.label, this);
        m_action->setAppIcon(ui::AppIcon::printer);
        if (m_opt.style)
            m_action->setButtonStyle(*m_opt.style);
        row->addWidget(m_action);
    } else {
        const QColor color = m_opt.color.value_or(ui::themeOf(this).scheme.outline);
        m_icon = new ui::AppToolbarIconButton(ui::AppIcon::printer, tooltipText(), color, this);
        m_icon->setAppIconSize(m_opt.iconSize);
        m_icon->setToolTip(tooltipText());
        row->addWidget(m_icon);
        m_spinnerBox = new QWidget(this);
        m_spinnerBox->setFixedSize(36, 36);
        auto* centre = new QHBoxLayout(m_spinnerBox);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(new ui::AppSpinner(m_opt.iconSize, 1.5, color, m_spinnerBox), 0, Qt::AlignCenter);
        row->addWidget(m_spinnerBox);
    }
    refresh();
}

QString PrintActionButton::tooltipText() const
{
    return m_opt.tooltip.value_or(ui::tx(this, "Print waybill", "طباعة البوليصة"));
}

QWidget* PrintActionButton::spinner() const { return m_spinnerBox; }

void PrintActionButton::setActionEnabled(bool enabled)
{
    m_opt.enabled = enabled;
    refresh();
}

void PrintActionButton::refresh()
{
    // The tap handler is swapped only when the enabled state changes, never from inside a tap;
    // a busy button ignores presses in run().
    const bool install = m_opt.enabled;
    // m_tapInstalled starts false, so the constructor's refresh() installs the handler on an
    // enabled button and leaves a disabled one without. A change of the busy state alone gives
    // swap == false and keeps the handler in place.
    const bool swap = install != m_tapInstalled;
    m_tapInstalled = install;
    auto tap = install ? std::function<void()>([this] { press(); }) : std::function<void()>();
    if (m_action) {
        m_action->setBusy(m_busy);
        m_action->setEnabled(m_opt.enabled);
        if (swap)
            m_action->setOnPressed(std::move(tap));
        return;
    }
    m_icon->setVisible(!m_busy);
    m_spinnerBox->setVisible(m_busy);
    if (swap)
        m_icon->setOnTap(std::move(tap));
}

void PrintActionButton::press() { runDetached(run()); }

QCoro::Task<> PrintActionButton::run()
{
    if (!canRun() || !m_onPressed)
        co_return;
    QPointer<PrintActionButton> self(this);
    m_busy = true;
    refresh();
    std::exception_ptr error;
    try {
        co_await m_onPressed(this);
    } catch (...) {
        // Held until the end so that a failed print clears the busy state too. The rethrow uses no
        // member, so it also works once the button is gone.
        error = std::current_exception();
    }
    // A button that left the screen meanwhile is not touched again.
    if (self) {
        self->m_busy = false;
        self->refresh();
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace tavrin::orders
