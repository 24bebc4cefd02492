#include "features/tasks/view/details/task_details_view.h"

#include "core/common/status_chip.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/page/task_tones.h"

#include <QHBoxLayout>
#include <QLabel>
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

TaskDetailsView::TaskDetailsView(std::shared_ptr<TasksBloc> bloc, QWidget* parent) : QWidget(parent), m_bloc(std::move(bloc))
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
    outer->addWidget(scroll, 1);

    m_text = new ui::TextController(QString(), this);
    ui::AppInputOptions o;
    o.hint = ui::tx(this, "Write a comment…", "اكتب تعليقاً…");
    // The keyboard's submit does not send: only the button does.
    o.action = ui::TextInputAction::newline;
    m_input = new ui::AppInput(m_text, o, this);
    m_send = new ui::AppActionButton(ui::tx(this, "Send", "إرسال"), this);
    m_send->setOnPressed([this] { sendComment(); });
    auto* composer = new QHBoxLayout;
    composer->addWidget(m_input, 1);
    composer->addWidget(m_send);
    outer->addLayout(composer);

    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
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

void TaskDetailsView::setStatus(const QString& value)
{
    const auto& selected = m_bloc->state().selectedTask;
    if (!selected)
        return;
    TaskParams p;
    p.taskId = selected->id;
    p.status = value;
    m_bloc->add(TasksEvent::EditTask{p, QStringLiteral("status"), m_bloc->nextRequestId()});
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

void TaskDetailsView::rebuild()
{
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    const QString lang = ui::kitEnv(this)->languageCode();
    const TasksFeaturesState& s = m_bloc->state();
    m_input->setEnabled(s.selectedTask.has_value());
    m_send->setEnabled(s.selectedTask.has_value() && !s.comment.isLoading());
    if (!s.selectedTask) {
        m_body->addWidget(plain(ui::tx(this, "The task no longer available ", "المهمة لم تعد متاحة"),
                                ui::TextRole::bodyLarge, scheme.onSurfaceVariant, this));
        m_body->addStretch(1);
        return;
    }
    const TaskEntity& t = *s.selectedTask;
    const DropdownsLists lists = s.dropdownsLists();
    m_body->addWidget(plain(t.name, ui::TextRole::titleLarge, scheme.onSurface, this));
    const QColor tone = statusColor(t, scheme);
    m_body->addWidget(chipRow({new StatusChip(tone, TaskEntity::getLocalizedValue(t.status, lists.statuses, t.status, lang)),
                               new StatusChip(t.priorityColorFor(ui::kitEnv(this)->isDark()),
                                              TaskEntity::getLocalizedValue(t.priority, lists.priorities, t.priority, lang))}));

    const bool editable = t.canEdit.value_or(true) && !s.taskActions.isLoading();
    QList<QWidget*> statuses;
    for (const QJsonValue& entry : lists.statuses) {
        const QString value = entry.toObject().value("en").toString();
        auto* chip = new ui::AppFilterChip(TaskEntity::getLocalizedValue(value, lists.statuses, value, lang),
                                           value.compare(t.status, Qt::CaseInsensitive) == 0,
                                           editable ? std::function<void()>([this, value] { setStatus(value); })
                                                    : std::function<void()>());
        chip->setEnabled(editable);
        statuses << chip;
    }
    if (!statuses.isEmpty()) {
        m_body->addWidget(plain(ui::tx(this, "Status", "الحالة"), ui::TextRole::labelLarge, scheme.onSurfaceVariant, this));
        m_body->addWidget(chipRow(statuses));
    }
    if (t.dueDate)
        m_body->addWidget(plain(ui::tx(this, "Due ", "الاستحقاق ") + t.dueDateLocalized(lang), ui::TextRole::bodyMedium,
                                scheme.onSurfaceVariant, this));
    if (t.description && !t.description->isEmpty())
        m_body->addWidget(plain(*t.description, ui::TextRole::bodyMedium, scheme.onSurface, this));
    if (t.isApproval && !t.isApproved) {
        auto* approve = new ui::AppActionButton(ui::tx(this, "Approve", "موافقة"));
        approve->setOnPressed([this] { setApproved(true); });
        auto* reject = new ui::AppActionButton(ui::tx(this, "Reject", "رفض"));
        reject->setFilled(false);
        reject->setOnPressed([this] { setApproved(false); });
        approve->setEnabled(editable);
        reject->setEnabled(editable);
        m_body->addWidget(chipRow({approve, reject}));
    } else if (t.isApproved) {
        m_body->addWidget(plain(*t.isApproved ? ui::tx(this, "Approved", "تمت الموافقة") : ui::tx(this, "Rejected", "مرفوضة"),
                                ui::TextRole::labelLarge, scheme.onSurfaceVariant, this));
    }
    if (s.taskActions.isError())
        m_body->addWidget(plain(s.taskActions.failure()->exception.message().resolve(lang), ui::TextRole::bodyMedium,
                                scheme.error, this));

    for (const FileEntity& f : t.attachedFile)
        m_body->addWidget(plain(f.fileName, ui::TextRole::bodyMedium, scheme.primary, this));

    m_body->addWidget(plain(ui::tx(this, "Comments", "التعليقات"), ui::TextRole::titleSmall, scheme.onSurface, this));
    for (const LocalMessage& m : t.comments.localeMsg) {
        if (m.status == MessageStatus::recieved)
            continue;
        const bool failed = m.status == MessageStatus::failed;
        QList<QWidget*> row;
        row << plain(m.text, ui::TextRole::bodyMedium, failed ? scheme.error : scheme.onSurfaceVariant, this);
        if (failed) {
            auto* resend = new ui::AppActionButton(ui::tx(this, "Resend", "إعادة الإرسال"));
            resend->setFilled(false);
            resend->setOnPressed([this, m] { m_bloc->add(TasksEvent::AddComment{m}); });
            auto* remove = new ui::AppActionButton(ui::tx(this, "Delete", "حذف"));
            remove->setFilled(false);
            remove->setOnPressed([this, m] { m_bloc->add(TasksEvent::UpdateLocaleMsg{m, true}); });
            row << resend << remove;
        }
        m_body->addWidget(chipRow(row));
    }
    for (const CommentEntity& c : t.comments.comments) {
        m_body->addWidget(plain(c.commentatorName.value_or(QStringLiteral("--")), ui::TextRole::labelMedium,
                                scheme.onSurfaceVariant, this));
        m_body->addWidget(plain(c.originalText, ui::TextRole::bodyMedium, scheme.onSurface, this));
    }
    m_body->addStretch(1);
}

} // namespace tavrin::tasks
