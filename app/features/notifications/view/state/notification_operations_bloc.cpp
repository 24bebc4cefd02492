/*
 * Runs the two notification operations, sending an answer and fetching uploaded files, and records
 * each in its own slot of one shared state. Each handler emits loading, awaits its use case, then
 * emits loaded or error, copying the other slot across unchanged. The isDownloadFile flag travels
 * with each emission, so a listener can tell which operation it is about. Answers are also told
 * through the toast hook, while file requests report through the state alone.
 */
#include "features/notifications/view/state/notification_operations_bloc.h"

#include "core/failures/failure_text.h"

namespace tavrin::notifications {

using Event = NotificationOperationsEvent;
using Op = NotificationOperationsState;

Op Op::loading()
{
    Op s;
    s.m_kind = Kind::loading;
    return s;
}

Op Op::answered(NotificationPtr notification, L10nText resp)
{
    Op s;
    s.m_kind = Kind::loaded;
    s.m_notification = std::move(notification);
    s.m_resp = std::move(resp);
    return s;
}

// The absent list is kept apart from an empty one: both are loaded, but toString prints null for
// the first and 0 for the second. The notification and the message stay unset, and isMarkAll is
// true only for states built here.
Op Op::files(std::optional<QList<UploadedFile>> uploaded)
{
    Op s;
    s.m_kind = Kind::loaded;
    s.m_files = std::move(uploaded);
    s.m_isMarkAll = true;
    return s;
}

// The failure is put behind a shared reference, so copies of the state share one failure.
Op Op::error(Failure failure)
{
    Op s;
    s.m_kind = Kind::error;
    s.m_failure = session::share(std::move(failure));
    return s;
}

QString Op::toString() const
{
    switch (m_kind) {
    case Kind::initial:
        return QStringLiteral("NotificationOperationsState.initial()");
    case Kind::loading:
        return QStringLiteral("NotificationOperationsState.loading()");
    case Kind::loaded:
        return QStringLiteral("NotificationOperationsState.loaded(notification: %1, isMarkAll: %2, files: %3)")
            .arg(m_notification ? m_notification->id : QStringLiteral("null"), m_isMarkAll ? QStringLiteral("true") : QStringLiteral("false"),
                 m_files ? QString::number(m_files->size()) : QStringLiteral("null"));
    case Kind::error:
        return QStringLiteral("NotificationOperationsState.error(failure: %1)").arg(m_failure ? failureText(*m_failure) : QString());
    }
    return {};
}

QString NotificationFeatureState::toString() const
{
    return QStringLiteral("NotificationFeatureState(isDownloadFile: %1, historyState: %2, uploadFileState: %3)")
        .arg(isDownloadFile ? QStringLiteral("true") : QStringLiteral("false"), historyState.toString(), uploadFileState.toString());
}

QString Event::SendResponse::toString() const
{
    return QStringLiteral("NotificationOperationsEvent.sendResponse(id: %1)").arg(notification ? notification->id : QString());
}

QString Event::GetUploadedFiles::toString() const
{
    return QStringLiteral("NotificationOperationsEvent.getUploadedFiles(%1)").arg(notificationId);
}

NotificationOperationsBloc::NotificationOperationsBloc(std::shared_ptr<NotificationSendResponseUseCase> sendResponse,
                                                       std::shared_ptr<GetUploadedFilesUsecase> getUploadedFiles, QObject* parent)
    : Bloc(NotificationFeatureState{}, QStringLiteral("NotificationOperationsBloc"), parent),
      m_sendResponse(std::move(sendResponse)),
      m_getUploadedFiles(std::move(getUploadedFiles))
{
    // Both slots go back to initial, but the flag keeps its value, so this emission still counts
    // as being about the last operation.
    on<Event::Started>([](const Event::Started&, Emitter emit) {
        emit(NotificationFeatureState{emit.state().isDownloadFile, Op::initial(), Op::initial()});
    });
    // An escaped error fails the slot its operation was loading, never both.
    on<Event::SendResponse>([this](const Event::SendResponse& e, Emitter emit) { return onSendResponse(e, emit); }, std::nullopt,
                            [](NotificationFeatureState s, const Failure& f) {
                                // The flag is set here too, since the error may escape before the
                                // handler's own emission has set it.
                                s.isDownloadFile = false;
                                s.historyState = Op::error(f);
                                return s;
                            });
    on<Event::GetUploadedFiles>([this](const Event::GetUploadedFiles& e, Emitter emit) { return onGetUploadedFiles(e, emit); },
                                std::nullopt, [](NotificationFeatureState s, const Failure& f) {
                                    s.isDownloadFile = true;
                                    s.uploadFileState = Op::error(f);
                                    return s;
                                });
}

QCoro::Task<> NotificationOperationsBloc::onSendResponse(Event::SendResponse event, Emitter emit)
{
    // Loading replaces the whole slot, so the previous answer's notification and message are gone
    // while the new one is on its way.
    emit(NotificationFeatureState{false, Op::loading(), emit.state().uploadFileState});
    const Result<L10nText> answer = co_await (*m_sendResponse)(event.params);
    // The wait may outlast the emitter. Once it is done, neither a toast nor a state follows, even
    // if the answer was delivered.
    if (emit.isDone())
        co_return;
    if (!answer) {
        // The toast comes before the emission on both paths, so the message is out before state
        // listeners start reacting to the outcome.
        if (m_toast)
            m_toast(answer.error().exception.message(), true);
        emit(NotificationFeatureState{false, Op::error(answer.error()), emit.state().uploadFileState});
        co_return;
    }
    if (m_toast)
        m_toast(*answer, false);
    // The state is read again after the wait rather than kept from before it, so a files slot that
    // changed meanwhile is not overwritten with an old copy. The notification is passed along
    // because the stream bloc takes it from this state to mark it read.
    emit(NotificationFeatureState{false, Op::answered(event.notification, *answer), emit.state().uploadFileState});
}

QCoro::Task<> NotificationOperationsBloc::onGetUploadedFiles(Event::GetUploadedFiles event, Emitter emit)
{
    emit(NotificationFeatureState{true, emit.state().historyState, Op::loading()});
    const auto files = co_await (*m_getUploadedFiles)(event.notificationId);
    if (emit.isDone())
        co_return;
    if (!files) {
        emit(NotificationFeatureState{true, emit.state().historyState, Op::error(files.error())});
        co_return;
    }
    // Success with no list is still loaded, not an error; the optional passes through as it came.
    emit(NotificationFeatureState{true, emit.state().historyState, Op::files(*files)});
}

} // namespace tavrin::notifications
