/*
 * Draws one visual sheet with an identifier input and two phone fields, so their looks can be
 * compared. The three widgets share static controllers: the identifier input and the first phone
 * field both show the same good number, and the last field shows a bad one.
 */
#include "core/utils/widgets/input_fields/phone_field.h"
#include "support/test_dirs.h"
#include "visual_sheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(PhoneVisualTest, WritesThePhoneSheet)
{
    // Static storage lets the captureless lambda below take the addresses of the controllers, and
    // keeps them alive for as long as any widget points at them.
    static TextController email(QStringLiteral("sara@shop.com"));
    static PhoneController good, bad;
    good.changeNationalNumber(QStringLiteral("512345678"));
    bad.changeNationalNumber(QStringLiteral("112345678"));
    // Phone numbers run left to right in both languages, so only the direction is compared.
    tavrin::testing::ArtifactOptions options;
    options.mirror = tavrin::testing::Mirror::directionOnly;
    ui::testing::writeVisualSheet(QStringLiteral("kit_identifier_phone"), [](QWidget* panel) {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // The e-mail is filled in, so this input starts as an e-mail field even though its phone
        // controller already holds a number.
        col->addWidget(new IdentifierInputField(&email, &good, {}, {}, outlinedInputDecoration(panel), panel));
        col->addWidget(new PhoneFieldView(&good, {}, nullptr, outlinedInputDecoration(panel)));
        col->addWidget(new PhoneFieldView(&bad, {}, nullptr, outlinedInputDecoration(panel)));
        return w;
    }, 420, 1000, options);
}
