/*
 * Lays the decorative widgets out as tiles on one panel and writes a snapshot for each look in
 * kLooks. The writer's options are fixed first, then the builder callback fills the panel it
 * receives, taking colours and language from the environment passed with it. Tile positions are
 * worked out by hand from the panel's width and the height of 640, so a change to one tile's size
 * usually means moving its neighbours.
 */
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "kit_visual.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
} // namespace

TEST(Decorations, Snapshots)
{
    // The tiles sit where the test puts them in both languages; the scan overlay is set to run past
    // its camera tile, as it does over a live picture.
    auto options = tavrin::testing::atHeight(640);
    options.mirror = tavrin::testing::Mirror::directionOnly;
    options.mayOverflow = [](const QWidget* w) { return qobject_cast<const QrScanOverlay*>(w) != nullptr; };
    tavrin::testing::ArtifactWriter decorations("decorations", options);
    for (const auto& look : ui::testing::kLooks) {
        ui::testing::snapshot(decorations, look, [](QWidget* w, KitEnvironment& env) {
            const int W = w->width();
            // Leaves 8 pixels at each side and between the columns. At a width of 400, half is
            // 188, so the columns span 8 to 196 and 204 to 392.
            const int half = W / 2 - 12;
            auto tile = [&](QWidget* d, QRect r, QColor bg) {
                auto* frame = new QLabel(w);
                frame->setGeometry(r);
                frame->setStyleSheet(QStringLiteral("background:%1;border-radius:12px;").arg(css(bg)));
                // The decoration arrives without a parent; the frame takes ownership here and the
                // decoration fills it from its own origin.
                d->setParent(frame);
                d->setGeometry(0, 0, r.width(), r.height());
            };
            const Theme& t = env.theme();
            tile(new CardGlowBackdrop, QRect(8, 8, half, 190), t.scheme.surface);
            tile(new GlassyShapes, QRect(W / 2 + 4, 8, half, 190), t.scheme.surfaceContainerLow);
            tile(new OrbitPattern(nullptr, 0.4, false), QRect(8, 206, half, 200), t.scheme.primary);
            tile(new TopCornerGrid, QRect(W / 2 + 4, 206, half, 200), t.scheme.primary);
            // The last row ends at 414 + 218 = 632, which leaves the same 8 pixels below it.
            tile(new AppGradientBackground, QRect(8, 414, half, 218), pageBackgroundFor(t.isDark()));
            auto* cam = new QLabel(w);
            cam->setGeometry(W / 2 + 4, 414, half, 218);
            cam->setStyleSheet("background:#555;");
            auto* overlay = new QrScanOverlay(cam);
            // The overlay is 600 high in a tile of 218, so it runs 300 pixels above the tile and
            // 82 below, and the tile clips it as its parent.
            overlay->setGeometry(0, -300, half, 600);
            auto* ribbon = new NewRibbon(env.isAr(), w);
            ribbon->resize(ribbon->sizeHint());
            // In Arabic the ribbon's right edge meets the right edge of the first tile; otherwise
            // its left edge meets the left. Being created after the tiles, it is stacked above
            // them.
            ribbon->move(env.isAr() ? 8 + half - ribbon->width() : 8, 24);
            return nullptr;
        });
    }
}
