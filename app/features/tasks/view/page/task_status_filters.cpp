/*
 * Turns a tab's filter into a row of status chips, and a chosen chip back into a filter.
 * litStatusChip says which chip stands for a filter, and filterForStatusChip uses that same answer
 * to tell whether a choice changes anything. The widget holds no filter: it draws the chip it was
 * told is lit and reports taps through the callback, leaving the caller to act on them.
 */
#include "features/tasks/view/page/task_status_filters.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/common/task_view_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace tavrin::tasks {

namespace {

// The order here is the order on screen.
constexpr TaskStatusEnum kChips[] = {TaskStatusEnum::filter, TaskStatusEnum::all, TaskStatusEnum::toDo,
                                     TaskStatusEnum::inProgress, TaskStatusEnum::completed};

} // namespace

TaskStatusEnum litStatusChip(const TaskFilter& filter)
{
    // Any priority, type or team choice counts as something a single status chip cannot express.
    const bool others = !filter.priorityFilter().isEmpty() || !filter.typesFilter().isEmpty() || !filter.team().isEmpty();
    return taskStatusChipFor(filter.statusFilter(), others);
}

std::optional<TaskFilter> filterForStatusChip(TaskStatusEnum chosen, const TaskFilter& current)
{
    // "Filter" has no filter of its own to send, and choosing the lit chip again would only repeat
    // the present one. With To Do plus a team member set, the lit chip is "Filter", so choosing To
    // Do does go through and drops the member.
    if (chosen == TaskStatusEnum::filter || litStatusChip(current) == chosen)
        return std::nullopt;
    if (chosen == TaskStatusEnum::all)
        return TaskFilter::resetFilters();
    // The status goes in as the third list; the other three stay empty, which is what clears the
    // tab's earlier choices.
    return TaskFilter({}, {}, {taskStatusEnumValue(chosen)}, {}).applyFilters();
}

TaskStatusFilters::TaskStatusFilters(TaskStatusEnum lit, std::function<void(TaskStatusEnum)> onChosen, bool plain,
                                     QWidget* parent)
    : QWidget(parent), m_lit(lit), m_plain(plain)
{
    setObjectName(QStringLiteral("taskStatusFilters"));
    // Colours, darkness and language are read from the parent once, during construction; a change
    // of any of them needs a new row.
    const ui::ColorScheme& scheme = ui::themeOf(parent).scheme;
    const bool dark = ui::kitEnv(parent)->isDark();
    const QString lang = ui::kitEnv(parent)->languageCode();
    // The row scrolls sideways where the window is too narrow for it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (TaskStatusEnum value : kChips) {
        const bool on = value == lit;
        // The callback and the status are captured by value, since the chip outlives both the
        // constructor's arguments and the loop. A tap leaves m_lit as it was built.
        auto* chip = new ui::AppFilterChip(localized(value, lang), on, [onChosen, value] { onChosen(value); }, inner);
        chip->setProperty("taskStatus", taskStatusEnumValue(value));
        ui::AppFilterChip::Colors colors;
        colors.selectedBackground = ui::withOpacity(scheme.primary, dark ? 0.16 : 0.08);
        colors.selectedText = scheme.primary;
        colors.selectedBorder = scheme.primary;
        chip->setColors(colors);
        if (value == TaskStatusEnum::filter) {
            auto* icon = new QLabel;
            icon->setTextFormat(Qt::PlainText);
            const qreal dpr = devicePixelRatioF();
            icon->setPixmap(ui::iconPixmap(ui::AppIcon::filterReset, 14, on ? scheme.primary : scheme.onSurfaceVariant, 2.0, dpr));
            chip->setLeading(icon);
        } else {
            // All Tasks and Completed keep the primary colour. In Progress takes the tertiary one,
            // or the secondary where the scheme defines no tertiary.
            QColor dot = scheme.primary;
            if (value == TaskStatusEnum::toDo)
                dot = scheme.onSurfaceVariant;
            else if (value == TaskStatusEnum::inProgress)
                dot = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
            chip->setLeading(new ui::AppPulseDot(dot, false, 6));
        }
        row->addWidget(chip);
    }
    row->addStretch(1);
    scroll->setWidget(inner);
    // The page shows through the row.
    scroll->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget, which turns the fill on.
    inner->setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(this);
    const int pad = plain ? 0 : 8;
    outer->setContentsMargins(pad, pad, pad, pad);
    outer->addWidget(scroll);
    // A scroll area does not take its content's height by itself, so it is fixed here. Chips 32
    // high give 32 + 2 + 16 = 50 in the boxed form and 34 in the plain one.
    setFixedHeight(inner->sizeHint().height() + 2 + 2 * pad);
}

void TaskStatusFilters::paintEvent(QPaintEvent*)
{
    if (m_plain)
        return;
    paintOutlinedSurface(this);
}

} // namespace tavrin::tasks
