/*
 * Lists a task's comments in a scroll area: the user's own unconfirmed messages first, then the
 * server's, with an empty prompt or a spinner where they apply. setTask clears the list and builds
 * it again from two sources, the task it is given and the local messages of the bloc's selected
 * task. Each message becomes a CommentCard filled from a Params value, whose Resend and Delete
 * handlers send events back to the bloc. Cards are not updated in place, so a change in the bloc
 * shows after the next setTask. A pager, attached at the first show, asks the bloc for further
 * comments.
 */
#include "features/tasks/view/details/task_comment_section.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/pagination/app_pagination_scroll_controller.h"
#include "features/tasks/view/common/task_view_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace tavrin::tasks {

namespace {

// Up to this many cards keep the low box; one more switches to the high one.
constexpr int kFewComments = 3;

// By default a QLabel guesses the format, and a comment such as "<b>hi</b>" would appear in bold;
// the plain format shows it as it was written.
QLabel* plainText(const QString& text, const ui::TextStyle& style, const QColor& color, QWidget* parent)
{
    QLabel* l = ui::makeLabel(text, style, color, parent);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    return l;
}

// An underlined small action.
class UnderlinedLink : public QLabel {
public:
    UnderlinedLink(const QString& text, const QColor& color, std::function<void()> onTap, QWidget* parent)
        : QLabel(text, parent), m_onTap(std::move(onTap))
    {
        setTextFormat(Qt::PlainText);
        QFont f = ui::themeOf(parent).font(ui::TextRole::labelSmall);
        f.setUnderline(true);
        setFont(f);
        ui::setLabelColor(this, color);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The handler is tested because calling an empty std::function throws.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The comment's bubble: its corner by the avatar is the sharp one.
class Bubble : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        // Pulled in by half a pixel, so the outline is not cut at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double sharp = 4, round = 12;
        // Worked out by screen side: left to right gives 4 at the left and 12 at the right, right
        // to left the reverse. The bottom corners are 12 either way.
        const double tl = rtl ? round : sharp, tr = rtl ? sharp : round;
        QPainterPath path;
        // The path runs clockwise from just right of the top left corner back to the same point.
        // Each corner is a curve pulled towards the corner of the rectangle, beginning and ending
        // one radius away from it.
        path.moveTo(r.left() + tl, r.top());
        path.lineTo(r.right() - tr, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
        path.lineTo(r.right(), r.bottom() - round);
        path.quadTo(r.right(), r.bottom(), r.right() - round, r.bottom());
        path.lineTo(r.left() + round, r.bottom());
        path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - round);
        path.lineTo(r.left(), r.top() + tl);
        path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.outline, 0.15), 0.6));
        p.setBrush(s.isDark() ? s.surfaceContainer : s.onPrimary);
        p.drawPath(path);
    }
};

// A local message's time as the container wrote it.
QDateTime readTimestamp(const QString& text)
{
    // The text is cut to the length of the form, so further digits do no harm: seconds written as
    // "30.123456" are cut after 23 characters and read as 30.123. The longer form goes first,
    // since the shorter one would also accept such a text and lose its milliseconds.
    for (const char* form : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime at = QDateTime::fromString(text.left(QString::fromLatin1(form).size()), QString::fromLatin1(form));
        if (at.isValid())
            return at;
    }
    // A text with a "T" between date and time fits neither form and is read here. One that fits
    // nothing gives an invalid time, which the card shows as today.
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

// Builds the avatar beside the bubble and, below them, a status line for a message being sent or
// one that failed. Theme, language and clock all come from the parent. Everything is set once from
// the Params; a new state needs a new card.
CommentCard::CommentCard(Params p, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("taskCommentCard"));
    const ui::Theme& t = ui::themeOf(parent);
    const ui::ColorScheme& s = t.scheme;
    const QString lang = ui::kitEnv(parent)->languageCode();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_avatar = new InitialsAvatar(12, this);
    m_avatar->setLook(ui::withOpacity(s.primary, 0.25), s.primary, t.style(ui::TextRole::labelSmall).withWeight(700));
    m_avatar->setInitials(initialsOf(p.author, InitialsCase::asWritten));
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    auto* bubble = new Bubble(this);
    auto* b = new QVBoxLayout(bubble);
    b->setContentsMargins(12, 9, 12, 9);
    b->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    m_author = plainText(p.author, t.style(ui::TextRole::labelMedium).withWeight(600), s.onSurface, bubble);
    m_author->setObjectName(QStringLiteral("taskCommentAuthor"));
    head->addWidget(m_author, 1);
    // Today is asked of the kit's clock instead of the system's, so whatever clock the environment
    // holds decides the day.
    const QDate day = p.date.isValid() ? p.date.date() : ui::kitEnv(parent)->clock().now().date();
    m_date = plainText(taskDateText(day, lang), t.style(ui::TextRole::labelSmall), s.outline, bubble);
    m_date->setObjectName(QStringLiteral("taskCommentDate"));
    head->addWidget(m_date);
    b->addLayout(head);
    m_text = plainText(p.text, t.style(ui::TextRole::labelMedium).withHeight(1.45), s.outline, bubble);
    m_text->setObjectName(QStringLiteral("taskCommentText"));
    m_text->setWordWrap(true);
    b->addWidget(m_text);
    row->addWidget(bubble, 1);
    column->addLayout(row);

    // At the right edge in both languages.
    auto* status = new QWidget(this);
    status->setLayoutDirection(Qt::LeftToRight);
    auto* line = new QHBoxLayout(status);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addStretch(1);
    // Sending wins over failed: while a message is on its way the card offers neither Resend nor
    // Delete.
    if (p.failed && !p.sending) {
        m_status = plainText(p.failureText, t.style(ui::TextRole::labelSmall), s.error, status);
        line->addWidget(m_status);
        m_resend = new UnderlinedLink(ui::tx(parent, "Resend", "إعادة الإرسال"), s.outline, p.onResend, status);
        m_resend->setObjectName(QStringLiteral("taskCommentResend"));
        line->addWidget(m_resend);
        m_delete = new UnderlinedLink(ui::tx(parent, "Delete", "حذف"), s.error, p.onDelete, status);
        m_delete->setObjectName(QStringLiteral("taskCommentDelete"));
        line->addWidget(m_delete);
    } else if (p.sending) {
        m_status = plainText(ui::tx(parent, "sending ...", "جاري الإرسال ..."), t.style(ui::TextRole::labelSmall), s.outline, status);
        line->addWidget(m_status);
    }
    if (m_status) {
        m_status->setObjectName(QStringLiteral("taskCommentStatus"));
        column->addWidget(status);
    } else {
        // The line is a child of the card but in no layout here; left visible, it would lie over
        // the card's top corner.
        status->hide();
    }
}

QString CommentCard::author() const { return m_author->text(); }
QString CommentCard::initials() const { return m_avatar->initials(); }
QString CommentCard::dateText() const { return m_date->text(); }
QString CommentCard::text() const { return m_text->text(); }
// The label exists just for a message being sent or failed; for other cards the answer is an empty
// string.
QString CommentCard::statusText() const { return m_status ? m_status->text() : QString(); }

CommentSection::CommentSection(std::shared_ptr<TasksBloc> bloc, bool embedded, std::function<std::optional<QString>()> userName,
                               QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_embedded(embedded), m_userName(std::move(userName))
{
    setObjectName(QStringLiteral("taskCommentSection"));
    auto* outer = new QVBoxLayout(this);
    // Read once, at construction: outside the embedded layout a window 1000 wide gives side
    // margins of 40, and they stay so when it is resized.
    const double w = ui::windowWidth(parent);
    if (embedded)
        outer->setContentsMargins(16, 12, 16, 12);
    else
        outer->setContentsMargins(int(0.04 * w), 5, int(0.04 * w), 5);
    m_scroll = new QScrollArea(this);
    // Lets the content take the width of the viewport, so long comments wrap instead of running
    // out at the side.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is hidden, yet the area still scrolls, and the pager is attached to it.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this on, so it has to be switched off after that call;
    // otherwise the content would cover the background behind it.
    content->setAutoFillBackground(false);
    m_scroll->setFixedHeight(kLowHeight);
    outer->addWidget(m_scroll);
}

// Defaulted here, where the full type of the pager is known, as deleting it requires.
CommentSection::~CommentSection() = default;

// The pager is made at the first show instead of in the constructor, when the section may not yet
// stand in its window. The test for null keeps it to one pager when the section is hidden and
// shown again.
void CommentSection::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // On the time of the window it stands in.
    if (!m_pager) {
        m_pager = std::make_unique<ui::AppPaginationScrollController>(
            [this] {
                // A scroll can still come in after the bloc has closed; no event is added then.
                if (!m_bloc->isClosed())
                    addEvent(*m_bloc, TasksEvent::GetComments{});
            },
            ui::kitEnv(this)->timers());
        m_pager->attach(m_scroll);
    }
}

QList<CommentCard*> CommentSection::cards() const
{
    // The card has no meta-object of its own: found by its name, in the order shown.
    QList<CommentCard*> out;
    // Gaps and the stretch have no widget, and a cast of null gives null, so they drop out; the
    // prompt and the spinner fail the cast as well.
    for (int i = 0; i < m_list->count(); ++i)
        if (auto* card = dynamic_cast<CommentCard*>(m_list->itemAt(i)->widget()))
            out << card;
    return out;
}

int CommentSection::boxHeight() const { return m_scroll->height(); }

// Runs in a fixed order: clear, collect the pending messages, then the prompt or the cards, the
// spinner, and last the height of the box, which depends on the number of cards.
void CommentSection::setTask(const TaskEntity& task)
{
    ui::clearLayout(m_list);
    // Both pointed to widgets of the list just cleared, so they must not be kept; they are set
    // again below when the new list needs them.
    m_prompt = nullptr;
    m_more = nullptr;
    const ui::Theme& t = ui::themeOf(this);
    const ui::ColorScheme& s = t.scheme;
    const double screenW = ui::windowWidth(this), screenH = ui::windowHeight(this);

    // The user's own not yet confirmed, from the container's open task.
    std::optional<QList<LocalMessage>> pending;
    // Without an open task, pending stays unset, which is not the same as an empty list: the
    // prompt below appears just when a task is open and nothing is pending.
    if (const auto& open = m_bloc->state().selectedTask) {
        pending.emplace();
        for (const LocalMessage& m : open->comments.localeMsg)
            if (m.status != MessageStatus::recieved)
                pending->append(m);
    }
    const QList<CommentEntity>& server = task.comments.comments;
    if (server.isEmpty() && pending && pending->isEmpty()) {
        m_prompt = new QWidget;
        m_prompt->setObjectName(QStringLiteral("taskCommentsEmpty"));
        m_prompt->setFixedHeight(kLowHeight);
        auto* ev = new QVBoxLayout(m_prompt);
        if (m_embedded)
            ev->setContentsMargins(12, 12, 12, 12);
        else
            ev->setContentsMargins(int(0.02 * screenW), int(0.02 * screenH), int(0.02 * screenW), int(0.02 * screenH));
        ev->setSpacing(10);
        ev->addStretch(1);
        auto* icon = new QLabel(m_prompt);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::iconPixmap(ui::AppIcon::chat, 50, s.primary, 2.0, devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        ev->addWidget(icon);
        QLabel* text = plainText(ui::tx(this, "No comments available.", "لم يتم العثور على تعليقات لهذه المهمة"),
                                 t.style(ui::TextRole::bodyMedium), s.onSurfaceVariant, m_prompt);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        ev->addWidget(text);
        ev->addStretch(1);
        m_list->addWidget(m_prompt);
    }
    const QString me = m_userName ? m_userName().value_or(QString()) : QString();
    // A missing or blank name becomes "System", as it does for the server's comments below. The
    // name is asked for at each setTask, so a changed one shows at the next rebuild.
    const QString author = me.trimmed().isEmpty() ? QStringLiteral("System") : me;
    int shown = int(server.size());
    if (pending) {
        // The latest added on top, 10 apart.
        for (qsizetype i = pending->size() - 1; i >= 0; --i) {
            // Copied here and again into the handlers: pending is gone when this call ends, while
            // the links live as long as their card.
            const LocalMessage m = pending->at(i);
            CommentCard::Params p;
            p.author = author;
            p.text = m.text;
            p.date = readTimestamp(m.createdAt);
            p.sending = m.status == MessageStatus::sending;
            p.failed = m.status == MessageStatus::failed;
            p.failureText = ui::tx(this, "the message could not be send", "لم يتم إضافة التعليق");
            // Neither while another comment request runs: one request at a time.
            p.onResend = [this, m] {
                // The state is read at the tap, not when the card is built, so a request begun in
                // between still blocks this one.
                if (!m_bloc->state().comment.isLoading())
                    addEvent(*m_bloc, TasksEvent::AddComment{m});
            };
            p.onDelete = [this, m] {
                if (!m_bloc->state().comment.isLoading())
                    addEvent(*m_bloc, TasksEvent::UpdateLocaleMsg{m, true});
            };
            auto* card = new CommentCard(std::move(p), this);
            // The loop counts down, so the last index is the first card drawn and gets no gap
            // above it; three messages give two gaps.
            if (i != pending->size() - 1)
                m_list->addSpacing(10);
            m_list->addWidget(card);
            ++shown;
        }
    }
    for (const CommentEntity& c : server) {
        CommentCard::Params p;
        const QString name = c.commentatorName.value_or(QString());
        p.author = name.trimmed().isEmpty() ? QStringLiteral("System") : name;
        p.text = c.originalText;
        p.date = c.createdAt;
        // 5 above and 5 below put two server cards 10 apart, like the local ones. Between the last
        // local card and the first server card the gap is just 5.
        m_list->addSpacing(5);
        m_list->addWidget(new CommentCard(std::move(p), this));
        m_list->addSpacing(5);
    }
    // The spinner stands at the end as long as the task has more pages, whether or not a request
    // is running.
    if (task.comments.pagination.hasMorePages) {
        // 2% of the window's height but at least 12: a height of 800 gives 16, while 500 would
        // give 10 and is raised to 12.
        const int size = std::max(12, int(0.02 * screenH));
        m_more = new ui::AppSpinner(size, 2.0);
        m_more->setObjectName(QStringLiteral("taskCommentsMore"));
        m_list->addSpacing(12);
        m_list->addWidget(m_more, 0, Qt::AlignHCenter);
        m_list->addSpacing(12);
    }
    // Takes up the height left over, so a few cards stay together at the top.
    m_list->addStretch(1);
    // Local and server cards count together, the spinner does not: two pending and one from the
    // server make 3 and keep the low box, a fourth brings the high one. With no card at all the
    // box is low, the height the prompt is fixed to.
    m_scroll->setFixedHeight(shown <= kFewComments ? kLowHeight : kHighHeight);
}

} // namespace tavrin::tasks
