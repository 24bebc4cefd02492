#pragma once

#include "core/l10n/localization.h"
#include "core/printing/view/printing_widgets.h"
#include "core/settings/domain/app_theme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QWidget>

namespace tavrin::printing::testing {

// A window of a width with the app's theme for a look, the language set for the kit and for
// the texts, and direction following the language.
struct PrintingWindow {
    ui::KitEnvironment env;
    QWidget window;
    explicit PrintingWindow(int width = 1280, bool dark = false, const QString& lang = "en", int height = 900,
                            bool stillFrames = false)
    {
        env.setReduceMotion(stillFrames); // pictures show end frames, not a moment of an animation
        Localization::instance().setActiveLocale(QLocale(lang == "ar" ? QLocale::Arabic : QLocale::English));
        tavrin::testing::dressForLook(window, env, dark, lang);
        window.resize(width, height);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
    ~PrintingWindow() { Localization::instance().setActiveLocale(QLocale(QLocale::English)); }
};

// Every text a visible widget under `root` shows: labels, one-line labels, badges and button
// names, once posted layout work (new widgets showing, old ones going) has run.
inline QStringList shownTexts(const QWidget* root)
{
    tavrin::testing::settle();
    QStringList texts;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            texts << l->text();
        else if (const auto* e = qobject_cast<const ElidedLabel*>(w))
            texts << e->text();
        else if (const auto* b = qobject_cast<const ui::AppCountBadge*>(w))
            texts << b->text();
        else if (const auto* k = qobject_cast<const ui::KavBadge*>(w))
            texts << k->shownLabel();
        else if (!w->accessibleName().isEmpty())
            texts << w->accessibleName();
    }
    return texts;
}

inline bool shows(const QWidget* root, const QString& text) { return shownTexts(root).contains(text); }

} // namespace tavrin::printing::testing
