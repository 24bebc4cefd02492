/*
 * Lays out an idle and a busy slide action above two biometric buttons, and passes the column to
 * writeVisualSheet. Only the first label follows the panel's direction.
 */
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "visual_sheet.h"

#include <QFileInfo>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(SlideVisualTest, WritesTheSlideSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_slide_biometric"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new AppSlideAction(ar ? QStringLiteral("اسحب للدفع") : QStringLiteral("Slide to pay"), [] {}));
        auto* busy = new AppSlideAction(QStringLiteral("busy"), [] {});
        busy->setBusy(true);
        col->addWidget(busy);
        // The biometric buttons stand on a dark strip. A plain child widget does not fill its own
        // background, so without autoFillBackground the palette colour would not show.
        auto* dark = new QWidget;
        dark->setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, QColor(0x13, 0x15, 0x1B));
        dark->setPalette(pal);
        auto* dr = new QHBoxLayout(dark);
        dr->addWidget(new BiometricButton({BiometricKind::face}, {}));
        dr->addWidget(new BiometricButton({BiometricKind::fingerprint}, {}));
        col->addWidget(dark);
        return w;
    });
}
