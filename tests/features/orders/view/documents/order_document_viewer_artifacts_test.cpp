// Pictures of the order document viewer over a page, with a PDF and with an image.
#include "document_viewer_fixture.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/artifact_writer.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavrin::orders {
namespace {

using testing::FakeDocumentWorld;

constexpr int kHeight = 800;

int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The side sheet's bottom corners are round in the picture: just inside each corner shows what is
// beside the sheet, not the document.
void expectRoundBottomCorners(const QImage& picture, const QRect& sheet)
{
    ASSERT_FALSE(picture.isNull());
    ASSERT_GT(sheet.left(), 4);
    ASSERT_LT(sheet.right(), picture.width() - 5);
    ASSERT_LT(sheet.bottom(), picture.height() - 1);
    const int y = sheet.bottom() - 2;
    const QColor besideLeft = picture.pixelColor(sheet.left() - 3, y);
    const QColor besideRight = picture.pixelColor(sheet.right() + 3, y);
    const QColor cornerLeft = picture.pixelColor(sheet.left() + 2, y);
    const QColor cornerRight = picture.pixelColor(sheet.right() - 2, y);
    EXPECT_LT(colourDistance(cornerLeft, besideLeft), 24) << cornerLeft.name().toStdString() << " beside " << besideLeft.name().toStdString();
    EXPECT_LT(colourDistance(cornerRight, besideRight), 24) << cornerRight.name().toStdString() << " beside " << besideRight.name().toStdString();
}

void capture(const QString& screen, const QString& url, const QByteArray& body, DocumentView::Shown expected)
{
    tavrin::testing::useAppFonts();
    const testing::PdfPluginFolder plugins;
    tavrin::testing::ArtifactWriter wide(screen, tavrin::testing::atHeight(kHeight));
    // The bottom sheet's title is painted and its buttons sit at the end: only the direction tells.
    auto compactOptions = tavrin::testing::atHeight(kHeight);
    compactOptions.mirror = tavrin::testing::Mirror::directionOnly;
    tavrin::testing::ArtifactWriter compact(screen, compactOptions);
    for (const auto& look : tavrin::testing::looks(420, 1280)) {
        tavrin::testing::ArtifactWriter& writer = look.compact() ? compact : wide;
        SCOPED_TRACE(look.suffix().toStdString());
        FakeDocumentWorld world;
        world.documents.insert(url, body);
        ui::KitEnvironment env;
        env.setReduceMotion(true); // the picture shows the sheet where it comes to rest
        QWidget window;
        tavrin::testing::dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addStretch(1);
        window.resize(look.width, kHeight);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        tavrin::testing::settle();
        const QString title = look.arabic() ? QStringLiteral("بوليصة الشحن #311") : QStringLiteral("Waybill #311");
        ui::ModalRoute* route = DocumentViewer::open(&window, testing::subOrder(311), title, url, world.actions());
        ASSERT_NE(route, nullptr);
        auto* view = route->findChild<DocumentView*>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return view->shown() != DocumentView::Shown::loading; }));
        ASSERT_EQ(view->shown(), expected);
        // The PDF view draws its pages once their pictures come back from its renderer.
        tavrin::testing::waitUntil([] { return false; }, 400);
        const QString path = writer.capture(window, look);
        EXPECT_FALSE(path.isEmpty());
        if (!look.compact())
            expectRoundBottomCorners(QImage(path), QRect(route->panel()->mapTo(&window, QPoint()), route->panel()->size()));
        ui::ModalNavigator::of(&window)->pop();
        tavrin::testing::settle();
    }
}

TEST(OrderDocumentViewerArtifacts, WithAPdf)
{
    capture(QStringLiteral("orders_document_viewer_pdf"), QStringLiteral("https://files.example.test/waybills/311.pdf"),
            testing::pdfOfPages(2), DocumentView::Shown::pdf);
}

TEST(OrderDocumentViewerArtifacts, WithAnImage)
{
    capture(QStringLiteral("orders_document_viewer_image"), QStringLiteral("https://files.example.test/waybills/311.png"),
            testing::pngOf(QSize(480, 640)), DocumentView::Shown::image);
}

} // namespace
} // namespace tavrin::orders
