/*
 * Checks the functions that give a step's state and its connector, then the quantity stepper
 * through its buttons and its text field. The stepper reports a number to its owner, and the Owner
 * struct here stores it and hands it back with setValue. Reports are kept in order, so a test can
 * compare the whole sequence.
 */
#include "core/utils/widgets/steppers/app_stepper.h"
#include "core/utils/layout/theme.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(AppStepperTest, StatesAndConnectors)
{
    EXPECT_EQ(stepStateFor(0, 2, false), StepState::done);
    EXPECT_EQ(stepStateFor(1, 2, false), StepState::done);
    EXPECT_EQ(stepStateFor(2, 2, false), StepState::active);
    EXPECT_EQ(stepStateFor(3, 2, false), StepState::pending);
    EXPECT_TRUE(connectorSolid(0, 2, false));
    EXPECT_TRUE(connectorSolid(1, 2, false));
    EXPECT_FALSE(connectorSolid(2, 2, false));
    // The flag overrides the current index: step 3, pending above, is done once it is true.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stepStateFor(i, 2, true), StepState::done);
        EXPECT_TRUE(connectorSolid(i, 2, true));
        EXPECT_EQ(stepStateFor(i, 9, false), StepState::done); // beyond the last step
    }
}

namespace {
// The callback captures this, so an Owner must not be moved after it is built. The callback also
// uses w, which is set only once the stepper is constructed.
struct Owner {
    int value;
    std::vector<int> reports;
    std::unique_ptr<QuantityStepper> w;
    Owner(int v, int max) : value(v)
    {
        w = std::make_unique<QuantityStepper>(v, max, [this](int n) {
            reports.push_back(n);
            value = n;
            w->setValue(n);
        });
        w->show();
    }
};
} // namespace

TEST(QuantityStepperTest, ButtonsEnableByRange)
{
    Owner one(1, 5), mid(3, 5), top(5, 5);
    EXPECT_FALSE(one.w->minusEnabled());
    EXPECT_TRUE(one.w->plusEnabled());
    EXPECT_TRUE(mid.w->minusEnabled() && mid.w->plusEnabled());
    EXPECT_FALSE(top.w->plusEnabled());
    // The press is made in code although the button is disabled, and still must not report 6.
    top.w->pressPlus();
    EXPECT_TRUE(top.reports.empty());
    // The owner writes 4 back, so the minus press that follows steps from 4 to 3.
    mid.w->pressPlus();
    mid.w->pressMinus();
    EXPECT_EQ(mid.reports, (std::vector<int>{4, 3}));
}

TEST(QuantityStepperTest, TypingCommitsClampedAndSubmitShowsTheValue)
{
    Owner o(1, 10);
    QLineEdit* f = o.w->field();
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("0"));
    EXPECT_TRUE(o.reports.empty()); // 0 clamps to 1, the current value
    EXPECT_EQ(f->text(), QStringLiteral("0"));
    // Typing leaves the raw "0" in the field; only submitting replaces it with the held value.
    o.w->submit();
    EXPECT_EQ(f->text(), QStringLiteral("1"));
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("25"));
    EXPECT_EQ(o.reports, (std::vector<int>{2, 10})); // "2", then "25" clamps to the maximum
    f->setText(QStringLiteral("10"));
    f->end(false);
    // The 9 is appended to "10", and 109 clamps to 10, the value already held.
    QTest::keyClicks(f, QStringLiteral("9"));
    EXPECT_EQ(o.reports.size(), 2u); // already the maximum: nothing reported
    EXPECT_EQ(f->text(), QStringLiteral("109"));
    f->clear();
    // An emptied field ends at the minimum: the value goes from 10 to 1.
    o.w->submit();
    EXPECT_EQ(o.reports.back(), 1);
    EXPECT_EQ(f->text(), QStringLiteral("1"));
}

TEST(QuantityStepperTest, OnlyDigitsAndSevenOfThem)
{
    // The maximum has eight digits, so the cut after seven comes from the field's limit and not
    // from clamping.
    Owner o(1, 99999999);
    QLineEdit* f = o.w->field();
    f->selectAll();
    QTest::keyClicks(f, QStringLiteral("12a.-34567890"));
    EXPECT_EQ(f->text(), QStringLiteral("1234567"));
    o.w->setValue(o.value); // the same value again does not disturb the text
    EXPECT_EQ(f->text(), QStringLiteral("1234567"));
    EXPECT_EQ(qtyMetrics(QtyStepperSize::xs).gap, 16);
    EXPECT_EQ(qtyMetrics(QtyStepperSize::lg).field, 56);
}

TEST(QuantityStepperTest, RawInputHandsEachEditAsTypedAndTheButtonsStepFromIt)
{
    Owner o(3, 1073741824);
    std::vector<QString> typed;
    // The 11 takes the place of the usual seven digits.
    o.w->handRawInput([&](const QString& t) { typed.push_back(t); }, 11);
    QLineEdit* f = o.w->field();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClicks(f, QStringLiteral("0"));
    EXPECT_EQ(typed, (std::vector<QString>{"", "0"})) << "empty and 0 reach the owner";
    EXPECT_TRUE(o.reports.empty()) << "nothing is clamped into a value";
    o.w->submit();
    EXPECT_EQ(f->text(), QStringLiteral("0")) << "Enter leaves the typed text alone";
    // The 3 given at the start no longer counts: the step begins at the typed 0, raised to 1.
    o.w->pressPlus();
    EXPECT_EQ(o.reports, std::vector<int>{2}) << "plus steps on from 0 held at 1";

    f->selectAll();
    // Eleven nines fit; the x is refused as no digit, and the last 9 because it would be the
    // twelfth.
    QTest::keyClicks(f, QStringLiteral("99999999999x9"));
    EXPECT_EQ(f->text(), QStringLiteral("99999999999")) << "eleven digits, past the maximum";
    EXPECT_EQ(typed.back(), QStringLiteral("99999999999"));
    EXPECT_GT(f->width(), int(qtyMetrics(QtyStepperSize::md).field)) << "the field widens for a long number";
    EXPECT_FALSE(o.w->plusEnabled()) << "held at the maximum";
}
