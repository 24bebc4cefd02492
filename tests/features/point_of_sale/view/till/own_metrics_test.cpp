#include "core/utils/layout/theme.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::pos::till {
namespace {

// Under the app's root style sheet a bare button gets a minimum height and the sheet's font
// size, which squashed fixed-height buttons and clipped the till's borderless fields.
TEST(KeepOwnMetrics, ControlsKeepTheirHeightAndFontUnderTheRootSheet)
{
    QWidget window;
    ui::applyTheme(&window, ui::buildTheme(ui::Brightness::light, {}));
    auto* column = new QVBoxLayout(&window);
    column->setSpacing(0);

    auto* button = new QPushButton(QStringLiteral("Continue"), &window);
    button->setFixedHeight(30);
    button->setFont(font(&window, 16, 700));
    button->setStyleSheet(QStringLiteral("QPushButton { background: #0060a0; border: none; border-radius: 14px; }"));
    keepOwnMetrics(button, font(&window, 16, 700));

    auto* field = new QLineEdit(QStringLiteral("0"), &window);
    field->setFixedHeight(24);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    keepOwnMetrics(field, font(&window, 15, 700));

    column->addWidget(button);
    column->addWidget(field);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    window.resize(300, 60);

    EXPECT_EQ(button->height(), 30);
    EXPECT_EQ(button->minimumHeight(), 30);
    EXPECT_EQ(button->font().pixelSize(), 16);
    EXPECT_EQ(button->font().weight(), QFont::Bold);
    EXPECT_EQ(field->height(), 24);
    EXPECT_EQ(field->font().pixelSize(), 15);

    // A later change of the control's own sheet keeps the metrics when the call is repeated.
    button->setStyleSheet(QStringLiteral("QPushButton { background: #202020; border: none; }"));
    keepOwnMetrics(button, font(&window, 16, 700));
    EXPECT_EQ(button->minimumHeight(), 30);
    EXPECT_EQ(button->font().pixelSize(), 16);
}

} // namespace
} // namespace tavrin::pos::till
