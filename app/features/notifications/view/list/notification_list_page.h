#pragma once

#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"
#include "features/notifications/view/state/upload_notification_handler_bloc.h"
#include "features/notifications/view/modals/uploaded_file_preview.h"

#include <functional>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {
class Clock;
}

namespace tavrin::ui {
class AppFilterChip;
}

namespace tavrin::notifications {

class NotificationTile;

struct NotificationListDeps {
    std::shared_ptr<NotificationsStramBloc> stream;
    std::shared_ptr<NotificationOperationsBloc> operations;
    std::shared_ptr<Clock> clock; // paces the paging
    std::shared_ptr<UploadNotificationHandlerBloc> files; // the upload's picked files
    std::function<QStringList(QWidget*, const QStringList&)> pickFiles; // the platform's file picker
    FetchUploadedFile fetchFile; // an answered upload's previews
};

// The inbox and history tabs over the stream: each tab its tiles, its empty text, a spinner
// while its first page loads; scrolling near the end asks for the next page. Opening it asks
// for the history's first page; the refresh button loads both lists again.
class NotificationListPageContent : public QWidget {
    Q_OBJECT
public:
    explicit NotificationListPageContent(NotificationListDeps deps, QWidget* parent = nullptr);
    ~NotificationListPageContent() override;

    [[nodiscard]] bool showsHistory() const { return m_history; }
    void showHistory(bool history);
    [[nodiscard]] QList<NotificationTile*> tiles() const;
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

private:
    void rebuild();
    void onScrolled(int value);
    [[nodiscard]] const NotificationsStreamState& slice() const;

    NotificationListDeps m_deps;
    bool m_history = false;
    ui::AppFilterChip* m_inboxTab = nullptr;
    ui::AppFilterChip* m_historyTab = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listHost = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_spinner = nullptr;
    std::optional<qint64> m_lastAskMs;
    QMetaObject::Connection m_streamWatch;
    QMetaObject::Connection m_operationsWatch;
};

// Opens the list in the app's adaptive modal, titled "Notifications".
void showNotificationList(QWidget* from, NotificationListDeps deps);

} // namespace tavrin::notifications
