/*
 * Draws one visual sheet with a half-filled code input above the modal that asks for a code, both
 * with fixed digits.
 */
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "support/fake_time.h"
#include "visual_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(OtpVisualTest, WritesTheOtpSheet)
{
    // Two digits for four boxes, so filled and empty boxes appear together. It is static because
    // the captureless lambda uses its address.
    static TextController partial(QStringLiteral("12"));
    tavrin::testing::ArtifactOptions options;
    options.mirror = tavrin::testing::Mirror::directionOnly; // the code boxes are centred
    ui::testing::writeVisualSheet(QStringLiteral("kit_otp"), [](QWidget* panel) {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new AppOtpInput(&partial, 4, false, true));
        auto* m = new OtpModal({}, {}, nullptr, panel);
        // The modal owns its code controller, so the digits are set through it.
        m->code()->setText(QStringLiteral("98"));
        col->addWidget(m);
        return w;
    }, 420, 1000, options);
}
