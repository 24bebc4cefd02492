#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/artifact_writer.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace tavrin::ui::testing {

// One look of a composite: language, theme and window width.
using Look = tavrin::testing::Look;

inline const std::vector<Look> kLooks = tavrin::testing::looks(600, 1280);

inline void configure(KitEnvironment& env, const Look& look)
{
    env.setLanguage(QString::fromLatin1(look.lang));
    env.setThemeModeState(look.dark ? ThemeMode::dark : ThemeMode::light);
}

// Builds the composite inside a window of the look's width and the writer's height, on the page
// background, and hands it to the writer: build/artifacts/<screen>_<look>.png, checked.
inline void snapshot(tavrin::testing::ArtifactWriter& writer, const Look& look,
                     const std::function<QWidget*(QWidget* window, KitEnvironment& env)>& build)
{
    KitEnvironment env;
    configure(env, look);
    QWidget window;
    setKitEnv(&window, &env);
    window.setLayoutDirection(env.direction());
    window.setAutoFillBackground(true);
    window.setPalette(kitPalette(env.theme()));
    const int height = writer.options().height;
    window.resize(look.width, height);
    QWidget* content = build(&window, env);
    if (content && content->parentWidget() == &window && !window.layout())
        content->setGeometry(0, 0, look.width, height);
    writer.capture(window, look);
}

} // namespace tavrin::ui::testing
