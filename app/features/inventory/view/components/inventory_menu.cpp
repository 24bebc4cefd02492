/*
 * Opens a scrollable list of entries as a modal route placed against an anchor widget. The
 * function builds one row per entry, works out the size the list would like, and pushes the
 * surface with a callback that turns the anchor's current position and the window size into a
 * rectangle. An absent or hidden anchor, or an empty list, opens nothing and gives null, so
 * callers must check the result.
 */
#include "features/inventory/view/components/inventory_menu.h"

#include "core/dynamic_form/option_row.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin::inventory {

namespace {

// The list's surface: the high container colour with rounded corners and a faint edge.
class InventoryMenuSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.6), 1));
        p.setBrush(s.surfaceContainerHigh);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

ui::ModalRoute* openInventoryMenu(QWidget* anchor, QList<InventoryMenuEntry> entries, bool anchorWidth)
{
    if (!anchor || !anchor->isVisible() || entries.isEmpty())
        return nullptr;
    auto* nav = ui::ModalNavigator::of(anchor);
    QWidget* window = nav->window();
    auto* menu = new InventoryMenuSurface;
    menu->setObjectName(QStringLiteral("inventoryMenu"));
    menu->setLayoutDirection(anchor->layoutDirection());
    auto* outer = new QVBoxLayout(menu);
    outer->setContentsMargins(0, 6, 0, 6);
    auto* scroll = new QScrollArea(menu);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(0);
    int widest = 0;
    const QFontMetrics metrics(ui::themeOf(anchor).style(ui::TextRole::bodyMedium).font());
    for (auto& entry : entries) {
        // The row's callback holds a guarded pointer to the menu and its own copy of the action,
        // so it needs nothing from `entries`, which is gone once this function returns.
        QPointer<QWidget> held(menu);
        auto choose = std::move(entry.choose);
        auto* row = new dynamic_form::OptionRow(entry.text, entry.checked.has_value(), entry.checked.value_or(false), [held, choose] {
            // Closed first: what the entry does may rebuild the field it opened from.
            if (held)
                ui::ModalNavigator::closeIfTop(held);
            if (choose)
                choose();
        }, std::nullopt, list);
        row->setFixedHeight(48);
        column->addWidget(row);
        // An entry with a check state, even an unchecked one, gets 26 more: a text 150 wide wants
        // 150 + 26 + 20 + 12 = 208, without a check state 182.
        widest = std::max(widest, metrics.horizontalAdvance(entry.text) + (entry.checked ? 26 : 0) + 20 + 12);
    }
    scroll->setWidget(list);
    // setWidget turns on the list's background filling, so it is switched off after that call;
    // otherwise the list would cover the painted surface.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    outer->addWidget(scroll);
    // The 12 are the outer layout's margins, 6 above and 6 below: five entries want 5 * 48 + 12 =
    // 252.
    const int listHeight = int(entries.size()) * 48 + 12;
    const int wanted = anchorWidth ? anchor->width() : std::max(widest, 200);
    QPointer<QWidget> at(anchor);
    const bool rtl = anchor->layoutDirection() == Qt::RightToLeft;
    ui::ModalRoute* route = nav->push(menu, [at, window, listHeight, wanted, anchorWidth, rtl](const QRect& win, const QWidget*) {
        if (!at)
            return QRect();
        const QRect a(at->mapTo(window, QPoint(0, 0)), at->size());
        const int w = std::min(wanted, win.width() - 16);
        const int h = std::min(listHeight, win.height() - 16);
        // Right to left, the list ends where the anchor ends: an anchor from 300 to 400 and a list
        // 200 wide give x = 200.
        int x = anchorWidth ? a.left() : (rtl ? a.right() + 1 - w : a.left());
        x = std::clamp(x, 8, std::max(8, win.width() - 8 - w));
        int y = a.bottom() + 1;
        // A list that would run off the bottom is moved up, over the anchor if need be: with a
        // window 600 high, y = 500 and h = 252, y becomes 340.
        if (y + h > win.height() - 8)
            y = std::max(8, win.height() - 8 - h);
        return QRect(x, y, w, h);
    });
    route->setBarrierColor(Qt::transparent);
    route->setBarrierDismissible(true);
    route->relayout();
    return route;
}

} // namespace tavrin::inventory
