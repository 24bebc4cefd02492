#include "core/utils/layout/theme.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "support/artifact_writer.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::pos::till {
namespace {

struct Controls {
    QWidget window;
    QPushButton* bare = nullptr;
    QLineEdit* bareField = nullptr;
    QPushButton* kit = nullptr;
    QLineEdit* kitField = nullptr;
};

// A slice's panel with a bare button and line edit beside the kit's marked ones.
void build(Controls& c, const QFont& font)
{
    c.window.setFont(font);
    auto* column = new QVBoxLayout(&c.window);
    auto* panel = new QWidget(&c.window);
    auto* inner = new QVBoxLayout(panel);
    // Under any style sheet Qt hands a child no font of its container, so a slice gives its
    // controls their type itself.
    const QFont own = till::font(&c.window, 13, 600);
    c.bare = new QPushButton(QStringLiteral("Continue"), panel);
    c.bare->setFont(own);
    c.bareField = new QLineEdit(QStringLiteral("0"), panel);
    c.bareField->setFont(own);
    inner->addWidget(c.bare);
    inner->addWidget(c.bareField);
    c.kit = new QPushButton(QStringLiteral("Continue"), &c.window);
    ui::markKitButton(c.kit);
    c.kitField = new QLineEdit(QStringLiteral("0"), &c.window);
    ui::markKitField(c.kitField);
    column->addWidget(panel);
    column->addWidget(c.kit);
    column->addWidget(c.kitField);
    column->addStretch(1);
    c.window.setAttribute(Qt::WA_DontShowOnScreen);
    c.window.resize(360, 260);
    c.window.show();
}

// The app's sheet styles the kit's controls only: a bare push button or line edit in a slice keeps
// the size and font its style gives it, as in a window with no sheet at all.
TEST(BareControlsArtifacts, ABareButtonKeepsQtsOwnMetricsUnderTheAppSheet)
{
    tavrin::testing::useAppFonts();
    for (bool dark : {false, true}) {
        const ui::Theme theme = ui::buildTheme(dark ? ui::Brightness::dark : ui::Brightness::light, {});
        Controls themed;
        ui::applyTheme(&themed.window, theme);
        build(themed, themed.window.font());
        Controls plain;
        build(plain, themed.window.font());

        EXPECT_EQ(themed.bare->sizeHint(), plain.bare->sizeHint());
        EXPECT_EQ(themed.bare->minimumSizeHint(), plain.bare->minimumSizeHint());
        EXPECT_EQ(themed.bare->height(), plain.bare->height());
        EXPECT_EQ(themed.bare->font().pixelSize(), 13);
        EXPECT_EQ(themed.bare->font().weight(), QFont::DemiBold);
        EXPECT_EQ(themed.bareField->sizeHint(), plain.bareField->sizeHint());
        EXPECT_EQ(themed.bareField->font().pixelSize(), 13);

        // The kit's marked controls still take the theme's button and field.
        EXPECT_GE(themed.kit->height(), qRound(theme.components.elevatedButtonMinHeight));
        EXPECT_NE(themed.kit->sizeHint(), plain.kit->sizeHint());
        EXPECT_GE(themed.kitField->height(), qRound(theme.components.inputMinHeight));

        const QString name = QStringLiteral("bare_controls_en_%1.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        EXPECT_FALSE(tavrin::testing::savePng(themed.window, name).isEmpty());
    }
}

} // namespace
} // namespace tavrin::pos::till
