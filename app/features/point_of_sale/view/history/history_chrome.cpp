/*
 * Builds the bar and settings drawer that history pages share, both tied to the page passed in.
 */
#include "features/point_of_sale/view/history/history_chrome.h"

#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"

namespace tavrin::pos::history {

QWidget* historyTopBar(ui::EndDrawerHost* page, std::function<void()> onBack)
{
    ui::WideAppBar::Params bp;
    bp.onBack = std::move(onBack);
    bp.showBack = true;
    bp.showSettings = true;
    bp.showLogo = true;
    bp.showNotifications = false;
    bp.showSearch = false;
    bp.showLanguage = false;
    bp.showDarkMode = false;
    bp.showModePill = true;
    bp.logoVariant = ui::WideAppBarLogoVariant::tenant;
    return new ui::WideAppBar(bp, page);
}

void syncCompactDrawer(ui::EndDrawerHost* page)
{
    // No width is tested here: the caller decides when to run this, and each call builds a new
    // drawer and hands it to the page.
    page->setEndDrawer(ui::WideAppBar::buildAppCompactSettingsDrawer(page));
}

} // namespace tavrin::pos::history
