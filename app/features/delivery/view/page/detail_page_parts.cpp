/*
 * Builds the shared layout pieces of the delivery detail pages: a gradient background, a frame
 * with app bar and scroll body, a titled divider and a two-column field grid. The first two
 * install a layout on the widget they are given and return the column to fill, while the other two
 * return a widget for the caller to place. What they create is parented under the widget passed in
 * and is deleted with it.
 */
#include "features/delivery/view/page/detail_page_parts.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::delivery {

QVBoxLayout* gradientSurface(QWidget* page)
{
    // A widget can hold only one layout, so one already on the page is reused; it has to be a
    // QVBoxLayout.
    auto* background = page->layout() ? qobject_cast<QVBoxLayout*>(page->layout()) : new QVBoxLayout(page);
    background->setContentsMargins(0, 0, 0, 0);
    auto* surface = new ui::AppGradientBackground(page);
    background->addWidget(surface);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// `content` must not have a layout yet, since one is installed here.
std::pair<QVBoxLayout*, QWidget*> detailPageFrame(QWidget* content, const QString& title, TimerFactory* timers)
{
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    ui::CompactAppBar::Params bar;
    bar.title = title;
    // The navigator is looked up on each press, so `content` may be put into its page after this
    // call. On the first page of a stack the press does nothing.
    bar.onBack = [content] {
        if (auto* nav = Navigator::of(content); nav && nav->canPop())
            nav->pop();
    };
    bar.timers = timers;
    col->addWidget(new ui::CompactAppBar(bar, content));

    auto* scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(scroll);
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(inner);
    // After setWidget, which fills the widget's background: the page's own surface shows.
    inner->setAutoFillBackground(false);
    // The stretch gives the scroll area all the height the app bar leaves.
    col->addWidget(scroll, 1);
    return {body, inner};
}

QWidget* sectionDivider(const QString& title, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    // Makes a new line per call; the two get equal stretch, which keeps the title in the middle.
    const auto rule = [row] { return new ui::AppDivider(1, false, 1.0, {}, 0, 0, row); };
    h->addWidget(rule(), 1);
    auto* label = plainText(title, row);
    ui::setLabelColor(label, viewScheme(row).onSurfaceVariant);
    h->addWidget(label);
    h->addWidget(rule(), 1);
    return row;
}

// Takes over the value widgets: each is moved into its field's box and then lives and dies with
// the grid, so none may be null or used in two places.
QWidget* twoColumnFields(const QList<std::pair<QString, QWidget*>>& fields, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(10);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    int cell = 0;
    for (const auto& [label, value] : fields) {
        auto* box = new QWidget(grid);
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(4);
        auto* l = plainText(label, box);
        ui::setLabelColor(l, viewScheme(parent).onSurfaceVariant);
        c->addWidget(l);
        value->setParent(box);
        // Keeps the value at its own width on the leading side, which is the right in a
        // right-to-left layout.
        c->addWidget(value, 0, Qt::AlignLeading);
        // Cells fill row by row: the fourth field, index 3, lands in row 1, column 1, and an odd
        // count leaves the last right cell empty. Top alignment keeps labels level when values
        // differ in height.
        g->addWidget(box, cell / 2, cell % 2, Qt::AlignTop);
        ++cell;
    }
    return grid;
}

} // namespace tavrin::delivery
