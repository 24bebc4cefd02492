/*
 * Lays out the card shown while a scan's result is awaited. The constructor builds the whole
 * widget tree once and takes its colours and fonts from the theme at that moment; the texts stay
 * unset until bind() fills them from an item. Binding again replaces the id and the three texts
 * and leaves the placeholder lines as they were built.
 */
#include "features/employee_scanner/view/feed/scan_feed_loading_card.h"

#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/employee_scanner/support/scanner_presentation.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin::employee_scanner {

namespace {
// One placeholder line is built per entry, top to bottom; over a width of 200, 0.70 stands for
// 140.
constexpr double kLineShares[] = {0.70, 0.45, 0.58};
}

ScanFeedLoadingCard::ScanFeedLoadingCard(QWidget* parent) : ScanCardSurface(parent)
{
    setObjectName(QStringLiteral("ScanFeedLoadingCard"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    // The sides and bottom add kShadow to the 14 of padding, while the top adds only 1, so its
    // margin is 15.
    column->setContentsMargins(kShadow + 14, 1 + 14, kShadow + 14, kShadow + 14);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new ui::AppSpinner(16, 2, t.scheme.primary, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_message = new ScanText(ui::TextRole::bodyMedium, false, this);
    m_message->setObjectName(QStringLiteral("scanLoading"));
    m_message->setStyle(t.style(ui::TextRole::bodyMedium).withWeight(600));
    m_message->setColor(t.scheme.onSurface);
    texts->addWidget(m_message);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    m_value = new ScanText(ui::TextRole::bodySmall, true, this);
    m_value->setObjectName(QStringLiteral("scanValue"));
    m_value->setColor(t.scheme.onSurfaceVariant);
    // A scanned value reads left to right in either language.
    m_value->setLayoutDirection(Qt::LeftToRight);
    // The stretch of 1 gives the value the spare width, which keeps the time at the row's far end.
    line->addWidget(m_value, 1);
    m_time = new ScanText(ui::TextRole::labelSmall, true, this);
    m_time->setObjectName(QStringLiteral("scanTime"));
    m_time->setColor(t.scheme.onSurfaceVariant);
    m_time->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    line->addWidget(m_time);
    texts->addLayout(line);
    top->addLayout(texts, 1);
    column->addLayout(top);

    auto* lines = new QWidget;
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(8);
    for (const double share : kLineShares) {
        auto* box = ui::AppSkeleton::line(10);
        box->setWidthFactor(share);
        box->setObjectName(QStringLiteral("scanSkeletonLine"));
        linesColumn->addWidget(box);
        m_lines << box;
    }
    column->addWidget(ui::AppSkeleton::wrap(this, lines));
}

void ScanFeedLoadingCard::bind(const ScanFeedLoading& item)
{
    // Read at each bind, so a language change reaches the message and the time only with the next
    // one.
    const bool arabic = ui::kitEnv(this)->isAr();
    m_id = item.id;
    m_message->setText(arabic ? QStringLiteral("تم التقاط الرمز — جارٍ جلب التفاصيل من الخادم…")
                              : QStringLiteral("Code captured — fetching details from the server…"));
    m_value->setText(item.scan.value);
    m_time->setText(scanTimeText(item.at, arabic));
}

QList<double> ScanFeedLoadingCard::skeletonShares() const
{
    QList<double> out;
    // The unchecked cast holds because the constructor puts only skeleton boxes in m_lines;
    // another widget type there would make it undefined behaviour.
    for (QWidget* w : m_lines)
        out << static_cast<ui::SkeletonBox*>(w)->widthFactor();
    return out;
}

} // namespace tavrin::employee_scanner
