/*
 * Writes one picture sheet with a flash message in each of five statuses, one message in the
 * stacked layout and an error banner. The cards are built directly and placed in a plain column,
 * without AppFlash::show(), so no timer or overlay takes part and nothing leaves while the sheet
 * is drawn.
 */
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/fake_time.h"
#include "support/test_dirs.h"
#include "visual_sheet.h"
#include "app_flash_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::flash;

TEST(FeedbackVisualTest, WritesTheFlashSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_flash_banner"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        // Chooses the text by the panel's direction, so the same builder gives the English and the
        // Arabic sheet.
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        const AppFlashStatus all[] = {AppFlashStatus::error, AppFlashStatus::warning, AppFlashStatus::success,
                                      AppFlashStatus::info, AppFlashStatus::neutral};
        // The cards share the same text, so they differ only in what the status sets.
        for (auto s : all)
            col->addWidget(new AppFlashMessage(s, T("Order saved", "تم حفظ الطلب"),
                                               T("The receipt is printing.", "جار طباعة الإيصال."), [] {}));
        col->addWidget(new AppFlashMessage(AppFlashStatus::info, T("Stacked layout", "تخطيط مكدس"),
                                           T("Icon on its own row.", "الأيقونة في صف مستقل."), [] {}, {},
                                           AppFlashLayout::stacked));
        col->addWidget(new KavErrorBanner(T("Could not reach the server.", "تعذر الوصول إلى الخادم.")));
        return w;
    });
}
