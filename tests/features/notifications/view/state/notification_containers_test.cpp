/*
 * Drives the notification blocs with a scripted repository and fake time, then checks picked files
 * against real files in a temporary folder. In the stream tests an event starts a page request,
 * the test releases the reply by hand, and the resulting state or recorded state sequence is
 * compared. The stream bloc is built on the same operations bloc the fixture exposes, so an answer
 * sent through that one appears as a moved entry or a reload in the lists. Live updates wait on
 * the fake clock, so a test advances it and settles before reading their result.
 */
#include "features/notifications/data/models/notification_wire.h"
#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"
#include "features/notifications/view/state/upload_notification_handler_bloc.h"
#include "../../notification_fixtures.h"
#include "../../scripted_notifications.h"

#include "support/bloc_recorder.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>

namespace tavrin::notifications {
namespace {

namespace fx = testing;
using tavrin::testing::BlocRecorder;
using tavrin::testing::FakeTime;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;
using Kind = NotificationsStreamState::Kind;
using testing::ScriptedRepository;
using testing::note;
using testing::pageOf;


// A state that holds no list gives the same empty result as a state with an empty list, so tests
// that must tell them apart check the kind as well.
QStringList idsOf(const NotificationsStreamState& s)
{
    QStringList out;
    for (const auto& n : s.notifications().value_or(QList<NotificationPtr>{}))
        out << n->id;
    return out;
}

// One repository backs the list, answer and upload use cases, so page requests and answers are
// recorded in a single place. The same FakeTime fills both time arguments of the bloc, so one
// advance() moves everything that waits.
struct Stream {
    Stream()
        : repository(std::make_shared<ScriptedRepository>()),
          time(std::make_shared<FakeTime>()),
          operations(std::make_shared<NotificationOperationsBloc>(std::make_shared<NotificationSendResponseUseCase>(repository),
                                                                  std::make_shared<GetUploadedFilesUsecase>(repository))),
          bloc(std::make_shared<GetNotificationsListUseCase>(repository), operations, time, time)
    {
    }
    // Loads one page into each list.
    void loadBoth(QList<NotificationPtr> inbox, QList<NotificationPtr> history, qint64 unread)
    {
        // The inbox gets a next address and so can load further, while the history ends with its
        // first page. Both replies carry the same unread count, so the order of the two loads does
        // not affect it.
        bloc.add(NotificationsStreamEvent::GetInboxNotifications{});
        repository->release(pageOf(std::move(inbox), QStringLiteral("/api/notifications?page=2"), unread));
        bloc.add(NotificationsStreamEvent::GetHistNotifications{});
        repository->release(pageOf(std::move(history), std::nullopt, unread));
    }
    // Members are initialised in declaration order, whatever the initialiser list says. The bloc
    // takes the three above it and must stay last; this also destroys it first.
    std::shared_ptr<ScriptedRepository> repository;
    std::shared_ptr<FakeTime> time;
    std::shared_ptr<NotificationOperationsBloc> operations;
    NotificationsStramBloc bloc;
};

TEST(NotificationsStramBloc, AFirstPageGoesFromNoListToLoadedAndTakesTheBackendsCount)
{
    // The recorder is attached before the first event, so the loading state is captured too.
    Stream s;
    BlocRecorder rec(s.bloc);
    s.bloc.add(NotificationsStreamEvent::GetHistNotifications{});
    settle();
    ASSERT_EQ(s.repository->pageCalls.size(), 1u);
    EXPECT_EQ(s.repository->pageCalls[0], (PageQuery{std::nullopt, "?status=read"}));
    // One item arrives with a count of 7, so the expected count can come only from the reply and
    // not from the list's length. The missing next address is what sets hasReachedMax.
    s.repository->release(pageOf({note(fx::informative("h1"))}, std::nullopt, 7));
    ASSERT_EQ(rec.states().size(), 2u);
    // No earlier list exists here, so loading carries nullopt rather than an empty list.
    EXPECT_EQ(rec.states()[0].historyNotifications, NotificationsStreamState::loading(std::nullopt));
    EXPECT_TRUE(rec.states()[1].historyNotifications.is(Kind::loaded));
    EXPECT_TRUE(rec.states()[1].historyNotifications.hasReachedMax());
    EXPECT_EQ(rec.states()[1].unreadCount, 7);
    // The two lists load independently: a history page leaves the inbox slice at initial.
    EXPECT_TRUE(rec.states()[1].inBoxNotifications.is(Kind::initial));

    // At the end nothing more is asked and nothing emitted.
    s.bloc.add(NotificationsStreamEvent::GetHistNotifications{});
    settle();
    EXPECT_EQ(s.repository->pageCalls.size(), 1u);
    EXPECT_EQ(rec.states().size(), 2u);
}

TEST(NotificationsStramBloc, AFurtherPageAppendsUnderTheNextAddressAndAFailureKeepsThePage)
{
    Stream s;
    s.bloc.add(NotificationsStreamEvent::GetInboxNotifications{});
    // This page is loaded before the recorder exists, so the states counted below begin with the
    // second request.
    s.repository->release(pageOf({note(fx::informative("a"))}, QStringLiteral("/api/notifications?page=2"), 5));
    BlocRecorder rec(s.bloc);
    s.bloc.add(NotificationsStreamEvent::GetInboxNotifications{});
    settle();
    EXPECT_TRUE(rec.states().empty()); // no loading over a list that holds items
    // The address from the first reply is passed on as it came, and the unread filter still goes
    // with it.
    EXPECT_EQ(s.repository->pageCalls.back(), (PageQuery{QStringLiteral("/api/notifications?page=2"), "?status=unread"}));
    s.repository->release(Result<NotificationResponseEntity>(fail(Failure::serverError())));
    ASSERT_EQ(rec.states().size(), 1u);
    EXPECT_TRUE(rec.states()[0].inBoxNotifications.is(Kind::error));
    EXPECT_EQ(rec.states()[0].unreadCount, 5);

    s.bloc.add(NotificationsStreamEvent::GetInboxNotifications{});
    settle();
    // The failed attempt did not use up the address, so a retry asks for page 2 again instead of
    // skipping it or restarting.
    EXPECT_EQ(s.repository->pageCalls.back().nextPageUrl, QStringLiteral("/api/notifications?page=2"));
    s.repository->release(pageOf({note(fx::base("tasks", "b"))}, std::nullopt, 2));
    // The items "a" survived the error state and "b" is appended behind them. The count of 2
    // replaces the former 5; it is not added to it.
    EXPECT_EQ(idsOf(s.bloc.state().inBoxNotifications), (QStringList{"a", "b"}));
    EXPECT_EQ(s.bloc.state().unreadCount, 2);
}

TEST(NotificationsStramBloc, ALiveArrivalHoldsTheInboxLoadingOneSecondThenLeadsIt)
{
    Stream s;
    s.loadBoth({note(fx::informative("a"))}, {}, 4);
    BlocRecorder rec(s.bloc);
    s.bloc.realTimeUpdate(fx::option("live"), true);
    settle();
    ASSERT_EQ(rec.states().size(), 1u);
    // Loading is emitted at once, before the clock moves, and the entry itself is held back.
    EXPECT_EQ(rec.states()[0].inBoxNotifications.kind(), Kind::loading);
    // 999 and then 1 bracket the delay: nothing at 999 ms, the new state at exactly 1000 ms.
    s.time->advance(999);
    settle();
    EXPECT_EQ(rec.states().size(), 1u);
    s.time->advance(1);
    settle();
    ASSERT_EQ(rec.states().size(), 2u);
    EXPECT_EQ(idsOf(rec.states()[1].inBoxNotifications), (QStringList{"live", "a"}));
    // The backend's 4 plus one arrival makes 5. The repeat below must leave it at 5, because an
    // entry already in the inbox is not a new unread one.
    EXPECT_EQ(rec.states()[1].unreadCount, 5);

    // The same notification again replaces its entry.
    s.bloc.realTimeUpdate(fx::option("live"), true);
    s.time->advance(1000);
    settle();
    EXPECT_EQ(idsOf(s.bloc.state().inBoxNotifications), (QStringList{"live", "a"}));
    EXPECT_EQ(s.bloc.state().unreadCount, 5);

    // Unknown kinds and broken frames are dropped.
    s.bloc.realTimeUpdate(fx::base("newer-kind", "x"), true);
    // This frame has a known type but none of its other fields, so it fails in decoding, unlike
    // the one above whose type is unknown.
    s.bloc.realTimeUpdate(QJsonObject{{"type", "tasks"}}, true);
    s.time->advance(1000);
    settle();
    EXPECT_EQ(idsOf(s.bloc.state().inBoxNotifications), (QStringList{"live", "a"}));
}

TEST(NotificationsStramBloc, AnAnsweredInformativeOneMovesToTheHistorysFront)
{
    Stream s;
    NotificationPtr info = note(fx::informative("i"));
    s.loadBoth({info, note(fx::base("tasks", "t"))}, {note(fx::informative("old"))}, 2);
    // static_pointer_cast does no run-time check, so the fixture must really decode to
    // MarkReadNotificationEntity. The pointer is passed along with the parameters so that the bloc
    // can find the entry that was answered.
    s.operations->add(NotificationOperationsEvent::SendResponse{std::static_pointer_cast<MarkReadNotificationEntity>(info)->toParams(), info});
    settle();
    // The read mark is already set before the clock advances; the move between the lists comes
    // after the one-second delay.
    EXPECT_TRUE(info->metadata.isRead());
    s.time->advance(1000);
    settle();
    EXPECT_EQ(idsOf(s.bloc.state().inBoxNotifications), (QStringList{"t"}));
    EXPECT_EQ(idsOf(s.bloc.state().historyNotifications), (QStringList{"i", "old"}));
    EXPECT_EQ(s.bloc.state().unreadCount, 1);
    // The two calls are those of loadBoth(): the entry was moved locally, with no reload.
    EXPECT_EQ(s.repository->pageCalls.size(), 2u);
}

TEST(NotificationsStramBloc, AnAnsweredOtherKindReloadsBothListsAndAFailedAnswerChangesNothing)
{
    Stream s;
    NotificationPtr option = note(fx::option("o"));
    s.loadBoth({option}, {}, 1);
    // A full snapshot lets the failed answer be checked against both lists and the count at once.
    const NotificationsFeatureState before = s.bloc.state();

    // One failure is scripted, so the first answer below fails and the second, identical one
    // succeeds.
    s.repository->answerResults.push_back(fail(Failure::serverError()));
    s.operations->add(NotificationOperationsEvent::SendResponse{
        std::static_pointer_cast<DynamicOptionNotificationEntity>(option)->toParams_(QJsonValue("approve")), option});
    settle();
    s.time->advance(1000);
    settle();
    EXPECT_TRUE(s.operations->state().historyState.is(NotificationOperationsState::Kind::error));
    EXPECT_EQ(s.bloc.state(), before);
    EXPECT_FALSE(option->metadata.isRead());
    EXPECT_EQ(s.repository->pageCalls.size(), 2u);

    s.operations->add(NotificationOperationsEvent::SendResponse{
        std::static_pointer_cast<DynamicOptionNotificationEntity>(option)->toParams_(QJsonValue("approve")), option});
    settle();
    // Two calls from loadBoth() plus two reloads make four. Both reloads start without a next
    // address, history first, and need no clock advance.
    ASSERT_EQ(s.repository->pageCalls.size(), 4u);
    EXPECT_EQ(s.repository->pageCalls[2], (PageQuery{std::nullopt, "?status=read"}));
    EXPECT_EQ(s.repository->pageCalls[3], (PageQuery{std::nullopt, "?status=unread"}));
    EXPECT_EQ(s.repository->answers.back().body.value("decision"), "approve");
}

TEST(NotificationsStramBloc, TheCountNeverGoesBelowZero)
{
    Stream s;
    // The false flag sends the entry to the history and takes one off the count. Starting from 0
    // that would give -1, so the count must be held at 0.
    s.bloc.add(NotificationsStreamEvent::RealTimeUpdate{note(fx::informative("x")), false});
    s.time->advance(1000);
    settle();
    EXPECT_EQ(s.bloc.state().unreadCount, 0);
    EXPECT_EQ(idsOf(s.bloc.state().historyNotifications), (QStringList{"x"}));
}

TEST(NotificationsStramBloc, ASessionResetForgetsTheListsAndDropsPagesBegunBeforeIt)
{
    Stream s;
    s.loadBoth({note(fx::informative("a"))}, {note(fx::informative("b"))}, 3);
    s.bloc.add(NotificationsStreamEvent::Initialize{});
    settle();
    ASSERT_EQ(s.repository->waiting(), 2u); // both first pages, begun for the previous user
    // The reset comes while both replies are outstanding. Releasing them afterwards shows that
    // late pages are ignored: neither their entries nor their count of 9 reaches the fresh state.
    s.bloc.onSessionReset(true);
    EXPECT_EQ(s.bloc.state(), NotificationsFeatureState{});
    s.repository->release(pageOf({note(fx::informative("previous user's"))}, std::nullopt, 9));
    s.repository->release(pageOf({note(fx::informative("previous user's too"))}, std::nullopt, 9));
    EXPECT_EQ(s.bloc.state().unreadCount, 0);
    EXPECT_TRUE(idsOf(s.bloc.state().historyNotifications).isEmpty());
    EXPECT_TRUE(idsOf(s.bloc.state().inBoxNotifications).isEmpty());
}

TEST(NotificationOperationsBloc, UploadedFilesCarryMarkAllAndAnAnswerItsNotificationAndMessage)
{
    auto repository = std::make_shared<ScriptedRepository>();
    NotificationOperationsBloc bloc(std::make_shared<NotificationSendResponseUseCase>(repository),
                                    std::make_shared<GetUploadedFilesUsecase>(repository));
    std::vector<std::pair<QString, bool>> toasts;
    bloc.setToast([&](const L10nText& t, bool isError) { toasts.emplace_back(t.en, isError); });
    bloc.add(NotificationOperationsEvent::GetUploadedFiles{"7"});
    settle();
    EXPECT_TRUE(bloc.state().isDownloadFile);
    EXPECT_TRUE(bloc.state().uploadFileState.isMarkAll());
    EXPECT_FALSE(bloc.state().uploadFileState.notification());
    EXPECT_TRUE(toasts.empty());

    NotificationPtr n = note(fx::base("tickets", "9"));
    // This answer must flip isDownloadFile back to false, which the upload request before it had
    // set.
    bloc.add(NotificationOperationsEvent::SendResponse{std::static_pointer_cast<MarkReadNotificationEntity>(n)->toParams(), n});
    settle();
    EXPECT_FALSE(bloc.state().isDownloadFile);
    EXPECT_EQ(bloc.state().historyState.notification(), n);
    EXPECT_FALSE(bloc.state().historyState.isMarkAll());
    EXPECT_EQ(bloc.state().historyState.resp(), (L10nText{"Done", "تم"}));
    EXPECT_TRUE(bloc.state().uploadFileState.isMarkAll()); // the other slice stays
    EXPECT_EQ(toasts, (std::vector<std::pair<QString, bool>>{{"Done", false}}));
}

// The hash text also serves as name and path, so two calls with the same hash are one file to the
// bloc even when their sizes differ.
FileValue fileOf(const QString& hash, qint64 size) { return FileValue{size, PickedFile{"/tmp/" + hash, hash, size}, false, hash}; }

TEST(UploadNotificationHandlerBloc, ExactlyTheLimitPassesAndEachDigestIsHeldOnce)
{
    UploadNotificationHandlerBloc bloc;
    bloc.add(UploadNotificationHandlerEvent::Started{});
    bloc.add(UploadNotificationHandlerEvent::SetFileUploadMax{2});
    // With a limit of 2, 2048 bytes pass and 2049 do not, so the limit counts units of 1024 bytes.
    // The oversized file stays in the list, marked invalid, while the second "a" is dropped for
    // its digest although its size differs.
    bloc.add(UploadNotificationHandlerEvent::AddFile{{fileOf("a", 2048), fileOf("b", 2049), fileOf("a", 10)}});
    ASSERT_EQ(bloc.state().files().size(), 2);
    EXPECT_TRUE(bloc.state().files()[0].isValid);
    EXPECT_FALSE(bloc.state().files()[1].isValid);

    // Removal goes by digest: size 0 still matches the entry of 2048 bytes.
    bloc.add(UploadNotificationHandlerEvent::RemoveFile{fileOf("a", 0)});
    bloc.add(UploadNotificationHandlerEvent::AddFile{{fileOf("a", 1)}});
    EXPECT_EQ(bloc.state().files().size(), 2);
    // The size of 2 would also hold if nothing had been removed. That "a" is now behind "b" proves
    // it was taken out and added again.
    EXPECT_EQ(bloc.state().files().back().hash, "a");

    // A replacement whose digest another file has drops the old one and adds nothing.
    bloc.add(UploadNotificationHandlerEvent::ReloadFile{"b", fileOf("a", 1)});
    EXPECT_EQ(bloc.state().files().size(), 1);

    // Opening again keeps the previous limit.
    bloc.add(UploadNotificationHandlerEvent::Started{});
    EXPECT_TRUE(bloc.state().files().isEmpty());
    EXPECT_EQ(bloc.maxFileSize(), 2.0);
}

TEST(PickedFiles, OnlyAcceptedTypesWhoseContentAgreesAreHeldAndLargeOnesAreNotRead)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) { return testing::writeFile(QDir(dir.path()), name, bytes); };
    const QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
    const QString good = write("scan.PDF", pdf);
    const QString twin = write("copy.pdf", pdf);
    const QString wrongType = write("notes.txt", "hello");
    // A PNG signature under a .pdf name: the extension is accepted, so the content check alone
    // must refuse it.
    const QString disguised = write("fake.pdf", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'));
    const QString big = write("big.pdf", pdf + QByteArray(2048, ' '));

    // The upper-case extension matches "pdf", and the name keeps its original spelling.
    const auto checks = checkPickedFile(good, {"pdf"}, 1);
    ASSERT_TRUE(checks.file);
    EXPECT_EQ(checks.file->file.name, "scan.PDF");
    EXPECT_EQ(checks.file->hash.size(), 64);
    // Equal bytes under another name give the same hash, which is what lets the bloc recognise
    // duplicates.
    EXPECT_EQ(checkPickedFile(twin, {"pdf"}, 1).file->hash, checks.file->hash);
    EXPECT_EQ(checkPickedFile(wrongType, {"pdf"}, 1).refusal, PickRefusal::typeNotAccepted);
    EXPECT_EQ(checkPickedFile(disguised, {"pdf"}, 1).refusal, PickRefusal::contentDisagrees);
    EXPECT_EQ(checkPickedFile(dir.path(), {"pdf"}, 1).refusal, PickRefusal::notRegularFile);
    // Bytes no type can be read from agree with no extension, whatever their size.
    QByteArray noise(2 * 1024 * 1024, '\0');
    // A fixed formula instead of random data, so each run writes the same bytes: index 0 gives 0,
    // index 1 gives 187.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u >> 13) & 0xff);
    // 2 MiB is 2048 units against a limit of 4096, so these refusals come from the content and not
    // from the size.
    for (const char* name : {"big.pdf", "big.png", "big.docx"})
        EXPECT_EQ(checkPickedFile(write(QString("noise-") + name, noise), {"pdf", "png", "docx"}, 4096).refusal,
                  PickRefusal::contentDisagrees)
            << name;
    // A real picture under its own extension is held.
    EXPECT_TRUE(checkPickedFile(write("photo.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0')), {"png"}, 1).file);
    // Exceeding the limit of 1 is not a refusal here: the file is still returned, and marking it
    // invalid is left to the bloc.
    const auto large = checkPickedFile(big, {"pdf"}, 1);
    ASSERT_TRUE(large.file);
    EXPECT_NE(large.file->hash, checks.file->hash);
}

} // namespace
} // namespace tavrin::notifications
