#include "features/delivery/view/page/orders_delivery_page.h"
#include "features/delivery/view/components/delivery_texts.h"

#include "core/utils/json_reader.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/delivery/view/cards/delivery_order_cards.h"

#include <QHBoxLayout>
#include <QLabel>

// The page's status tabs and its count of orders: their own file, so a change to the page's
// following of the container does not compile the tabs' chips, skeletons and texts again.
namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

} // namespace

void OrdersDeliveryPage::syncTabs()
{
    if (!m_tabRow)
        return;
    const OrdersDeliveryState& s = m_bloc->state();
    if (m_tabsShown && m_tabsShown->statuses == s.statuses && m_tabsShown->filteredStatus == s.filteredStatus
        && m_tabsShown->tabCounts == s.tabCounts && m_tabsShown->activeSearch == s.activeSearch)
        return;
    m_tabsShown = s;
    ui::clearLayout(m_tabRow->layout());
    m_tabs.clear();
    // The compact sheet names a search's results in place of its chips.
    if (!m_wide && s.activeSearch) {
        m_tabRow->layout()->addWidget(plainText(tx(this, "Search result", "نتائج البحث"), m_tabRow));
        return;
    }
    const QString language = ui::kitEnv(this)->languageCode();
    const QMap<QString, int>& counts = s.tabCounts;
    if (s.statuses.isEmpty()) {
        for (int i = 0; i < (m_wide ? 6 : 3); ++i)
            m_tabRow->layout()->addWidget(new ui::SkeletonBox(90, 32, 8, ui::SkeletonShape::rectangle, std::nullopt, m_tabRow));
    }
    const QString current = json::toText(s.filteredStatus.value(QLatin1String("en"))).value_or(QString());
    for (const StatusTab& tab : s.statuses) {
        const QString en = json::toText(tab.value(QLatin1String("en"))).value_or(QString());
        const bool selected = en == current;
        const QString label = json::toText(tab.value(language)).value_or(QString());
        QWidget* shown = nullptr;
        if (m_wide) {
            // Its count in the kit's badge; the selected tab ignores taps.
            shown = new DeliveryStatusTab(label, counts.value(en, 0), selected, [this, tab] {
                addEvent(*m_bloc, E::FilteredStatus{tab, false});
            }, m_tabRow);
        } else {
            auto* chip = new ui::AppFilterChip(label, selected, [this, tab] {
                // A tap while typing a search does nothing.
                if (m_search && m_search->editor()->hasFocus())
                    return;
                if (m_search)
                    m_search->editor()->clear();
                addEvent(*m_bloc, E::FilteredStatus{tab, false});
            }, m_tabRow);
            // A tap leaves the focus where it is, so a tap while typing is told apart.
            chip->setFocusPolicy(Qt::NoFocus);
            shown = chip;
        }
        m_tabs.append(shown);
        m_tabRow->layout()->addWidget(shown);
    }
    static_cast<QHBoxLayout*>(m_tabRow->layout())->addStretch(1);
}

void OrdersDeliveryPage::syncResultCount()
{
    if (!m_resultCount)
        return;
    const auto& list = m_bloc->state().activeOrders;
    // Counted again only for another list: most states the container publishes keep it.
    if (list.isLoaded() && !(m_countedList && m_countedList->isSharedWith(list.list))) {
        m_countedList = list.list;
        m_counted = delivery::resultCount(list.list);
    }
    m_resultCount->setText(list.isLoaded() ? QString::number(m_counted) + QLatin1Char(' ') + tx(this, "Orders", "الطلبات") : QString());
}

} // namespace tavrin::delivery
