/*
 * Pins the three keypad layouts, the rules for a key's accent and label tone, and the caption and
 * equality of an action. A layout is a list of rows of key pointers, so a test reaches a key as
 * layout[row][column] and compares the pointers to see whether two layouts share it.
 */
#include "features/point_of_sale/domain/entities/keypad_key.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

// Joins each row's labels with a space, so a whole keypad compares as one QStringList.
QStringList labels(const KeypadLayout& layout)
{
    QStringList out;
    for (const auto& row : layout) {
        QStringList r;
        for (const auto& k : row)
            r << k->label;
        out << r.join(QLatin1Char(' '));
    }
    return out;
}

TEST(KeypadLayouts, KeysRowByRow)
{
    EXPECT_EQ(labels(KeypadKey::posKeypad("en")),
              (QStringList{"1 2 3 Quantity", "4 5 6 %", "7 8 9 Price", "+/- 0 . Del"}));
    // The language changes just the last key of the first three rows; the digits and Del keep
    // their labels.
    EXPECT_EQ(labels(KeypadKey::posKeypad("ar")),
              (QStringList{"1 2 3 الكمية", "4 5 6 ٪", "7 8 9 السعر", "+/- 0 . Del"}));
    EXPECT_EQ(labels(KeypadKey::paymentKeypad()), (QStringList{"1 2 3 +30", "4 5 6 +50", "7 8 9 +100", "+/- 0 . Del"}));
    EXPECT_EQ(labels(KeypadKey::scannerKeypad()), (QStringList{"1 2 3", "4 5 6", "7 8 9", ". 0 Del"}));

    const auto pos = KeypadKey::posKeypad("en");
    EXPECT_EQ(pos[0][3]->field, KeypadMode::qty);
    EXPECT_EQ(pos[1][3]->field, KeypadMode::discount);
    EXPECT_EQ(pos[2][3]->field, KeypadMode::price);
    const auto pay = KeypadKey::paymentKeypad();
    EXPECT_EQ(pay[0][3]->type, KeypadKeyType::quickAdd);
    EXPECT_EQ(pay[2][3]->value, 100.0);
}

TEST(KeypadLayouts, OnlyDeleteKeysCarryTheIcon)
{
    for (const auto& layout : {KeypadKey::posKeypad("en"), KeypadKey::paymentKeypad(), KeypadKey::scannerKeypad()})
        for (const auto& row : layout)
            for (const auto& k : row) {
                // Comparing the two booleans checks both directions: Del without an icon fails,
                // and so does an icon on another key.
                EXPECT_EQ(k->icon.has_value(), k->type == KeypadKeyType::backspace) << k->label.toStdString();
                if (k->type == KeypadKeyType::backspace) {
                    EXPECT_EQ(k->label, "Del");
                }
            }
}

TEST(KeypadLayouts, SharedKeysExceptTheFieldKeys)
{
    const auto a = KeypadKey::posKeypad("en");
    const auto b = KeypadKey::posKeypad("en");
    EXPECT_EQ(a[0][0], b[0][0]);
    // The scanner keypad has three columns, so its Del sits at [3][2], yet it is the same object.
    EXPECT_EQ(a[3][3], KeypadKey::scannerKeypad()[3][2]);
    // The quantity key is made anew for each layout, so its pointer cannot identify it; its field
    // can.
    EXPECT_NE(a[0][3], b[0][3]);
}

TEST(KeypadLayouts, AccentKeysAndLabelTones)
{
    const auto pos = KeypadKey::posKeypad("en");
    const KeypadKey& qty = *pos[0][3];
    const KeypadKey& price = *pos[2][3];
    const KeypadKey& digit = *pos[0][0];
    const KeypadKey& dot = *pos[3][2];
    EXPECT_TRUE(KeypadKey::isAccent(price, KeypadMode::price));
    EXPECT_FALSE(KeypadKey::isAccent(qty, KeypadMode::price));
    EXPECT_FALSE(KeypadKey::isAccent(qty, std::nullopt));
    EXPECT_TRUE(KeypadKey::isAccent(dot, std::nullopt));
    EXPECT_TRUE(KeypadKey::isAccent(*KeypadKey::paymentKeypad()[1][3], std::nullopt));
    EXPECT_FALSE(KeypadKey::isAccent(*pos[3][3], std::nullopt));

    // The first argument picks the set of tones. With false the active price key and a plain digit
    // look alike; with true they differ.
    EXPECT_EQ(KeypadKey::resolveTextColor(false, price, KeypadMode::price), KeypadLabelTone::onPrimaryContainer);
    EXPECT_EQ(KeypadKey::resolveTextColor(false, digit, KeypadMode::price), KeypadLabelTone::onPrimaryContainer);
    EXPECT_EQ(KeypadKey::resolveTextColor(true, price, KeypadMode::price), KeypadLabelTone::surfaceContainerLowest);
    EXPECT_EQ(KeypadKey::resolveTextColor(true, digit, KeypadMode::price), KeypadLabelTone::onSurface);
}

TEST(ActionEntity, CaptionAndEquality)
{
    int taps = 0;
    ActionEntity a{{{"en", "Discount"}}, [&] { ++taps; }};
    ActionEntity b{{{"en", "Discount"}}, nullptr};
    // One callback is set and the other null, so equality does not look at onTap.
    EXPECT_EQ(a, b);
    // A missing language gives an empty caption, with no fallback to English.
    EXPECT_EQ(a.caption("ar"), QString());
    EXPECT_EQ(a.caption("en"), "Discount");
    a.onTap();
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace tavrin::pos
