#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "features/landing/view/attention_panel.h"
#include "features/tasks/view/state/tasks_bloc.h"

#include <functional>

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::attention {

// The landing attention panel's part: the feeds the session near `parent` allows, the tasks
// board's landing list and the delivery container's preview, their cards opening through the
// navigator (the board or the deliveries from 920 wide, the detail pages below).
[[nodiscard]] std::function<QWidget*(bool compact, QWidget* parent)> attentionPanelPart(Navigator& navigator, ServiceLocator& sl);

// The feeds `snapshot` allows, tasks first, their texts in the language of `context`.
[[nodiscard]] QList<landing::AttentionFeed> attentionFeeds(Navigator& navigator, ServiceLocator& sl,
                                                           const session::SnapshotPtr& snapshot, const QWidget* context);
// A task's card: opening it selects the task on the board, then goes to the board from 920 wide
// and pushes the task's details below.
[[nodiscard]] landing::AttentionCard taskAttentionCard(const tasks::TaskEntity& task, const std::shared_ptr<tasks::TasksBloc>& bloc,
                                                       Navigator* navigator, const QWidget* context);

} // namespace tavrin::attention
