#include "app/root/app_root_view.h"
#include "app_setup/first_frame_look.h"
#include "core/helpers/window_frame.h"
#include "core/settings/view/settings_scope.h"
#include "core/utils/layout/theme.h"

#include <QLocale>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tavrin;

// The host paints the first start's first frame from its own copy of the look (it cannot open
// this library first); that copy must be what the root view shows with nothing saved: the
// default theme for the platform's scheme and the default language.
TEST(FirstFrameDefaultLook, IsWhatTheRootShowsWithNothingSaved)
{
    QWidget window;
    window.resize(kMainWindowInitialSize);
    struct Case {
        QLocale system;
        bool dark;
    };
    for (const Case& c : {Case{QLocale(QLocale::English, QLocale::UnitedStates), false},
                          Case{QLocale(QLocale::English, QLocale::UnitedStates), true},
                          Case{QLocale(QLocale::Arabic, QLocale::SaudiArabia), false},
                          Case{QLocale(QLocale::Arabic, QLocale::Egypt), true},
                          Case{QLocale(QLocale::German), true}}) {
        SCOPED_TRACE((c.system.name() + (c.dark ? QStringLiteral(" dark") : QStringLiteral(" light"))).toStdString());
        QPalette platform;
        platform.setColor(QPalette::Window, c.dark ? QColor(0x2a, 0x2a, 0x2e) : QColor(0xef, 0xf0, 0xf1));
        const FirstFrameLook look = defaultFirstFrameLook(platform, c.system);

        const QLocale language(computedDefaultLocale(c.system));
        const AppTheme saved = AppTheme::defaultTheme();
        ASSERT_EQ(saved.themeMode, ThemeMode::system) << "nothing saved follows the platform's scheme";
        const ui::Theme theme = buildDynamicTheme(&window, language, c.dark, nullptr, true, saved.density);
        EXPECT_EQ(look.window, theme.palette().color(QPalette::Window));
        const QFont body = theme.font(ui::TextRole::bodyMedium);
        EXPECT_EQ(look.font.families(), body.families());
        EXPECT_EQ(look.font.pixelSize(), body.pixelSize());
        EXPECT_EQ(look.font.weight(), body.weight());
        EXPECT_EQ(look.font.letterSpacing(), body.letterSpacing());
        EXPECT_EQ(look.font, body);
        EXPECT_EQ(look.direction, language.language() == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    }
}
