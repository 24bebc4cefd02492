#pragma once

#include "core/utils/widgets/feedback/app_flash.h"

#include <QApplication>
#include <QStringList>

namespace tavrin::testing {

// The titles of the floating messages shown in any open window, oldest first.
inline QStringList flashTitlesOnScreen()
{
    QStringList out;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (QWidget* overlay = ui::AppFlash::overlay(window))
            for (auto* m : overlay->findChildren<ui::AppFlashMessage*>())
                out << m->title();
    return out;
}

} // namespace tavrin::testing
