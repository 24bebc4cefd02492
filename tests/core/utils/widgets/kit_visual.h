#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/test_dirs.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>

namespace tavrin::ui::testing {

// One look of a composite: language, theme and window width.
struct Look {
    const char* lang;
    bool dark;
    int width;
    [[nodiscard]] QString suffix() const
    {
        return QStringLiteral("%1_%2_%3").arg(QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                              width < kCompactBreakpoint ? QStringLiteral("compact") : QStringLiteral("wide"));
    }
};

inline const Look kLooks[] = {{"en", false, 1280}, {"en", true, 1280}, {"ar", false, 1280}, {"ar", true, 1280},
                              {"en", false, 600},  {"en", true, 600},  {"ar", false, 600},  {"ar", true, 600}};

inline void configure(KitEnvironment& env, const Look& look)
{
    env.setLanguage(QString::fromLatin1(look.lang));
    env.setThemeModeState(look.dark ? ThemeMode::dark : ThemeMode::light);
}

// Builds the composite inside a window of the look's width, on the page background, and writes
// build/artifacts/<name>_<look>.png.
inline void snapshot(const QString& name, const Look& look, int height,
                     const std::function<QWidget*(QWidget* window, KitEnvironment& env)>& build)
{
    KitEnvironment env;
    configure(env, look);
    QWidget window;
    setKitEnv(&window, &env);
    window.setLayoutDirection(env.direction());
    window.setAutoFillBackground(true);
    window.setPalette(kitPalette(env.theme()));
    window.resize(look.width, height);
    QWidget* content = build(&window, env);
    if (content && content->parentWidget() == &window && !window.layout())
        content->setGeometry(0, 0, look.width, height);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QApplication::processEvents();
    window.grab().save(tavrin::testing::artifactPath(name + QLatin1Char('_') + look.suffix() + QStringLiteral(".png")));
}

} // namespace tavrin::ui::testing
