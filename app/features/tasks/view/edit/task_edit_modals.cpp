/*
 * Builds the modals that change one field of a task or answer its approval. A shared base sends
 * the change to the bloc under a fresh request id, then watches the bloc's state for that id and
 * goes busy, shows the failure or closes. A concrete editor builds its body, hands it to shell()
 * and puts its one change into a TaskParams. The list and member editors tick a new choice at once
 * and go back to m_before on failure, while the others mark their buttons busy. The presenters at
 * the end choose the modal's shape from the window's width.
 */
#include "features/tasks/view/edit/task_edit_modals.h"
#include "features/tasks/view/page/task_list_scroll.h"

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/common/status_chip.h"
#include "core/time/clock.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/date_picker/app_month_calendar.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace tavrin::tasks {

namespace {

// Caps the type and priority list only; the member list passes 0 to rowsArea() and takes the
// height its modal leaves it.
constexpr int kListMaxHeight = 420;

// A row of a choice list: an optional avatar, the text, a tick at its end when chosen; a tap
// over the whole row chooses it.
class ChoiceRow : public QWidget {
public:
    // With `pill`, the text stands in a chip of that colour (the priorities' own colours).
    ChoiceRow(const QString& text, const QColor& color, bool ticked, std::optional<QString> initials,
              std::function<void()> onTap, QWidget* ctx, std::optional<QColor> pill = std::nullopt)
        : m_onTap(std::move(onTap))
    {
        // rowOf() finds a row by this object name together with the `value` property, which
        // rebuildRows() sets once the row exists, so a rename has to be made in both places.
        setObjectName(QStringLiteral("taskChoiceRow"));
        setProperty("ticked", ticked);
        setCursor(Qt::PointingHandCursor);
        const ui::Theme& t = ui::themeOf(ctx);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(16, 12, 16, 12);
        h->setSpacing(12);
        // Without initials m_avatar stays null, and that also keeps paintEvent() from drawing a
        // circle.
        if (initials) {
            auto* avatar = ui::makeLabel(*initials, t.style(ui::TextRole::labelLarge).withWeight(600), t.scheme.primary, this);
            avatar->setObjectName(QStringLiteral("taskMemberAvatar"));
            avatar->setAlignment(Qt::AlignCenter);
            avatar->setFixedSize(40, 40);
            m_avatarFill = ui::withOpacity(t.scheme.primary, 0.14);
            m_avatar = avatar;
            h->addWidget(avatar);
        }
        // The chip keeps its own width and the stretch takes the rest, while a plain label gets
        // the whole width; either way the tick ends up at the far edge.
        if (pill) {
            h->addWidget(new StatusChip(*pill, text));
            h->addStretch(1);
        } else {
            QLabel* label = ui::makeLabel(text, t.style(ui::TextRole::bodyLarge).withWeight(600), color, this);
            // Left to itself QLabel guesses the format, and a name that looks like markup would be
            // drawn as rich text.
            label->setTextFormat(Qt::PlainText);
            // At the start edge whatever the text's script.
            label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                                | (ctx->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
            h->addWidget(label, 1);
        }
        // Added whether ticked or not, at a fixed size, so the text has the same room in both
        // cases and does not shift when the choice moves.
        auto* tick = new QLabel(this);
        tick->setTextFormat(Qt::PlainText);
        tick->setFixedSize(20, 20);
        if (ticked)
            tick->setPixmap(ui::iconPixmap(ui::AppIcon::check, 20, t.scheme.primary, 2.0, devicePixelRatioF()));
        h->addWidget(tick);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_avatar)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_avatarFill);
        // A widget paints before its children, so the circle lies under the initials. The label's
        // geometry() is already in this row's coordinates.
        p.drawEllipse(m_avatar->geometry());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A press dragged off the row and released outside does not choose it. The callback is
        // tested because calling an empty std::function throws.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    QWidget* m_avatar = nullptr;
    QColor m_avatarFill;
};

// Rows 1 apart over a faint rule, scrolling past `maxHeight`.
QScrollArea* rowsArea(QVBoxLayout*& rows, int maxHeight)
{
    // `rows` is an out parameter: the caller keeps the layout and fills it later in its own
    // rebuildRows(). A `maxHeight` of 0 sets no cap.
    QScrollArea* scroll = verticalListArea(rows, QMargins(0, 4, 0, 4), 1);
    if (maxHeight > 0)
        scroll->setMaximumHeight(maxHeight);
    return scroll;
}

} // namespace

QString nameInitials(const QString& name)
{
    // Empty parts are skipped, so double spaces do no harm: " anna  maria lopez " gives the parts
    // anna, maria, lopez and the result "AL", while "anna" alone gives "A".
    const QStringList parts = name.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("--");
    if (parts.size() == 1)
        return parts.first().left(1).toUpper();
    return (parts.first().left(1) + parts.last().left(1)).toUpper();
}

// ---- the shared part

TaskEditContent::TaskEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_task(std::move(task))
{
    setObjectName(QStringLiteral("taskEditContent"));
    const ui::Theme& t = ui::themeOf(parent);
    // Made without a parent, as there is no layout to hold it yet. shell() places it under the
    // body and so gives it an owner, which is why a subclass constructor has to call shell().
    m_error = ui::makeLabel(QString(), t.style(ui::TextRole::labelSmall), t.scheme.error);
    m_error->setObjectName(QStringLiteral("taskEditError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    ui::setLogicalMargins(m_error, ui::DirectionalInsets{4, 8, 0, 0});
    m_error->hide();
    // With `this` as the context the connection ends together with the modal, so a late answer
    // cannot reach a destroyed one.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { follow(); });
}

// isHidden() reads the label's own flag, so the text can be read even while the modal itself is
// not on screen.
QString TaskEditContent::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

// Fills in the task's id, so a caller sets only the field it changes. A second send replaces the
// id being followed, and the outcome of the first is ignored from then on.
void TaskEditContent::send(TaskParams params, const QString& keyToChange)
{
    params.taskId = m_task.id;
    // Stored before the event is added, so that a state change raised while adding it is already
    // recognised as belonging to this request.
    m_requestId = m_bloc->nextRequestId();
    addEvent(*m_bloc, TasksEvent::EditTask{std::move(params), keyToChange, m_requestId});
}

// Runs on every state change of the bloc, including those of slices unrelated to edits, so it may
// meet the same loading or loaded state several times. m_busy makes those two steps act once per
// request.
void TaskEditContent::follow()
{
    const TasksState& s = m_bloc->state().taskActions;
    // Only this modal's own request counts.
    if (!m_requestId || s.requestId() != m_requestId)
        return;
    if (s.isLoading()) {
        if (m_busy)
            return;
        m_busy = true;
        m_error->hide();
        onBusy();
    } else if (s.isLoaded()) {
        // Success closes the modal only after loading was seen; a loaded state without it is
        // ignored.
        if (!m_busy)
            return;
        m_busy = false;
        m_error->hide();
        ui::closeModalOf(this);
    } else if (s.isError()) {
        // The flag is cleared before onFailed(), so the subclass already finds isBusy() false. The
        // message is written on each error state, but the rollback in onFailed() runs only on the
        // step out of busy.
        const bool was = m_busy;
        m_busy = false;
        m_error->setText(s.failure()->exception.message().resolve(ui::kitEnv(this)->languageCode()));
        m_error->show();
        if (was)
            onFailed();
    }
}

// Stacks the error line under the body, wraps both in the modal shell and makes that the content
// of this widget. Call it once per modal, with the body ready: a widget accepts only one layout,
// so Qt would refuse the one from a second call.
void TaskEditContent::shell(QWidget* body, const QString& title, const QString& subtitle, QList<QWidget*> actions,
                            bool scrollable)
{
    auto* host = new QWidget;
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(body);
    v->addWidget(m_error);
    ui::ModalShellOptions o;
    o.title = title;
    o.subtitle = subtitle;
    o.actions = std::move(actions);
    o.scrollable = scrollable;
    o.bodyPadding = ui::DirectionalInsets{16, 16, 16, 16};
    auto* s = new ui::AppModalShell(host, o, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(s);
}

// ---- one value of a list

ListEditContent::ListEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, Field field, QJsonArray items,
                                 QWidget* parent)
    : TaskEditContent(std::move(bloc), std::move(task), parent), m_field(field), m_items(std::move(items))
{
    // Read from m_task, because `task` has already been moved into the base.
    m_selected = field == Field::type ? m_task.type : m_task.priority;
    m_before = m_selected;
    QScrollArea* area = rowsArea(m_rows, kListMaxHeight);
    const QString title = field == Field::type ? ui::tx(this, " Type", " النوع") : ui::tx(this, "  Priority", "درجة الأهمية");
    // The shell does not scroll here, as the rows scroll in their own area, and there are no
    // action buttons because a tap on a row is the change.
    shell(area, title, QString(), {}, false);
    rebuildRows();
}

// Looks a row up by its English value, whatever language it is shown in. Gives null when the value
// is not offered or its row is hidden.
QWidget* ListEditContent::rowOf(const QString& enValue) const
{
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("taskChoiceRow")))
        if (w->property("value").toString() == enValue && !w->isHidden())
            return w;
    return nullptr;
}

// Takes the item's English value, which is also what is sent; the text in the window's language
// serves only the comparison below.
void ListEditContent::choose(const QString& enValue)
{
    if (m_selected == enValue)
        return;
    // Stays the English value when the item has no text in that language. In an English window a
    // stored "high" and a tapped "High" differ in the exact check above but match in the next one,
    // so the modal closes and nothing is sent.
    QString label = enValue;
    for (const QJsonValue& item : m_items)
        if (item.toObject().value(QStringLiteral("en")).toString() == enValue)
            label = item.toObject().value(ui::kitEnv(this)->languageCode()).toString(enValue);
    // The current value under another case: nothing to change.
    if (m_selected.toLower() == label.toLower()) {
        ui::closeModalOf(this);
        return;
    }
    // Kept before the selection moves, since onFailed() has to bring back the value that was
    // ticked until now.
    m_before = m_selected;
    TaskParams p;
    if (m_field == Field::type)
        p.type = enValue;
    else
        p.priority = enValue;
    send(p, m_field == Field::type ? QStringLiteral("type") : QStringLiteral("priority"));
    // The new row is ticked without waiting for the answer.
    m_selected = enValue;
    rebuildRows();
}

void ListEditContent::onFailed()
{
    m_selected = m_before;
    rebuildRows();
}

// Makes the rows anew instead of moving the tick, because a ChoiceRow settles its look in its
// constructor.
void ListEditContent::rebuildRows()
{
    ui::clearLayout(m_rows);
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    const QString lang = ui::kitEnv(this)->languageCode();
    const bool dark = ui::kitEnv(this)->isDark();
    for (const QJsonValue& item : m_items) {
        const QJsonObject o = item.toObject();
        const QString en = o.value(QStringLiteral("en")).toString();
        std::optional<QColor> pill;
        if (m_field == Field::priority) {
            // TaskEntity knows the colour of a priority, so a copy of the task is given this
            // item's priority and asked for it; m_task itself stays unchanged.
            TaskEntity probe = m_task;
            probe.priority = en;
            pill = probe.priorityColorFor(dark);
        }
        // Case is ignored, so a stored "high" still ticks the "High" row. An item without text in
        // the window's language shows its English value.
        auto* row = new ChoiceRow(o.value(lang).toString(en), s.onSurface, m_selected.compare(en, Qt::CaseInsensitive) == 0,
                                  std::nullopt, [this, en] { choose(en); }, this, pill);
        row->setProperty("value", en);
        m_rows->addWidget(row);
    }
    // Takes the spare height, so that a short list stays at the top of its area.
    m_rows->addStretch(1);
}

// ---- free text

TextEditContent::TextEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent)
    : TaskEditContent(std::move(bloc), std::move(task), parent)
{
    const QString title = ui::tx(this, " Description", " الوصف");
    // A task without a description starts from an empty text.
    m_text = new ui::TextController(m_task.description.value_or(QString()), this);
    ui::AppInputOptions o;
    o.hint = title;
    o.maxLines = 7;
    o.minLines = 3;
    o.action = ui::TextInputAction::newline;
    auto* input = new ui::AppInput(m_text, o);
    m_send = new ui::AppActionButton(ui::tx(this, "Send", "إرسال"));
    m_send->setObjectName(QStringLiteral("taskEditSend"));
    m_send->setMinimumWidth(240);
    m_send->setOnPressed([this] {
        TaskParams p;
        p.description = m_text->text();
        send(p, QStringLiteral("description"));
    });
    connect(m_text, &ui::TextController::changed, this, [this] { m_send->setEnabled(!m_text->text().isEmpty()); });
    // The signal reports only later edits, so the starting state is set by hand: off for an empty
    // description, on for an existing one.
    m_send->setEnabled(!m_text->text().isEmpty());
    shell(input, title, QString(), {m_send}, true);
}

// Success needs no counterpart that ends the busy look, because follow() closes the modal then.
void TextEditContent::onBusy() { m_send->setBusy(true); }
void TextEditContent::onFailed() { m_send->setBusy(false); }

// ---- the due date

DateEditContent::DateEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent)
    : TaskEditContent(std::move(bloc), std::move(task), parent)
{
    const QDateTime now = ui::kitEnv(parent)->clock().now();
    // Without a due date the modal starts from the clock's present day and time, and Send would
    // send just that if no day is picked.
    m_value = m_task.dueDate.value_or(now);
    m_first = now.date();
    // An overdue day has to stay selectable, so it moves the start of the range back.
    if (m_task.dueDate && m_task.dueDate->date() < m_first)
        m_first = m_task.dueDate->date();
    // Counted from the first day, not from today: without an overdue day the range ends with next
    // year, but a task overdue since last December gets only the rest of this year.
    m_last = QDate(m_first.year() + 1, 12, 31);
    const ui::Theme& t = ui::themeOf(parent);
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    m_summary = ui::makeLabel(m_value.toString(QStringLiteral("yyyy-MM-dd")), t.style(ui::TextRole::bodyLarge), t.scheme.onSurface);
    m_summary->setObjectName(QStringLiteral("taskDateSummary"));
    m_summary->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                            | (parent && parent->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    v->addWidget(m_summary);
    auto* calendar = new ui::AppMonthCalendar;
    calendar->setSelectableRange(m_first, m_last);
    calendar->setToday(now.date());
    calendar->setFocusedDay(m_value.date());
    calendar->setSelectedDay(m_value.date());
    calendar->setCalendarLocale(QLocale(ui::kitEnv(parent)->isAr() ? QLocale::Arabic : QLocale::English));
    // The calendar is set from m_value and not from `day`, so when pickDay() refuses a day the
    // selection goes back to the last accepted one.
    calendar->onDaySelected = [this, calendar](QDate day, QDate) {
        pickDay(day);
        calendar->setSelectedDay(m_value.date());
    };
    v->addWidget(calendar);
    m_send = new ui::AppActionButton(ui::tx(this, "Send", "إرسال"));
    m_send->setObjectName(QStringLiteral("taskEditSend"));
    m_send->setMinimumWidth(240);
    m_send->setOnPressed([this] {
        TaskParams p;
        // The time of day goes along: a task due at 14:30 is sent with 14:30:00 on the new day,
        // although the summary shows only the date.
        p.dueDate = m_value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        send(p, QStringLiteral("dueDate"));
    });
    shell(body, ui::tx(this, "Due Date", "تاريخ الاستحقاق"), QString(), {m_send}, true);
}

// Both ends belong to the range. Only the shown value changes here; nothing is sent before Send is
// pressed.
void DateEditContent::pickDay(QDate day)
{
    if (day < m_first || day > m_last)
        return;
    // The day changes; the time of day stays.
    m_value.setDate(day);
    m_summary->setText(m_value.toString(QStringLiteral("yyyy-MM-dd")));
}

void DateEditContent::onBusy() { m_send->setBusy(true); }
void DateEditContent::onFailed() { m_send->setBusy(false); }

// ---- one member

UsersEditContent::UsersEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, Field field, QList<User> members,
                                   QWidget* parent)
    : TaskEditContent(std::move(bloc), std::move(task), parent), m_field(field), m_members(std::move(members))
{
    const std::optional<User>& current = field == Field::assignee ? m_task.responsible : m_task.reporter;
    // With nobody set, m_selected stays empty and no row is ticked.
    if (current)
        m_selected = current->id;
    m_before = m_selected;
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    m_search = new ui::TextController(QString(), this);
    ui::AppInputOptions o;
    o.hint = ui::tx(this, "search", "بحث");
    o.showClearButton = true;
    o.action = ui::TextInputAction::search;
    v->addWidget(new ui::AppInput(m_search, o));
    connect(m_search, &ui::TextController::changed, this, [this] { rebuildRows(); });
    v->addWidget(rowsArea(m_rows, 0), 1);
    const QString title = field == Field::assignee ? ui::tx(this, "Assign to", "مُسند إلى") : ui::tx(this, " Reporter", "منشئ التذكرة");
    shell(body, title, QString(), {}, false);
    // Reads m_search and fills m_rows, so it has to come after both exist.
    rebuildRows();
}

// A blank search gives all members. Otherwise case is ignored but the spaces typed count: "an"
// finds "Ivan" and "Hana", while "an " needs a space after those letters.
QList<User> UsersEditContent::shownMembers() const
{
    const QString q = m_search->text();
    if (q.trimmed().isEmpty())
        return m_members;
    QList<User> out;
    for (const User& m : m_members)
        if (m.name.toLower().contains(q.toLower()))
            out << m;
    return out;
}

void UsersEditContent::choose(const User& member)
{
    // Picking the current member closes the modal without a request. Two empty ids are equal as
    // well, so with nobody set a member without an id does the same.
    if (member.id == m_selected) {
        ui::closeModalOf(this);
        return;
    }
    // As in the list editor, the former id is kept first so that onFailed() can restore it.
    m_before = m_selected;
    TaskParams p;
    if (m_field == Field::assignee)
        p.assignedTo = member.id;
    else
        p.reporterId = member.id;
    send(p, m_field == Field::assignee ? QStringLiteral("assigned") : QStringLiteral("reporter"));
    m_selected = member.id;
    rebuildRows();
}

void UsersEditContent::onFailed()
{
    m_selected = m_before;
    rebuildRows();
}

void UsersEditContent::rebuildRows()
{
    ui::clearLayout(m_rows);
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    const QList<User> shown = shownMembers();
    if (shown.isEmpty()) {
        QLabel* none = ui::makeLabel(ui::tx(this, "No Results Found", "لم يتم العثور على نتائج للبحث"),
                                     ui::themeOf(this).style(ui::TextRole::titleMedium), s.onSurfaceVariant);
        none->setAlignment(Qt::AlignCenter);
        none->setObjectName(QStringLiteral("taskNoMembers"));
        m_rows->addWidget(none);
    }
    for (const User& m : shown) {
        // The id must exist before it is compared, or members without one would all be ticked
        // while nobody is set. The closure holds its own copy of the member, since `shown` ends
        // with this method but the row lives on.
        auto* row = new ChoiceRow(m.name, s.onSurface, m.id && m.id == m_selected, nameInitials(m.name),
                                  [this, m] { choose(m); }, this);
        row->setProperty("value", m.name);
        m_rows->addWidget(row);
    }
    m_rows->addStretch(1);
}

// ---- the approval

ApprovalContent::ApprovalContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent)
    : TaskEditContent(std::move(bloc), std::move(task), parent)
{
    const ui::Theme& t = ui::themeOf(parent);
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(20, 20, 20, 20);
    v->setSpacing(12);
    auto* badge = new QLabel;
    badge->setTextFormat(Qt::PlainText);
    badge->setPixmap(ui::iconPixmap(ui::AppIcon::checkCircle, 40, t.scheme.primary, 2.0, devicePixelRatioF()));
    badge->setAlignment(Qt::AlignCenter);
    v->addWidget(badge, 0, Qt::AlignHCenter);
    QLabel* line = ui::makeLabel(ui::tx(this, "You have a pending approval request that requires your action.",
                                        "لديك طلب موافقة معلق يتطلب اتخاذ اجراء."),
                                 t.style(ui::TextRole::bodyMedium).withHeight(1.5), t.scheme.onSurfaceVariant);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    v->addWidget(line);

    m_reject = new ui::AppActionButton(ui::tx(this, "Reject", "رفض"));
    m_reject->setObjectName(QStringLiteral("taskReject"));
    m_reject->setButtonStyle(ui::AppButtonStyles::secondary(std::nullopt, t.scheme.primary));
    m_reject->setOnPressed([this] { answer(false); });
    m_approve = new ui::AppActionButton(ui::tx(this, "Approve", "موافقة"));
    m_approve->setObjectName(QStringLiteral("taskApprove"));
    m_approve->setOnPressed([this] { answer(true); });
    m_reject->setMinimumWidth(120);
    m_approve->setMinimumWidth(120);
    shell(body, ui::tx(this, "Approval Actions", "إجراءات الموافقة"), m_task.name, {m_reject, m_approve}, true);
}

void ApprovalContent::answer(bool approved)
{
    // A second answer would take a new request id, and follow() would then ignore the outcome of
    // the first.
    if (isBusy())
        return;
    // Set before send(), because onBusy() reads it to choose the button that shows the progress.
    m_approving = approved;
    TaskParams p;
    p.isApproved = approved;
    send(p, QStringLiteral("type"));
}

void ApprovalContent::onBusy()
{
    m_approve->setEnabled(false);
    m_reject->setEnabled(false);
    (m_approving ? m_approve : m_reject)->setBusy(true);
}

void ApprovalContent::onFailed()
{
    // Both buttons are restored, whichever was pressed, so the user can repeat the answer or give
    // the other one.
    for (ui::AppActionButton* b : {m_approve, m_reject}) {
        b->setBusy(false);
        b->setEnabled(true);
    }
}

// ---- presenters

ui::ModalRoute* showModificationModal(QWidget* context, TaskEditContent* content, TwoPaneModificationModalType type)
{
    ui::AdaptiveOptions o;
    // Measured on the whole window, since `context` may be only one pane of it.
    o.expanded = context->window()->width() >= 920;
    o.desktop = type == TwoPaneModificationModalType::dialog ? ui::ModalShape::dialog : ui::ModalShape::sideSheet;
    // For the side sheet in a window 1500 wide a third is 500 and fits; at 1800 a third would be
    // 600, so the limit of 520 decides.
    o.maxWidth = type == TwoPaneModificationModalType::dialog ? 560 : 520;
    o.widthFraction = 1.0 / 3.0;
    o.showDragHandle = true;
    o.barrierColor = ui::withOpacity(ui::themeOf(context).scheme.outline, 0.3);
    o.semanticLabel = QStringLiteral("Task modification");
    return ui::AppModal::adaptive(context, content, o);
}

ui::ModalRoute* showApprovalModal(QWidget* context, std::shared_ptr<TasksBloc> bloc, const TaskEntity& task)
{
    ui::AdaptiveOptions o;
    o.expanded = context->window()->width() >= 920;
    o.desktop = ui::ModalShape::dialog;
    o.maxWidth = 460;
    o.showDragHandle = true;
    o.barrierColor = ui::withOpacity(ui::themeOf(context).scheme.outline, 0.3);
    // The content gets `context` as its parent because its constructor reads the theme from there.
    return ui::AppModal::adaptive(context, new ApprovalContent(std::move(bloc), task, context), o);
}

} // namespace tavrin::tasks
