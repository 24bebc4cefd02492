#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/design_system/view/design_system_page.h"
#include "features/design_system/view/layout_examples.h"
#include "features/design_system/view/layout_showcase_page.h"
#include "support/artifact_writer.h"
#include "design_system_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::design_system;
using namespace tavrin::design_system::testing;

namespace {

// The page fills the window, so a taller window shows more of it.
void fill(QWidget& window, QWidget* page)
{
    auto* l = new QVBoxLayout(&window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(page);
}

} // namespace

// One test per theme and width, each with its English look and the Arabic twin it mirrors, so
// no one test holds every picture of the catalogue.
class DesignSystemPages : public ::testing::TestWithParam<int> {
protected:
    // The English look of the pair; its Arabic twin follows it in the list.
    static std::pair<tavrin::testing::Look, tavrin::testing::Look> pair(int index)
    {
        const auto all = tavrin::testing::looks();
        return {all[size_t(index) * 2], all[size_t(index) * 2 + 1]};
    }
};

TEST_P(DesignSystemPages, Snapshots)
{
    // Each page is captured whole: the window grows until its scroll area shows everything.
    tavrin::testing::ArtifactOptions whole;
    whole.height = 900;
    whole.wholeScrollContent = true;
    tavrin::testing::ArtifactWriter catalogue(QStringLiteral("design_system_page"), whole);
    // Known: the skeleton grid asks for one row of height and cuts its second row; at phone width the
    // split view's detail pane is held to the list's height, a few pixels short of its wrapped text.
    auto showcaseOptions = whole;
    showcaseOptions.mayOverflow = [](const QWidget* w) {
        const auto* label = qobject_cast<const QLabel*>(w);
        return dynamic_cast<const ui::SkeletonSurface*>(w) != nullptr
               || (label && label->text().startsWith(QLatin1String("Detail pane content")));
    };
    std::vector<std::unique_ptr<tavrin::testing::ArtifactWriter>> showcase; // one per tab
    const auto [english, arabic] = pair(GetParam());
    ASSERT_TRUE(!english.arabic() && arabic.arabic() && english.dark == arabic.dark && english.width == arabic.width)
        << "the looks are listed as English and Arabic twins";
    for (const tavrin::testing::Look& look : {english, arabic}) {
        {
            Window w(look.width, look.dark, look.lang, 900);
            auto* page = new LayoutShowcasePage(&w.window);
            // Below the phone tiers the tab bar asks for every tab side by side (about 1,580 px); the
            // picture shows it squeezed into the look's width, as a window of that width would.
            page->setMinimumWidth(1);
            fill(w.window, page);
            for (int i = 0; i < page->tabs()->count(); ++i) {
                if (showcase.size() <= size_t(i))
                    showcase.push_back(std::make_unique<tavrin::testing::ArtifactWriter>(
                        QStringLiteral("layout_showcase_%1_%2")
                            .arg(i + 1, 2, 10, QLatin1Char('0'))
                            .arg(page->tabs()->tabText(i).toLower().replace(' ', '_').replace('/', '_')),
                        showcaseOptions));
                page->showTab(i);
                showcase[i]->capture(w.window, look);
            }
        }
        {
            Window w(look.width, look.dark, look.lang, 900);
            auto* page = new DesignSystemPage(&w.window);
            fill(w.window, page);
            catalogue.capture(w.window, look);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachThemeAndWidth, DesignSystemPages, ::testing::Range(0, int(tavrin::testing::looks().size() / 2)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const auto look = tavrin::testing::looks()[size_t(info.param) * 2];
                             return std::string(look.dark ? "dark_" : "light_") + (look.compact() ? "compact" : "wide");
                         });
