/*
 * Drives the upload form from picking files to the answer that reaches the scripted repository. A
 * world builds the form with a one-kilobyte limit and a picker that returns paths set by the test,
 * so no file dialog opens. Picked files are held by a shared handler, which the tests inspect
 * before they send. The cases cover mixed valid and invalid picks, a file that vanishes before
 * sending, and a form that was already answered.
 */
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/modals/upload_files_modal.h"
#include "notification_list_view_fixture.h"

#include "core/utils/widgets/buttons/app_tone_button.h"
#include "support/wait.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;
namespace fx = testing;

// A minimal PDF text of 48 bytes, well under the one-kilobyte limit; padding it with 2048 spaces
// takes it over.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";

struct UploadWorld : NotificationListWorld {
    explicit UploadWorld(QJsonObject doc = fx::upload("8"))
    {
        // toObject returns a copy, so the changed details have to be inserted back into the
        // document.
        QJsonObject details = doc.value("upload_details").toObject();
        details.insert("max_file_size", 1); // one kilobyte
        doc.insert("upload_details", details);
        upload = std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(testing::note(doc));
        // The picker reads picks each time it is called, so pick can change the paths after the
        // form is built. The member initialisers have run by now, so files is ready to be shared
        // with the form.
        content = new UploadFilesContent(upload, UploadFilesDeps{operations, files, [this](QWidget*, const QStringList&) { return picks; }},
                                         &window);
        window.layout()->addWidget(content);
        settle();
    }
    QString write(const QString& name, const QByteArray& bytes) { return testing::writeFile(QDir(dir.path()), name, bytes); }
    void pick(QStringList paths)
    {
        // The paths must be in place before pickFiles, which calls the picker. The files are then
        // checked asynchronously, so the form is waited on until it is no longer busy.
        picks = std::move(paths);
        const auto before = files->heldFiles().size();
        content->pickFiles();
        waitUntil([&] { return !content->isBusy(); }, 5000);
        settle();
        (void)before;
    }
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
    // Two of the three are held: notes.txt is refused when picked and named in the status, while
    // big.pdf stays in the list marked as too large.
    ASSERT_EQ(w.files->heldFiles().size(), 2);
    const QStringList rows = w.content->rowTexts();
    EXPECT_TRUE(rows.contains("march.pdf"));
    EXPECT_TRUE(rows.contains(fileSizeText(kPdf.size())));
    EXPECT_TRUE(rows.contains(fileSizeText(kPdf.size() + 2048) + " · too large"));
    EXPECT_TRUE(w.content->status()->text().contains("notes.txt")) << w.content->status()->text().toStdString();

    w.content->send();
    ASSERT_TRUE(waitUntil([&] { return !w.repository->answers.empty(); }, 5000));
    settle();
    ASSERT_EQ(w.repository->answers.size(), 1u);
    const auto& sent = w.repository->answers[0];
    // big.pdf was held but is left out of the answer.
    ASSERT_EQ(sent.files.size(), 1);
    // The document's field name "documents" is sent with "[]" added, and the files are grouped
    // under it.
    EXPECT_EQ(sent.files[0].first, "documents[]");
    ASSERT_EQ(sent.files[0].second.size(), 1);
    EXPECT_EQ(sent.files[0].second[0].fileName, "march.pdf");
}

TEST(UploadFiles, AFileRemovedBeforeSendingFailsTheAnswerAndNothingIsSent)
{
    UploadWorld w;
    const QString path = w.write("gone.pdf", kPdf);
    w.pick({path});
    // Makes sure the file was accepted first, so the failure below can only come from its removal.
    ASSERT_EQ(w.files->heldFiles().size(), 1);
    ASSERT_TRUE(QFile::remove(path));
    w.content->send();
    ASSERT_TRUE(waitUntil([&] { return !w.content->isBusy(); }, 5000));
    settle();
    // The form stops before it calls the repository, and the status becomes visible to say why.
    EXPECT_TRUE(w.repository->answers.empty());
    EXPECT_FALSE(w.content->status()->isHidden());
}

TEST(UploadFiles, AnAnsweredUploadListsItsFilesByNumber)
{
    QJsonObject answered = fx::upload("9");
    // A read_at time marks the upload as answered, and the form then has no send button.
    answered.insert("metadata", fx::metadata(true));
    UploadWorld w(answered);
    EXPECT_TRUE(w.content->sendButton() == nullptr);
    // The scripted backend lists none; the answered form says so.
    EXPECT_FALSE(w.content->status()->isHidden());
    EXPECT_EQ(uploadedFileName(2, "scan.pdf", false), "uploaded_file_2.pdf");
}

} // namespace
} // namespace tavrin::notifications
