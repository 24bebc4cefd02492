#pragma once

#include "core/utils/widgets/lists/keyed_list_view.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/list/notification_tile.h"
#include "features/notifications/view/modals/uploaded_file_preview.h"
#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"
#include "features/notifications/view/state/upload_notification_handler_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class AppCountBadge;
class AppFilterChip;
class KitIconButton;
} // namespace tavrin::ui

namespace tavrin::notifications {

class LinearIndicator;

struct NotificationListDeps {
    std::shared_ptr<NotificationsStramBloc> stream;
    std::shared_ptr<NotificationOperationsBloc> operations;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<UploadNotificationHandlerBloc> files; // the upload's picked files
    std::function<QStringList(QWidget*, const QStringList&)> pickFiles; // the platform's file picker
    FetchUploadedFile fetchFile; // an answered upload's previews
    std::shared_ptr<TimerFactory> timers; // paces the paging
};

using NotificationRows = ui::KeyedListView<NotificationPtr, QString>;

// The inbox and history tabs over the stream. Each tab keeps the list it last showed loaded:
// while the stream holds it loading (a live change's pause) that list stays under a running
// bar; with nothing to show yet, placeholder rows. Rows follow the stream in place: one changed
// or new notification is one row. Each tab asks for its next page by its own end rule.
class NotificationListPageContent : public QWidget {
    Q_OBJECT
public:
    explicit NotificationListPageContent(NotificationListDeps deps, QWidget* parent = nullptr);
    ~NotificationListPageContent() override;

    [[nodiscard]] bool showsHistory() const { return m_history; }
    void showHistory(bool history);
    // The tiles of the tab on show that have widgets (those in view and a margin).
    [[nodiscard]] QList<NotificationTile*> tiles() const;
    [[nodiscard]] NotificationRows* rows(bool history) const { return tab(history).list; }
    // The empty text of the tab on show, when it shows it.
    [[nodiscard]] QLabel* emptyLabel() const;
    [[nodiscard]] bool showsPlaceholder(bool history) const { return tab(history).shown == Shown::placeholder; }
    [[nodiscard]] bool showsIndicator(bool history) const;
    [[nodiscard]] ui::AppCountBadge* unreadBadge() const { return m_badge; }
    [[nodiscard]] ui::KitIconButton* refreshButton() const { return m_refresh; }
    void refresh();

private:
    enum class Shown { none, rows, placeholder, empty };
    struct Tab {
        NotificationRows* list = nullptr;
        LinearIndicator* bar = nullptr;
        QWidget* host = nullptr;
        PagingRule rule = PagingRule::inbox;
        std::optional<QList<NotificationPtr>> cached;
        std::optional<NotificationsStreamState> rendered; // the slice last shown
        int triggerOffset = 0;
        std::unique_ptr<Timer> timer;
        Shown shown = Shown::none;
        QPointer<QLabel> empty;
    };

    void follow();
    void render(Tab& tab, const NotificationsStreamState& slice);
    void onScrolled(Tab& tab, int offset);
    void askNextPage(const Tab& tab);
    [[nodiscard]] const Tab& tab(bool history) const { return history ? m_historyTab : m_inbox; }
    [[nodiscard]] QWidget* placeholder() const;
    [[nodiscard]] QWidget* emptyView(bool history);
    void buildTab(Tab& tab, bool history);

    NotificationListDeps m_deps;
    NotificationTileEnv m_env;
    bool m_history = false;
    Tab m_inbox;
    Tab m_historyTab;
    ui::AppFilterChip* m_inboxChip = nullptr;
    ui::AppFilterChip* m_historyChip = nullptr;
    ui::AppCountBadge* m_badge = nullptr;
    ui::KitIconButton* m_refresh = nullptr;
    QMetaObject::Connection m_streamWatch;
    QMetaObject::Connection m_operationsWatch;
};

// Opens the list in the app's adaptive modal, titled "Notifications".
void showNotificationList(QWidget* from, NotificationListDeps deps);

} // namespace tavrin::notifications
