// Pictures of the notification list: the inbox with a tile of each kind, the empty history and a
// list loading its first page.
#include "notification_list_view_fixture.h"

#include "features/notifications/view/components/expandable_text.h"
#include "features/notifications/view/list/notification_tile.h"
#include "features/notifications/view/modals/selection_response_modal.h"
#include "features/notifications/view/modals/upload_files_modal.h"
#include "support/wait.h"

#include <QFile>
#include <QTemporaryDir>
#include "support/artifact_writer.h"

#include <QJsonArray>
#include <QLayout>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;

QJsonObject fx_selection()
{
    QJsonObject o = testing::selection("7");
    // The insert replaces the fixture's columns; the one difference is the English heading
    // "Quantity" where the fixture has "Qty".
    o.insert("selection_details",
             QJsonArray{QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "item"}, {"display", QJsonObject{{"en", "Name"}, {"ar", "الاسم"}}}, {"response", true}},
                        QJsonObject{{"drop_down", true}, {"type", "int"}, {"key", "qty"}, {"display", QJsonObject{{"en", "Quantity"}, {"ar", "الكمية"}}}, {"response", true}},
                        QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "note"}, {"display", QJsonObject{{"en", "Note"}, {"ar", "ملاحظة"}}}, {"response", false}}});
    return o;
}

// Takes one picture per look. The world is created inside the loop and destroyed at the end of
// each turn, so fill always starts from a new window and a new repository.
void drawLooks(const QString& screen, const std::function<void(NotificationListWorld&)>& fill)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(screen, tavrin::testing::atHeight(760));
    for (const auto& look : tavrin::testing::looks()) {
        // The same checks run for every look, so a failure has to carry the look's suffix to be
        // traceable.
        SCOPED_TRACE(look.suffix().toStdString());
        NotificationListWorld world(look.dark, QString::fromLatin1(look.lang));
        fill(world);
        EXPECT_FALSE(writer.capture(world.window, look).isEmpty());
    }
}

TEST(NotificationListArtifacts, Inbox)
{
    drawLooks(QStringLiteral("notifications_inbox"), [](NotificationListWorld& w) { w.load(NotificationListWorld::oneOfEach(), {}); });
}

TEST(NotificationListArtifacts, EmptyHistory)
{
    drawLooks(QStringLiteral("notifications_history_empty"), [](NotificationListWorld& w) {
        // Two empty lists are loaded first; without that the history would be drawn as still
        // loading.
        w.load({}, {});
        w.list->showHistory(true);
    });
}

// Every kind's card open on its action; a read option shows the answer it sent.
TEST(NotificationListArtifacts, OpenCards)
{
    drawLooks(QStringLiteral("notifications_open"), [](NotificationListWorld& w) {
        // An option that was already answered: it has a read time, and its stored response
        // "reject" is the value of the fixture's second action.
        QJsonObject sent = testing::option("5");
        sent.insert("metadata", testing::metadata(true));
        sent.insert("user_option_response", "reject");
        w.load({testing::note(testing::option("1")), testing::note(testing::selection("2")), testing::note(testing::upload("3")),
                testing::note(testing::base("tickets", "4")), testing::note(sent)},
               {});
        // The window gets its final size and is shown before the rows are laid out, so that they
        // are laid out for the width in the picture.
        w.window.resize(1280, 760);
        w.window.show();
        tavrin::testing::settle();
        // The rows are laid out here directly, before the list is asked for its tiles, so the loop
        // has them to open.
        w.list->rows(false)->layoutRows();
        for (NotificationTile* t : w.list->tiles())
            t->content()->setExpanded(true);
        // Opening a card changes its height, so the events this causes are worked off before the
        // capture.
        tavrin::testing::settle();
    });
}

// A live notification's pause: the list last loaded under the running bar.
TEST(NotificationListArtifacts, LivePause)
{
    drawLooks(QStringLiteral("notifications_live_pause"), [](NotificationListWorld& w) {
        // The order matters: the live update has to arrive on a loaded list for the picture to
        // show tiles under the bar.
        w.load(NotificationListWorld::oneOfEach(), {});
        w.stream->realTimeUpdate(testing::informative("live"), true);
        tavrin::testing::settle();
    });
}

TEST(NotificationListArtifacts, Loading)
{
    // The empty fill leaves the first page request unanswered, which keeps the list in its loading
    // state.
    drawLooks(QStringLiteral("notifications_loading"), [](NotificationListWorld&) {});
}

TEST(NotificationListArtifacts, SelectionTable)
{
    drawLooks(QStringLiteral("notifications_selection"), [](NotificationListWorld& w) {
        // The list gives up its place in the window's layout by being deleted, and the pointer is
        // reset because the object is gone.
        delete w.list;
        w.list = nullptr;
        // The cast gives null if the document was read as another kind, so the fixture's type has
        // to stay that of a selection.
        auto selection = std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(
            testing::note(fx_selection()));
        w.window.layout()->addWidget(new SelectionResponseContent(selection, w.operations, &w.window));
    });
}

TEST(NotificationListArtifacts, UploadWithTwoFilesOneTooLarge)
{
    // Declared outside the drawing loop, so the files exist until the last look is done; the
    // directory is removed when the test ends.
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) { return testing::writeFile(QDir(dir.path()), name, bytes); };
    const QByteArray pdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
    // Against a limit of 1024 bytes, the first file has 48 and passes, and the second has 48 +
    // 4096 = 4144 and is too large.
    const QStringList picks{write("march-invoice.pdf", pdf), write("april-scan.pdf", pdf + QByteArray(4096, ' '))};
    drawLooks(QStringLiteral("notifications_upload"), [&](NotificationListWorld& w) {
        delete w.list;
        w.list = nullptr;
        QJsonObject doc = testing::upload("8");
        QJsonObject details = doc.value("upload_details").toObject();
        // Lowers the fixture's limit from 1024 to 1 kilobyte, so a file of a few kilobytes is
        // enough to go over it.
        details.insert("max_file_size", 1);
        doc.insert("upload_details", details);
        auto files = std::make_shared<UploadNotificationHandlerBloc>();
        // The picker holds its own copy of the paths and returns the same two for every look, in
        // place of a file dialog.
        auto* content = new UploadFilesContent(std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(testing::note(doc)),
                                               UploadFilesDeps{w.operations, files, [picks](QWidget*, const QStringList&) { return picks; }, {}, nullptr},
                                               &w.window);
        w.window.layout()->addWidget(content);
        content->pickFiles();
        // Files are checked asynchronously; a capture before the form is idle could miss the rows
        // or their marks.
        tavrin::testing::waitUntil([&] { return !content->isBusy(); }, 5000);
        tavrin::testing::settle();
        // Kept alive with the window.
        QObject::connect(&w.window, &QObject::destroyed, [files] {});
    });
}

// An answered upload whose title is long enough to open.
QJsonObject answeredUpload()
{
    QJsonObject doc = testing::upload("9");
    doc.insert("metadata", testing::metadata(true));
    // The upload fixture has no title of its own. The English one is 120 characters long, past the
    // 100 up to which offersExpand answers no.
    doc.insert("title", QJsonObject{{"en", "Upload the signed delivery notes for March and the supplier's credit notes, one file for "
                                           "each branch that received stock"},
                                    {"ar", "ارفع إشعارات التسليم الموقعة لشهر مارس وإشعارات الدائن من المورد، ملفاً واحداً لكل فرع "
                                           "استلم مخزوناً هذا الشهر"}});
    return doc;
}

TEST(NotificationListArtifacts, AnsweredUploadWithItsTitleOpen)
{
    drawLooks(QStringLiteral("notifications_upload_answered_open"), [&](NotificationListWorld& w) {
        delete w.list;
        w.list = nullptr;
        // Set before the form is built, because the repository reads this list at the moment it is
        // asked. Left empty, it would answer that no files are listed.
        w.repository->uploadedFiles = {{"receipt.png", "https://files.example/u/receipt.png"}};
        auto files = std::make_shared<UploadNotificationHandlerBloc>();
        // There is no picker and no fetcher here: the form is already answered, and this picture
        // opens no file.
        auto* content = new UploadFilesContent(std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(testing::note(answeredUpload())),
                                               UploadFilesDeps{w.operations, files, {}, {}, nullptr}, &w.window);
        w.window.layout()->addWidget(content);
        // Lets the listing of the uploaded files finish, so the search below sees the form as it
        // will be drawn.
        tavrin::testing::settle();
        const auto cards = content->findChildren<ExpandableText*>();
        EXPECT_FALSE(cards.isEmpty());
        // The expectation above records a failure but does not stop the function, so front still
        // needs this guard against an empty list.
        if (!cards.isEmpty())
            cards.front()->setExpanded(true);
        tavrin::testing::settle();
        // The connection's lambda owns a reference to the handler, which therefore lives until the
        // window is destroyed or the connection goes.
        QObject::connect(&w.window, &QObject::destroyed, [files] {});
    });
}

TEST(NotificationListArtifacts, AnsweredUploadAndItsPicturePreview)
{
    // Encoded once and shared by all the looks; the fetcher below serves these bytes.
    const QByteArray png = testing::pngBytes({320, 200});
    drawLooks(QStringLiteral("notifications_upload_answered"), [&](NotificationListWorld& w) {
        delete w.list;
        w.list = nullptr;
        QJsonObject doc = answeredUpload();
        // One file that can be shown as a picture and one PDF, so the list has a row of each.
        w.repository->uploadedFiles = {{"receipt.png", "https://files.example/u/receipt.png"},
                                       {"contract.pdf", "https://files.example/u/contract.pdf"}};
        auto files = std::make_shared<UploadNotificationHandlerBloc>();
        // Answers any address with the same picture, so nothing goes over the network. The bytes
        // live in the lambda and not in the coroutine's frame, which works because the body awaits
        // nothing and so does not outlast the call.
        FetchUploadedFile fetch = [png](QUrl) -> QCoro::Task<Result<net::FetchedDocument>> {
            Result<net::FetchedDocument> r = net::FetchedDocument{png};
            co_return r;
        };
        auto* content = new UploadFilesContent(std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(testing::note(doc)),
                                               UploadFilesDeps{w.operations, files, {}, fetch, nullptr}, &w.window);
        w.window.layout()->addWidget(content);
        tavrin::testing::settle();
        // The preview is created directly and placed below the form, so one picture shows both
        // without a click on a row.
        auto* preview = new UploadedFilePreview(QUrl("https://files.example/u/receipt.png"), "png", fetch, &w.window);
        w.window.layout()->addWidget(preview);
        // Fetching and decoding are over once the preview leaves its loading state, whether it
        // then shows the picture or a failure.
        tavrin::testing::waitUntil([&] { return preview->shown() != UploadedFilePreview::Shown::loading; }, 5000);
        tavrin::testing::settle();
        QObject::connect(&w.window, &QObject::destroyed, [files] {});
    });
}

} // namespace
} // namespace tavrin::notifications
