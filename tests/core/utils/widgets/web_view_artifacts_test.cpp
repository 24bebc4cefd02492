#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/web/app_web_view_page.h"
#include "kit_visual.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {

class FakeSurface : public WebSurface {
public:
    explicit FakeSurface(QWidget* parent) : WebSurface(parent), m_widget(new QWidget(parent)) {}
    void load(const QUrl& url) override
    {
        loads.append(url);
        if (counter)
            ++*counter;
        Q_EMIT pageStarted();
    }
    QWidget* widget() override { return m_widget; }
    QList<QUrl> loads;
    int* counter = nullptr;

private:
    QWidget* m_widget;
};

struct PageFixture {
    KitEnvironment env;
    QWidget window;
    FakeSurface* surface = nullptr;
    int totalLoads = 0;
    AppWebViewPage* make(std::optional<QString> title, AppWebViewPage::RefreshUri refresh = {})
    {
        setKitEnv(&window, &env);
        window.resize(600, 800);
        return new AppWebViewPage(QUrl("https://acme.tavrin.example/records/7?sig=abc"), title, std::move(refresh),
                                  {"acme.tavrin.example"}, &window, [this](QWidget* parent) {
                                      surface = new FakeSurface(parent);
                                      surface->counter = &totalLoads;
                                      return surface;
                                  });
    }
};

} // namespace

TEST(AppWebViewPage, Snapshots)
{
    tavrin::testing::ArtifactWriter webViewError("web_view_error", tavrin::testing::atHeight(600));
    for (const auto& look : ui::testing::kLooks)
        ui::testing::snapshot(webViewError, look, [&look](QWidget* w, KitEnvironment& env) {
            env.setPlatformDark(look.dark);
            FakeSurface* surface = nullptr;
            auto* page = new AppWebViewPage(QUrl("https://acme.tavrin.example/records/7"), std::nullopt, {},
                                            {"acme.tavrin.example"}, w, [&surface](QWidget* parent) {
                                                surface = new FakeSurface(parent);
                                                return surface;
                                            });
            page->setGeometry(0, 0, w->width(), 600);
            Q_EMIT surface->resourceError("net::ERR_CONNECTION_REFUSED");
            return page;
        });
}
