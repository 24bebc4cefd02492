/*
 * Gives the card tests a light-themed window holding one column, 1000 by 700 unless a width is
 * passed; cards go into the column before show(), which also runs the pending layout events.
 */
#pragma once

#include "core/utils/layout/theme.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace tavrin::ui::testing::section_card {

struct Win {
    QWidget root;
    QVBoxLayout* col;
    explicit Win(int width = 1000)
    {
        setThemeOverride(&root, std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
        col = new QVBoxLayout(&root);
        root.resize(width, 700);
    }
    void show()
    {
        root.show();
        QApplication::processEvents();
    }
};

} // namespace tavrin::ui::testing::section_card
