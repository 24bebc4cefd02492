// Notifications on the running app: a computer signed in and bound to the demo store hears a
// live notification on the user's channel, the bell's count rises, and the list the bell opens
// answers a ticket and an option through its tiles against the loopback backend.
#include "app/composition/network_composition.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/notifications/view/list/notification_list_page.h"
#include "features/notifications/view/list/notification_tile.h"
#include "features/notifications/view/modals/upload_files_modal.h"
#include "features/notifications/view/modals/uploaded_file_preview.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"
#include "features/notifications/view/state/notifications_stream_state.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/notifications_routes.h"
#include "support/fake_platform_ports.h"

#include "../view/list/notification_list_view_fixture.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// The user's own channel, whatever id the socket's sign-in gave.
QString userChannelOf(const FakePusherServer& pusher)
{
    // Returns the first subscribed channel with this prefix, or an empty string while there is
    // none, so callers can poll it to learn when the subscription is in place.
    for (const QString& c : pusher.subscribed())
        if (c.startsWith(QLatin1String("private-demo.notifications.")))
            return c;
    return {};
}

// Runs the whole app against a loopback backend and a loopback realtime server. A test first
// stores its notifications and replaces any services, then calls signInAtTheStore, which starts
// the app, and only then openList and buttonOf. Notifications are stored under an owner such as
// "user:1", and the backend finds the asking user by the bearer token of the request. Most steps
// are asynchronous, so tests poll with waitUntil and assert on its result.
class NotificationsEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    NotificationsBackendState notificationsBackend;
    SignInToLandingApp app;
    FakePusherServer pusher{kLoopbackRealtimeKey, kLoopbackRealtimeSecret};

    void SetUp() override
    {
        furnish(*app.state);
        net::ApiRoutes::install(composition::configuredApiRoutes());
        auto session = app.state;
        // Turns a request's token into the owner it was issued to, for example "user:1", so the
        // inbox follows whoever is signed in. The lambda keeps its own copy of the state handle.
        notificationsBackend.ownerOf = [session](const RecordedRequest& r) { return session->issuedTokens.value(r.bearer()); };
        installNotificationsRoutes(app.backend, notificationsBackend);
        ASSERT_TRUE(pusher.listen());
        // The backend signs private channel subscriptions with the same key and secret the
        // realtime server was built with; if they differed, the signatures would not match.
        app.backend.enableChannelAuth({kLoopbackRealtimeKey, kLoopbackRealtimeSecret, QStringLiteral("/api/broadcasting/auth"), {}});
        // Read after listen, when the port is known, and captured by value because the lambda runs
        // later, as the app sets up its network.
        const quint16 pusherPort = pusher.port();
        app.network = [pusherPort](net::NetworkConfig& config) { mapLoopbackRealtime(config, pusherPort); };
    }
    // Moves the app's clock past the life of a flash message, so none is still pending when the
    // app is torn down.
    void TearDown() override { app.time->skip(tavrin::testing::kFlashGoneMs); }

    // The demo user signs in and binds the computer to the demo store.
    void signInAtTheStore()
    {
        // The app starts here, so whatever it reads at start has to be prepared before this call.
        // An assertion that fails in here ends only this helper, which is why callers check
        // HasFatalFailure right after it.
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Front Desk"));
    }

    // Opens the list, asks for the inbox and waits for the list's widget to exist. It returns null
    // after 10 seconds without one, so callers assert the result. The widget can exist before its
    // notifications have arrived, and tests wait for those separately.
    notifications::NotificationListPageContent* openList()
    {
        ui::defaultKitEnv()->openNotificationList(app.page());
        ui::defaultKitEnv()->requestInbox();
        notifications::NotificationListPageContent* list = nullptr;
        waitUntil([&] {
            // Looks in the app's own window first and then in each top level window, since the
            // list may be shown in a window of its own. When there are several, the last one found
            // is taken.
            const auto all = app.window()->window()->findChildren<notifications::NotificationListPageContent*>();
            list = all.isEmpty() ? nullptr : all.last();
            if (!list)
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto found = top->findChildren<notifications::NotificationListPageContent*>(); !found.isEmpty())
                        list = found.last();
            return list != nullptr;
        }, 10000);
        return list;
    }
    // The action of a notification's card, opened as a reader opens it.
    QAbstractButton* buttonOf(notifications::NotificationListPageContent* list, const QString& id, const QString& text)
    {
        // Finds the tile by notification id and returns its button with the given text, or null
        // while the tile or a usable button is missing. Because it gives null instead of failing,
        // it serves as a waitUntil condition and is called again for the click.
        for (auto* tile : list->tiles())
            if (tile->notification()->id == id) {
                // Each call expands the tile, so polling also opens the card whose button is
                // wanted.
                tile->content()->setExpanded(true);
                // Once laid out, on screen and enabled, as a reader would press it.
                for (auto* b : tile->content()->actions())
                    if (b->text() == text && b->isVisible() && b->isEnabled() && b->width() > 0)
                        return b;
            }
        return nullptr;
    }
};

TEST_F(NotificationsEndToEnd, ALiveNotificationRaisesTheBellAndTheListAnswersEachKind)
{
    // Stored before the sign-in so that the first inbox request already finds it: the bell goes to
    // 1 from this ticket alone.
    const QJsonObject ticket = notificationsBackend.add(QStringLiteral("user:1"), demoTicketNotification());
    signInAtTheStore();
    if (HasFatalFailure())
        return;

    // The list asks for the inbox: the backend's count reaches the bell.
    notifications::NotificationListPageContent* list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([&] { return ui::defaultKitEnv()->unreadCount() == 1; }, 10000)) << ui::defaultKitEnv()->unreadCount();

    // A live notification on the user's channel: first in the inbox after its pause, count + 1.
    ASSERT_TRUE(waitUntil([&] { return !userChannelOf(pusher).isEmpty(); }, 10000)) << pusher.subscribed().join(", ").toStdString();
    // The channel has to be subscribed by now, or the push would have no listener. The object that
    // add returns is also the one pushed, so the live notification and the backend's record share
    // an id and the later answer can be matched to it.
    const QJsonObject option = notificationsBackend.add(QStringLiteral("user:1"), demoOptionNotification());
    pushNotification(pusher, userChannelOf(pusher), option);
    ASSERT_TRUE(waitUntil([&] { return ui::defaultKitEnv()->unreadCount() == 2; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return buttonOf(list, option.value("id").toString(), "Approve") != nullptr; }, 10000));

    // Mark the ticket read through its tile.
    click(buttonOf(list, ticket.value("id").toString(), "Mark AS Read"));
    // Waits for the backend's record, because the click returns before the request has arrived.
    ASSERT_TRUE(waitUntil([&] { return notificationsBackend.answers.size() == 1; }, 10000));
    EXPECT_EQ(notificationsBackend.answers[0].notificationId, ticket.value("id").toString());

    // Approve the option once the first answer's message has gone: the backend hears the chosen
    // value under the actions key.
    app.time->skip(tavrin::testing::kFlashGoneMs);
    ASSERT_TRUE(waitUntil([&] { return buttonOf(list, option.value("id").toString(), "Approve") != nullptr; }, 10000));
    click(buttonOf(list, option.value("id").toString(), "Approve"));
    ASSERT_TRUE(waitUntil([&] { return notificationsBackend.answers.size() == 2; }, 10000));
    EXPECT_EQ(notificationsBackend.answers[1].json.value("decision"), "approve");
    // The notification's own pair goes along with the chosen value, in the same JSON.
    EXPECT_EQ(notificationsBackend.answers[1].json.value("request_id"), 31);
    // The count went 1, then 2 with the push, and reaches 0 once both are answered.
    ASSERT_TRUE(waitUntil([&] { return ui::defaultKitEnv()->unreadCount() == 0; }, 10000)) << ui::defaultKitEnv()->unreadCount();
}

TEST_F(NotificationsEndToEnd, AnAnsweredUploadOpensItsFilesAndPreviewsAPictureFromTheBackend)
{
    QJsonObject document = demoUploadNotification();
    QJsonObject metadata = document.value("metadata").toObject();
    // With a read time the upload counts as already answered, so it is looked for under the
    // history below and offers its files for review.
    metadata.insert("read_at", "2026-12-01T09:00:00Z");
    document.insert("metadata", metadata);
    const QString id = notificationsBackend.add(QStringLiteral("user:1"), document).value("id").toString();
    // Uploads are filed under the id that add hands out, so they can be set only after it.
    notificationsBackend.uploads[id] = {{QStringLiteral("receipt.png"), notifications::testing::pngBytes()}};
    signInAtTheStore();
    if (HasFatalFailure())
        return;

    notifications::NotificationListPageContent* list = openList();
    ASSERT_TRUE(list);
    list->showHistory(true);
    ASSERT_TRUE(waitUntil([&] { return buttonOf(list, id, "Review Uploaded Files") != nullptr; }, 10000));
    click(buttonOf(list, id, "Review Uploaded Files"));
    notifications::UploadFilesContent* files = nullptr;
    // The modal appears before its files are fetched, so the wait also needs the row. The row
    // shows a numbered name, uploaded_file_1.png, not the stored receipt.png.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto found = top->findChildren<notifications::UploadFilesContent*>(); !found.isEmpty())
                files = found.last();
        return files && files->rowTexts().contains("uploaded_file_1.png");
    }, 10000));
    auto* open = files->findChild<QWidget*>("previewUploaded");
    ASSERT_TRUE(open);
    click(open);
    notifications::UploadedFilePreview* preview = nullptr;
    // Waits for the preview to leave its loading state, whether with a picture or an error, so a
    // failed download is reported by the next check with its text instead of as a timeout.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto found = top->findChildren<notifications::UploadedFilePreview*>(); !found.isEmpty())
                preview = found.last();
        return preview && preview->shown() != notifications::UploadedFilePreview::Shown::loading;
    }, 10000));
    EXPECT_EQ(preview->shown(), notifications::UploadedFilePreview::Shown::image) << preview->errorText().toStdString();
    bool downloaded = false;
    // Confirms that the picture came over the network: a GET whose path ends in the notification's
    // id and the stored file name.
    for (const RecordedRequest& r : app.backend.requests())
        downloaded = downloaded || (r.method == "GET" && r.path.endsWith("/" + id + "/receipt.png"));
    EXPECT_TRUE(downloaded);
}

TEST_F(NotificationsEndToEnd, TwoFilesPickedThroughThePlatformPickerReachTheBackendAsFileParts)
{
    // Two fixture files whose content agrees with their names.
    QTemporaryDir dir;
    // The upload checks content against the file's type, so plain filler under these names would
    // be refused.
    const QByteArray pdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
    const QByteArray png = notifications::testing::pngBytes();
    const QString pdfPath = notifications::testing::writeFile(QDir(dir.path()), QStringLiteral("march-invoice.pdf"), pdf);
    const QString pngPath = notifications::testing::writeFile(QDir(dir.path()), QStringLiteral("receipt.png"), png);
    ASSERT_FALSE(pdfPath.isEmpty());
    ASSERT_FALSE(pngPath.isEmpty());
    auto picker = std::make_shared<RecordingFilePicker>();
    // One entry answers one opening of the picker, here with two paths at once.
    picker->files.push_back({pdfPath, pngPath});
    // Set before signInAtTheStore because it runs while the app is being put together. The modal
    // then gets this recording picker, and no system dialog opens to hold up the test.
    app.beforeRoot = [picker](ServiceLocator& sl) { sl.overrideForTest<FilePicker>(std::shared_ptr<FilePicker>(picker)); };
    const QString id = notificationsBackend.add(QStringLiteral("user:1"), demoUploadNotification()).value("id").toString();
    signInAtTheStore();
    if (HasFatalFailure())
        return;

    notifications::NotificationListPageContent* list = openList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitUntil([&] { return buttonOf(list, id, "Upload Files") != nullptr; }, 10000));
    click(buttonOf(list, id, "Upload Files"));
    notifications::UploadFilesContent* upload = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto found = top->findChildren<notifications::UploadFilesContent*>(); !found.isEmpty())
                upload = found.last();
        return upload != nullptr;
    }, 10000));
    auto* browse = upload->findChild<QWidget*>("browseFiles");
    ASSERT_TRUE(browse);
    click(browse);
    // Checked without a wait: the picker is asked while the click is being handled. Exactly one
    // ask also proves that the replacement was used.
    ASSERT_EQ(picker->asks.size(), 1);
    EXPECT_EQ(picker->asks[0].title, "Choose files");
    // The picker is limited to the types this notification accepts.
    EXPECT_EQ(picker->asks[0].extensions, QStringList({"pdf", "png", "jpg"}));
    // The rows appear some time after the pick, and sending before both are there would leave a
    // file out.
    ASSERT_TRUE(waitUntil([&] {
        const QStringList rows = upload->rowTexts();
        return rows.contains("march-invoice.pdf") && rows.contains("receipt.png");
    }, 10000)) << upload->rowTexts().join(", ").toStdString();

    click(upload->sendButton());
    ASSERT_TRUE(waitUntil([&] { return notificationsBackend.answers.size() == 1; }, 10000));
    const auto& answer = notificationsBackend.answers[0];
    EXPECT_EQ(answer.notificationId, id);
    ASSERT_EQ(answer.files.size(), 2);
    // The prefix leaves open what stands between the brackets.
    EXPECT_TRUE(answer.files[0].field.startsWith("invoices[")) << answer.files[0].field.toStdString();
    EXPECT_EQ(answer.files[0].fileName, "march-invoice.pdf");
    // Compares the whole content, so a truncated or re-encoded file would fail.
    EXPECT_EQ(answer.files[0].data, pdf);
    EXPECT_EQ(answer.files[1].fileName, "receipt.png");
    EXPECT_EQ(answer.files[1].data, png);
    // The backend took it: the notification is answered and the modal has closed.
    ASSERT_TRUE(waitUntil([&] {
        // Each window is searched, because the modal can sit under any top level widget; a single
        // one left means it is still open.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!top->findChildren<notifications::UploadFilesContent*>().isEmpty())
                return false;
        return true;
    }, 10000));
}

TEST_F(NotificationsEndToEnd, AnotherUserSignedInAfterwardsFindsAnEmptyInbox)
{
    // A second user of the same tenant, with nothing of their own.
    SessionBackend::Account other = app.state->accounts[0];
    other.email = QStringLiteral("other@tavrin.test");
    other.phone = QStringLiteral("+966500000002");
    other.user = QJsonObject{{"id", 2}, {"name", "Other User"}, {"email", "other@tavrin.test"}, {"phone_number", "+966500000002"}};
    app.state->accounts.append(other);
    notificationsBackend.add(QStringLiteral("user:1"), demoTicketNotification());
    signInAtTheStore();
    if (HasFatalFailure())
        return;
    notifications::NotificationListPageContent* list = openList();
    ASSERT_TRUE(list);
    // The first user must really have a ticket on screen, or the empty inbox later would prove
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return ui::defaultKitEnv()->unreadCount() == 1 && list->tiles().size() == 1; }, 10000));

    // Signed out and in as the other user at the same computer: none of the first user's.
    app.root->kitEnvironment()->logout();
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    // The count has to clear at logout, before anyone else signs in.
    EXPECT_TRUE(waitUntil([&] { return ui::defaultKitEnv()->unreadCount() == 0; }, 5000)) << ui::defaultKitEnv()->unreadCount();
    // Store setup is not repeated: the computer is still bound, so signing in leads straight to
    // the landing page.
    fillSignIn(app, english, QStringLiteral("other@tavrin.test"), QStringLiteral("demo1234"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    app.time->skip(tavrin::testing::kFlashGoneMs);
    notifications::NotificationListPageContent* second = openList();
    ASSERT_TRUE(second);
    // The other user's inbox has answered, empty.
    ASSERT_TRUE(waitUntil([&] {
        // An empty list looks the same before and after the backend's answer. The test therefore
        // waits for a notification request carrying a token issued to "user:2", and then lets the
        // app settle so that the reply can be taken in.
        for (const RecordedRequest& r : app.backend.requests())
            if (r.bearer().size() > 0 && app.state->issuedTokens.value(r.bearer()) == QLatin1String("user:2")
                && r.path.contains(QLatin1String("notification")))
                return true;
        return false;
    }, 10000));
    settleAfterInput();
    EXPECT_TRUE(second->tiles().isEmpty());
    EXPECT_EQ(ui::defaultKitEnv()->unreadCount(), 0);
}

// Three pages of five hundred, each asked for as the reader reaches the end: every one of the
// 1,500 arrives once, in the backend's order, and the app stands to the end of the run.
TEST_F(NotificationsEndToEnd, ThreePagesOfFiveHundredArriveWhole)
{
    notificationsBackend.perPage = 500;
    for (int i = 0; i < 1500; ++i) {
        // Odd numbers are tasks and even ones informative, 750 of each, so the pages mix two
        // kinds.
        QJsonObject n = i % 2 ? demoTaskNotification() : demoInformativeNotification();
        n.insert("title", QJsonObject{{"en", QStringLiteral("Note %1").arg(i)}, {"ar", QStringLiteral("ملاحظة %1").arg(i)}});
        notificationsBackend.add(QStringLiteral("user:1"), n);
    }
    signInAtTheStore();
    if (HasFatalFailure())
        return;
    notifications::NotificationListPageContent* list = openList();
    ASSERT_TRUE(list);
    auto stream = app.sl.get<notifications::NotificationsStramBloc>();
    // Gives the number of notifications held, or -1 while the inbox is not loaded or has no list.
    // That keeps "not ready" apart from a loaded but empty inbox, which would give 0.
    auto held = [&] {
        const auto& inbox = stream->state().inBoxNotifications;
        return inbox.is(notifications::NotificationsStreamState::Kind::loaded) && inbox.notifications()
                   ? inbox.notifications()->size()
                   : qsizetype(-1);
    };
    for (qsizetype pages = 1; pages <= 3; ++pages) {
        SCOPED_TRACE(pages);
        // The first page was already asked for by openList, so only pages 2 and 3 are requested
        // here. The expected totals are 500, 1000 and 1500, and waiting for each keeps the next
        // request from overlapping the one before.
        if (pages > 1)
            ui::defaultKitEnv()->requestInbox();
        ASSERT_TRUE(waitUntil([&] { return held() == pages * 500; }, 20000)) << held();
    }
    const auto& inbox = stream->state().inBoxNotifications;
    EXPECT_TRUE(inbox.hasReachedMax());
    // The total alone would also be 1,500 if one page came twice and another not at all; distinct
    // ids rule that out.
    QSet<QString> ids;
    for (const auto& n : *inbox.notifications())
        ids.insert(n->id);
    EXPECT_EQ(ids.size(), 1500);
    // The backend numbers notifications from 1 in the order they were added, so the last one,
    // titled "Note 1499", has id "1500" and comes first.
    EXPECT_EQ(inbox.notifications()->first()->id, QStringLiteral("1500")) << "newest first";
    EXPECT_EQ(inbox.notifications()->last()->id, QStringLiteral("1"));
    // Loading pages marks nothing as read, and the pages do not add to the count on top of each
    // other.
    EXPECT_EQ(ui::defaultKitEnv()->unreadCount(), 1500);
}

} // namespace
