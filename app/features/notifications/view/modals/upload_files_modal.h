#pragma once

#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/upload_notification_handler_bloc.h"
#include "features/notifications/view/components/notification_sound.h"
#include "features/notifications/view/modals/uploaded_file_preview.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;
class QScrollArea;

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::notifications {

class FileListTile;

// Asks the user for files of the accepted types; the paths picked (none when cancelled). The
// composition hands the platform's picker.
using PickFiles = std::function<QStringList(QWidget* from, const QStringList& acceptedFileTypes)>;

struct UploadFilesDeps {
    std::shared_ptr<NotificationOperationsBloc> operations;
    std::shared_ptr<UploadNotificationHandlerBloc> files;
    PickFiles pick;
    FetchUploadedFile fetch; // an answered upload's files open their preview through it
    std::shared_ptr<NotificationSound> sound; // waited for before the modal closes; silent when none
};

// The upload of an upload notification. Unanswered: the picked files (checked and digested off
// the UI thread), each with its size, refused ones marked, and "Send", which reads the valid ones
// off the UI thread and sends them once. Answered: the files the backend holds for it.
class UploadFilesContent : public QWidget {
    Q_OBJECT
public:
    UploadFilesContent(std::shared_ptr<DynamicUploadFilesNotificationEntity> notification, UploadFilesDeps deps,
                       QWidget* parent = nullptr);
    ~UploadFilesContent() override;

    void pickFiles();
    // Picks one file in place of a held one: the new one goes to the end of the list.
    void replaceFile(const FileValue& held);
    void send();
    // What the file rows say: each name, and a picked file's size and warning.
    [[nodiscard]] QStringList rowTexts() const;
    [[nodiscard]] QList<FileListTile*> rows() const;
    // Why picked files were refused, or why the uploaded files cannot be listed.
    [[nodiscard]] QLabel* status() const { return m_status; }
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool showsPlaceholder() const { return m_placeholder != nullptr; }
    // Opens the n-th (from 1) uploaded file as its row's press does.
    void openUploaded(int n);
    // Takes its share of the window's height.
    void fitTo(QSize window);

private:
    void showFiles();
    void showUploaded();
    void follow();
    void say(const QString& text, bool error);
    void clearRows();
    void checkAndAdd(QStringList paths, std::optional<QString> replacing);

    std::shared_ptr<DynamicUploadFilesNotificationEntity> m_notification;
    UploadFilesDeps m_deps;
    bool m_answered = false;
    bool m_busy = false;
    bool m_sent = false;
    QList<UploadedFile> m_uploaded;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_rowsHost = nullptr;
    QScrollArea* m_rowsScroll = nullptr;
    QWidget* m_placeholder = nullptr;
    QLabel* m_status = nullptr;
    ui::AppActionButton* m_send = nullptr;
    QMetaObject::Connection m_filesWatch;
    QMetaObject::Connection m_operationsWatch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

void showUploadFiles(QWidget* from, std::shared_ptr<DynamicUploadFilesNotificationEntity> notification, UploadFilesDeps deps);

} // namespace tavrin::notifications
