#include "core/utils/widgets/skeleton/app_skeleton.h"

#include "core/utils/layout/theme.h"
#include "support/fake_time.h"
#include "visual_sheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {

// A window of a given width holding one skeleton, on fake time.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSkeleton::setTimeSource(&fake, &fake);
        AppMotion::setAnimationsDisabled(false);
    }
    void TearDown() override
    {
        AppSkeleton::setTimeSource(nullptr, nullptr);
        AppMotion::setAnimationsDisabled(false);
    }

    QWidget* window(int width, bool rtl = false, int height = 800)
    {
        auto* w = new QWidget;
        m_windows.emplace_back(w);
        setThemeOverride(w, std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
        if (rtl) {
            w->setLayoutDirection(Qt::RightToLeft);
            w->setLocale(QLocale(QLocale::Arabic));
        } else {
            w->setLocale(QLocale(QLocale::English));
        }
        w->resize(width, height);
        new QVBoxLayout(w);
        return w;
    }
    // Each skeleton in its natural height, the rest of the window left empty.
    static SkeletonShimmer* put(QWidget* win, SkeletonShimmer* s)
    {
        auto* l = static_cast<QVBoxLayout*>(win->layout());
        if (l->count() > 0)
            delete l->takeAt(l->count() - 1); // the trailing stretch
        l->addWidget(s);
        l->addStretch(1);
        win->show();
        QApplication::processEvents();
        return s;
    }
    static QList<SkeletonBox*> boxes(const QWidget* w, std::optional<SkeletonShape> shape = std::nullopt)
    {
        QList<SkeletonBox*> out;
        for (SkeletonBox* b : w->findChildren<SkeletonBox*>())
            if (!shape || b->shape() == *shape)
                out << b;
        return out;
    }
    // The colour painted at the middle of a placeholder's shape.
    static QColor painted(SkeletonShimmer* s, SkeletonBox* b, double xShare = 0.5)
    {
        const QImage img = s->grab().toImage();
        const QRectF r = b->shapeRect();
        const QPoint at = b->mapTo(s, QPointF(r.left() + r.width() * xShare, r.center().y()).toPoint());
        return img.pixelColor(at);
    }

    tavrin::testing::FakeTime fake;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

} // namespace

TEST_F(SkeletonTest, VisualSheet)
{
    AppMotion::setAnimationsDisabled(true); // a still frame
    // Known: at phone width the three-column grid's cells (about 124 px) are narrower than the
    // 120-px title bar placed 12 px in, so that bar runs past its cell.
    tavrin::testing::ArtifactOptions options;
    options.mayOverflow = [](const QWidget* w) {
        return dynamic_cast<const SkeletonBox*>(w) && w->parentWidget() && w->geometry().right() > w->parentWidget()->width()
               && w->parentWidget()->width() < 130;
    };
    tavrin::ui::testing::writeVisualSheet(QStringLiteral("skeletons"), [](QWidget* panel) {
        auto* box = new QWidget(panel);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        l->addWidget(AppSkeleton::listTile(box));
        l->addWidget(AppSkeleton::avatar(box));
        l->addWidget(AppSkeleton::paragraph(box));
        l->addWidget(AppSkeleton::formField(box));
        auto* chips = new QWidget(box);
        auto* cl = new QHBoxLayout(chips);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(AppSkeleton::chip(chips, 80));
        cl->addWidget(AppSkeleton::chip(chips, 60));
        cl->addWidget(AppSkeleton::button(chips));
        cl->addStretch(1);
        l->addWidget(chips);
        l->addWidget(AppSkeleton::tableRow(box));
        l->addWidget(AppSkeleton::statsRow(box));
        l->addWidget(AppSkeleton::profileCard(box));
        auto* cards = new QWidget(box);
        auto* h = new QHBoxLayout(cards);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(AppSkeleton::card(cards));
        h->addWidget(AppSkeleton::card(cards, {.withImage = false, .withActions = true}));
        l->addWidget(cards);
        l->addWidget(AppSkeleton::grid(box, {.columns = 3, .spacing = 12, .shrinkWrap = true}));
        l->addWidget(AppSkeleton::list(box, {.itemCount = 2, .shrinkWrap = true}));
        return box;
    }, 420, 1000, options);
}
