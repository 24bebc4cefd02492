#pragma once

#include "core/utils/layout/color_scheme.h"
#include "features/tasks/domain/entities/task_entities.h"

namespace tavrin::tasks {

// A status's colour in the scheme the screen draws with.
[[nodiscard]] inline QColor statusColor(const TaskEntity& task, const ui::ColorScheme& scheme)
{
    switch (task.statusTone()) {
    case StatusTone::primary:
        return scheme.primary;
    case StatusTone::tertiary:
        return scheme.tertiary;
    case StatusTone::onSurfaceVariant:
        break;
    }
    return scheme.onSurfaceVariant;
}

} // namespace tavrin::tasks
