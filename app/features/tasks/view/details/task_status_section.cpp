/*
 * Turns the selected task into a status row that shows either a dropdown for changing the status
 * or a read-only chip. Three free functions decide what to offer from the task, the pending-action
 * flag and the last pick, and StatusSection stores that decision in m_offer and draws from it. A
 * pick goes to the bloc as an edit event, and the row recomputes its offer when a state with
 * loaded task actions comes back. redraw() relies on the layout set in the constructor.
 */
#include "features/tasks/view/details/task_status_section.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_menu_dropdown.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin::tasks {

namespace {

// This order is also the order of the menu entries.
constexpr TaskStatus kStatuses[] = {TaskStatus::toDo, TaskStatus::inProgress, TaskStatus::completed};

// The read-only status: a transparent card with a hairline outline.
class OutlinedChip : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::themeOf(this).scheme.outline, 0.3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // The painter must end here, because QLabel::paintEvent opens its own on the same widget.
        p.end();
        QLabel::paintEvent(e);
    }
};

} // namespace

// Matches the task's status text against the known values; no task or an unknown text gives
// nullopt, which leaves the dropdown unselected or the chip blank.
std::optional<TaskStatus> statusOf(const std::optional<TaskEntity>& task)
{
    if (!task)
        return std::nullopt;
    for (TaskStatus s : kStatuses)
        if (taskStatusValue(s) == task->status)
            return s;
    return std::nullopt;
}

StatusOffer statusOfferFor(const std::optional<TaskEntity>& task, bool actionNeeded, std::optional<TaskStatus> shown)
{
    StatusOffer o;
    o.shown = shown;
    const bool approval = task && task->isApproval;
    // Judged by the task's own status: a pick not yet answered does not change what may follow.
    const std::optional<TaskStatus> own = statusOf(task);
    o.hideComplete = approval && !task->isApproved && own != TaskStatus::completed;
    o.dropDown = (task && task->canEdit.value_or(true) && !approval) || actionNeeded;
    for (TaskStatus s : kStatuses)
        if (!(o.hideComplete && s == TaskStatus::completed))
            o.items << s;
    // Once completed is shown, an approval or a task with a referenceableId keeps its entries
    // listed but disabled, so it cannot be reopened from here.
    o.itemsEnabled = !(shown == TaskStatus::completed && task && (task->referenceableId || approval));
    return o;
}

std::optional<TaskStatus> statusAfterUpdate(const std::optional<TaskEntity>& task, std::optional<TaskStatus> lastPick)
{
    // The last pick wins over the task's own status unless the task is approved; without a pick,
    // the task decides.
    if ((!task || !task->isApproved) && lastPick)
        return lastPick;
    return statusOf(task);
}

StatusSection::StatusSection(std::shared_ptr<TasksBloc> bloc, bool actionNeeded, bool embedded, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_actionNeeded(actionNeeded), m_embedded(embedded)
{
    setObjectName(QStringLiteral("taskStatusSection"));
    m_task = m_bloc->state().selectedTask;
    m_offer = statusOfferFor(m_task, m_actionNeeded, statusOf(m_task));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    const ui::Theme& t = ui::themeOf(parent);
    QLabel* label = ui::makeLabel(ui::tx(parent, "Task Status", "حالة المهمة"), t.style(ui::TextRole::labelLarge), t.scheme.outline, this);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    row->addStretch(1);
    redraw();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
}

void StatusSection::setActionNeeded(bool actionNeeded)
{
    if (actionNeeded == m_actionNeeded)
        return;
    m_actionNeeded = actionNeeded;
    // Passes on the status already shown, so a change of the flag alters the choices but not the
    // displayed status.
    m_offer = statusOfferFor(m_task, m_actionNeeded, m_offer.shown);
    redraw();
}

void StatusSection::onState()
{
    const TasksFeaturesState& s = m_bloc->state();
    // Only an answered update moves the status; a failed one keeps it.
    if (!s.taskActions.isLoaded())
        return;
    // A state without a selected task keeps the previous one.
    if (s.selectedTask)
        m_task = s.selectedTask;
    m_offer = statusOfferFor(m_task, m_actionNeeded, statusAfterUpdate(m_task, m_lastPick));
    redraw();
}

void StatusSection::pick(TaskStatus status)
{
    if (!m_task)
        return;
    m_lastPick = status;
    TaskParams p;
    p.taskId = m_task->id;
    p.status = taskStatusValue(status);
    // m_offer is left alone here; onState() moves it after the answer, using m_lastPick.
    addEvent(*m_bloc, TasksEvent::EditTask{p, QStringLiteral("status"), m_bloc->nextRequestId()});
}

void StatusSection::redraw()
{
    auto* row = static_cast<QHBoxLayout*>(layout());
    const ui::Theme& t = ui::themeOf(this);
    const QString lang = ui::kitEnv(this)->languageCode();
    if (m_offer.dropDown) {
        QList<ui::AppMenuDropdownItem> items;
        std::optional<int> selected;
        for (qsizetype i = 0; i < m_offer.items.size(); ++i) {
            items << ui::AppMenuDropdownItem{localized(m_offer.items[i], lang), m_offer.itemsEnabled};
            if (m_offer.items[i] == m_offer.shown)
                selected = int(i);
        }
        if (!m_dropDown) {
            if (m_control) {
                m_control->hide();
                // Deletion waits for the event loop, so the old control is hidden at once to keep
                // both from showing together.
                m_control->deleteLater();
            }
            // Cleared so that a later switch back builds a new chip instead of using the deleted
            // one.
            m_chip = nullptr;
            ui::AppMenuDropdownStyle style;
            // Measured only when the dropdown is created: a 410 wide window gives 143, a 300 wide
            // one the minimum of 120.
            style.width = m_embedded ? 120 : std::max(120, int(0.35 * ui::windowWidth(this)));
            style.itemHeight = 30;
            m_dropDown = new ui::AppMenuDropdown({}, std::nullopt, [this](int index) {
                // The index is looked up in the current m_offer, so it stays in step with the
                // items set on later redraws.
                if (index >= 0 && index < m_offer.items.size())
                    pick(m_offer.items[index]);
            }, style, this);
            m_dropDown->setObjectName(QStringLiteral("taskStatusDropDown"));
            m_control = m_dropDown;
            row->addWidget(m_dropDown);
        }
        m_dropDown->setItems(items);
        m_dropDown->setSelected(selected);
        return;
    }
    if (!m_chip) {
        if (m_control) {
            m_control->hide();
            m_control->deleteLater();
        }
        m_dropDown = nullptr;
        m_chip = new OutlinedChip(this);
        m_chip->setObjectName(QStringLiteral("taskStatusChip"));
        m_chip->setTextFormat(Qt::PlainText);
        m_chip->setAlignment(Qt::AlignCenter);
        m_chip->setMargin(6);
        m_chip->setMinimumWidth(72);
        m_chip->setFont(t.font(ui::TextRole::bodySmall));
        ui::setLabelColor(m_chip, t.scheme.outline);
        m_control = m_chip;
        row->addWidget(m_chip);
    }
    // The status's own text, not translated.
    m_chip->setText(m_offer.shown ? taskStatusValue(*m_offer.shown) : QString());
}

} // namespace tavrin::tasks
