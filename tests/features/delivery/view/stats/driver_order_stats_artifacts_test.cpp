// Pictures of a driver's landing counters in English and Arabic, light and dark, compact and
// wide: loading, and loaded with the example's counts.
#include "features/delivery/view/stats/driver_order_stats.h"

#include "support/artifact_writer.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::testing;

namespace {

void picture(const char* screen, const DriverStatsValues& values)
{
    ArtifactWriter writer(QString::fromLatin1(screen));
    for (const Look& look : looks(600, 1280)) {
        ui::KitEnvironment env;
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 16, 16, 16);
        auto* section = new OrderStatsSection(look.width >= 920, &window);
        section->setValues(values);
        column->addWidget(section);
        settle();
        writer.capture(window, look);
    }
}

} // namespace

TEST(DriverStatsArtifacts, LoadingAndLoaded)
{
    picture("palette_driver_stats_loading", {true, 0, 0, 0, 0});
    picture("palette_driver_stats", {false, 6, 3, 2, 1});
}
