// The attachment viewer over a scripted download: which bytes it shows as what, and how a failed
// download comes back with Re-try.
#include "../task_view_bench.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/document/document_pane.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"
#include "features/tasks/view/details/task_attachment_viewer.h"
#include "support/fake_backend/tasks_routes.h"
#include "support/ink_columns.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;
using Shown = ui::DocumentPane::Shown;

namespace {

// Answers each download from a script and records the links asked for.
struct ScriptedDownloads {
    // Used up from the front, one per download. Once the list is empty, further downloads fail
    // too.
    QList<std::optional<QByteArray>> answers; // none: the download fails
    QStringList asked;
    // The returned function keeps a pointer to this object, so the object must stay alive and in
    // place for as long as a view may still download.
    FetchAttachment fetch()
    {
        return [this](QUrl link) -> QCoro::Task<Result<net::FetchedDocument>> {
            asked << link.toString();
            std::optional<QByteArray> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
            // Only a missing answer fails. An empty QByteArray is a present answer and comes back
            // as a successful download of zero bytes, which the empty.pdf case relies on.
            if (!answer)
                co_return std::unexpected(Failure::undecodable(QStringLiteral("offline")));
            co_return net::FetchedDocument{*answer};
        };
    }
};

struct ViewerFixture : TaskViewBench {
    ScriptedDownloads downloads;
    TaskAttachmentView* view = nullptr;
    // Fill downloads.answers before calling this, since opening the view starts the first
    // download. The link is a fixed prefix plus the file name, so a test can work out which link
    // must have been asked for.
    void open(const QString& fileName)
    {
        auto* l = new QVBoxLayout(&window);
        view = new TaskAttachmentView(FileEntity{fileName, QStringLiteral("https://files.example.test/t/") + fileName},
                                      downloads.fetch(), &window);
        l->addWidget(view);
        window.resize(700, 800);
        window.show();
        settle();
    }
};

// The match is on the end of the name and minds capitals: b.png.pdf is a PDF, while a.pdf.png,
// report.PDF and the extensionless notes all count as images.
TEST(TaskAttachmentViewer, OnlyAnExtensionOfExactlyPdfReadsAsAPdf)
{
    struct Case {
        const char* name;
        bool image;
    } cases[] = {{"report.pdf", false}, {"report.PDF", true}, {"scan.png", true}, {"notes", true}, {"a.pdf.png", true},
                 {"b.png.pdf", false}};
    for (const Case& c : cases)
        EXPECT_EQ(attachmentIsImage(FileEntity{QString::fromLatin1(c.name), {}}), c.image) << c.name;
}

TEST(TaskAttachmentViewer, ShowsTheDownloadedBytesOnlyAsWhatTheyAre)
{
    // QtPdf's view is the plugin the build puts beside the libraries.
    ui::setPdfViewPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
    const QByteArray pdf = tavrin::testing::taskAttachmentPdf(QStringLiteral("Shelf plan"));
    const QByteArray png = tavrin::testing::taskAttachmentPng();
    // The file name settles which kind is tried, and the bytes settle whether that succeeds. A
    // mismatch ends in the error and never falls back to the other kind.
    struct Case {
        const char* file;
        QByteArray bytes;
        Shown shown;
    } cases[] = {
        {"plan.pdf", pdf, Shown::pdf},
        {"photo.png", png, Shown::image},
        // Capitals read as an image: a PNG shows, a PDF's bytes decode as no image.
        {"photo.PDF", png, Shown::image},
        {"plan.PDF", pdf, Shown::error},
        // The extension promises a PDF; the bytes are not one.
        {"fake.pdf", png, Shown::error},
        {"page.png", QByteArray("<html><img src=x></html>"), Shown::error},
        {"empty.pdf", QByteArray(), Shown::error},
    };
    // A new fixture for each case starts the pane afresh and keeps the list of asked links down to
    // the one compared below.
    for (const Case& c : cases) {
        ViewerFixture f;
        f.downloads.answers = {c.bytes};
        f.open(QString::fromLatin1(c.file));
        // The outcome may need several turns of the event loop, so the test waits for the pane to
        // leave loading instead of checking straight after open.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.view->pane()->shown() != Shown::loading; })) << c.file;
        EXPECT_EQ(f.view->pane()->shown(), c.shown) << c.file;
        EXPECT_EQ(f.downloads.asked, QStringList{QStringLiteral("https://files.example.test/t/") + QString::fromLatin1(c.file)});
        if (c.shown == Shown::pdf) {
            EXPECT_EQ(f.view->pane()->pdfPageCount(), 1);
        }
        if (c.shown == Shown::error) {
            // The same text is expected whether the bytes are of the wrong kind, not decodable or
            // empty.
            EXPECT_EQ(f.view->pane()->errorLabel()->text(), QStringLiteral("Something went wrong!")) << c.file;
        }
    }
}

TEST(TaskAttachmentViewer, AFailedDownloadShowsTheErrorAndReTryFetchesAgain)
{
    ViewerFixture f;
    // Opening takes the failure and the click on Re-try takes the PNG. An unexpected third
    // download would find the script empty and fail.
    f.downloads.answers = {std::nullopt, tavrin::testing::taskAttachmentPng()};
    f.open(QStringLiteral("shelf.jpg"));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.view->pane()->shown() == Shown::error; }));
    ui::AppActionButton* retry = f.view->pane()->retryButton();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(f.view->pane()->findChild<QLabel*>("documentError")->text(), QStringLiteral("Something went wrong!"));
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.view->pane()->shown() == Shown::image; }));
    // One download for opening and one for the click, so the view does not retry by itself.
    EXPECT_EQ(f.downloads.asked.size(), 2);
    ASSERT_NE(f.view->pane()->imageView(), nullptr);
}

// The name is Arabic in both runs, so its own direction would pull it to the right. Only the
// language shown may decide the edge, for the tile's name as well as the view's title.
TEST(TaskAttachmentViewer, AnArabicFileNameKeepsToTheStartEdgeOfTheLanguageShown)
{
    const QString name = QStringLiteral("رف الألبان.jpg");
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        TaskViewBench b(false, QString::fromLatin1(lang));
        auto* l = new QVBoxLayout(&b.window);
        const FileEntity file{name, QStringLiteral("https://files.example.test/t/a.jpg")};
        l->addWidget(new TaskAttachmentTile(file, {}, &b.window));
        l->addWidget(new TaskAttachmentView(file, {}, &b.window));
        b.window.resize(700, 800);
        b.window.show();
        b.settle();
        const bool rtl = QLatin1String(lang) == QLatin1String("ar");
        for (const char* shown : {"taskAttachmentName", "taskAttachmentTitle"}) {
            SCOPED_TRACE(shown);
            auto* label = b.window.findChild<QLabel*>(QString::fromLatin1(shown));
            ASSERT_NE(label, nullptr);
            ASSERT_EQ(label->text(), name);
            // In a label no wider than its text the ink would touch both edges, and the checks
            // below could not tell left from right.
            ASSERT_GT(label->width(), 300) << "room to tell one edge from the other";
            // The first and last columns of the label that have something drawn in them. Measuring
            // pixels checks where the text really lands, whatever alignment the label reports.
            const auto [first, last] = tavrin::testing::inkColumns(label);
            ASSERT_GE(first, 0) << "drawn";
            // Both ends of the ink are checked, since text filling the whole label would pass a
            // check of one edge. In a label 600 wide, Arabic ink must reach column 592 and start
            // after 200; English ink must start by 8 and end before 400.
            if (rtl) {
                EXPECT_GE(last, label->width() - 8) << "at the right edge in Arabic";
                EXPECT_GT(first, label->width() / 3);
            } else {
                EXPECT_LE(first, 8) << "at the left edge in English";
                EXPECT_LT(last, label->width() * 2 / 3);
            }
        }
    }
}

TEST(TaskAttachmentViewer, ASideSheetFrom920AndABottomDialogBelow)
{
    // The two widths on either side of the switch: 920 is the narrowest window with the side
    // sheet, 919 the widest with the bottom dialog.
    for (int width : {920, 919}) {
        TaskViewBench b;
        b.window.resize(width, 800);
        b.window.show();
        ScriptedDownloads downloads;
        downloads.answers = {tavrin::testing::taskAttachmentPng()};
        ui::ModalRoute* route = openTaskAttachment(&b.window, FileEntity{QStringLiteral("a.png"), QStringLiteral("https://x.test/a.png")},
                                                   downloads.fetch());
        ASSERT_NE(route, nullptr);
        b.settle();
        // Lets the event loop run for 400 ms of real time before measuring, because a panel still
        // moving into place would give in-between numbers.
        QTest::qWait(400);
        const QRect panel = route->panel()->geometry();
        if (width == 920) {
            // 48% of 920 is 441.6, and the tolerance of 3 accepts whole widths from 439 to 444.
            EXPECT_NEAR(panel.width(), 920 * 0.48, 3) << width;
            EXPECT_GT(panel.left(), width / 3) << "at the end edge";
        } else {
            EXPECT_EQ(panel.width(), width) << "spans the window";
            // QRect::bottom() is top plus height minus one, so a panel flush with the 800 high
            // window gives 799. The check leaves one more pixel of slack.
            EXPECT_GE(panel.bottom(), 800 - 2) << "at the bottom";
        }
    }
}

} // namespace
