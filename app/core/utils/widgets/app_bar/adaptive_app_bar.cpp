/*
 * Chooses between the wide and the compact app bar for a given window width and copies across the
 * options that bar understands. The choice is made once, when of() is called; preferredHeight()
 * later works out from the widget's type which bar it was given.
 */
#include "core/utils/widgets/app_bar/adaptive_app_bar.h"

#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"

#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

namespace tavrin::ui {

QWidget* AdaptiveAppBar::of(QWidget* parent, int windowWidth, const QString& title, Options o)
{
    if (!isCompactWidth(windowWidth)) {
        // The title is not passed on here, since these Params are filled only with what the wide
        // bar shares.
        WideAppBar::Params p;
        p.backBtn = o.backBtn;
        p.onBack = o.onBack;
        p.showBack = o.showBack;
        p.wideTrailing = o.wideTrailing;
        p.showSearch = o.showSearch;
        p.showLanguage = o.showLanguage;
        p.showDarkMode = o.showDarkMode;
        // The compact actions have no place in the wide bar, so they are deleted instead of being
        // left without an owner. Callers must not keep using them.
        for (QWidget* w : o.compactActions)
            w->deleteLater();
        return new WideAppBar(p, parent);
    }
    CompactAppBar::Params p;
    p.title = title;
    p.backBtn = o.backBtn;
    p.onBack = o.onBack;
    p.onFilter = o.onFilter;
    p.compactActions = o.compactActions;
    p.showBack = o.showBack;
    p.compactLeading = o.compactLeading;
    p.compactTitleWidget = o.compactTitleWidget;
    p.centerTitle = o.centerTitle;
    p.compactBackground = o.compactBackground;
    p.compactHeight = o.compactHeight;
    // The same in the other direction: the wide bar's trailing widgets are dropped.
    for (QWidget* w : o.wideTrailing)
        w->deleteLater();
    return new CompactAppBar(p, parent);
}

int AdaptiveAppBar::preferredHeight(QWidget* bar)
{
    if (auto* w = qobject_cast<WideAppBar*>(bar))
        return w->preferredHeight();
    if (auto* c = qobject_cast<CompactAppBar*>(bar))
        return c->preferredHeight();
    // Null or any other widget type yields 0.
    return 0;
}

} // namespace tavrin::ui
