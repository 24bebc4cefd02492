/*
 * Decodes fixture notifications into their entities and checks the answer each kind builds from
 * itself, without sending anything. An answer is a SendNotificationResponseParams with an address,
 * a JSON body and, for uploads, file parts read from disk. The entities are mutable, and answers
 * are worked out from their current fields, so several tests change a field and ask again. The
 * upload tests use real files in a temporary folder, because building that answer checks and reads
 * them.
 */
#include "features/notifications/data/models/notification_wire.h"
#include "../../notification_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavrin::notifications {
namespace {

namespace fx = testing;

// Decodes a fixture and casts it to the kind the test expects. It uses EXPECT_TRUE because
// ASSERT_TRUE needs a function that returns void, so a wrong kind records a failure and still
// returns null to the caller.
template <class E>
std::shared_ptr<E> decode(const QJsonObject& o)
{
    auto e = std::dynamic_pointer_cast<E>(notificationFromMap(o));
    EXPECT_TRUE(e);
    return e;
}

TEST(NotificationAnswers, AnOptionAddsItsValueUnderTheActionsKey)
{
    auto n = decode<DynamicOptionNotificationEntity>(fx::option("1"));
    const SendNotificationResponseParams params = n->toParams_(QJsonValue("approve"));
    EXPECT_EQ(params.url, "/api/answers/option");
    // The body joins the notification's own pair, task_id, with the chosen value under the key its
    // actions name, here "decision".
    EXPECT_EQ(params.body, (QJsonObject{{"task_id", 5}, {"decision", "approve"}}));
    EXPECT_FALSE(params.hasFiles());
}

TEST(NotificationAnswers, TheSentOptionIsLookedUpByItsValue)
{
    QJsonObject o = fx::option("1");
    o.insert("user_option_response", "reject");
    auto n = decode<DynamicOptionNotificationEntity>(o);
    EXPECT_EQ(n->sentResp()->value("en"), "Reject");
    EXPECT_EQ(n->sentRespColor(), QStringLiteral("#C62828"));
    // The lookup runs on each call, so changing the field changes the result. A value that matches
    // no option and a missing value both give an empty optional.
    n->optionResp = QStringLiteral("nothing like it");
    EXPECT_FALSE(n->sentResp());
    n->optionResp.reset();
    EXPECT_FALSE(n->sentRespColor());
}

TEST(NotificationAnswers, ReadOnlyKindsAnswerTheMarkAsReadAddressWithTheirId)
{
    for (const QJsonObject& o : {fx::informative("11"), fx::base("tickets", "12"), fx::base("tasks", "13")}) {
        auto n = std::dynamic_pointer_cast<MarkReadNotificationEntity>(notificationFromMap(o));
        ASSERT_TRUE(n);
        const auto params = n->toParams();
        EXPECT_TRUE(params.toMarkAsRead);
        // The body holds the id and nothing else, since these kinds have no choice to send.
        EXPECT_EQ(params.body, (QJsonObject{{"notification_id", n->id}}));
    }
}

TEST(NotificationAnswers, ASelectionListsEveryRowWithZeroInDropDownsOfUncheckedRows)
{
    auto n = decode<DynamicSelectionNotificationEntity>(fx::selection("1"));
    // Unchecking Milk keeps its row in the answer and sends 0 for its qty, while Tea keeps its 3.
    // The backend therefore sees the refused row rather than having to notice its absence.
    n->selectedRows[1].isSelected = false;
    const QJsonObject body = n->responseJson();
    EXPECT_EQ(body.value("response").toArray(),
              (QJsonArray{QJsonObject{{"item", "Tea"}, {"qty", 3}}, QJsonObject{{"item", "Milk"}, {"qty", 0}}}));

    // Every row deselected still lists every row.
    n->selectedRows[0].isSelected = false;
    EXPECT_EQ(n->responseJson().value("response").toArray().size(), 2);

    // With no column sent back, the list is empty beside the payload's pairs.
    for (auto& column : n->selectionDetails)
        column.response = false;
    n->payload = QJsonObject{{"batch", 4}};
    EXPECT_EQ(n->toParams().body, (QJsonObject{{"batch", 4}, {"response", QJsonArray{}}}));
}

TEST(NotificationAnswers, MarkingReadIsSeenByEveryHolder)
{
    auto n = decode<DynamicTicketNotificationEntity>(fx::base("tickets", "1"));
    // Both pointers share one entity, so the read mark set through n must show through the other.
    std::shared_ptr<BaseNotificationEntity> inAnotherList = n;
    const QString stamp = n->metadata.markReadAt(QDateTime(QDate(2031, 5, 4), QTime(9, 30, 15, 250)));
    EXPECT_TRUE(inAnotherList->metadata.isRead());
    EXPECT_EQ(stamp, QStringLiteral("2031-05-04T09:30:15.250")) << "the given local time, no zone";
}

// Gives each test its own temporary folder, deleted with the fixture, and a helper that writes a
// file there and returns its path.
class UploadAnswer : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) { return testing::writeFile(QDir(dir.path()), name, bytes); }
    QTemporaryDir dir;
};

TEST_F(UploadAnswer, FilesGoUnderTheFileFieldInPathOrderWithBaseNames)
{
    auto n = decode<DynamicUploadFilesNotificationEntity>(fx::upload("1"));
    const QString b = write("b.pdf", "%PDF-b");
    const QString a = write("a.png", QByteArray("\x89PNG\r\n\x1a\n-a", 10));
    // The paths are passed as b then a, so sorting them by name would show up in the part order
    // below.
    const auto params = n->toParams_({b, a});
    ASSERT_TRUE(params) << params.error().exception.message().en.toStdString();
    EXPECT_EQ(params->url, "/api/answers/upload");
    EXPECT_EQ(params->body, (QJsonObject{{"request_id", 9}}));
    // Both files share one entry, keyed by the field name, with the parts listed inside it.
    ASSERT_EQ(params->files.size(), 1);
    EXPECT_EQ(params->files[0].first, "documents[]");
    const auto& parts = params->files[0].second;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], (NotificationFilePart{"b.pdf", "application/octet-stream", "%PDF-b"}));
    EXPECT_EQ(parts[1].fileName, "a.png");
    EXPECT_TRUE(params->hasFiles());
}

TEST_F(UploadAnswer, AFileGoneBeforeSendingFailsTheWholeAnswer)
{
    auto n = decode<DynamicUploadFilesNotificationEntity>(fx::upload("1"));
    const QString kept = write("kept.pdf", "%PDF");
    const QString gone = write("gone.pdf", "%PDF");
    ASSERT_TRUE(QFile::remove(gone));
    // One good file does not rescue the answer: it fails as a whole instead of going out with a
    // file short.
    EXPECT_FALSE(n->toParams_({kept, gone}));
    EXPECT_FALSE(n->toParams_({dir.path()})); // a folder is no file
}

// What was picked is checked again when the answer is sent: a file replaced since then by one the
// picker would have refused fails the answer, unread.
TEST_F(UploadAnswer, AFileReplacedSinceItWasPickedIsCheckedAgainAtSending)
{
    auto n = decode<DynamicUploadFilesNotificationEntity>(fx::upload("1")); // pdf and png, up to 1024 KB
    const QString kept = write("kept.pdf", "%PDF-kept");
    struct Case {
        const char* name;
        // Kept as a function so that each file is made only when its own case runs, inside the
        // trace that names it.
        std::function<QString()> replaced;
    };
    const Case cases[] = {
        {"grown past the largest size", [&] {
             const QString p = write("big.pdf", "%PDF-big");
             QFile f(p);
             // 1024 * 1024 + 1 is 1,048,577 bytes, one more than 1024 KB. The file still begins as
             // a PDF, so its size is the only thing wrong.
             EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(1024 * 1024 + 1));
             return p;
         }},
        {"a pipe", [&] {
             const QString p = dir.filePath("pipe.pdf");
             // Opening a pipe for reading can block until something writes to it, so the kind of
             // file has to be known before it is opened.
             EXPECT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
             return p;
         }},
        {"a link", [&] {
             const QString p = dir.filePath("link.pdf");
             // The link leads to a file that is accepted under its own path, so being a link is
             // the reason for the refusal.
             EXPECT_TRUE(QFile::link(kept, p));
             return p;
         }},
        {"a link to a device", [&] {
             const QString p = dir.filePath("zero.pdf");
             // /dev/zero has no end, so reading it whole would not finish.
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p));
             return p;
         }},
        {"a type the notification does not take", [&] { return write("notes.txt", "plain words"); }},
        {"content that is not its type", [&] { return write("fake.png", "plain words"); }},
    };
    // The kept file passes on its own first, so each refusal in the loop comes from the file
    // beside it.
    ASSERT_TRUE(n->toParams_({kept}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(n->toParams_({kept, c.replaced()}));
    }
}

} // namespace
} // namespace tavrin::notifications
