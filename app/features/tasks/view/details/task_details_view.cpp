#include "features/tasks/view/details/task_details_view.h"

#include "core/common/status_chip.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/details/task_comment_section.h"
#include "features/tasks/view/edit/task_edit_modals.h"
#include "features/tasks/view/page/task_tones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace tavrin::tasks {

namespace {

QLabel* plain(const QString& text, ui::TextRole role, const QColor& color, QWidget* ctx)
{
    QLabel* l = ui::makeLabel(text, ui::themeOf(ctx).style(role), color);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    l->setWordWrap(true);
    return l;
}

QWidget* chipRow(const QList<QWidget*>& chips)
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    for (QWidget* c : chips)
        h->addWidget(c);
    h->addStretch(1);
    return row;
}

} // namespace

TaskDetailsView::TaskDetailsView(std::shared_ptr<TasksBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_isTeamLead(m_bloc->selectedSection() == TaskTab::leader)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    scroll->setWidget(content);
    // The page shows through: the scroll area draws no background of its own.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    m_text = new ui::TextController(QString(), this);
    ui::AppInputOptions o;
    o.hint = ui::tx(this, "Write a comment…", "اكتب تعليقاً…");
    // The keyboard's submit does not send: only the button does.
    o.action = ui::TextInputAction::none;
    m_input = new ui::AppInput(m_text, o, this);
    // Its own height always: a short window squeezes the comments above, never the field's text.
    m_input->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_send = new ui::AppActionButton(ui::tx(this, "Send", "إرسال"), this);
    m_send->setOnPressed([this] { sendComment(); });
    auto* composer = new QHBoxLayout;
    composer->addWidget(m_input, 1);
    composer->addWidget(m_send);
    outer->addLayout(composer);

    m_comments = new TaskCommentSection(m_bloc, content);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

void TaskDetailsView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    rebuild();
}

void TaskDetailsView::sendComment()
{
    const TasksFeaturesState& s = m_bloc->state();
    const QString text = m_text->text().trimmed();
    if (!s.selectedTask || text.isEmpty() || s.comment.isLoading())
        return;
    QList<qint64> mentioned;
    for (const User& m : s.dropdownsLists().departmentMembers)
        if (m.id && text.contains(QLatin1Char('@') + m.name) && !mentioned.contains(*m.id))
            mentioned << *m.id;
    m_bloc->add(TasksEvent::AddComment{CommentParams{s.selectedTask->id, text, mentioned}});
    // Only what was sent goes; anything typed meanwhile stays.
    QString rest = m_text->text();
    rest.replace(rest.indexOf(text), text.size(), QString());
    m_text->setText(rest.trimmed());
}

void TaskDetailsView::setChoice(const char* key, const QString& value)
{
    const auto& selected = m_bloc->state().selectedTask;
    if (!selected)
        return;
    TaskParams p;
    p.taskId = selected->id;
    const QLatin1String k(key);
    if (k == QLatin1String("status"))
        p.status = value;
    else if (k == QLatin1String("priority"))
        p.priority = value;
    else
        p.type = value;
    m_bloc->add(TasksEvent::EditTask{p, k, m_bloc->nextRequestId()});
}

void TaskDetailsView::setApproved(bool approved)
{
    const auto& selected = m_bloc->state().selectedTask;
    if (!selected)
        return;
    TaskParams p;
    p.taskId = selected->id;
    p.isApproved = approved;
    m_bloc->add(TasksEvent::EditTask{p, QStringLiteral("isApproved"), m_bloc->nextRequestId()});
}

void TaskDetailsView::editRow(const QString& key)
{
    const TasksFeaturesState& s = m_bloc->state();
    if (!m_isTeamLead || !s.selectedTask)
        return;
    const TaskEntity& t = *s.selectedTask;
    const DropdownsLists lists = s.dropdownsLists();
    TaskEditContent* content = nullptr;
    auto shape = TwoPaneModificationModalType::dialog;
    if (key == QLatin1String("description")) {
        content = new TextEditContent(m_bloc, t, this);
    } else if (key == QLatin1String("dueDate")) {
        content = new DateEditContent(m_bloc, t, this);
    } else if (key == QLatin1String("type")) {
        content = new ListEditContent(m_bloc, t, ListEditContent::Field::type, lists.types, this);
    } else if (key == QLatin1String("priority")) {
        content = new ListEditContent(m_bloc, t, ListEditContent::Field::priority, lists.priorities, this);
    } else if (key == QLatin1String("assigned") || key == QLatin1String("reporter")) {
        content = new UsersEditContent(m_bloc, t,
                                       key == QLatin1String("assigned") ? UsersEditContent::Field::assignee
                                                                        : UsersEditContent::Field::reporter,
                                       lists.departmentMembers, this);
        shape = TwoPaneModificationModalType::sideSheet;
    }
    if (content)
        showModificationModal(this, content, shape);
}

void TaskDetailsView::openApproval()
{
    if (const auto& t = m_bloc->state().selectedTask)
        showApprovalModal(this, m_bloc, *t);
}

void TaskDetailsView::rebuild()
{
    // The comment section lives on: its scroll place and its page ask survive the redraw.
    m_body->removeWidget(m_comments);
    m_comments->hide();
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    const QString lang = ui::kitEnv(this)->languageCode();
    const TasksFeaturesState& s = m_bloc->state();
    // In the language of the window the view ended up in.
    m_send->setLabel(ui::tx(this, "Send", "إرسال"));
    if (QLineEdit* line = m_input->lineEdit())
        line->setPlaceholderText(ui::tx(this, "Write a comment…", "اكتب تعليقاً…"));
    m_input->setEnabled(s.selectedTask.has_value());
    m_send->setEnabled(s.selectedTask.has_value() && !s.comment.isLoading());
    if (!s.selectedTask) {
        m_body->addWidget(plain(ui::tx(this, "The task no longer available ", "المهمة لم تعد متاحة"),
                                ui::TextRole::bodyLarge, scheme.onSurfaceVariant, this));
        m_body->addStretch(1);
        return;
    }
    const TaskEntity& t = *s.selectedTask;
    // Another task starts afresh, as a page of its own would.
    if (m_shownTask != t.id) {
        m_shownTask = t.id;
        m_isTeamLead = m_bloc->selectedSection() == TaskTab::leader;
    }
    const DropdownsLists lists = s.dropdownsLists();
    m_body->addWidget(plain(t.name, ui::TextRole::titleLarge, scheme.onSurface, this));
    const QColor tone = statusColor(t, scheme);
    m_body->addWidget(chipRow({new StatusChip(tone, TaskEntity::getLocalizedValue(t.status, lists.statuses, t.status, lang)),
                               new StatusChip(t.priorityColorFor(ui::kitEnv(this)->isDark()),
                                              TaskEntity::getLocalizedValue(t.priority, lists.priorities, t.priority, lang))}));

    const bool editable = t.canEdit.value_or(true) && !s.taskActions.isLoading();
    // One row of choices per field; a chip sends that field's one change.
    auto choices = [&](const QString& title, const QJsonArray& list, const QString& current, const char* key) {
        QList<QWidget*> chips;
        for (const QJsonValue& entry : list) {
            const QString value = entry.toObject().value("en").toString();
            auto* chip = new ui::AppFilterChip(TaskEntity::getLocalizedValue(value, list, value, lang),
                                               value.compare(current, Qt::CaseInsensitive) == 0,
                                               editable ? std::function<void()>([this, value, key] { setChoice(key, value); })
                                                        : std::function<void()>());
            chip->setEnabled(editable);
            chips << chip;
        }
        if (chips.isEmpty())
            return;
        m_body->addWidget(plain(title, ui::TextRole::labelLarge, scheme.onSurfaceVariant, this));
        m_body->addWidget(chipRow(chips));
    };
    choices(ui::tx(this, "Status", "الحالة"), lists.statuses, t.status, "status");

    // One row per field; a team lead's pencil opens the field's edit.
    auto row = [&](const QString& key, const QString& label, const QString& value, bool editable) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("taskRow"));
        line->setProperty("rowKey", key);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        QLabel* l = plain(label.trimmed(), ui::TextRole::labelLarge, scheme.onSurfaceVariant, this);
        l->setWordWrap(false);
        h->addWidget(l);
        QLabel* v = plain(value, ui::TextRole::bodyMedium, scheme.onSurface, this);
        v->setObjectName(QStringLiteral("taskRowValue"));
        // Beside its label whatever the value's script.
        v->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                        | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        h->addWidget(v, 1);
        if (m_isTeamLead && editable) {
            auto* pencil = new ui::AppToolbarIconButton(ui::AppIcon::pencil, label.trimmed(), scheme.primary);
            pencil->setObjectName(QStringLiteral("taskRowEdit"));
            pencil->setOnTap([this, key] { editRow(key); });
            h->addWidget(pencil);
        }
        m_body->addWidget(line);
    };
    const QString undefined = ui::tx(this, "Undefined", "غير محدد");
    auto nameOf = [&](const std::optional<User>& u) { return u && !u->name.trimmed().isEmpty() ? u->name : undefined; };
    row(QStringLiteral("description"), ui::tx(this, " Description", " الوصف"), t.description.value_or(QString()), true);
    row(QStringLiteral("type"), ui::tx(this, " Type", " النوع"), TaskEntity::getLocalizedValue(t.type, lists.types, t.type, lang),
        !t.referenceableId && !t.isApproved);
    if (t.isApproval) {
        QString decision = ui::tx(this, "Pending Action", "بانتظار الإجراء");
        if (t.isApproved)
            decision = *t.isApproved ? ui::tx(this, "Approved", "تمت الموافقة") : ui::tx(this, "Rejected", "تم الرفض");
        row(QStringLiteral("approval"), ui::tx(this, "Approval Actions", "إجراءات الموافقة"), decision, false);
    }
    row(QStringLiteral("assigned"), ui::tx(this, "Assign to", "مُسند إلى"), nameOf(t.responsible), true);
    row(QStringLiteral("reporter"), ui::tx(this, " Reporter", "منشئ التذكرة"), nameOf(t.reporter), true);
    row(QStringLiteral("creator"), ui::tx(this, "Created by", "أنشأه"), nameOf(t.creator), false);
    row(QStringLiteral("dueDate"), ui::tx(this, "Due Date", "تاريخ الاستحقاق"),
        t.dueDate ? t.dueDateLocalized(lang) : QStringLiteral("- -"), true);
    row(QStringLiteral("priority"), ui::tx(this, "  Priority", "درجة الأهمية"),
        TaskEntity::getLocalizedValue(t.priority, lists.priorities, t.priority, lang), true);
    // The decision waits for the signed-in user: the banner opens the approval.
    const std::optional<qint64> actor = m_bloc->actorId();
    if (t.isApproval && !t.isApproved && actor && t.responsible && t.responsible->id == actor) {
        auto* pending = new ui::AppActionButton(ui::tx(this, "Pending Action", "بانتظار الإجراء"));
        pending->setObjectName(QStringLiteral("taskPendingAction"));
        pending->setAppIcon(ui::AppIcon::arrowForward);
        pending->setOnPressed([this] { openApproval(); });
        m_body->addWidget(chipRow({pending}));
    }
    if (s.taskActions.isError())
        m_body->addWidget(plain(s.taskActions.failure()->exception.message().resolve(lang), ui::TextRole::bodyMedium,
                                scheme.error, this));

    for (const FileEntity& f : t.attachedFile)
        m_body->addWidget(new TaskAttachmentTile(f, m_fetchAttachment, this));

    m_body->addWidget(plain(ui::tx(this, "Comments", "التعليقات"), ui::TextRole::titleSmall, scheme.onSurface, this));
    m_comments->setComments(t.comments);
    m_body->addWidget(m_comments);
    m_comments->show();
    m_body->addStretch(1);
}

void TaskDetailsView::setFetchAttachment(FetchAttachment fetch)
{
    m_fetchAttachment = std::move(fetch);
    rebuild();
}

} // namespace tavrin::tasks
