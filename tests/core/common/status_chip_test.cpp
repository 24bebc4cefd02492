/*
 * Compares a plain and a wide chip of the same tone and text, then checks that the label takes its
 * colour from the chip and its font from the theme.
 */
#include "core/common/status_chip.h"

#include "core/utils/layout/theme.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace tavrin;

TEST(StatusChip, WideChipsAreWiderAndTheLabelTakesTheChipsColour)
{
    const QColor tone(0x00, 0x96, 0x88);
    StatusChip narrow(tone, QStringLiteral("To Do"));
    StatusChip wide(tone, QStringLiteral("To Do"), true);
    // The wide form adds 24 to the width in total.
    EXPECT_EQ(wide.sizeHint().width() - narrow.sizeHint().width(), 24);
    EXPECT_EQ(narrow.sizeHint().height(), wide.sizeHint().height());

    auto* text = qobject_cast<QLabel*>(narrow.label());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), tone);
    EXPECT_EQ(text->font(), ui::themeOf(nullptr).style(ui::TextRole::labelMedium).font());
    EXPECT_EQ(text->text(), QStringLiteral("To Do"));
}
