/*
 * Gives skeleton tests themed windows on a clock that moves only when a test advances it. A test
 * calls window(), passes a skeleton to put(), and then reads placeholders through boxes() or
 * pixels through painted(). The fixture owns the windows until the test ends, so the raw pointers
 * stay usable throughout the test body.
 */
#pragma once

#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::ui::testing::skeleton {

// A window of a given width holding one skeleton, on fake time.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override { env.setTimeSource(&fake, &fake); }

    QWidget* window(int width, bool rtl = false, int height = 800)
    {
        auto* w = new QWidget;
        m_windows.emplace_back(w);
        setKitEnv(w, &env);
        setThemeOverride(w, std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
        if (rtl) {
            w->setLayoutDirection(Qt::RightToLeft);
            w->setLocale(QLocale(QLocale::Arabic));
        } else {
            w->setLocale(QLocale(QLocale::English));
        }
        w->resize(width, height);
        // put() casts the window's layout to QVBoxLayout unchecked, so it has to stay this type.
        new QVBoxLayout(w);
        return w;
    }
    // Each skeleton in its natural height, the rest of the window left empty.
    static SkeletonShimmer* put(QWidget* win, SkeletonShimmer* s)
    {
        auto* l = static_cast<QVBoxLayout*>(win->layout());
        // A second put() finds two items, the skeleton and the stretch, and removes the latter.
        // This relies on the stretch being last, so do not append to the layout after put().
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

    // Members are destroyed in reverse order: the windows first, then the environment, then the
    // clock it uses.
    tavrin::testing::FakeTime fake;
    KitEnvironment env;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

} // namespace tavrin::ui::testing::skeleton
