/*
 * Drives showUpdateCheckOutcome through a failed check in Arabic and an up-to-date one in English,
 * and inspects the message box it returns. Message texts are compared with updateCheckMessage for
 * the same outcome, so rewording them does not break the test, while the Arabic title and button
 * text are fixed here.
 */
#include "core/helpers/update_check_dialog.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(UpdateCheckOutcome, TheUpdatersWindowShowsItWithoutWaitingAndMirroredInArabic)
{
    QWidget window;
    window.show();
    const UpdateCheckOutcome failed{UpdateCheckOutcome::Kind::failed, {}, "1.0.0", "Update check failed: HTTP 500"};
    QPointer<QMessageBox> box = showUpdateCheckOutcome(failed, "ar", &window);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible()); // shown, and the call came back at once
    EXPECT_EQ(box->windowTitle(), QStringLiteral("تحديث البرنامج"));
    EXPECT_EQ(box->text(), updateCheckMessage(failed).ar);
    EXPECT_EQ(box->informativeText(), failed.error);
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("حسناً"));

    box->button(QMessageBox::Ok)->click();
    // The QPointer turns null when the box is destroyed, so this keeps events running for up to
    // two seconds until that happens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 2000)); // gone once dismissed

    const UpdateCheckOutcome upToDate{UpdateCheckOutcome::Kind::upToDate, "1.0.0", "1.0.0", {}};
    box = showUpdateCheckOutcome(upToDate, "en", &window);
    EXPECT_EQ(box->text(), updateCheckMessage(upToDate).en);
    EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_TRUE(box->informativeText().isEmpty());
    delete box;
}
