/*
 * Checks how an icon reference is sorted into a kind and that the widget built from it suits that
 * kind. The classification test works on references alone, while the widget test writes a small
 * SVG and an animation into a temporary directory and passes its path, so that the relative asset
 * names are found there. The remaining tests pin the order of the animation colour delegates and
 * the list of bundled assets.
 */
#include "core/common/icon_helper.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(IconHelper, KindOfAReference)
{
    // The extension is looked for in the path, not in the query: "icon.svg?v=3&t=x" is still an
    // SVG, whereas "icon?format=.svg" falls back. A .png falls back both as an address and as an
    // asset.
    const std::pair<IconReference, IconKind> cases[] = {
        {QIcon(), IconKind::iconFont},
        {StrokeIconData{}, IconKind::strokePaths},
        {QString("https://cdn.example.com/a/icon.svg?v=3&t=x"), IconKind::networkSvg},
        {QString("http://cdn.example.com/anim.json?x=1"), IconKind::networkAnimation},
        {QString("assets/icons/search.json"), IconKind::assetAnimation},
        {QString("assets/icons/approval.svg"), IconKind::assetSvg},
        {QString("https://cdn.example.com/photo.png"), IconKind::fallback},
        {QString("assets/icons/sar.png"), IconKind::fallback},
        {QString("https://cdn.example.com/icon?format=.svg"), IconKind::fallback},
        {std::monostate{}, IconKind::fallback},
    };
    for (const auto& [ref, kind] : cases)
        EXPECT_EQ(classifyIconReference(ref), kind) << int(kind);
}

TEST(IconHelper, BuildsAViewOfEachKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("assets/icons");
    QFile svg(dir.filePath("assets/icons/approval.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#000"/></svg>)");
    svg.close();
    QFile anim(dir.filePath("assets/icons/search.json"));
    ASSERT_TRUE(anim.open(QIODevice::WriteOnly));
    anim.write(R"({"v":"5.5.2","fr":30,"ip":0,"op":20,"w":10,"h":10,"nm":"t","ddd":0,"assets":[],"layers":[]})");
    anim.close();

    std::unique_ptr<QWidget> w(IconHelper::getIconWidget(QString("assets/icons/approval.svg"), 24, QColor(Qt::red), {}, true,
                                                          std::nullopt, dir.path()));
    auto* label = qobject_cast<QLabel*>(w.get());
    ASSERT_TRUE(label);
    const QImage img = label->pixmap().toImage();
    EXPECT_EQ(img.size(), QSize(24, 24));
    // The black rectangle fills the whole view box, so the middle pixel lies well inside the shape
    // and no edge blending disturbs the exact comparison.
    EXPECT_EQ(QColor(img.pixel(12, 12)), QColor(Qt::red)); // tinted source-in

    std::unique_ptr<QWidget> a(IconHelper::getIconWidget(QString("assets/icons/search.json"), 32, std::nullopt, {}, true,
                                                          std::nullopt, dir.path()));
    auto* lottie = dynamic_cast<LottieView*>(a.get());
    ASSERT_TRUE(lottie);
    EXPECT_TRUE(lottie->isLoaded());

    std::unique_ptr<QWidget> f(IconHelper::getIconWidget(std::monostate{}, 20));
    EXPECT_EQ(f->objectName(), "fallbackIcon");
    EXPECT_EQ(f->size(), QSize(20, 20));
    // This test writes no such file and passes no directory: a .png name gets the fallback because
    // of its kind.
    std::unique_ptr<QWidget> png(IconHelper::getIconWidget(QString("assets/icons/sar.png"), 20));
    EXPECT_EQ(png->objectName(), "fallbackIcon");
}

TEST(LottieDelegates, SecondaryThenPrimary)
{
    // The first argument is the primary colour, yet its delegate comes second in the result.
    const auto d = colorLottieDelegates(Qt::blue, Qt::green);
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].keyPath, (QStringList{"**", ".secondary", "**"}));
    EXPECT_EQ(d[0].color, QColor(Qt::green));
    EXPECT_EQ(d[1].keyPath, (QStringList{"**", ".primary", "**"}));
    EXPECT_EQ(d[1].color, QColor(Qt::blue));
}

TEST(AssetGenImage, ListsTheApplicationsAssets)
{
    const auto& all = AssetGenImage::allAssets();
    EXPECT_EQ(all.size(), 42);
    EXPECT_TRUE(all.contains("assets/icons/doodle-inventry.json"));
    EXPECT_TRUE(all.contains("alerts/scan_beep.wav"));
    // removeDuplicates returns how many entries it removed, so 0 means that the 42 names are
    // distinct. It changes the list, hence the copy.
    QStringList copy = all;
    EXPECT_EQ(copy.removeDuplicates(), 0);
}
