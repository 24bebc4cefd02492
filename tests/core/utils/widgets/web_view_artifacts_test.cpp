/*
 * Pictures the web page's error overlay in each look. A FakeSurface takes the engine's place and
 * reports the failure on demand, so the picture depends on neither an engine nor a network.
 */
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/web/app_web_view_page.h"
#include "kit_visual.h"
#include "web_view_fixture.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::web_view;

TEST(AppWebViewPage, Snapshots)
{
    tavrin::testing::ArtifactWriter webViewError("web_view_error", tavrin::testing::atHeight(600));
    for (const auto& look : ui::testing::kLooks)
        ui::testing::snapshot(webViewError, look, [&look](QWidget* w, KitEnvironment& env) {
            env.setPlatformDark(look.dark);
            // Filled by the factory passed to the page. The emit below relies on the page calling
            // that factory while it is being constructed.
            FakeSurface* surface = nullptr;
            auto* page = new AppWebViewPage(QUrl("https://acme.tavrin.example/records/7"), std::nullopt, {},
                                            {"acme.tavrin.example"}, w, [&surface](QWidget* parent) {
                                                surface = new FakeSurface(parent);
                                                return surface;
                                            });
            // Matches the height the writer was given.
            page->setGeometry(0, 0, w->width(), 600);
            Q_EMIT surface->resourceError("net::ERR_CONNECTION_REFUSED");
            return page;
        });
}
