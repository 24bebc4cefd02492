#pragma once
// Pages built the way the app builds them, without the root: a window with a navigator whose
// pages a test registers through their slices' own hooks, over the locator the injection
// container fills (`RootApp`), holding the locator's scope as the root holds it, with the kit on
// fake time.

#include "root_app.h"

#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "support/kit_fake_time.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavrin::testing {

struct WiredPages {
    RootApp app;
    SharedScopeLease scope{app.sl.get<SharedScope>()};
    KitFakeTime kit;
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
        kit.outlastFlashes();
        settle();
    }
    WiredPages(const WiredPages&) = delete;
    WiredPages& operator=(const WiredPages&) = delete;

    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        kit.settle();
        QApplication::processEvents();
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
