/*
 * Shows one task's details on a stack of three pages, a skeleton, an error and the scrolled
 * content, with the comment field laid over the bottom. Each bloc change arrives in onState(),
 * which compares the state with the parts it saw last: a changed selection goes through
 * showBody(), a finished action or comment refreshes its own part. The content is built at the
 * first loaded task and refilled afterwards from m_task, the copy shared by the row builders, the
 * edit modals and the drafts. An edit opens a modal that is handed the bloc and that task.
 */
#include "features/tasks/view/details/task_details_view.h"

#include "core/common/status_chip.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/clock_animation.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/tasks/view/common/task_view_parts.h"
#include "features/tasks/view/details/task_comment_field.h"
#include "features/tasks/view/details/task_comment_section.h"
#include "features/tasks/view/details/task_details_section_card.h"
#include "features/tasks/view/details/task_status_section.h"
#include "features/tasks/view/edit/task_edit_modals.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::tasks {

namespace {

constexpr int kScrollMs = 420;
// Shorter than the scroll itself, so the second attempt can come while the first is still under
// way.
constexpr int kSecondScrollMs = 160;
const QString kGeneral = QStringLiteral("general");
const QString kDetails = QStringLiteral("details");
const QString kMoreInfo = QStringLiteral("moreInfo");

// Names, descriptions and other task texts pass through here; as plain text, any markup typed into
// them shows as written instead of being rendered.
QLabel* plain(const QString& text, const ui::TextStyle& style, const QColor& color, QWidget* parent)
{
    QLabel* l = ui::makeLabel(text, style, color, parent);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    return l;
}

// A round badge with a glyph: the person and due-date rows' mark.
class RoundIcon : public QWidget {
public:
    RoundIcon(ui::AppIcon icon, const QColor& fill, int size, QWidget* parent) : QWidget(parent), m_icon(icon), m_fill(fill)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawEllipse(QRectF(rect()));
        // The glyph scales with the badge: at 20 pixels the inset is 4.4 and leaves 11.2, at 28 it
        // is 6.16 and leaves 15.68.
        const double inset = width() * 0.22;
        ui::paintIcon(p, m_icon, QRectF(rect()).adjusted(inset, inset, -inset, -inset), Qt::white, 2.0);
    }

private:
    ui::AppIcon m_icon;
    QColor m_fill;
};

// The approval banner under the name: a tap anywhere opens the approval.
class PendingBanner : public QWidget {
public:
    PendingBanner(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("taskPendingAction"));
        setCursor(Qt::PointingHandCursor);
        const ui::Theme& t = ui::themeOf(parent);
        const ui::ColorScheme& s = t.scheme;
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(12, 8, 12, 8);
        h->setSpacing(10);
        auto* icon = new QLabel(this);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(taskGlyph(TaskGlyph::approval, 30, s.primary, devicePixelRatioF()));
        h->addWidget(icon);
        h->addWidget(plain(ui::tx(parent, "Pending Action", "بانتظار الإجراء"), t.style(ui::TextRole::titleSmall), s.primary, this), 1);
        auto* arrow = new QLabel(this);
        arrow->setTextFormat(Qt::PlainText);
        const ui::AppIcon a = layoutDirection() == Qt::RightToLeft ? ui::mirrored(ui::AppIcon::arrowForward) : ui::AppIcon::arrowForward;
        arrow->setPixmap(ui::iconPixmap(a, 18, s.primary, 2.0, devicePixelRatioF()));
        // The circle round the arrow is painted by the banner, not by this label, so this size and
        // the right margin of 12 have to match the numbers in paintEvent().
        arrow->setFixedSize(30, 30);
        arrow->setAlignment(Qt::AlignCenter);
        h->addWidget(arrow);
    }
    void click()
    {
        if (m_onTap)
            m_onTap();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.primary, 0.35), 0.8));
        p.setBrush(ui::withOpacity(s.primary, 0.08));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // The arrow in its circle.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Lies exactly behind the arrow's label: in a banner 300 wide it runs from 258 to 288, and
        // from 12 to 42 when the layout is right to left.
        const QRectF circle(rtl ? 12 : width() - 12 - 30, (height() - 30) / 2.0, 30, 30);
        p.setPen(QPen(s.primary, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release outside the banner does not count, so a press can be cancelled by dragging
        // off.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            click();
    }

private:
    std::function<void()> m_onTap;
};

// What a folded section says under its title: the names of the rows inside, not their values. A
// key that is neither general nor details gets the words of the last section.
QString subtitleOf(const QString& key, QWidget* ctx)
{
    QStringList words;
    if (key == kGeneral)
        words = ui::Ctx::isAr(ctx) ? QStringList{QStringLiteral(" الوصف"), QStringLiteral("المرفقات")}
                                   : QStringList{QStringLiteral(" Description"), QStringLiteral("Attachments")};
    else if (key == kDetails)
        words = ui::Ctx::isAr(ctx) ? QStringList{QStringLiteral("نوع المهمة"), QStringLiteral("مُسند إلى"),
                                                 QStringLiteral("منشئ التذكرة"), QStringLiteral("أنشأه"),
                                                 QStringLiteral("تاريخ الاستحقاق"), QStringLiteral("درجة الأهمية")}
                                   : QStringList{QStringLiteral("Task Type"), QStringLiteral("Assign to"), QStringLiteral(" Reporter"),
                                                 QStringLiteral("Created by"), QStringLiteral("Due Date"), QStringLiteral("  Priority")};
    else
        words = ui::Ctx::isAr(ctx) ? QStringList{QStringLiteral("تاريخ الإنشاء"), QStringLiteral("تاريخ التحديث")}
                                   : QStringList{QStringLiteral("Created At"), QStringLiteral("Updated At")};
    return words.join(QStringLiteral(", "));
}

ui::AppIcon failureIcon(const Failure& f)
{
    return f.icon == FailureIcon::NetworkCheck ? ui::AppIcon::wifi : ui::AppIcon::errorCircle;
}

} // namespace

// The services must carry a bloc, which is used at once and again in the destructor. The pages are
// prepared here, but the content itself waits for buildLoaded(), as it needs a task to draw.
TaskDetailsView::TaskDetailsView(TaskDetailsServices services, bool embedded, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_embedded(embedded)
{
    setObjectName(QStringLiteral("taskDetailsView"));
    TasksBloc& b = *m_services.bloc;
    // Decided once, from the tab selected now. It governs which rows offer an edit and is checked
    // again in editRow().
    m_isTeamLead = b.selectedSection() == TaskTab::leader;
    // The choice lists as they are now: not refreshed while the view stands.
    if (b.state().taskDropdowns.isLoaded())
        m_lists = b.state().dropdownsLists();
    // Has to agree with the cards, which start expanded without reporting it.
    m_expanded = {{kGeneral, true}, {kDetails, true}, {kMoreInfo, true}};
    // The text belongs to the view and not to the comment field, so a draft can be read and
    // restored even when there is no field.
    m_text = new ui::TextController(QString(), this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    outer->addWidget(m_states);

    // Any state but loaded and failed: the skeleton of the details.
    auto* loading = new QWidget;
    auto* lv = new QVBoxLayout(loading);
    lv->setContentsMargins(20, 20, 20, 20);
    lv->setSpacing(0);
    auto* sk = new QWidget;
    auto* sv = new QVBoxLayout(sk);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(0);
    sv->addWidget(ui::AppSkeleton::box(22, std::nullopt, std::nullopt, 8));
    sv->addSpacing(12);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    for (double w : {80.0, 92.0, 72.0})
        chips->addWidget(ui::AppSkeleton::box(24, w, std::nullopt, 8));
    chips->addStretch(1);
    sv->addLayout(chips);
    sv->addSpacing(20);
    sv->addWidget(ui::AppSkeleton::box(52, std::nullopt, std::nullopt, 12));
    sv->addSpacing(16);
    sv->addWidget(ui::AppSkeleton::box(52, std::nullopt, std::nullopt, 12));
    sv->addStretch(1);
    lv->addWidget(ui::AppSkeleton::wrap(loading, sk));
    m_loading = loading;
    m_loading->setObjectName(QStringLiteral("taskDetailsLoading"));
    // A stack shows the first page added to it, so the skeleton is up until showBody() picks
    // another.
    m_states->addWidget(m_loading);

    m_error = new QWidget;
    m_error->setObjectName(QStringLiteral("taskDetailsError"));
    auto* ev = new QVBoxLayout(m_error);
    ev->addStretch(1);
    auto* warn = new QLabel(m_error);
    warn->setTextFormat(Qt::PlainText);
    warn->setAlignment(Qt::AlignCenter);
    warn->setObjectName(QStringLiteral("taskDetailsErrorIcon"));
    ev->addWidget(warn);
    m_errorText = plain(QString(), ui::themeOf(parent).style(ui::TextRole::bodyLarge), ui::themeOf(parent).scheme.onSurface, m_error);
    m_errorText->setObjectName(QStringLiteral("taskDetailsErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    ev->addWidget(m_errorText);
    ev->addStretch(1);
    m_states->addWidget(m_error);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("taskDetailsBody"));
    // The content takes the viewport's width, which lets long titles and values wrap; with the
    // horizontal bar off there would be no other way to reach them.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_states->addWidget(m_scroll);

    m_scrollMotion = std::make_unique<ui::ClockAnimation>(this, kScrollMs);
    // The end is read anew on each frame, so the motion still lands at the bottom if the page
    // grows meanwhile. From 200 with a maximum of 1000, half the time gives an eased 0.875 and a
    // position of 200 + 800 * 0.875 = 900.
    m_scrollMotion->onFrame = [this](double v) {
        const double t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(v);
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setValue(int(std::round(m_scrollFrom + (bar->maximum() - m_scrollFrom) * t)));
    };

    connect(m_services.bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    // The signal tells of later changes only; the state the bloc already holds has to be taken up
    // by hand.
    onState();
}

// The bloc is shared and may outlive the view. Its signal is cut first, so that no state change
// can reach onState() while the view is being taken apart.
TaskDetailsView::~TaskDetailsView()
{
    disconnect(m_services.bloc.get(), nullptr, this, nullptr);
    // The keyboard goes with the page.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

QString TaskDetailsView::shownState() const
{
    if (m_states->currentWidget() == m_scroll)
        return QStringLiteral("loaded");
    return m_states->currentWidget() == m_error ? QStringLiteral("error") : QStringLiteral("loading");
}

TaskDetailsSectionCard* TaskDetailsView::sectionCard(const QString& key) const
{
    return key == kGeneral ? m_general : key == kDetails ? m_details : key == kMoreInfo ? m_moreInfo : nullptr;
}

// True when the acting user is known and is the one responsible for the task. Before the page is
// built only the flag is kept, and buildLoaded() passes it to the status section; afterwards the
// section is told, and only when the answer changes.
void TaskDetailsView::computeActionNeeded()
{
    const std::optional<qint64> actor = m_services.bloc->actorId();
    const bool needed = m_task && actor && m_task->responsible && m_task->responsible->id == actor;
    if (needed == m_isActionNeeded)
        return;
    m_isActionNeeded = needed;
    if (m_status)
        m_status->setActionNeeded(needed);
}

// Works out what changed before it remembers the new state, then updates as little as it can. A
// new selected task counts as a change of selection even when the selection slice itself is equal,
// so an edit that replaces the task takes the showBody() path.
void TaskDetailsView::onState()
{
    const TasksFeaturesState& s = m_services.bloc->state();
    const QString lang = ui::kitEnv(this)->languageCode();
    const bool selectionChanged = !(s.taskSelection == m_seenSelection) || !(s.selectedTask == m_seenTask);
    const bool actionsChanged = !(s.taskActions == m_seenActions);
    const bool commentChanged = !(s.comment == m_seenComment);
    // Remembered before anything is redrawn, so a further state change raised during the redraw is
    // compared with this state and not with the older one.
    m_seenSelection = s.taskSelection;
    m_seenTask = s.selectedTask;
    m_seenActions = s.taskActions;
    m_seenComment = s.comment;

    // A cleared selection keeps the task shown.
    if (s.selectedTask && (selectionChanged || actionsChanged || commentChanged))
        m_task = s.selectedTask;
    // Comes before any drawing, because the banner and a newly built status section read the flag
    // it sets.
    computeActionNeeded();
    if (selectionChanged)
        showBody();
    else if (m_states->currentWidget() == m_scroll) {
        // Partial refreshes are for a page already on screen. While an action or a comment is
        // still loading, nothing is redrawn.
        if (actionsChanged && s.taskActions.isLoaded())
            refreshTaskArea();
        if (commentChanged && s.comment.isLoaded())
            refreshComments();
    }
    // A failed edit or comment: one snack bar, the ones queued before it cleared.
    const auto failed = [&](const TasksState& slice, bool changed) {
        // Without the change test, a failure that stays in the state would be announced again at
        // each unrelated change.
        if (!changed || !slice.isError() || !slice.failure())
            return;
        ui::Ctx::clearSnackBarStack(this);
        ui::Ctx::showSnackBarMessage(this, failureIcon(*slice.failure()), slice.failure()->exception.message().resolve(lang), false);
    };
    failed(s.taskActions, actionsChanged);
    failed(s.comment, commentChanged);
}

// Picks the page in a fixed order: an error first, then the skeleton for anything not loaded or
// without a task, then the content. Content that was built once is kept behind the other pages, so
// folded sections stay folded when it returns.
void TaskDetailsView::showBody()
{
    const TasksFeaturesState& s = m_services.bloc->state();
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    if (s.taskSelection.isError()) {
        const QString lang = ui::kitEnv(this)->languageCode();
        QString message = s.taskSelection.failure() ? s.taskSelection.failure()->exception.message().resolve(lang) : QString();
        if (message == QLatin1String("Resource not found"))
            message = ui::tx(this, "The task no longer available ", "المهمة لم تعد متاحة");
        m_errorText->setText(message);
        if (auto* icon = m_error->findChild<QLabel*>(QStringLiteral("taskDetailsErrorIcon")))
            icon->setPixmap(ui::iconPixmap(ui::AppIcon::warning, 40, scheme.error, 2.0, devicePixelRatioF()));
        m_states->setCurrentWidget(m_error);
        // The field is a child of the view and not of a page, so switching the stack would leave
        // it standing over the error.
        if (m_field)
            m_field->hide();
        return;
    }
    // A loaded selection without a task has nothing to draw and is treated as still loading.
    if (!s.taskSelection.isLoaded() || !m_task) {
        m_states->setCurrentWidget(m_loading);
        if (m_field)
            m_field->hide();
        return;
    }
    // The first loaded task builds the page; later ones refill the same widgets.
    if (!m_content)
        buildLoaded();
    else {
        refreshTaskArea();
        refreshComments();
    }
    m_states->setCurrentWidget(m_scroll);
    // Has to follow the switch of pages, since it shows the field only when the content is the
    // current one.
    placeField();
}

// Runs once, from showBody(), and needs m_task to be set. It creates the fixed frame of title,
// banner, status, sections and comments with no task data in it, then lets the two refresh methods
// fill it.
void TaskDetailsView::buildLoaded()
{
    const ui::Theme& t = ui::themeOf(this);
    // Under the scroll area from the start: its parts read the look of the window they stand in.
    m_content = new QWidget(m_scroll->viewport());
    m_content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(m_content);
    const double screenH = ui::windowHeight(this);
    // Compact margins are 4 % of the window's width but at least 12: 360 gives 14, while 250 would
    // give 10 and gets 12.
    const int side = m_embedded ? 16 : int(std::max(12.0, 0.04 * ui::windowWidth(this)));
    // The compact top margin is 2 % of the window's height plus 8, so 24 for a height of 800.
    column->setContentsMargins(side, m_embedded ? 16 : int(0.02 * screenH) + 8, side, 0);
    column->setSpacing(12);

    m_taskArea = new QVBoxLayout;
    m_taskArea->setSpacing(5);
    m_title = plain(QString(), t.style(ui::TextRole::titleLarge).withWeight(600), t.scheme.onSurface, m_content);
    m_title->setObjectName(QStringLiteral("taskDetailsTitle"));
    m_title->setWordWrap(true);
    m_taskArea->addWidget(m_title);
    m_banner = new PendingBanner([this] { openApproval(); }, m_content);
    m_taskArea->addWidget(m_banner);
    m_status = new StatusSection(m_services.bloc, m_isActionNeeded, m_embedded, m_content);
    m_taskArea->addWidget(m_status);
    // Makes an empty card and wires its toggle to setSectionExpanded(). The key is captured by
    // value because the callback lives on long after this call.
    const auto section = [this](const QString& key, const char* en, const char* ar) {
        auto* card = new TaskDetailsSectionCard(m_embedded, ui::tx(this, en, ar),
                                                [this, key](bool expanded) { setSectionExpanded(key, expanded); }, m_content);
        card->setProperty("sectionKey", key);
        m_taskArea->addWidget(card);
        return card;
    };
    m_general = section(kGeneral, "General", "عام");
    m_details = section(kDetails, "Details", "تفاصيل");
    m_moreInfo = section(kMoreInfo, "More information", "مزيد من المعلومات");
    column->addLayout(m_taskArea);

    column->addWidget(plain(ui::tx(this, "Comments", "التعليقات"), t.style(ui::TextRole::titleMedium), t.scheme.onSurface, m_content));
    m_comments = new CommentSection(m_services.bloc, m_embedded, m_services.userName, m_content);
    column->addWidget(m_comments);
    // Room under the comments for the field laid over the page's bottom.
    m_commentsMargin = new QWidget(m_content);
    // In compact this is 13 % of the window's height, 104 for 800. Without it the last comment
    // could not be scrolled clear of the field.
    m_commentsMargin->setFixedHeight(m_embedded ? 90 : int(0.13 * screenH));
    column->addWidget(m_commentsMargin);
    column->addStretch(1);
    m_scroll->setWidget(m_content);
    // Set again because QScrollArea::setWidget() turns the background filling on.
    m_content->setAutoFillBackground(false);

    // A task that does not say counts as editable; only an explicit false leaves the page without
    // a field. m_field then stays null, which is why its other users test it.
    if (m_task->canEdit.value_or(true)) {
        m_field = new CommentField(m_services.bloc, m_text, m_task->id, MentionCandidates::ofTask(*m_task), m_embedded, this);
        m_field->onFocused = [this] { scrollToEnd(); };
    }
    // Forgets what was drawn, so that the equality test in refreshTaskArea() cannot skip the first
    // filling.
    m_drawnTask.reset();
    refreshTaskArea();
    refreshComments();
}

// An open section shows its rows and needs no subtitle; a folded one lists what it hides.
void TaskDetailsView::setSectionExpanded(const QString& key, bool expanded)
{
    m_expanded[key] = expanded;
    if (TaskDetailsSectionCard* card = sectionCard(key))
        card->setSubtitle(expanded ? std::nullopt : std::optional(subtitleOf(key, this)));
}

// Redraws from m_task, but only when it differs from the task drawn last. The test spares
// rebuilding three bodies when a state change left the task as it was.
void TaskDetailsView::refreshTaskArea()
{
    if (!m_content || !m_task || m_drawnTask == m_task)
        return;
    m_drawnTask = m_task;
    m_title->setText(m_task->name);
    // isApproved is tested for being set, not for being true: a rejected task holds false, which
    // is a decision too, and hides the banner just as an approval does.
    m_banner->setVisible(m_task->isApproval && m_isActionNeeded && !m_task->isApproved);
    // The bodies are made anew and the cards dispose of the old ones. Whether a section is folded,
    // and its subtitle, live in the card and survive the exchange.
    m_general->setBody(generalBody());
    m_details->setBody(detailsBody());
    m_moreInfo->setBody(moreInfoBody());
}

void TaskDetailsView::refreshComments()
{
    if (m_comments && m_task)
        m_comments->setTask(*m_task);
}

// Returns a widget without a parent; the card's setBody() adopts it, as it does for the other two
// bodies.
QWidget* TaskDetailsView::generalBody()
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::ColorScheme& s = t.scheme;
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(m_embedded ? 4 : 12, 0, m_embedded ? 4 : 12, 8);
    v->setSpacing(0);
    const QString description = m_task->description.value_or(QString());
    // The wide row has its value beside the label and marks an empty one with dashes; the compact
    // row leaves it blank.
    QLabel* value = plain(m_embedded && description.isEmpty() ? QStringLiteral("- -") : description, t.style(ui::TextRole::bodyMedium),
                          s.onSurface, body);
    value->setObjectName(QStringLiteral("taskRowValue"));
    value->setWordWrap(true);
    // Trailing follows the layout direction, so the value stands at the far end in Arabic as well.
    if (m_embedded)
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    TaskDetailsAdaptiveRow::Params row;
    row.embedded = m_embedded;
    row.key = QStringLiteral("description");
    row.label = ui::tx(this, " Description", " الوصف");
    row.value = value;
    row.labelColor = s.onSurfaceVariant;
    // With no callback the row gets no pencil and ignores taps, so this condition alone makes the
    // row read-only for others.
    if (m_isTeamLead)
        row.onEdit = [this] { editRow(QStringLiteral("description")); };
    v->addWidget(new TaskDetailsAdaptiveRow(row, body));
    v->addSpacing(10);

    QLabel* attachments = plain(ui::tx(this, "Attachments", "المرفقات"), t.style(ui::TextRole::labelLarge).withWeight(700), s.onSurface, body);
    v->addWidget(attachments);
    v->addSpacing(6);
    if (m_task->attachedFile.isEmpty()) {
        QLabel* none = plain(ui::tx(this, "Not Found", "لا يوجد"), t.style(ui::TextRole::bodySmall), s.outline, body);
        none->setObjectName(QStringLiteral("taskAttachmentsNone"));
        v->addWidget(none);
    } else {
        for (const FileEntity& f : m_task->attachedFile) {
            v->addWidget(new TaskAttachmentTile(f, m_services.fetchAttachment, body));
            v->addSpacing(6);
        }
    }
    return body;
}

// Builds the rows from helpers that differ by layout. The local reference to the task serves only
// while the rows are built; what stays behind in the rows are texts and keys, not the task.
QWidget* TaskDetailsView::detailsBody()
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::ColorScheme& s = t.scheme;
    const QString lang = ui::kitEnv(this)->languageCode();
    const TaskEntity& task = *m_task;
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(m_embedded ? 4 : 12, 0, m_embedded ? 4 : 12, 8);
    v->setSpacing(m_embedded ? 0 : 6);
    const QColor rule = ui::withOpacity(s.outlineVariant, 0.5);
    const QString undefined = ui::tx(this, "Undefined", "غير محدد");

    const auto valueLabel = [&](const QString& text, bool oneLine) {
        QLabel* value = plain(m_embedded && text.isEmpty() ? QStringLiteral("- -") : text, t.style(ui::TextRole::bodyMedium), s.onSurface, body);
        value->setObjectName(QStringLiteral("taskRowValue"));
        if (m_embedded)
            value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        value->setWordWrap(!oneLine);
        if (oneLine) {
            // The limit is a fixed width and not the label's own, which is not known yet. A longer
            // name ends in an ellipsis, and the tooltip carries it in full.
            value->setText(value->fontMetrics().elidedText(value->text(), Qt::ElideRight, m_embedded ? 220 : 480));
            value->setToolTip(text);
        }
        return value;
    };
    const auto add = [&](const QString& key, const QString& label, QWidget* value, bool editable, QWidget* leading) {
        TaskDetailsAdaptiveRow::Params row;
        row.embedded = m_embedded;
        row.key = key;
        row.label = label;
        row.labelColor = s.onSurfaceVariant;
        row.ruleColor = rule;
        row.gapBelow = 4;
        // The callback keeps the key and not the task, so editRow() reads the task as it is at the
        // time of the tap. Only rows marked editable get one, and only for the team lead.
        if (m_isTeamLead && editable)
            row.onEdit = [this, key] { editRow(key); };
        if (m_embedded) {
            row.leading = leading;
            row.value = value;
        } else if (leading) {
            // Compact: the larger mark stands before the value.
            auto* line = new QWidget(body);
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(8);
            leading->setParent(line);
            h->addWidget(leading);
            value->setParent(line);
            h->addWidget(value);
            h->addStretch(1);
            row.value = line;
        } else {
            row.value = value;
        }
        v->addWidget(new TaskDetailsAdaptiveRow(row, body));
    };
    // Makes a new badge at each call, since a widget can stand in one row only.
    const auto personMark = [&] { return new RoundIcon(ui::AppIcon::user, ui::withOpacity(s.primary, 0.7), m_embedded ? 20 : 28, body); };
    // A missing person and a name of nothing but spaces both read as undefined.
    const auto nameOf = [&](const std::optional<User>& u) { return u && !u->name.trimmed().isEmpty() ? u->name : undefined; };

    // The type can be changed only while the task refers to nothing else through referenceableId
    // and has no decision yet; a rejection locks it as well as an approval.
    add(QStringLiteral("type"), ui::tx(this, " Type", " النوع"),
        valueLabel(TaskEntity::getLocalizedValue(task.type, m_lists.types, task.type, lang), false),
        !task.referenceableId && !task.isApproved, nullptr);
    if (task.isApproval) {
        // Pending is the reading for a decision not yet set. Once it is set, true reads as
        // approved and false as rejected.
        QString decision = ui::tx(this, "Pending Action", "بانتظار الإجراء");
        if (task.isApproved)
            decision = *task.isApproved ? ui::tx(this, "Approved", "تمت الموافقة") : ui::tx(this, "Rejected", "تم الرفض");
        add(QStringLiteral("approval"), ui::tx(this, "Approval Actions", "إجراءات الموافقة"), valueLabel(decision, false), false, nullptr);
    }
    add(QStringLiteral("assigned"), ui::tx(this, "Assign to", "مُسند إلى"), valueLabel(nameOf(task.responsible), true), true, personMark());
    add(QStringLiteral("reporter"), ui::tx(this, " Reporter", "منشئ التذكرة"), valueLabel(nameOf(task.reporter), true), true, personMark());
    add(QStringLiteral("creator"), ui::tx(this, "Created by", "أنشأه"), valueLabel(nameOf(task.creator), true), false, personMark());
    // A scheme without a tertiary colour falls back to its secondary one, so the due-date badge is
    // not painted with an invalid colour.
    const QColor tertiary = s.tertiary.isValid() ? s.tertiary : s.secondary;
    // The dashes are given here and not left to valueLabel(), so a missing due date shows them in
    // the compact layout too.
    add(QStringLiteral("dueDate"), ui::tx(this, "Due Date", "تاريخ الاستحقاق"),
        valueLabel(task.dueDate ? taskDateText(task.dueDate->date(), lang) : QStringLiteral("- -"), true), true,
        new RoundIcon(ui::AppIcon::calendar, tertiary, m_embedded ? 20 : 28, body));
    const QColor tone = task.priorityColorFor(ui::kitEnv(this)->isDark());
    const QString priority = TaskEntity::getLocalizedValue(task.priority, m_lists.priorities, task.priority, lang);
    QWidget* chip = nullptr;
    if (m_embedded) {
        ui::AppStatusChip::Options o;
        o.color = tone;
        chip = new ui::AppStatusChip(priority, o, body);
    } else {
        chip = new StatusChip(tone, priority, false, body);
    }
    // The cast is not checked at run time, so both kinds of chip have to keep deriving from
    // AppChip. The label gets the object name the other rows use for their values, so the priority
    // can be found in the same way.
    if (auto* label = qobject_cast<QLabel*>(static_cast<ui::AppChip*>(chip)->label()))
        label->setObjectName(QStringLiteral("taskRowValue"));
    auto* chipLine = new QWidget(body);
    auto* ch = new QHBoxLayout(chipLine);
    ch->setContentsMargins(0, 0, 0, 0);
    // The stretch keeps the chip at its natural width: before it in the wide layout, which moves
    // the chip to the far end, and after it in the compact one, which leaves it at the start.
    if (m_embedded)
        ch->addStretch(1);
    chip->setParent(chipLine);
    ch->addWidget(chip);
    if (!m_embedded)
        ch->addStretch(1);
    add(QStringLiteral("priority"), ui::tx(this, "  Priority", "درجة الأهمية"), chipLine, true, nullptr);
    return body;
}

// Neither row here is given an edit callback, so the two dates are read-only for the team lead as
// well.
QWidget* TaskDetailsView::moreInfoBody()
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::ColorScheme& s = t.scheme;
    const QString lang = ui::kitEnv(this)->languageCode();
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(m_embedded ? 4 : 12, 0, m_embedded ? 4 : 12, 8);
    v->setSpacing(m_embedded ? 0 : 6);
    const auto add = [&](const QString& key, const QString& label, const std::optional<QDateTime>& at) {
        // A time the task does not carry shows as no value.
        const QString text = at && at->isValid() ? taskDateText(at->date(), lang) : QString();
        QLabel* value = plain(m_embedded && text.isEmpty() ? QStringLiteral("- -") : text, t.style(ui::TextRole::bodyMedium), s.onSurface, body);
        value->setObjectName(QStringLiteral("taskRowValue"));
        if (m_embedded)
            value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        TaskDetailsAdaptiveRow::Params row;
        row.embedded = m_embedded;
        row.key = key;
        row.label = label;
        row.value = value;
        row.labelColor = s.onSurfaceVariant;
        row.ruleColor = ui::withOpacity(s.outlineVariant, 0.5);
        v->addWidget(new TaskDetailsAdaptiveRow(row, body));
    };
    add(QStringLiteral("createdAt"), ui::tx(this, "Created At", "تاريخ الإنشاء"), m_task->createdAt);
    add(QStringLiteral("updatedAt"), ui::tx(this, "Updated At", "تاريخ التحديث"), m_task->updatedAt);
    return body;
}

// Puts the field at the bottom, across the full width and as high as its size hint: a hint of 64
// in a view 700 high gives a top of 636. It is raised each time, because the stack it covers is
// its sibling.
void TaskDetailsView::placeField()
{
    if (!m_field)
        return;
    const bool shown = m_states->currentWidget() == m_scroll;
    m_field->setVisible(shown);
    if (!shown)
        return;
    const int h = m_field->sizeHint().height();
    m_field->setGeometry(0, height() - h, width(), h);
    m_field->raise();
}

void TaskDetailsView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // No layout moves the field, so a new size of the view has to be followed here.
    placeField();
}

bool TaskDetailsView::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    // The field stands over the page, outside any layout: it asks for room as its offer of
    // names opens or its text takes a second line.
    if (e->type() == QEvent::LayoutRequest)
        placeField();
    return handled;
}

// Rides to the bottom when the field gains focus, and tries once more shortly after. If the first
// ride is still going by then, the second starts from where the bar stands.
void TaskDetailsView::scrollToEnd()
{
    const auto run = [this] {
        QScrollBar* bar = m_scroll->verticalScrollBar();
        // Within 8 pixels of the end there is nothing worth animating; this also keeps the second
        // attempt from restarting a finished ride.
        if (bar->maximum() - bar->value() < 8)
            return;
        // The start has to be stored before the motion is reset, since the frame callback computes
        // from it and a stale value would make the page jump.
        m_scrollFrom = bar->value();
        m_scrollMotion->jumpTo(0);
        m_scrollMotion->animateTo(1);
    };
    run();
    // Again once the keyboard or the offer has taken its room.
    QPointer<TaskDetailsView> self(this);
    // The timer is held by its own handler, which keeps it alive after this method returns; the
    // handler lets go of it once it has fired.
    auto timer = std::shared_ptr<Timer>(ui::kitEnv(this)->timers().create());
    timer->setSingleShot(true);
    connect(timer.get(), &Timer::timeout, this, [self, run, timer]() mutable {
        // A user who has left the field within the delay is not pulled to the bottom again.
        if (self && self->m_field && self->m_field->input()->editor() && self->m_field->input()->editor()->hasFocus())
            run();
        timer.reset();
    });
    timer->start(kSecondScrollMs);
}

// Gathers what has been typed so far. Without a task the draft carries no id, and restoreDraft()
// will ignore it.
CommentDraft TaskDetailsView::draft() const
{
    CommentDraft d;
    if (m_task)
        d.taskId = m_task->id;
    d.text = m_text->text();
    if (m_field)
        d.mentioned = m_field->mentioned();
    return d;
}

void TaskDetailsView::restoreDraft(const CommentDraft& draft)
{
    // A draft returns only to the task it was written for, and only once that task is loaded; in
    // any other case the present text stays untouched.
    if (!draft.taskId || !m_task || *draft.taskId != m_task->id)
        return;
    m_text->setText(draft.text);
    if (m_field)
        m_field->setMentioned(draft.mentioned);
}

// The keys are those the row builders hand out, so a renamed row has to be renamed here too. A key
// not listed, such as the creator's, leaves the content null and opens nothing.
void TaskDetailsView::editRow(const QString& key)
{
    if (!m_isTeamLead || !m_task)
        return;
    const TaskEntity& t = *m_task;
    TaskEditContent* content = nullptr;
    // A dialog serves the short edits; picking a person from the department's members switches to
    // a side sheet.
    auto shape = TwoPaneModificationModalType::dialog;
    if (key == QLatin1String("description")) {
        content = new TextEditContent(m_services.bloc, t, this);
    } else if (key == QLatin1String("dueDate")) {
        content = new DateEditContent(m_services.bloc, t, this);
    } else if (key == QLatin1String("type")) {
        content = new ListEditContent(m_services.bloc, t, ListEditContent::Field::type, m_lists.types, this);
    } else if (key == QLatin1String("priority")) {
        content = new ListEditContent(m_services.bloc, t, ListEditContent::Field::priority, m_lists.priorities, this);
    } else if (key == QLatin1String("assigned") || key == QLatin1String("reporter")) {
        content = new UsersEditContent(m_services.bloc, t,
                                       key == QLatin1String("assigned") ? UsersEditContent::Field::assignee
                                                                        : UsersEditContent::Field::reporter,
                                       m_lists.departmentMembers, this);
        shape = TwoPaneModificationModalType::sideSheet;
    }
    if (content)
        showModificationModal(this, content, shape);
}

void TaskDetailsView::openApproval()
{
    if (m_task)
        showApprovalModal(this, m_services.bloc, *m_task);
}

} // namespace tavrin::tasks
