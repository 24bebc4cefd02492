/*
 * Replaces the web engine with a surface that the tests drive by hand. FakeSurface records each
 * address and reports a start but no end, so a test emits pageFinished or resourceError itself.
 * PageFixture builds pages on such surfaces inside one window and keeps a load total that outlasts
 * them.
 */
#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/web/app_web_view_page.h"

#include <QWidget>
#include <optional>

namespace tavrin::ui::testing::web_view {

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
    // Declared before the window, so it is destroyed after the window and its pages.
    KitEnvironment env;
    QWidget window;
    // Belongs to the page made last; it dangles once that page is deleted.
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

} // namespace tavrin::ui::testing::web_view
