#pragma once

#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrin::pos::testing {

// Runs the deletions a closed modal asked for.
inline void flushDeletes()
{
    tavrin::testing::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The opacity the modal is drawn at: while it leaves, its picture's.
inline double panelOpacity(QWidget* panel)
{
    QWidget* shown = panel;
    if (auto* picture = panel->parentWidget()->findChild<QWidget*>(QStringLiteral("modalExitPicture"))) {
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(picture->geometry(), panel->geometry());
        shown = picture;
    }
    auto* e = qobject_cast<QGraphicsOpacityEffect*>(shown->graphicsEffect());
    return e ? e->opacity() : 1.0;
}

// Where the route places its panel at rest.
inline QRect restOf(ui::ModalRoute* route)
{
    QWidget* panel = route->panel();
    const QRect at = panel->geometry();
    route->relayout();
    const QRect rest = panel->geometry();
    panel->setGeometry(at);
    return rest;
}

} // namespace tavrin::pos::testing
