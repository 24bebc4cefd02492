/*
 * Puts two decorated panes side by side under optional full-width widgets. The constructor does
 * all the work: it stacks the top widgets, fills each pane with an optional header and its
 * content, then shares the width by the flex values.
 */
#include "core/utils/widgets/cards/desktop_split_view.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin::ui {
namespace {

// Background for one side; it paints the given decoration, or a themed default when there is none.
class Pane : public QWidget {
public:
    Pane(std::optional<BoxDecoration> d, QWidget* parent) : QWidget(parent), m_d(std::move(d)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& s = themeOf(this).scheme;
        // The default is worked out at each paint, so it takes its colours from the current theme.
        const BoxDecoration d = m_d.value_or(BoxDecoration{s.surface, withOpacity(s.outline, 0.18), 1, 0});
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(d.fill);
        p.setPen(d.border ? QPen(*d.border, d.borderWidth) : Qt::NoPen);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d.radius, d.radius);
    }

private:
    std::optional<BoxDecoration> m_d;
};
} // namespace
} // namespace tavrin::ui

namespace tavrin::ui {

DesktopSplitView::DesktopSplitView(QWidget* left, QWidget* right, SplitViewOptions o, QWidget* parent) : QWidget(parent)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // These get no stretch, so the spare height goes to the row of panes below.
    for (QWidget* w : o.topLevels)
        col->addWidget(w);
    auto* row = new QHBoxLayout; // mirrored by the layout direction: the master pane on the right in Arabic
    row->setSpacing(0);
    col->addLayout(row, 1);
    auto* lp = new Pane(o.leftDecoration, this);
    auto* ll = new QVBoxLayout(lp);
    ll->setContentsMargins(o.leftPadding.toMargins());
    // A header widget wins over the title text; with neither, the content starts at the top.
    if (o.leftHeader) {
        ll->addWidget(o.leftHeader);
    } else if (!o.leftTitle.isEmpty()) {
        // The stored text is the displayed one: "Chats" becomes " CHATS", with the leading space,
        // and leftHeading() returns that.
        m_heading = QLatin1Char(' ') + o.leftTitle.toUpper();
        auto* h = new ThemedLabel(
            m_heading,
            [](const Theme& t) {
                TextStyle st = t.style(TextRole::labelSmall);
                st.letterSpacing = 0.5;
                return st;
            },
            [](const Theme& t) { return t.scheme.outline; });
        h->setContentsMargins(26, 0, 26, 0);
        ll->addWidget(h);
    }
    if (left)
        ll->addWidget(left, 1);
    auto* rp = new Pane(o.rightDecoration, this);
    auto* rl = new QVBoxLayout(rp);
    rl->setContentsMargins(o.rightPadding.toMargins());
    if (o.rightHeader)
        rl->addWidget(o.rightHeader);
    if (right)
        rl->addWidget(right, 1);
    // With flex 1 and 2, a gap of 16 and a width of 916, the panes get 300 and 600 if their size
    // limits allow it.
    row->addWidget(lp, o.leftFlex);
    row->addSpacing(int(o.gap));
    row->addWidget(rp, o.rightFlex);
    // Kept as plain QWidget pointers, because Pane is known only inside the source file.
    m_leftPane = lp;
    m_rightPane = rp;
}

} // namespace tavrin::ui
