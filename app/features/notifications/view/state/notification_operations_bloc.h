/*
 * Declares the state, events and container for answering notifications and listing their uploaded
 * files. One outcome type serves both operations, and the feature state holds it twice, so that a
 * failure or reload of one leaves the other's result in place. Events enter as variants, the
 * container's coroutines run the use cases, and observers read the result from the slots.
 */
#pragma once

#include "core/failures/failure_ref.h"
#include "core/l10n/l10n_text.h"
#include "core/state/bloc.h"
#include "features/notifications/application/notification_use_cases.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tavrin::notifications {

// The outcome of one operation.
class NotificationOperationsState {
public:
    // The kind decides which fields carry a value: a failure only in error, and in loaded either a
    // notification with its message or the files. Loaded alone does not tell which operation it
    // was.
    enum class Kind { initial, loading, loaded, error };
    static NotificationOperationsState initial() { return {}; }
    static NotificationOperationsState loading();
    // An answer: the notification answered and the backend's message.
    static NotificationOperationsState answered(NotificationPtr notification, L10nText resp);
    // The files uploaded for a notification (none listed: absent).
    static NotificationOperationsState files(std::optional<QList<UploadedFile>> uploaded);
    static NotificationOperationsState error(Failure failure);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool is(Kind k) const { return m_kind == k; }
    [[nodiscard]] const std::optional<QList<UploadedFile>>& userUploadedFiles() const { return m_files; }
    // Null outside an answered state, and possibly null inside one, since the event's pointer is
    // passed on as it is; check it before use.
    [[nodiscard]] const NotificationPtr& notification() const { return m_notification; }
    [[nodiscard]] bool isMarkAll() const { return m_isMarkAll; }
    [[nodiscard]] const std::optional<L10nText>& resp() const { return m_resp; }
    // Null unless the kind is error. The pointer is borrowed, so keep a copy of the state for as
    // long as the failure is read.
    [[nodiscard]] const Failure* failure() const { return m_failure.get(); }
    [[nodiscard]] QString toString() const;
    bool operator==(const NotificationOperationsState&) const = default;

private:
    Kind m_kind = Kind::initial;
    std::optional<QList<UploadedFile>> m_files;
    NotificationPtr m_notification;
    bool m_isMarkAll = false;
    std::optional<L10nText> m_resp;
    session::FailureRef m_failure;
};

struct NotificationFeatureState {
    bool isDownloadFile = false; // the latest emission was about the uploaded-files request
    // The latest answer sent. The notification stream watches this slot and acts when it is loaded
    // while isDownloadFile is false.
    NotificationOperationsState historyState;
    // The latest uploaded-files request, which the notification stream ignores.
    NotificationOperationsState uploadFileState;

    [[nodiscard]] QString toString() const;
    bool operator==(const NotificationFeatureState&) const = default;
};

struct NotificationOperationsEvent {
    struct Started {
        bool operator==(const Started&) const = default;
        [[nodiscard]] QString toString() const { return QStringLiteral("NotificationOperationsEvent.started()"); }
    };
    struct SendResponse {
        SendNotificationResponseParams params;
        NotificationPtr notification;
        // Of the params only the url is compared, so two answers for the same notification and url
        // are equal whatever else the params hold.
        bool operator==(const SendResponse& o) const { return notification == o.notification && params.url == o.params.url; }
        [[nodiscard]] QString toString() const;
    };
    struct GetUploadedFiles {
        QString notificationId;
        bool operator==(const GetUploadedFiles&) const = default;
        [[nodiscard]] QString toString() const;
    };
    using Variant = std::variant<Started, SendResponse, GetUploadedFiles>;
};

// Sends the user's answers and fetches the files uploaded for a notification. Each answer's
// outcome is told through the toast hook (the message, or the failure's message in error style).
class NotificationOperationsBloc : public Bloc<NotificationOperationsEvent::Variant, NotificationFeatureState> {
public:
    using Toast = std::function<void(const L10nText& text, bool isError)>;

    NotificationOperationsBloc(std::shared_ptr<NotificationSendResponseUseCase> sendResponse,
                               std::shared_ptr<GetUploadedFilesUsecase> getUploadedFiles, QObject* parent = nullptr);

    // Replaces the hook set before. An empty function turns messages off, as the handlers test it
    // before calling.
    void setToast(Toast toast) { m_toast = std::move(toast); }

private:
    // The event is taken by value so that the coroutine's frame owns it: the handler's reference
    // may be gone when the wait ends, and the notification is still needed then.
    QCoro::Task<> onSendResponse(NotificationOperationsEvent::SendResponse event, Emitter emit);
    QCoro::Task<> onGetUploadedFiles(NotificationOperationsEvent::GetUploadedFiles event, Emitter emit);

    std::shared_ptr<NotificationSendResponseUseCase> m_sendResponse;
    std::shared_ptr<GetUploadedFilesUsecase> m_getUploadedFiles;
    // Empty until setToast is called; outcomes then show in the state only.
    Toast m_toast;
};

} // namespace tavrin::notifications
