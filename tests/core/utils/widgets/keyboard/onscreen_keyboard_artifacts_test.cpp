/*
 * Draws one visual sheet with three on-screen keyboards stacked in a box: the letters for the
 * panel's language, the symbols and the numbers. Theme and language are read from the panel, so
 * each keyboard follows the panel it is drawn on.
 */
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"

#include "visual_sheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin::ui;
namespace n = tavrin::ui::keyboard_names;

namespace {

} // namespace

TEST(OnscreenKeyboardVisualTest, Sheet)
{
    tavrin::testing::ArtifactOptions options;
    options.mirror = tavrin::testing::Mirror::directionOnly; // the keys fill the width
    tavrin::ui::testing::writeVisualSheet(
        QStringLiteral("onscreen_keyboard"),
        [](QWidget* panel) {
            auto* box = new QWidget(panel);
            auto* l = new QVBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 0);
            const auto theme = onscreenKeyboardThemeFor(themeOf(panel).isDark() ? Brightness::dark : Brightness::light);
            // The first mode depends on the panel's locale, so the order matters to the index test
            // in the loop.
            QStringList modes{onscreenKeyboardModeFor(panel->locale()), n::symbols, n::numeric};
            for (int i = 0; i < modes.size(); ++i) {
                auto* kb = new OnscreenKeyboard(bilingualKeyboardLayout(), theme, box);
                kb->setMode(modes[i]);
                // Caps lock is on only for index 1, the symbols keyboard; the letters are drawn
                // without it.
                kb->setCapsLock(i == 1);
                l->addWidget(kb);
            }
            return box;
        },
        420, 1000, options);
}
