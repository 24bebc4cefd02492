#include "features/notifications/view/list/notification_list_page.h"

#include "core/time/clock.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_tone_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/list/notification_tile.h"
#include "features/notifications/view/modals/selection_response_modal.h"
#include "features/notifications/view/modals/upload_files_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::notifications {

using Kind = NotificationsStreamState::Kind;

NotificationListPageContent::NotificationListPageContent(NotificationListDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("notificationList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* bar = new QHBoxLayout;
    m_inboxTab = new ui::AppFilterChip(ui::tx(this, "Inbox", "الوارد"), true, [this] { showHistory(false); }, this);
    m_historyTab = new ui::AppFilterChip(ui::tx(this, "History", "السجل"), false, [this] { showHistory(true); }, this);
    bar->addWidget(m_inboxTab);
    bar->addWidget(m_historyTab);
    bar->addStretch(1);
    auto* refresh = new ui::AppToneButton(ui::tx(this, "Refresh", "تحديث"), ui::AppToneButton::Kind::outlined,
                                          ui::themeOf(this).scheme.primary, ui::ActionGlyph::refresh, 32, this);
    connect(refresh, &QPushButton::clicked, this, [this] { m_deps.stream->add(NotificationsStreamEvent::Initialize{}); });
    bar->addWidget(refresh);
    column->addLayout(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The sheet's own surface shows through, in either look.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Parented before its tiles read the theme, so they find the window's.
    m_listHost = new QWidget(this);
    m_listHost->setAutoFillBackground(false);
    m_list = new QVBoxLayout(m_listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    m_scroll->setWidget(m_listHost);
    column->addWidget(m_scroll, 1);

    m_empty = new QLabel(this);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(ui::themeOf(this).font(ui::TextRole::bodyLarge));
    ui::setLabelColor(m_empty, ui::themeOf(this).scheme.onSurfaceVariant);
    column->addWidget(m_empty, 1);
    m_spinner = new ui::AppSpinner(28, 2.5, {}, this);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &NotificationListPageContent::onScrolled);
    m_streamWatch = connect(m_deps.stream.get(), &BlocBase::stateChanged, this, &NotificationListPageContent::rebuild);
    m_operationsWatch = connect(m_deps.operations.get(), &BlocBase::stateChanged, this, [this] {
        const bool answering = m_deps.operations->state().historyState.is(NotificationOperationsState::Kind::loading);
        for (NotificationTile* t : tiles())
            t->setAnswering(answering);
    });
    m_deps.stream->add(NotificationsStreamEvent::GetHistNotifications{});
    rebuild();
}

NotificationListPageContent::~NotificationListPageContent()
{
    disconnect(m_streamWatch);
    disconnect(m_operationsWatch);
}

const NotificationsStreamState& NotificationListPageContent::slice() const
{
    const NotificationsFeatureState& s = m_deps.stream->state();
    return m_history ? s.historyNotifications : s.inBoxNotifications;
}

void NotificationListPageContent::showHistory(bool history)
{
    if (m_history == history)
        return;
    m_history = history;
    m_inboxTab->setSelected(!history);
    m_historyTab->setSelected(history);
    m_lastAskMs.reset();
    rebuild();
}

QList<NotificationTile*> NotificationListPageContent::tiles() const
{
    return m_listHost->findChildren<NotificationTile*>(Qt::FindDirectChildrenOnly);
}

void NotificationListPageContent::rebuild()
{
    const NotificationsStreamState& s = slice();
    const QList<NotificationPtr> items = s.notifications().value_or(QList<NotificationPtr>{});
    const int keep = m_scroll->verticalScrollBar()->value();
    for (NotificationTile* t : tiles())
        delete t;
    NotificationTileEnv env;
    std::weak_ptr<NotificationOperationsBloc> ops = m_deps.operations;
    env.send = [ops](SendNotificationResponseParams params, NotificationPtr n) {
        if (auto o = ops.lock())
            o->add(NotificationOperationsEvent::SendResponse{std::move(params), std::move(n)});
    };
    env.answering = [ops] {
        auto o = ops.lock();
        return o && o->state().historyState.is(NotificationOperationsState::Kind::loading);
    };
    env.openSelection = [ops](std::shared_ptr<DynamicSelectionNotificationEntity> n, QWidget* from) {
        if (auto o = ops.lock())
            showSelectionResponse(from, std::move(n), o);
    };
    env.openUpload = [ops, files = m_deps.files, pick = m_deps.pickFiles,
                      fetch = m_deps.fetchFile](std::shared_ptr<DynamicUploadFilesNotificationEntity> n, QWidget* from) {
        if (auto o = ops.lock(); o && files)
            showUploadFiles(from, std::move(n), UploadFilesDeps{o, files, pick, fetch, nullptr});
    };
    for (const NotificationPtr& n : items)
        m_list->addWidget(new NotificationTile(n, env, m_listHost));
    m_list->addStretch(1);
    // One stretch at the end only.
    for (int i = m_list->count() - 2; i >= 0; --i)
        if (m_list->itemAt(i)->spacerItem())
            delete m_list->takeAt(i);

    const bool firstLoad = s.is(Kind::initial) || (s.is(Kind::loading) && items.isEmpty());
    m_spinner->setVisible(firstLoad);
    const bool empty = items.isEmpty() && !firstLoad;
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
    if (s.is(Kind::error) && items.isEmpty() && s.failure())
        m_empty->setText(ui::kitEnv(this)->text(s.failure()->exception.message()));
    else
        m_empty->setText(m_history ? ui::tx(this, "Notification history is Empty", "سجل الإشعارات فارغ")
                                   : ui::tx(this, "Notification inBox is Empty", "صندوق الإشعارات فارغ"));
    m_scroll->verticalScrollBar()->setValue(keep);
}

void NotificationListPageContent::onScrolled(int value)
{
    const NotificationsStreamState& s = slice();
    if (!s.is(Kind::loaded) || s.hasReachedMax() || !m_deps.clock)
        return;
    const qint64 now = m_deps.clock->monotonicMs();
    if (!asksForNextPage(value, m_scroll->verticalScrollBar()->maximum(), now, m_lastAskMs))
        return;
    m_lastAskMs = now;
    if (m_history)
        m_deps.stream->add(NotificationsStreamEvent::GetHistNotifications{});
    else
        m_deps.stream->add(NotificationsStreamEvent::GetInboxNotifications{});
}

void showNotificationList(QWidget* from, NotificationListDeps deps)
{
    if (!from || !deps.stream || !deps.operations)
        return;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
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
