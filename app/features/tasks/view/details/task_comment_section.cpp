#include "features/tasks/view/details/task_comment_section.h"
#include "features/tasks/view/page/task_list_scroll.h"

#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace tavrin::tasks {

namespace {

constexpr int kMoreComments = 3;
constexpr int kPageDelayMs = 500;
constexpr int kMinMove = 95;

QLabel* plainText(const QString& text, ui::TextRole role, const QColor& color, QWidget* ctx)
{
    QLabel* l = ui::makeLabel(text, ui::themeOf(ctx).style(role), color);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    l->setWordWrap(true);
    return l;
}

} // namespace

TaskCommentSection::TaskCommentSection(std::shared_ptr<TasksBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("taskCommentSection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_scroll = verticalListArea(m_list, QMargins(), 8, this);
    v->addWidget(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) { onScroll(offset); });
    setFixedHeight(kLowHeight);
}

// Leaving the page drops an ask still waiting.
TaskCommentSection::~TaskCommentSection()
{
    if (m_pageTimer)
        m_pageTimer->stop();
}

void TaskCommentSection::onScroll(int offset)
{
    const int extent = m_scroll->verticalScrollBar()->maximum();
    if (extent <= 0 || offset < 0.95 * extent)
        return;
    if (std::abs(offset - m_lastAskOffset) <= kMinMove || (m_pageTimer && m_pageTimer->isActive()))
        return;
    if (!m_pageTimer) {
        // On the time of the window it stands in.
        m_pageTimer = ui::kitEnv(this)->timers().create();
        m_pageTimer->setSingleShot(true);
        connect(m_pageTimer.get(), &Timer::timeout, this, [this] {
            if (!m_bloc->isClosed())
                m_bloc->add(TasksEvent::GetComments{});
        });
    }
    m_lastAskOffset = offset;
    m_pageTimer->start(kPageDelayMs);
}

void TaskCommentSection::setComments(const Comments& comments)
{
    ui::clearLayout(m_list);
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    int shown = int(comments.comments.size());
    for (const LocalMessage& m : comments.localeMsg) {
        if (m.status == MessageStatus::recieved)
            continue;
        ++shown;
        const bool failed = m.status == MessageStatus::failed;
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(plainText(m.text, ui::TextRole::bodyMedium, failed ? scheme.error : scheme.onSurfaceVariant, this), 1);
        if (failed) {
            auto* resend = new ui::AppActionButton(ui::tx(this, "Resend", "إعادة الإرسال"));
            resend->setOnPressed([this, m] { m_bloc->add(TasksEvent::AddComment{m}); });
            auto* remove = new ui::AppActionButton(ui::tx(this, "Delete", "حذف"));
            remove->setOnPressed([this, m] { m_bloc->add(TasksEvent::UpdateLocaleMsg{m, true}); });
            h->addWidget(resend);
            h->addWidget(remove);
        }
        m_list->addWidget(row);
    }
    for (const CommentEntity& c : comments.comments) {
        m_list->addWidget(plainText(c.commentatorName.value_or(QStringLiteral("--")), ui::TextRole::labelMedium,
                                    scheme.onSurfaceVariant, this));
        m_list->addWidget(plainText(c.originalText, ui::TextRole::bodyMedium, scheme.onSurface, this));
    }
    if (shown == 0) {
        auto* empty = new QWidget;
        auto* ev = new QVBoxLayout(empty);
        ev->setContentsMargins(12, 12, 12, 12);
        ev->setSpacing(10);
        auto* icon = new QLabel;
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::iconPixmap(ui::AppIcon::chat, 50, scheme.primary, 2.0, devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        ev->addWidget(icon);
        QLabel* text = plainText(ui::tx(this, "No comments available.", "لم يتم العثور على تعليقات لهذه المهمة"),
                                 ui::TextRole::bodyMedium, scheme.onSurfaceVariant, this);
        text->setAlignment(Qt::AlignCenter);
        ev->addWidget(text);
        m_list->addWidget(empty);
    }
    if (comments.pagination.hasMorePages) {
        auto* more = new ui::AppSpinner(18, 2.0);
        more->setObjectName(QStringLiteral("taskCommentsMore"));
        m_list->addWidget(more, 0, Qt::AlignHCenter);
    }
    m_list->addStretch(1);
    setFixedHeight(shown <= kMoreComments ? kLowHeight : kHighHeight);
}

} // namespace tavrin::tasks
