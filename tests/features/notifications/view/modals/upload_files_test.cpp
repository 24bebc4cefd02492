/*
 * Checks the upload form, from picking and checking files to sending them, and the answered form
 * with its previews. A world adds the form to the list's window and supplies what it would
 * otherwise get from outside: a picker that returns a prepared list, a download that returns a
 * prepared result, and real files in a temporary directory. Picking, sending and previewing may
 * outlast one settle(), so tests wait on a condition with a time limit before they read the rows,
 * the status or the recorded answers.
 */
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/elided_line.h"
#include "features/notifications/view/components/expandable_text.h"
#include "features/notifications/view/components/file_list_tile.h"
#include "features/notifications/view/modals/upload_files_modal.h"
#include "../list/notification_list_view_fixture.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "support/wait.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;
namespace fx = testing;

// 48 bytes, far below the one kilobyte that UploadWorld allows; tests add 2048 spaces to go over
// the limit.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";

// In-class initialisers run before the constructor's body, so files and fetch are ready when the
// form is built there.
struct UploadWorld : NotificationListWorld {
    explicit UploadWorld(QJsonObject doc = fx::upload("8"), QList<UploadedFile> uploaded = {}, const QString& lang = QStringLiteral("en"))
        : NotificationListWorld(false, lang)
    {
        // Set before the form exists, so that a lookup made while it opens already finds these
        // files.
        repository->uploadedFiles = std::move(uploaded);
        QJsonObject details = doc.value("upload_details").toObject();
        details.insert("max_file_size", 1); // one kilobyte
        doc.insert("upload_details", details);
        upload = std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(testing::note(doc));
        // The picker reads picks when it is called and not now, so a test can change the choice
        // between two picks.
        content = new UploadFilesContent(upload, UploadFilesDeps{operations, files, [this](QWidget*, const QStringList&) { return picks; }, fetch, nullptr},
                                         &window);
        window.layout()->addWidget(content);
        settle();
    }
    QString write(const QString& name, const QByteArray& bytes) { return testing::writeFile(QDir(dir.path()), name, bytes); }
    // Picks these paths and waits until the form is idle, for five seconds at most. The result of
    // the wait is not reported, so callers check what is held or shown afterwards.
    void pick(QStringList paths)
    {
        picks = std::move(paths);
        const auto before = files->heldFiles().size();
        content->pickFiles();
        waitUntil([&] { return !content->isBusy(); }, 5000);
        settle();
        (void)before;
    }
    // The download of a preview: records each address, answers with `download`.
    std::vector<QUrl> fetched;
    Result<net::FetchedDocument> download = net::FetchedDocument{};
    // A coroutine lambda reaches its captures through the closure object, so the closure has to
    // outlive the task; it must not become a temporary. The result is read at each call, so a test
    // may set download after the world is built.
    FetchUploadedFile fetch = [this](QUrl url) -> QCoro::Task<Result<net::FetchedDocument>> {
        fetched.push_back(url);
        Result<net::FetchedDocument> answer = download;
        co_return answer;
    };
    // The directory and the files written into it are removed together with the world.
    QTemporaryDir dir;
    QStringList picks;
    std::shared_ptr<UploadNotificationHandlerBloc> files = std::make_shared<UploadNotificationHandlerBloc>();
    std::shared_ptr<DynamicUploadFilesNotificationEntity> upload;
    UploadFilesContent* content = nullptr;
};

TEST(UploadFiles, PickedFilesShowTheirSizesAndOnlyValidOnesAreSentAsFiles)
{
    UploadWorld w;
    w.pick({w.write("march.pdf", kPdf), w.write("big.pdf", kPdf + QByteArray(2048, ' ')), w.write("notes.txt", "hi")});
    // Two of the three stay: the file that is too large is held and marked in its row, while the
    // text file is refused and only named in the status.
    ASSERT_EQ(w.files->heldFiles().size(), 2);
    const QStringList rows = w.content->rowTexts();
    EXPECT_TRUE(rows.contains("march.pdf"));
    EXPECT_TRUE(rows.contains(fileSizeText(kPdf.size())));
    EXPECT_TRUE(rows.contains(fileSizeText(kPdf.size() + 2048)));
    EXPECT_EQ(rows.count("File Too Large"), 1);
    EXPECT_TRUE(w.content->status()->text().contains("notes.txt")) << w.content->status()->text().toStdString();

    w.content->send();
    ASSERT_TRUE(waitUntil([&] { return !w.repository->answers.empty(); }, 5000));
    settle();
    ASSERT_EQ(w.repository->answers.size(), 1u);
    const auto& sent = w.repository->answers[0];
    // Two files are held but one goes out; the one over the limit stays behind.
    ASSERT_EQ(sent.files.size(), 1);
    EXPECT_EQ(sent.files[0].first, "documents[]");
    ASSERT_EQ(sent.files[0].second.size(), 1);
    EXPECT_EQ(sent.files[0].second[0].fileName, "march.pdf");
}

TEST(UploadFiles, AFileRemovedBeforeSendingFailsTheAnswerAndNothingIsSent)
{
    UploadWorld w;
    const QString path = w.write("gone.pdf", kPdf);
    w.pick({path});
    ASSERT_EQ(w.files->heldFiles().size(), 1);
    // The file was in order when it was picked and is gone before Send, so the failure has to
    // arise while sending.
    ASSERT_TRUE(QFile::remove(path));
    w.content->send();
    // Waits for the form to be idle and not for an answer, since no answer is going to arrive.
    ASSERT_TRUE(waitUntil([&] { return !w.content->isBusy(); }, 5000));
    settle();
    EXPECT_TRUE(w.repository->answers.empty());
    EXPECT_FALSE(w.content->status()->isHidden());
}

TEST(UploadFiles, TheUploadAreaNamesTheAcceptedFormats)
{
    UploadWorld w;
    auto* formats = w.content->findChild<QLabel*>("acceptedFormats");
    ASSERT_TRUE(formats);
    EXPECT_EQ(formats->text(), "Accepted formats: [ pdf, png ]");
}

TEST(UploadFiles, SendingWithOnlyOversizedFilesAsksToBrowseAndSendsNothing)
{
    UploadWorld w;
    // 48 + 2048 = 2096 bytes, so the only held file is over the limit and nothing is left to send.
    w.pick({w.write("big.pdf", kPdf + QByteArray(2048, ' '))});
    ASSERT_EQ(w.files->heldFiles().size(), 1);
    w.window.resize(900, 860);
    w.window.show();
    settle();
    w.content->sendButton()->click();
    settle();
    // Said in a snack bar over the window, not in error style.
    const QWidget* bar = ui::SnackBarMessenger::of(&w.window)->current();
    ASSERT_NE(bar, nullptr);
    QStringList said;
    for (const QLabel* l : bar->findChildren<QLabel*>())
        said << l->text();
    EXPECT_TRUE(said.contains("Browse files")) << said.join('|').toStdString();
    EXPECT_FALSE(w.content->isBusy());
    EXPECT_TRUE(w.repository->answers.empty());
}

TEST(UploadFiles, ReplacingARowPicksOneFileThatTakesItsPlaceAtTheEnd)
{
    UploadWorld w;
    w.window.resize(900, 860);
    w.window.show();
    w.pick({w.write("a.pdf", kPdf), w.write("b.pdf", kPdf + "b")});
    ASSERT_EQ(w.content->rows().size(), 2);
    // Two files are offered for one row. Only the first is taken and it goes to the end, so a, b
    // becomes b, c and d.pdf is ignored.
    w.picks = {w.write("c.pdf", kPdf + "c"), w.write("d.pdf", kPdf + "d")};
    w.content->rows()[0]->replaceButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !w.content->isBusy(); }, 5000));
    settle();
    QStringList names;
    for (const FileValue& f : w.files->heldFiles())
        names << f.file.name;
    EXPECT_EQ(names, (QStringList{"b.pdf", "c.pdf"}));
    // And a row's bin takes it away.
    w.content->rows()[0]->removeButton()->click();
    settle();
    ASSERT_EQ(w.files->heldFiles().size(), 1);
    EXPECT_EQ(w.files->heldFiles()[0].file.name, "c.pdf");
}

// Every row, name and button whole at 900 x 860, in both languages, with two picked files (one
// too large) and after an empty Send.
TEST(UploadFiles, TheDialogLaysOutWholeAtNineHundredByEightSixty)
{
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        UploadWorld w(fx::upload("8"), {}, QString::fromLatin1(lang));
        w.window.resize(900, 860);
        w.window.show();
        // The dialog builds a second form that shares this world's files and operations. It gets
        // no download and no sound, as this test uses neither.
        showUploadFiles(&w.window, w.upload, UploadFilesDeps{w.operations, w.files, [&w](QWidget*, const QStringList&) { return w.picks; }, {}, nullptr});
        settle();
        QPointer<UploadFilesContent> modal;
        // Two forms now live under the window, the world's own and the dialog's; the one that is
        // not the world's is wanted.
        for (UploadFilesContent* c : w.window.findChildren<UploadFilesContent*>())
            if (c != w.content)
                modal = c;
        ASSERT_TRUE(modal);
        w.picks = {w.write("big.pdf", kPdf + QByteArray(4096, ' ')), w.write("march-delivery-notes-branch-7.pdf", kPdf)};
        modal->pickFiles();
        // Being idle is not enough here: both rows must have appeared before the layout is
        // measured.
        ASSERT_TRUE(waitUntil([&] { return !modal->isBusy() && modal->rows().size() == 2; }, 5000));
        modal->sendButton()->click(); // sends the valid one: hold it
        settle();
        modal->layout()->activate();
        settle();
        const QRect page = modal->rect();
        // The measured widgets sit in nested parents, so mapTo() brings them into the dialog's
        // coordinates before they are compared with its rectangle. The visible region is also
        // clipped by the parents, so a part cut off by one of them makes it smaller than the
        // widget.
        const auto whole = [&](const QWidget* wdg, const char* what) {
            const QRect r(wdg->mapTo(modal, QPoint(0, 0)), wdg->size());
            EXPECT_TRUE(page.contains(r)) << what << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_GE(wdg->width(), wdg->minimumSizeHint().width()) << what;
            EXPECT_GE(wdg->height(), wdg->minimumSizeHint().height()) << what;
            // Not cut by the modal's card around it either.
            EXPECT_EQ(wdg->visibleRegion().boundingRect(), wdg->rect()) << what;
        };
        whole(modal->findChild<QWidget*>("browseFiles"), "browse");
        whole(modal->findChild<QWidget*>("acceptedFormats"), "formats");
        whole(modal->sendButton(), "send");
        const QRect browse(modal->findChild<QWidget*>("browseFiles")->mapTo(modal, QPoint()), modal->findChild<QWidget*>("browseFiles")->size());
        const QRect formats(modal->findChild<QWidget*>("acceptedFormats")->mapTo(modal, QPoint()),
                            modal->findChild<QWidget*>("acceptedFormats")->size());
        EXPECT_FALSE(browse.intersects(formats));
        const auto rows = modal->rows();
        ASSERT_EQ(rows.size(), 2);
        const QRect first(rows[0]->mapTo(modal, QPoint()), rows[0]->size());
        const QRect second(rows[1]->mapTo(modal, QPoint()), rows[1]->size());
        EXPECT_FALSE(first.intersects(second));
        // The long file name must leave room for both buttons and still keep a readable width of
        // its own.
        for (FileListTile* row : rows) {
            EXPECT_GE(row->removeButton()->width(), 24);
            EXPECT_GE(row->replaceButton()->width(), 24);
            auto* name = row->findChild<ElidedLine*>("fileName");
            ASSERT_TRUE(name);
            EXPECT_GT(name->width(), 60);
        }
    }
}

// Files are counted from 1, so 1 is receipt.png in AnsweredUpload. Gives null when no preview
// opened; otherwise waits up to five seconds for loading to end. The preview is returned even if
// that time runs out, so callers check shown().
UploadedFilePreview* openedPreview(UploadWorld& w, int n)
{
    w.content->openUploaded(n);
    settle();
    auto previews = w.window.findChildren<UploadedFilePreview*>();
    if (previews.isEmpty())
        return nullptr;
    auto* preview = previews.last();
    waitUntil([&] { return preview->shown() != UploadedFilePreview::Shown::loading; }, 5000);
    return preview;
}

// A read upload with three files: a picture, a PDF whose ending is in capitals, and a document
// that has no preview.
struct AnsweredUpload : UploadWorld {
    // Static because it is called to make the base's argument, when this object is not yet built.
    static QJsonObject answered()
    {
        QJsonObject doc = fx::upload("9");
        doc.insert("metadata", fx::metadata(true));
        return doc;
    }
    AnsweredUpload()
        : UploadWorld(answered(), {{"receipt.png", "https://files.example/u/receipt.png"},
                                   {"scan.final.PDF", "https://files.example/u/scan.final.PDF"},
                                   {"notes.docx", "https://files.example/u/notes.docx"}})
    {
    }
};

TEST(UploadFiles, TheAnsweredViewShowsTitleAndMessageOnCardsThatOpenToTheWholeText)
{
    // Longer than the collapsed limit, with markup that must stay characters.
    const QString title = QStringLiteral("Upload the signed delivery notes for <b>March</b> and the supplier's credit notes, "
                                         "one file for each branch that received stock this month");
    // Guards the premise: a text of exactly 100 characters, like the message below, gets no
    // toggle, so the title has to be longer for this test to mean anything.
    ASSERT_GT(title.size(), 100);
    const QString message(100, QLatin1Char('m'));
    struct Case {
        const char* lang;
        QString titleName;
        QString messageName;
    };
    for (const Case& c : {Case{"en", " Title", "Message"}, Case{"ar", QStringLiteral(" العنوان"), QStringLiteral("الرسالة")}}) {
        SCOPED_TRACE(c.lang);
        QJsonObject doc = AnsweredUpload::answered();
        doc.insert("title", QJsonObject{{"en", title}, {"ar", title}});
        doc.insert("message", QJsonObject{{"en", message}, {"ar", message}});
        UploadWorld w(doc, {}, QString::fromLatin1(c.lang));
        w.window.resize(520, 700);
        w.window.show();
        settle();
        QStringList names;
        for (const QLabel* l : w.content->findChildren<QLabel*>())
            names << l->text();
        EXPECT_TRUE(names.contains(c.titleName));
        EXPECT_TRUE(names.contains(c.messageName));

        const auto cards = w.content->findChildren<ExpandableText*>();
        ASSERT_EQ(cards.size(), 2);
        // The title's card comes first and the message's second; the text checks on both would
        // catch a change of that order.
        ExpandableText* titleCard = cards[0];
        ExpandableText* messageCard = cards[1];
        EXPECT_EQ(titleCard->text(), title);
        EXPECT_FALSE(titleCard->expanded());
        const QString collapsed = titleCard->label()->text();
        EXPECT_TRUE(collapsed.endsWith(QChar(0x2026))) << collapsed.toStdString();
        EXPECT_LE(collapsed.count(QLatin1Char('\n')), 1) << "two lines at most";
        EXPECT_LT(collapsed.size(), title.size());
        EXPECT_EQ(titleCard->label()->textFormat(), Qt::PlainText);

        ASSERT_NE(titleCard->toggle(), nullptr);
        EXPECT_EQ(titleCard->toggle()->glyph(), ui::Glyph::chevronDown);
        // Sent as a mouse event at the button's centre, so the button's own handling of a press is
        // tested as well.
        QTest::mouseClick(titleCard->toggle(), Qt::LeftButton, {}, titleCard->toggle()->rect().center());
        settle();
        EXPECT_TRUE(titleCard->expanded());
        EXPECT_EQ(titleCard->label()->text(), title) << "the whole text once open";
        EXPECT_EQ(titleCard->toggle()->glyph(), ui::Glyph::chevronUp);
        QTest::mouseClick(titleCard->toggle(), Qt::LeftButton, {}, titleCard->toggle()->rect().center());
        settle();
        EXPECT_FALSE(titleCard->expanded());
        // Closing again must give exactly the first cut text, so opening leaves nothing behind.
        EXPECT_EQ(titleCard->label()->text(), collapsed);

        // 100 characters: cut to two lines but no button.
        EXPECT_EQ(messageCard->text(), message);
        EXPECT_EQ(messageCard->toggle(), nullptr);
    }
}

TEST(UploadFiles, AnAnsweredUploadNumbersItsFilesAndOffersPreviewsOfPicturesAndPdfsOnly)
{
    AnsweredUpload w;
    // The shown names are made from the position and the ending, which keeps its case:
    // scan.final.PDF is second and becomes uploaded_file_2.PDF, with only the part after the last
    // dot kept.
    const QStringList rows = w.content->rowTexts();
    EXPECT_TRUE(rows.contains("uploaded_file_1.png"));
    EXPECT_TRUE(rows.contains("uploaded_file_2.PDF"));
    EXPECT_TRUE(rows.contains("uploaded_file_3.docx"));
    // Two buttons for three files: the document gets none, which is why it is opened by a direct
    // call further down.
    EXPECT_EQ(w.content->findChildren<QWidget*>("previewUploaded").size(), 2);
    // A PDF in capitals shows the picture icon: the check for "pdf" keeps its case.
    ASSERT_EQ(w.content->rows().size(), 3);
    EXPECT_FALSE(w.content->rows()[1]->showsPdfIcon());
    // A document of another kind opens nothing and downloads nothing.
    w.content->openUploaded(3);
    settle();
    EXPECT_TRUE(w.fetched.empty());
    EXPECT_TRUE(w.window.findChildren<UploadedFilePreview*>().isEmpty());
}

TEST(UploadFiles, APicturePreviewShowsTheDownloadedBytes)
{
    AnsweredUpload w;
    w.download = net::FetchedDocument{fx::pngBytes()};
    UploadedFilePreview* preview = openedPreview(w, 1);
    ASSERT_TRUE(preview);
    ASSERT_EQ(w.fetched.size(), 1u);
    // The first file's address reaches the download as it was listed, and the check above shows
    // that it is fetched once.
    EXPECT_EQ(w.fetched[0], QUrl("https://files.example/u/receipt.png"));
    EXPECT_EQ(preview->shown(), UploadedFilePreview::Shown::image);
    auto* picture = preview->findChild<QLabel*>("previewImage");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->pixmap().isNull());
}

TEST(UploadFiles, AFailedOrUnreadableDownloadShowsWhyInThePreview)
{
    // A prepared download, the file it is given to, and how the error must begin. Only the
    // beginning is compared, so the refused link leaves the failure's own wording open.
    struct Case {
        const char* name;
        Result<net::FetchedDocument> download;
        int file;
        QString expected;
    };
    const QList<Case> cases{
        {"refused link", std::unexpected(Failure::serverError()), 1, "Failed to download file: "},
        {"not a picture", net::FetchedDocument{"<html>no</html>"}, 1, "Failed to download file: not a readable picture"},
        {"PDF in capitals, not a PDF", net::FetchedDocument{fx::pngBytes()}, 2, "Failed to download file: not a readable PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnsweredUpload w;
        w.download = c.download;
        UploadedFilePreview* preview = openedPreview(w, c.file);
        ASSERT_TRUE(preview);
        EXPECT_EQ(w.fetched.size(), 1u);
        EXPECT_EQ(preview->shown(), UploadedFilePreview::Shown::failed);
        EXPECT_TRUE(preview->errorText().startsWith(c.expected)) << preview->errorText().toStdString();
    }
}

// Counts its calls and finishes at once, so closing is not held up by a real sound.
struct RecordingSound : NotificationSound {
    int plays = 0;
    QCoro::Task<void> play() override
    {
        ++plays;
        co_return;
    }
};

TEST(UploadFiles, TheCloseButtonWaitsForTheNotificationSoundThenClosesWithoutSending)
{
    UploadWorld w;
    w.window.resize(900, 700);
    w.window.show();
    auto sound = std::make_shared<RecordingSound>();
    // The picker and the download are left empty because this test neither picks nor opens a file.
    showUploadFiles(&w.window, w.upload, UploadFilesDeps{w.operations, w.files, {}, {}, sound});
    settle();
    const auto contents = w.window.findChildren<UploadFilesContent*>();
    ASSERT_EQ(contents.size(), 2);
    // The order of the two forms is not relied on. The QPointer turns null if closing deletes the
    // dialog's form, which the wait below accepts as closed.
    QPointer<UploadFilesContent> modal = contents[0] == w.content ? contents[1] : contents[0];
    ASSERT_TRUE(ui::isModalOpen(modal));
    // The header is not inside the form, so the search starts from the form's parent.
    auto* header = modal->parentWidget()->findChild<ui::AppModalHeader*>();
    ASSERT_TRUE(header);
    // The header gives its close mark as a rectangle, so the click goes to the header at the
    // centre of that area.
    QTest::mouseClick(header, Qt::LeftButton, {}, header->closeRect().center());
    // Read without settle() in between: the press itself starts the sound.
    EXPECT_EQ(sound->plays, 1);
    EXPECT_TRUE(waitUntil([&] { return !modal || !ui::isModalOpen(modal); }, 5000));
    EXPECT_TRUE(w.repository->answers.empty());
}

TEST(UploadFiles, AnAnsweredUploadListsItsFilesByNumber)
{
    QJsonObject answered = fx::upload("9");
    answered.insert("metadata", fx::metadata(true));
    UploadWorld w(answered);
    // The answered form has no send button at all, not a hidden or disabled one.
    EXPECT_TRUE(w.content->sendButton() == nullptr);
    // The scripted backend lists none; the answered form says so.
    EXPECT_FALSE(w.content->status()->isHidden());
    EXPECT_EQ(uploadedFileName(2, "scan.pdf", false), "uploaded_file_2.pdf");
}

} // namespace
} // namespace tavrin::notifications
