#include "core/utils/widgets/common/app_copyable_text.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "support/look_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

// Screens build a row, fill it, and only then place it in the window: a themed text passed around
// like that shows the theme of the window it ends up in.
TEST(ThemedLabel, ATextMovedThroughAnUnplacedRowShowsTheThemeOfItsWindow)
{
    KitEnvironment env;
    QWidget window;
    tavrin::testing::dressForLook(window, env, true, QStringLiteral("en"));
    auto* v = new QVBoxLayout(&window);
    window.resize(300, 80);
    window.show();
    auto* text = new AppCopyableText(QStringLiteral("0551234567"), std::nullopt, false, {}, &window);
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->addWidget(text);
    row->adjustSize();
    v->addWidget(row);
    row->show();
    QCoreApplication::processEvents();
    auto* label = text->findChild<QLabel*>(QStringLiteral("copyText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), themeOf(&window).scheme.onSurface);
}
