/*
 * Shows one tab's tasks as a keyed list of cards, telling rows apart by task id. The base list
 * makes and fills cards through the binding, which reads the hooks and the drawing context from
 * this object. Updates come in two ways: setContext redraws the cards already made, and showTasks
 * passes on the entries, paging and selection and swaps the empty state in or out. Both return
 * early when nothing they compare has changed.
 */
#include "features/tasks/view/page/tasks_view.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::tasks {

namespace {

ui::RowListView::Options listOptions()
{
    ui::RowListView::Options o;
    o.spacing = 4;
    o.padding = QMargins(0, 4, 0, 12);
    o.estimatedHeight = 150;
    return o;
}

// Decides whether cards are redrawn: a change in a field not compared here would not reach the
// cards already made.
bool sameContext(const TaskCardContext& a, const TaskCardContext& b)
{
    return a.lists == b.lists && a.languageCode == b.languageCode && a.dark == b.dark && a.wide == b.wide
        && a.mine == b.mine && a.today == b.today;
}

} // namespace

TasksView::Binding TasksView::bindingFor(TasksView* self)
{
    // This runs while the base class is being constructed, before m_hooks and m_context exist. The
    // callbacks therefore keep only the pointer and read those members when they are called.
    Binding b;
    b.key = [](const TaskList::Entry& t) { return t->id; };
    b.create = [self](int, QWidget* parent) -> QWidget* {
        return new TaskCard([self](const TaskEntity& t) { if (self->m_hooks.open) self->m_hooks.open(t); },
                            [self](const TaskEntity& t) { if (self->m_hooks.approve) self->m_hooks.approve(t); }, parent);
    };
    b.bind = [self](QWidget* w, const TaskList::Entry& t, const ui::ListRowState& s) {
        static_cast<TaskCard*>(w)->bind(*t, self->m_context, s.selected);
    };
    // The address is tried first because it is cheap; a separate copy with equal contents still
    // counts as the same task.
    b.same = [](const TaskList::Entry& a, const TaskList::Entry& b) { return a == b || *a == *b; };
    return b;
}

TasksView::TasksView(Hooks hooks, bool mine, QWidget* parent)
    : KeyedListView(bindingFor(this), listOptions(), parent), m_hooks(std::move(hooks)), m_mine(mine)
{
    setObjectName(QStringLiteral("tasksView"));
    m_context.mine = mine;
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setOnLoadMore([this] {
        if (m_hooks.loadMore)
            m_hooks.loadMore();
    });
}

void TasksView::setContext(const TaskCardContext& context)
{
    // The caller's value for mine is overwritten, since it belongs to the tab and is fixed at
    // construction.
    TaskCardContext next = context;
    next.mine = m_mine;
    if (sameContext(next, m_context))
        return;
    m_context = std::move(next);
    refreshCards();
}

void TasksView::refreshCards()
{
    // Only the cards made: the others take the new look when they are shown.
    for (QWidget* w : rowWidgets()) {
        auto* card = static_cast<TaskCard*>(w);
        card->bind(card->task(), m_context, card->isSelected());
    }
}

QList<TaskCard*> TasksView::cards() const
{
    QList<TaskCard*> out;
    for (QWidget* w : rowWidgets())
        out << static_cast<TaskCard*>(w);
    return out;
}

void TasksView::showTasks(const TaskList& tasks, bool hasNext, bool noTeam, std::optional<qint64> selected)
{
    // Every state of the container reaches every tab: a list it did not touch is not compared
    // entry by entry again.
    if (m_shownOnce && tasks.isSharedWith(m_shown) && tasks.size() == m_shown.size() && hasNext == m_shownHasNext
        && noTeam == m_shownNoTeam && selected == m_shownSelected)
        return;
    // Needed because the defaults describe an empty list without further pages or selection. A
    // first call with just that could look already shown, and the empty state would never appear.
    m_shownOnce = true;
    m_shown = tasks;
    m_shownHasNext = hasNext;
    m_shownNoTeam = noTeam;
    m_shownSelected = selected;
    setEntries(tasks.entries());
    setPaging(hasNext, false);
    setSelectedKey(selected);
    // Tasks win over a missing team: 3 tasks with noTeam set give none, 0 tasks with it give
    // noTeam, and 0 without it give noTasks.
    const Empty empty = !tasks.isEmpty() ? Empty::none : noTeam ? Empty::noTeam : Empty::noTasks;
    if (empty == m_empty)
        return;
    m_empty = empty;
    if (empty == Empty::none) {
        showRegion(nullptr);
        return;
    }
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    auto* region = new QWidget;
    region->setObjectName(QStringLiteral("tasksEmpty"));
    auto* v = new QVBoxLayout(region);
    v->setContentsMargins(16, 24, 16, 24);
    v->setSpacing(12);
    // Together with the stretch of 2 at the end this puts the message above the middle: of 300
    // spare pixels, 100 go above and 200 below.
    v->addStretch(1);
    auto* art = new ui::LottieView(empty == Empty::noTeam ? QStringLiteral("assets/icons/team.json")
                                                          : QStringLiteral("assets/icons/task_animated.json"),
                                   140, true, region);
    art->setColorOverrides(ui::ColorLottieDelegates::of(s.primary, s.outline));
    v->addWidget(art, 0, Qt::AlignHCenter);
    QLabel* message = ui::makeLabel(empty == Empty::noTeam ? ui::tx(this, "You don't have a team", "ليس لديك فريق")
                                                            : ui::tx(this, "No Tasks Available", "لا يوجد مهام"),
                                    ui::themeOf(this).style(ui::TextRole::bodyLarge), s.outline, region);
    message->setObjectName(QStringLiteral("tasksEmptyMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    v->addWidget(message);
    v->addStretch(2);
    showRegion(region);
}

} // namespace tavrin::tasks
