#include "features/tasks/view/page/task_page_loading_view.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/cards/desktop_split_view.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::tasks {

namespace {

// The outline a card has before its content arrives.
class PlaceholderFrame : public QWidget {
public:
    PlaceholderFrame(double radius, QWidget* parent) : QWidget(parent), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The theme is looked up at each paint, so a repaint after a theme change picks up the new
        // colours.
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.outline, 0.18), 0.6));
        p.setBrush(s.isDark() ? s.surfaceContainer : s.onPrimary);
        // Half a pixel is taken off each side so the outline stays inside the widget instead of
        // being clipped at its edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    double m_radius;
};

// Lays out a left-packed row of pill shapes: the corner radius is half the height, so a height of
// 24 gives a radius of 12. Widths 64, 88 and 96 with a gap of 6 take 260, and the closing stretch
// absorbs the rest.
QHBoxLayout* boxRow(std::initializer_list<double> widths, double height, int gap)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(gap);
    for (double w : widths)
        row->addWidget(ui::AppSkeleton::box(height, w, std::nullopt, height / 2));
    row->addStretch(1);
    return row;
}

// Four cards of 180 with three gaps of 4 and the top margin of 4 need 736 in height. The stretch
// at the end takes whatever is left, so the cards stay at the top instead of spreading out.
QWidget* cardsColumn(QWidget* parent)
{
    auto* cards = new QWidget(parent);
    auto* v = new QVBoxLayout(cards);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(4);
    for (int i = 0; i < TaskPageLoadingView::kCards; ++i)
        v->addWidget(TaskPageLoadingView::placeholderCard(cards));
    v->addStretch(1);
    return cards;
}

} // namespace

QWidget* TaskPageLoadingView::placeholderCard(QWidget* parent)
{
    auto* card = new PlaceholderFrame(12, parent);
    card->setObjectName(QStringLiteral("taskLoadingCard"));
    // The fixed height leaves 152 between the vertical margins of 14. The bars inside take 24, 18,
    // 14 and 38, together 94; the stretch before the last bar turns the spare room into a gap and
    // holds that bar at the bottom.
    card->setFixedHeight(kCardHeight);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(16, 14, 16, 14);
    v->setSpacing(10);
    v->addLayout(boxRow({64, 88, 96}, 24, 6));
    v->addWidget(ui::AppSkeleton::box(18, std::nullopt, std::nullopt, 6));
    v->addWidget(ui::AppSkeleton::box(14, 200, std::nullopt, 6));
    v->addStretch(1);
    v->addWidget(ui::AppSkeleton::box(38, std::nullopt, std::nullopt, 8));
    return card;
}

QWidget* TaskPageLoadingView::placeholderDetails(QWidget* parent)
{
    auto* details = new QWidget(parent);
    details->setObjectName(QStringLiteral("taskLoadingDetails"));
    auto* v = new QVBoxLayout(details);
    v->setContentsMargins(20, 20, 20, 20);
    v->setSpacing(12);
    v->addWidget(ui::AppSkeleton::box(22, 320, std::nullopt, 8));
    v->addLayout(boxRow({72, 88, 96}, 24, 8));
    auto* shorts = new QHBoxLayout;
    shorts->setSpacing(12);
    shorts->addWidget(ui::AppSkeleton::box(12, 90, std::nullopt, 6));
    shorts->addStretch(1);
    shorts->addWidget(ui::AppSkeleton::box(38, 110, std::nullopt, 8));
    v->addLayout(shorts);
    // Each section is a heading bar over two blocks. With its margins and gaps it comes to 12 + 16
    // + 10 + 48 + 10 + 48 + 12 = 156.
    for (int i = 0; i < 3; ++i) {
        auto* section = new PlaceholderFrame(12, details);
        auto* sv = new QVBoxLayout(section);
        sv->setContentsMargins(12, 12, 12, 12);
        sv->setSpacing(10);
        sv->addWidget(ui::AppSkeleton::box(16, 120, std::nullopt, 6));
        sv->addWidget(ui::AppSkeleton::box(48, std::nullopt, std::nullopt, 10));
        sv->addWidget(ui::AppSkeleton::box(48, std::nullopt, std::nullopt, 10));
        v->addWidget(section);
    }
    v->addStretch(1);
    return details;
}

TaskPageLoadingView::TaskPageLoadingView(bool wide, QWidget* chips, const QString& paneTitle, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("taskPageLoading"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    // The narrow form ends here: neither the pane title nor the details placeholder is used. The
    // cards have stretch 1, so the chips above them keep their own height.
    if (!wide) {
        if (chips)
            v->addWidget(chips);
        v->addWidget(ui::AppSkeleton::wrap(this, cardsColumn(nullptr)), 1);
        return;
    }
    const QColor page = ui::themeOf(this).scaffoldBackground;
    ui::SplitViewOptions o;
    if (chips)
        o.topLevels = {chips};
    o.leftTitle = paneTitle;
    // The cards' pane gets twice the share of the details' pane.
    o.leftFlex = 2;
    o.rightFlex = 1;
    o.leftPadding = QMarginsF(0, 8, 0, 0);
    o.leftDecoration = ui::buildDesktopPaneDecoration(page);
    o.rightDecoration = ui::buildDesktopPaneDecoration(page);
    auto* split = new ui::DesktopSplitView(ui::AppSkeleton::wrap(this, cardsColumn(nullptr)),
                                           ui::AppSkeleton::wrap(this, placeholderDetails(nullptr)), o, this);
    v->addWidget(split, 1);
}

} // namespace tavrin::tasks
