/*
 * Tests the order document viewer from download to display, printing and modal placement, with a
 * fake world in place of the network and the printers. Most tests fill the world with documents,
 * build a view on its actions, wait until the view leaves its loading state, and then check what
 * it shows and what the world was asked for. The world must outlive the view, because its actions
 * point back into it. Printing tests use a gate to hold a print open while they act. The last test
 * opens the viewer through the modal system and checks the sheet's shape and place.
 */
#include "document_viewer_fixture.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/pdf/pdf_view_plugin.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin::orders {
namespace {

using testing::FakeDocumentWorld;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;

// The fake world looks a document up by its whole link, so the query is part of the key here.
const QString kPdfUrl = QStringLiteral("https://files.example.test/waybills/311.pdf?sig=abc");
const QString kImageUrl = QStringLiteral("https://files.example.test/waybills/311.JPG?sig=abc");

// A window in a language, with the view placed in it as the modal would hold it; the PDF view is
// looked for in `pluginFolder`.
struct ViewWindow {
    // Declared first and so destroyed last: the plugin folder is set before the view is built and
    // stays set until the window and everything in it are gone. The environment likewise outlives
    // the window dressed with it.
    testing::PdfPluginFolder plugins;
    ui::KitEnvironment env;
    QWidget window;
    // Owned by the window through its layout, so it is valid only as long as this struct lives.
    DocumentView* view = nullptr;

    // The documents must be in `world` before this runs. The constructor ends in settle(), so the
    // download may already be over when it returns. Tests still wait for the state they need,
    // because loading can take longer.
    ViewWindow(FakeDocumentWorld& world, const QString& url, const QString& lang = QStringLiteral("en"),
               const QString& pluginFolder = QStringLiteral(TAVRIN_BINARY_DIR "/bin"))
        : plugins(pluginFolder)
    {
        tavrin::testing::dressForLook(window, env, false, lang);
        auto* l = new QVBoxLayout(&window);
        view = new DocumentView(url, testing::subOrder(311), false, world.actions());
        l->addWidget(view);
        window.resize(560, 700);
        window.show();
        settle();
    }
};

TEST(DocumentViewer, ImageUrlsAreTheImageFileNamesBeforeTheQuery)
{
    // Only the suffix of the file name before the question mark counts, in any letter case.
    // "waybill.PDF?x=1.png" is no image because its .png lies in the query, and a file called just
    // "png" has no suffix at all.
    const std::vector<std::pair<const char*, bool>> cases{
        {"https://x.test/a/waybill.PDF?x=1.png", false},
        {"https://x.test/a/photo.JPG?x", true},
        {"https://x.test/a/photo.jpeg", true},
        {"https://x.test/a/photo.webp", true},
        {"https://x.test/a/anim.gif?v=2", true},
        {"https://x.test/a/shot.Png", true},
        {"https://x.test/a/waybill?format=.png", false},
        {"https://x.test/a/waybill.pdf", false},
        {"https://x.test/a/png", false},
        {"", false},
    };
    for (const auto& [url, image] : cases)
        EXPECT_EQ(isImageUrl(QString::fromLatin1(url)), image) << url;
}

// The platform could print here, so the hidden button can only come from the document being an
// image.
TEST(DocumentViewer, AnImageNeverOffersThePrintInvoiceEvenWhenThePlatformCanPrint)
{
    FakeDocumentWorld world;
    world.canPrint = true;
    world.documents.insert(kImageUrl, testing::pngOf(QSize(300, 200)));
    ViewWindow w(world, kImageUrl);
    ASSERT_TRUE(waitUntil([&] { return w.view->shown() != DocumentView::Shown::loading; }));
    EXPECT_EQ(w.view->shown(), DocumentView::Shown::image);
    // For an image the platform is not even asked whether it can print.
    EXPECT_EQ(world.canPrintAsked, 0);
    EXPECT_FALSE(w.view->toolbar()->invoiceButton()->isVisible());
    EXPECT_TRUE(w.view->toolbar()->ticketButton()->isVisible());
    // The view keeps the picture at its own pixel size; fitting it to the window does not change
    // the image it holds.
    EXPECT_EQ(w.view->imageView()->image().size(), QSize(300, 200));
}

TEST(DocumentViewer, PrintInvoiceOnlyWhenThePlatformCanPrintThePdf)
{
    for (const bool can : {true, false}) {
        FakeDocumentWorld world;
        world.canPrint = can;
        world.documents.insert(kPdfUrl, testing::pdfOfPages(1));
        ViewWindow w(world, kPdfUrl);
        ASSERT_TRUE(waitUntil([&] { return w.view->shown() == DocumentView::Shown::pdf; }));
        // The question is put once per PDF, whatever the answer.
        EXPECT_EQ(world.canPrintAsked, 1);
        ui::AppActionButton* invoice = w.view->toolbar()->invoiceButton();
        EXPECT_EQ(invoice->isVisible(), can);
        // The button is hidden when the platform cannot print, so there is nothing to click.
        if (!can)
            continue;
        invoice->click();
        settle();
        // The invoice button must reach the document print and leave the ticket print alone.
        EXPECT_EQ(world.documentPrints, 1);
        EXPECT_EQ(world.ticketPrints, 0);
    }
}

TEST(DocumentViewer, TwoQuickPrintTicketPressesPrintOnce)
{
    FakeDocumentWorld world;
    world.documents.insert(kPdfUrl, testing::pdfOfPages(1));
    // With a gate set, a ticket print is counted first and then waits until the gate opens, which
    // keeps it running for as long as the test needs.
    world.ticketGate = std::make_shared<testing::Gate>();
    ViewWindow w(world, kPdfUrl);
    DocumentPrintToolbar* bar = w.view->toolbar();
    // Both clicks come before the event loop runs again, so the toolbar has to mark itself as
    // printing within the first click for the second to be ignored.
    bar->ticketButton()->click();
    bar->ticketButton()->click();
    settle();
    EXPECT_EQ(world.ticketPrints, 1);
    EXPECT_TRUE(bar->printingTicket());
    EXPECT_TRUE(bar->ticketButton()->spinnerShown());
    // Opening the gate resumes the waiting print, which ends as printed and releases the button.
    world.ticketGate->open();
    settle();
    EXPECT_FALSE(bar->printingTicket());
    EXPECT_FALSE(bar->ticketButton()->isBusy());
    // Once the first print is over the button prints again.
    world.ticketGate.reset();
    // With the gate gone the print finishes without waiting. The count of 2 shows that the block
    // on repeated presses ended with the first print.
    bar->ticketButton()->click();
    settle();
    EXPECT_EQ(world.ticketPrints, 2);
}

TEST(DocumentViewer, APrintStillRunningWhenTheViewGoesCompletesWithoutIt)
{
    FakeDocumentWorld world;
    world.documents.insert(kPdfUrl, testing::pdfOfPages(1));
    world.ticketGate = std::make_shared<testing::Gate>();
    // Held by pointer so that the test can destroy the window while the print is still waiting.
    auto w = std::make_unique<ViewWindow>(world, kPdfUrl);
    w->view->toolbar()->ticketButton()->click();
    settle();
    ASSERT_EQ(world.ticketPrints, 1);
    // The view goes while the print is suspended. The gate belongs to the world and survives, so
    // opening it resumes the print with no view left to report to.
    w.reset();
    world.ticketGate->open();
    settle();
    EXPECT_EQ(world.ticketPrints, 1);
}

// Whatever goes wrong, the user sees one general message in the window's language. An empty body
// is a case of its own: the download succeeds but brings no bytes.
TEST(DocumentViewer, AFailedDownloadOrABodyThatIsNeitherPdfNorImageShowsTheError)
{
    struct Case {
        const char* name;
        QString url;
        std::optional<QByteArray> body; // none: the download fails
        const char* lang;
        QString text;
    };
    const QString pdfHtml = QStringLiteral("https://files.example.test/doc/311.pdf");
    const QString htmlDoc = QStringLiteral("https://files.example.test/doc/311");
    // The "broken pdf" case starts with a PDF header, so looking at the first bytes is not enough
    // to accept it. In the case of an image link with a PDF body, the link decides how the body is
    // read, and a valid PDF still ends in the error.
    const std::vector<Case> cases{
        {"download fails", kPdfUrl, std::nullopt, "en", QStringLiteral("Something went wrong!")},
        {"image download fails", kImageUrl, std::nullopt, "ar", QStringLiteral("حدث خطأ ما !")},
        {"html instead of a pdf", htmlDoc, QByteArray("<html><body><script>x()</script></body></html>"), "en",
         QStringLiteral("Something went wrong!")},
        {"broken pdf", pdfHtml, QByteArray("%PDF-1.4\nnot really"), "ar", QStringLiteral("حدث خطأ ما !")},
        {"image url, pdf body", kImageUrl, testing::pdfOfPages(1), "en", QStringLiteral("Something went wrong!")},
        {"empty body", kPdfUrl, QByteArray(), "en", QStringLiteral("Something went wrong!")},
    };
    for (const Case& c : cases) {
        FakeDocumentWorld world;
        // A document left out of the world makes the fake fetch return a server error.
        if (c.body)
            world.documents.insert(c.url, *c.body);
        ViewWindow w(world, c.url, QString::fromLatin1(c.lang));
        ASSERT_TRUE(waitUntil([&] { return w.view->shown() != DocumentView::Shown::loading; })) << c.name;
        // Exactly one fetch of the exact link: a failure is not retried.
        EXPECT_EQ(world.fetched, QStringList{c.url}) << c.name;
        EXPECT_EQ(w.view->shown(), DocumentView::Shown::error) << c.name;
        EXPECT_TRUE(w.view->errorLabel()->isVisible()) << c.name;
        EXPECT_EQ(w.view->errorLabel()->text(), c.text) << c.name;
        EXPECT_EQ(w.view->pdfView(), nullptr) << c.name;
    }
}

TEST(DocumentViewer, APdfIsReadFromTheDownloadedBytesAndShowsEveryPageContinuously)
{
    FakeDocumentWorld world;
    world.documents.insert(kPdfUrl, testing::pdfOfPages(3));
    ViewWindow w(world, kPdfUrl);
    ASSERT_TRUE(waitUntil([&] { return w.view->shown() != DocumentView::Shown::loading; }));
    ASSERT_EQ(w.view->shown(), DocumentView::Shown::pdf);
    QWidget* pdf = w.view->pdfView();
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(w.view->pdfPageCount(), 3);
    // What the plugin's view itself holds, not what the viewer remembers.
    const auto plugin = ui::pdfViewPlugin();
    ASSERT_TRUE(plugin.has_value()) << plugin.error().toString().toStdString();
    // The count is asked of the plugin for this very widget, so the viewer's own number is checked
    // against the document really loaded.
    EXPECT_EQ((*plugin)->pageCount(pdf), 3);
    EXPECT_TRUE((*plugin)->showsPagesContinuously(pdf));
    EXPECT_TRUE(pdf->isVisible());
    EXPECT_TRUE(w.view->isAncestorOf(pdf));
}

// QtPdf comes with the first document; a plugin that cannot load leaves the viewer on its error.
// Each test runs in a process of its own (CTest), so no earlier test has loaded the plugin.
TEST(DocumentViewer, APdfViewThatCannotLoadShowsTheErrorInBothLanguages)
{
    for (const char* lang : {"en", "ar"}) {
        // The folder holds no plugin, so the download succeeds and only loading the PDF view
        // fails. It is declared before the window and therefore still exists while the view looks
        // for the plugin.
        QTemporaryDir empty;
        FakeDocumentWorld world;
        world.documents.insert(kPdfUrl, testing::pdfOfPages(2));
        ViewWindow w(world, kPdfUrl, QString::fromLatin1(lang), empty.path());
        ASSERT_TRUE(waitUntil([&] { return w.view->shown() != DocumentView::Shown::loading; })) << lang;
        EXPECT_EQ(w.view->shown(), DocumentView::Shown::error) << lang;
        EXPECT_EQ(w.view->pdfView(), nullptr) << lang;
        EXPECT_TRUE(w.view->errorLabel()->isVisible()) << lang;
        EXPECT_EQ(w.view->errorLabel()->text(), QString::fromLatin1(lang) == QLatin1String("ar")
                                                    ? QStringLiteral("حدث خطأ ما !")
                                                    : QStringLiteral("Something went wrong!"))
            << lang;
    }
}

TEST(DocumentViewer, TheImageZoomsBetweenHalfAndFourTimesAroundTheCentre)
{
    FakeDocumentWorld world;
    world.documents.insert(kImageUrl, testing::pngOf(QSize(400, 200)));
    ViewWindow w(world, kImageUrl);
    ASSERT_TRUE(waitUntil([&] { return w.view->imageView() != nullptr; }));
    ZoomableImageView* img = w.view->imageView();
    // Taken at the starting zoom, so it serves as the base size for the factor checked below.
    const QRectF fitted = img->imageRect();
    EXPECT_NEAR(fitted.width(), img->width(), 1.0); // a wide picture fills the width
    EXPECT_NEAR(fitted.center().x(), QRectF(img->rect()).center().x(), 0.5);
    EXPECT_NEAR(fitted.center().y(), QRectF(img->rect()).center().y(), 0.5);
    // Asking for 10 is cut to 4, so the drawn width becomes four times the fitted one. Asking for
    // 0.1 is raised to 0.5 in the same way.
    img->setZoom(10);
    EXPECT_DOUBLE_EQ(img->zoom(), 4.0);
    EXPECT_NEAR(img->imageRect().width(), fitted.width() * 4, 1.0);
    img->setZoom(0.1);
    EXPECT_DOUBLE_EQ(img->zoom(), 0.5);
}

// The cases take a wide window in both reading directions, the narrowest width that still gets a
// side sheet, and a phone width.
TEST(DocumentViewer, OpensAsAStartSideSheetOnWideWindowsAndABottomSheetOnCompactOnes)
{
    struct Case {
        int width;
        const char* lang;
        ui::ModalShape shape;
    };
    // Tablets (600 and up) keep the side sheet; phones and handhelds get the bottom sheet.
    const testing::PdfPluginFolder plugins;
    for (const Case& c : {Case{1700, "en", ui::ModalShape::sideSheet}, Case{1700, "ar", ui::ModalShape::sideSheet},
                          Case{600, "en", ui::ModalShape::sideSheet}, Case{420, "en", ui::ModalShape::bottomSheet}}) {
        FakeDocumentWorld world;
        world.documents.insert(kPdfUrl, testing::pdfOfPages(1));
        ui::KitEnvironment env;
        QWidget window;
        tavrin::testing::dressForLook(window, env, false, QString::fromLatin1(c.lang));
        window.resize(c.width, 800);
        window.show();
        settle();
        ui::ModalRoute* route = DocumentViewer::open(&window, testing::subOrder(311), QStringLiteral("Waybill #311"),
                                                     kPdfUrl, world.actions());
        ASSERT_NE(route, nullptr);
        settle();
        EXPECT_EQ(route->property("modalShape").toInt(), int(c.shape)) << c.width;
        auto* view = route->findChild<DocumentView*>();
        ASSERT_NE(view, nullptr);
        const QRect sheet = route->panel()->geometry();
        if (c.shape == ui::ModalShape::sideSheet) {
            // The sheet's width comes from the window less 16 on each side. At 1700 that is 1668 *
            // 0.4 = 667, cut to 560. At 600 it is 568 * 0.4 = 227.2, truncated to 227.
            EXPECT_FALSE(view->isCompact());
            // Two fifths of the window, never wider than 560.
            EXPECT_EQ(sheet.width(), std::min(560, int((c.width - 32) * 0.4)));
            // The height also leaves out 16 at top and bottom: 768 * 0.9 = 691.2, truncated to
            // 691.
            EXPECT_EQ(sheet.height(), int((800 - 32) * 0.9));
            // The reading start: the left in English, the right in Arabic, 16 from the edge.
            if (QString::fromLatin1(c.lang) == QLatin1String("en"))
                EXPECT_EQ(sheet.left(), 16);
            else
                EXPECT_EQ(sheet.right(), c.width - 16 - 1);
        } else {
            // The bottom sheet leaves no margin: it takes the full width and 800 * 0.9 = 720 of
            // the height. The view asks for that same height in its size hint.
            EXPECT_TRUE(view->isCompact());
            EXPECT_EQ(sheet.width(), c.width);
            EXPECT_EQ(sheet.height(), int(800 * 0.9));
            EXPECT_EQ(view->sizeHint().height(), int(800 * 0.9));
        }
        // Closes the route while its window, world and environment still exist, before the
        // iteration ends and destroys them.
        ui::ModalNavigator::of(&window)->pop();
        settle();
    }
}

} // namespace
} // namespace tavrin::orders
