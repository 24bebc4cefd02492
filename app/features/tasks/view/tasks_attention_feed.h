#pragma once

#include "core/landing/landing_parts.h"

#include <memory>

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::tasks {

class TasksBloc;
struct TaskEntity;

// The landing's "My Tasks" feed over the board's landing list of the locator's container, for a
// session that may see tasks; its cards open through `navigator`.
[[nodiscard]] landing::LandingParts::Feed tasksAttentionFeed(ServiceLocator& sl, Navigator& navigator);

// A task's card: opening it selects the task on the board, then goes to the board from 920 wide
// and pushes the task's details below.
[[nodiscard]] landing::AttentionCard taskAttentionCard(const TaskEntity& task, const std::shared_ptr<TasksBloc>& bloc,
                                                       Navigator* navigator, const QWidget* context);

} // namespace tavrin::tasks
