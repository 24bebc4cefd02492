/*
 * Shows the inbox and the history as two stacked tabs fed by one stream bloc. State comes down
 * through follow(), which renders each tab's slice and the unread badge; requests go back as
 * events for a next page or a fresh start. Each tab has its own list, bar, paging timer and last
 * rendered slice, so the hidden one stays current too. Answers go through a second bloc, which the
 * tiles reach by the callbacks in m_env and whose changes are passed back to them. The callbacks
 * are filled before the tabs are built, because each new tile is given m_env.
 */
#include "features/notifications/view/list/notification_list_page.h"

#include "core/time/clock.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/notifications/view/components/linear_indicator.h"
#include "features/notifications/view/components/notification_buttons.h"
#include "features/notifications/view/components/plain_label.h"
#include "features/notifications/view/modals/selection_response_modal.h"
#include "features/notifications/view/modals/upload_files_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::notifications {

using Kind = NotificationsStreamState::Kind;

namespace {

bool answeringNow(const std::weak_ptr<NotificationOperationsBloc>& ops)
{
    // The bloc is held just for the length of the read; one that is gone counts as not answering.
    auto o = ops.lock();
    return o && o->state().historyState.is(NotificationOperationsState::Kind::loading);
}

// A placeholder row: a bar across it for the title, a short bar and a block under it.
QWidget* placeholderRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    column->addWidget(ui::AppSkeleton::line(14));
    auto* small = ui::AppSkeleton::line(10, 120);
    column->addWidget(small, 0, Qt::AlignLeading);
    column->addWidget(ui::AppSkeleton::box(44));
    return row;
}

} // namespace

NotificationListPageContent::NotificationListPageContent(NotificationListDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("notificationList"));
    const ui::Theme& theme = ui::themeOf(this);
    // The callbacks hold the bloc weakly, so a tile or modal that keeps one does not keep the bloc
    // alive. Once it is gone they do nothing, and `answering` gives false.
    std::weak_ptr<NotificationOperationsBloc> ops = m_deps.operations;
    m_env.send = [ops](SendNotificationResponseParams params, NotificationPtr n) {
        if (auto o = ops.lock())
            o->add(NotificationOperationsEvent::SendResponse{std::move(params), std::move(n)});
    };
    m_env.answering = [ops] { return answeringNow(ops); };
    m_env.startAnswer = [ops] {
        if (auto o = ops.lock())
            o->add(NotificationOperationsEvent::Started{});
    };
    m_env.openSelection = [ops](std::shared_ptr<DynamicSelectionNotificationEntity> n, QWidget* from) {
        if (auto o = ops.lock())
            showSelectionResponse(from, std::move(n), o);
    };
    m_env.openUpload = [ops, files = m_deps.files, pick = m_deps.pickFiles,
                        fetch = m_deps.fetchFile](std::shared_ptr<DynamicUploadFilesNotificationEntity> n, QWidget* from) {
        // The upload needs the files dependency as well as the bloc; without either the modal is
        // not opened.
        if (auto o = ops.lock(); o && files)
            showUploadFiles(from, std::move(n), UploadFilesDeps{o, files, pick, fetch, nullptr});
    };
    // Once the list has measured the card's new height.
    m_env.reveal = [this](QWidget* tile) {
        // The zero timer puts this off to a later turn of the event loop. With `this` as its
        // context it is dropped if the page goes first, and the QPointer covers a tile deleted in
        // between.
        QTimer::singleShot(0, this, [this, tile = QPointer<QWidget>(tile)] {
            NotificationRows* list = tab(m_history).list;
            if (!tile)
                return;
            // Laid out first, so that rowRect() below gives the place of the card at its new
            // height.
            list->layoutRows();
            for (int row = 0; row < list->count(); ++row)
                if (list->widgetAt(row) == tile) {
                    const QRect r = list->rowRect(row);
                    // The rectangle is compared in viewport coordinates: in a viewport 400 high, a
                    // row from 350 to 460 is scrolled to, while one from 100 to 210 stays where it
                    // is.
                    if (r.top() < 0 || r.bottom() > list->viewport()->height())
                        list->scrollToRow(row);
                    return;
                }
        });
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* heading = plainLabel(ui::tx(this, "    List of all notifications", "    سجل الإشعارات والتنبيهات السابقة"),
                               ui::TextRole::bodyMedium, theme.scheme.onSurfaceVariant, this);
    heading->setWordWrap(false);
    heading->setObjectName(QStringLiteral("listHeading"));
    column->addWidget(heading);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
    column->addWidget(divider);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    m_inboxChip = new ui::AppFilterChip(ui::tx(this, "Inbox", "الوارد"), true, [this] { showHistory(false); }, this);
    bar->addWidget(m_inboxChip);
    m_badge = new ui::AppCountBadge(0, true, false, this);
    m_badge->setObjectName(QStringLiteral("unreadBadge"));
    m_badge->setColors(theme.scheme.onError, theme.scheme.error, theme.scheme.onError, theme.scheme.error);
    m_badge->setMinimumWidth(20);
    m_badge->hide();
    bar->addWidget(m_badge);
    bar->addSpacing(4);
    m_historyChip = new ui::AppFilterChip(ui::tx(this, "History", "السجل"), false, [this] { showHistory(true); }, this);
    bar->addWidget(m_historyChip);
    bar->addStretch(1);
    m_refresh = roundIconButton(this, ui::Glyph::replay, 36, 18);
    m_refresh->setObjectName(QStringLiteral("refreshNotifications"));
    m_refresh->setAccessibleName(ui::tx(this, "Refresh", "تحديث"));
    m_refresh->setToolTip(m_refresh->accessibleName());
    connect(m_refresh, &QAbstractButton::clicked, this, &NotificationListPageContent::refresh);
    bar->addWidget(m_refresh);
    column->addLayout(bar);

    auto* stack = new QStackedWidget(this);
    // Each tab pages by its own rule, which onScrolled() passes to schedulesNextPage().
    m_inbox.rule = PagingRule::inbox;
    m_historyTab.rule = PagingRule::history;
    buildTab(m_inbox, false);
    buildTab(m_historyTab, true);
    // Adding a host makes the stack its parent, and showHistory() relies on that to find the stack
    // again.
    stack->addWidget(m_inbox.host);
    stack->addWidget(m_historyTab.host);
    column->addWidget(stack, 1);

    m_streamWatch = connect(m_deps.stream.get(), &BlocBase::stateChanged, this, &NotificationListPageContent::follow);
    // Reaches the tiles that exist now, in both tabs; a tile made later asks for the state itself
    // in buildTab().
    m_operationsWatch = connect(m_deps.operations.get(), &BlocBase::stateChanged, this, [this] {
        const bool answering = answeringNow(m_deps.operations);
        for (Tab* t : {&m_inbox, &m_historyTab})
            for (QWidget* w : t->list->rowWidgets())
                if (auto* tile = qobject_cast<NotificationTile*>(w))
                    tile->setAnswering(answering);
    });
    m_deps.stream->add(NotificationsStreamEvent::GetHistNotifications{});
    // stateChanged tells of later changes only, so the state the stream already has is rendered
    // here.
    follow();
}

NotificationListPageContent::~NotificationListPageContent()
{
    // Cut by hand because QObject drops its connections in its own destructor, after the members
    // of this class are gone; a state change in between would reach destroyed tabs.
    disconnect(m_streamWatch);
    disconnect(m_operationsWatch);
}

void NotificationListPageContent::buildTab(Tab& t, bool history)
{
    t.host = new QWidget(this);
    auto* column = new QVBoxLayout(t.host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar's line is always there, so a live change's pause never moves the rows.
    auto* line = new QWidget(t.host);
    line->setFixedHeight(4);
    (new QVBoxLayout(line))->setContentsMargins(0, 0, 0, 0);
    t.bar = new LinearIndicator(line);
    line->layout()->addWidget(t.bar);
    t.bar->hide();
    column->addWidget(line);

    NotificationRows::Binding b;
    // The id is read straight from the pointer, so the entries given to the list must not be null.
    b.key = [](const NotificationPtr& n) { return n->id; };
    b.make = [this](const NotificationPtr& n, const ui::ListRowState&, QWidget* parent) {
        auto* tile = new NotificationTile(n, m_env, parent);
        // A tile made while an answer is under way has missed the bloc's change, so it is told
        // here.
        if (answeringNow(m_deps.operations))
            tile->setAnswering(true);
        return tile;
    };
    ui::RowListView::Options o;
    o.spacing = 6;
    o.estimatedHeight = 110;
    o.spinnerSize = 24;
    t.list = new NotificationRows(b, o, t.host);
    t.list->setObjectName(history ? QStringLiteral("historyRows") : QStringLiteral("inboxRows"));
    t.list->setFrameShape(QFrame::NoFrame);
    t.list->viewport()->setAutoFillBackground(false);
    t.list->setAutoFillBackground(false);
    column->addWidget(t.list, 1);
    // The tabs are members of the page, so the pointer the lambdas hold stays good as long as the
    // page does.
    Tab* self = &t;
    connect(t.list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, self](int offset) { onScrolled(*self, offset); });
    // A page too short to scroll asks for the next by itself; a scrolled one asks by its rule.
    t.list->setOnLoadMore([this, self] {
        // Rows that all fit give a maximum of 0 and ask at once. Beyond kPagingMoveDistancePx
        // there is room to scroll, and asking here as well would double the request from
        // onScrolled().
        if (self->list->verticalScrollBar()->maximum() <= kPagingMoveDistancePx)
            askNextPage(*self);
    });
}

void NotificationListPageContent::follow()
{
    // Runs on any change of the stream's state. render() drops a slice it has already shown, so a
    // change of the unread count alone touches just the badge.
    const NotificationsFeatureState& s = m_deps.stream->state();
    render(m_inbox, s.inBoxNotifications);
    render(m_historyTab, s.historyNotifications);
    m_badge->setCount(int(s.unreadCount));
    m_badge->setVisible(s.unreadCount != 0);
}

void NotificationListPageContent::render(Tab& t, const NotificationsStreamState& slice)
{
    // A change of the other tab's slice leaves this one as it is.
    if (t.rendered && *t.rendered == slice)
        return;
    t.rendered = slice;
    // The tab is told by its address, so `t` has to be one of the two members and not a copy.
    const bool history = &t == &m_historyTab;
    if (slice.is(Kind::loaded)) {
        // A loaded slice without a list counts as an empty one, so the cache has a value from here
        // until refresh() clears it.
        t.cached = slice.notifications().value_or(QList<NotificationPtr>{});
        t.bar->hide();
        if (t.cached->isEmpty()) {
            // The view is built when the tab turns empty, not again for each further empty slice.
            if (t.shown != Shown::empty)
                t.list->showRegion(emptyView(history));
            t.shown = Shown::empty;
        } else {
            // A null region takes the empty view or the placeholder away and lets the rows show.
            if (t.shown != Shown::rows)
                t.list->showRegion(nullptr);
            t.shown = Shown::rows;
        }
        // Done for an empty list too, so no earlier rows stay behind the empty view.
        t.list->setEntries(*t.cached);
        t.list->setPaging(!slice.hasReachedMax(), false);
        return;
    }
    // Wants a list in the slice and in the cache. refresh() clears the cache, so the loading after
    // it falls through to the placeholder.
    if (slice.is(Kind::loading) && slice.notifications() && t.cached) {
        // The list last loaded stays, under the bar and without its spinner row.
        t.bar->show();
        t.list->setPaging(false, false);
        return;
    }
    // Reached by a loading with no list to keep and by any kind that is neither loaded nor
    // loading.
    t.bar->hide();
    if (t.shown != Shown::placeholder)
        t.list->showRegion(placeholder());
    t.shown = Shown::placeholder;
    t.list->setPaging(false, false);
}

QWidget* NotificationListPageContent::placeholder() const
{
    ui::SkeletonListOptions o;
    o.itemCount = 3;
    o.separator = 6;
    o.shrinkWrap = true;
    o.physics = ui::SkeletonPhysics::never;
    o.itemBuilder = [](int) { return placeholderRow(nullptr); };
    // The method is const, but the skeleton needs a parent it can change, hence the cast.
    auto* shimmer = ui::AppSkeleton::list(const_cast<NotificationListPageContent*>(this), o);
    shimmer->setObjectName(QStringLiteral("notificationPlaceholder"));
    return shimmer;
}

QWidget* NotificationListPageContent::emptyView(bool history)
{
    const ui::Theme& theme = ui::themeOf(this);
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("notificationEmpty"));
    auto* column = new QVBoxLayout(view);
    // One part of the free height goes above and two below, so the picture and text sit higher
    // than the middle.
    column->addStretch(1);
    auto* art = new ui::LottieView(QStringLiteral("assets/icons/empty_envelope_lottie.json"), 140, true, view);
    art->setColorOverrides(ui::ColorLottieDelegates::of(theme.scheme.primary, theme.scheme.secondary));
    column->addWidget(art, 0, Qt::AlignHCenter);
    auto* text = plainLabel(history ? ui::tx(this, "Notification history is Empty", "لا يوجد سجل الاشعارا")
                                    : ui::tx(this, "Notification inBox is Empty", "لا توجد إشعارات واردة"),
                            ui::TextRole::bodyLarge, theme.scheme.onSurfaceVariant, view);
    text->setAlignment(Qt::AlignCenter);
    text->setObjectName(QStringLiteral("emptyText"));
    column->addWidget(text);
    column->addStretch(2);
    (history ? m_historyTab : m_inbox).empty = text;
    return view;
}

// follow() keeps both tabs rendered, so a switch just marks the chips and changes the page of the
// stack; it asks the stream for nothing.
void NotificationListPageContent::showHistory(bool history)
{
    if (m_history == history)
        return;
    m_history = history;
    m_inboxChip->setSelected(!history);
    m_historyChip->setSelected(history);
    static_cast<QStackedWidget*>(m_inbox.host->parentWidget())->setCurrentWidget(tab(history).host);
}

void NotificationListPageContent::refresh()
{
    // Both caches go before the event is sent, so that the loading it brings shows placeholders
    // instead of the old rows under the bar.
    m_inbox.cached.reset();
    m_historyTab.cached.reset();
    m_deps.stream->add(NotificationsStreamEvent::Initialize{});
}

QList<NotificationTile*> NotificationListPageContent::tiles() const
{
    const Tab& t = tab(m_history);
    QList<NotificationTile*> out;
    // A tab on its placeholder or empty view gives no tiles, whatever widgets its list may still
    // hold.
    if (t.shown != Shown::rows)
        return out;
    for (QWidget* w : t.list->rowWidgets())
        if (auto* tile = qobject_cast<NotificationTile*>(w))
            out << tile;
    return out;
}

QLabel* NotificationListPageContent::emptyLabel() const
{
    const Tab& t = tab(m_history);
    // The label kept by emptyView() counts only while the tab is showing that view.
    return t.shown == Shown::empty ? t.empty.data() : nullptr;
}

bool NotificationListPageContent::showsIndicator(bool history) const
{
    // isHidden() reads the bar's own flag, so the answer is right for the tab in the background
    // too, where isVisible() would be false.
    return !tab(history).bar->isHidden();
}

void NotificationListPageContent::onScrolled(Tab& t, int offset)
{
    if (!schedulesNextPage(t.rule, offset, t.list->verticalScrollBar()->maximum(), t.triggerOffset))
        return;
    // A scroll during the delay neither restarts it nor adds a request, so a long scroll still
    // asks once the time is up.
    if (t.timer && t.timer->isActive())
        return;
    // Recorded only for a scroll that gets this far, as the offset the rule is given at the next
    // one.
    t.triggerOffset = offset;
    // Without a timer factory there is no delay and the page is asked for at once.
    if (!m_deps.timers) {
        askNextPage(t);
        return;
    }
    // Made at first need and then reused, so the timeout is connected once; connecting at each
    // start would send several requests per timeout.
    if (!t.timer) {
        t.timer = m_deps.timers->create();
        t.timer->setSingleShot(true);
        Tab* self = &t;
        connect(t.timer.get(), &Timer::timeout, this, [this, self] { askNextPage(*self); });
    }
    t.timer->start(kPagingDelayMs);
}

void NotificationListPageContent::askNextPage(const Tab& t)
{
    // Like render(), this tells the tab by its address.
    if (&t == &m_historyTab)
        m_deps.stream->add(NotificationsStreamEvent::GetHistNotifications{});
    else
        m_deps.stream->add(NotificationsStreamEvent::GetInboxNotifications{});
}

void showNotificationList(QWidget* from, NotificationListDeps deps)
{
    // The page uses both blocs as soon as it is built, so this check has to come first; when one
    // is missing no modal opens.
    if (!from || !deps.stream || !deps.operations)
        return;
    // Made without a parent and passed to showAdaptiveModal() once it is filled.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    // The header sits inside `body`, so the bare pointer in its close action is good whenever the
    // button can be pressed.
    auto* header = new ui::AppModalHeader(ui::tx(from, "Notifications", "الإشعارات"), [body] { ui::closeModalOf(body); });
    column->addWidget(header);
    auto* list = new NotificationListPageContent(std::move(deps), body);
    list->setMinimumSize(360, 480);
    column->addWidget(list, 1);
    ui::AdaptiveModalOptions options;
    options.isDismissible = true;
    ui::showAdaptiveModal(from, body, options);
}

} // namespace tavrin::notifications
