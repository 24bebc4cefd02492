#pragma once

#include "core/utils/widgets/lists/keyed_list_view.h"
#include "features/tasks/domain/entities/task_list.h"
#include "features/tasks/view/page/task_card.h"

#include <functional>
#include <optional>

namespace tavrin::tasks {

// The list of one tab of the board: its task cards, 4 apart, a spinner row while a further page
// exists, and its empty state. Cards are made for what is in view and shown again as the list
// scrolls or changes; near the end the next page is asked for. The list holds the container's
// shared tasks: a change to one task is found by address, without comparing the others.
class TasksView : public ui::KeyedListView<TaskList::Entry> {
public:
    struct Hooks {
        TaskCard::Action open;
        TaskCard::Action approve;
        std::function<void()> loadMore;
    };
    TasksView(Hooks hooks, bool mine, QWidget* parent = nullptr);

    // What every card is drawn with; a change shows each card made again.
    void setContext(const TaskCardContext& context);
    [[nodiscard]] const TaskCardContext& context() const { return m_context; }
    // The tasks of a loaded list. With none, the empty state: "You don't have a team" on the team
    // tab without members, else "No Tasks Available".
    void showTasks(const TaskList& tasks, bool hasNext, bool noTeam, std::optional<qint64> selected);
    [[nodiscard]] bool showsEmptyState() const { return region() != nullptr; }
    [[nodiscard]] QList<TaskCard*> cards() const;
    [[nodiscard]] TaskCard* cardOf(qint64 id) const { return static_cast<TaskCard*>(widgetFor(id)); }

private:
    [[nodiscard]] static Binding bindingFor(TasksView* self);
    void refreshCards();

    Hooks m_hooks;
    bool m_mine;
    TaskCardContext m_context;
    enum class Empty { none, noTasks, noTeam };
    Empty m_empty = Empty::none;
    // What was last shown.
    bool m_shownOnce = false;
    TaskList m_shown;
    bool m_shownHasNext = false;
    bool m_shownNoTeam = false;
    std::optional<qint64> m_shownSelected;
};

} // namespace tavrin::tasks
