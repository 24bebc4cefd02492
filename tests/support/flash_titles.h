#pragma once

#include "core/utils/widgets/feedback/app_flash.h"

#include <QApplication>
#include <QLabel>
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

// The texts of the toasts showing over `window`, oldest first.
inline QStringList toastTextsOn(const QWidget* window)
{
    QStringList out;
    for (QWidget* toast : window->findChildren<QWidget*>(QStringLiteral("tavrinToast")))
        for (QLabel* l : toast->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                out << l->text();
    return out;
}

} // namespace tavrin::testing
