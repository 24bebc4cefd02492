#pragma once
// Pages built the way the app builds them, without the root: a window with a navigator whose
// pages a test registers through their slices' own hooks, over the locator the injection
// container fills (`RootApp`), holding the locator's scope and handing the kit the app's clock
// and timers (the app's one fake time) as the root does.

#include "root_app.h"

#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/kit_motion.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavrin::testing {

struct WiredPages {
    RootApp app;
    SharedScopeLease scope{app.sl.get<SharedScope>()};
    ui::KitTimeLease kitTime{*ui::defaultKitEnv(), app.sl.get<Clock>(), app.sl.get<TimerFactory>()};
    FakeTime& time = *app.time;
    QWidget window;
    Navigator* nav = nullptr;

    // `overrides` runs once the locator is filled, as RootApp's does.
    explicit WiredPages(QSize size, const std::function<void(ServiceLocator&)>& overrides = {}) : app(overrides)
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(size);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(nullptr, &window);
        l->addWidget(nav);
    }
    ~WiredPages()
    {
        delete nav;
        time.advance(kFlashGoneMs);
        settle();
    }
    WiredPages(const WiredPages&) = delete;
    WiredPages& operator=(const WiredPages&) = delete;

    // What is queued runs, then the pages' moves run out: on the app's time, which moves with them.
    void settle()
    {
        flush();
        time.advance(kPageMoveMs);
        QApplication::processEvents();
    }
    // What is queued runs; the time stands.
    void flush()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Anywhere in the application, named `name` when one is given: sheets and dialogs stand
    // beside the page.
    template <class W>
    [[nodiscard]] QList<W*> shown(const QString& name = {}) const
    {
        QList<W*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* t = qobject_cast<W*>(w); t && t->isVisible() && (name.isEmpty() || t->objectName() == name))
                out << t;
        return out;
    }
};

} // namespace tavrin::testing
