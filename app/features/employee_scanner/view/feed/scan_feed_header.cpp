/*
 * Builds the feed's header row and derives what it shows from two stored values, the count and
 * whether the title is shown. Both setters end in setCount, which keeps the count label and the
 * clear link in step with them.
 */
#include "features/employee_scanner/view/feed/scan_feed_header.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavrin::employee_scanner {

ScanFeedHeader::ScanFeedHeader(std::function<void()> onClear, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScanFeedHeader"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    const bool arabic = ui::kitEnv(parent ? parent : this)->isAr();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_title = ui::makeLabel(arabic ? QStringLiteral("الرموز الممسوحة") : QStringLiteral("Scanned codes"),
                            t.style(ui::TextRole::titleMedium).withWeight(700), t.scheme.onSurface, this);
    m_title->setObjectName(QStringLiteral("scannerFeedTitle"));
    m_title->setTextFormat(Qt::PlainText);
    row->addWidget(m_title);
    // The row has no spacing of its own; the gap after the title comes from the two spaces that
    // begin this label's text.
    m_count = ui::makeLabel({}, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, this);
    m_count->setObjectName(QStringLiteral("scannerFeedCount"));
    m_count->setTextFormat(Qt::PlainText);
    row->addWidget(m_count, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_clear = new ui::AppTextLink(arabic ? QStringLiteral("حذف القائمة") : QStringLiteral("Clear list"), std::move(onClear),
                                  t.scheme.error, ui::AppIcon::trash, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, this);
    m_clear->setObjectName(QStringLiteral("scannerClear"));
    row->addWidget(m_clear);
    // Hides the count and the link until a count above 0 comes in.
    setCount(0);
}

void ScanFeedHeader::setCount(int count)
{
    m_n = count;
    m_count->setText(QStringLiteral("  (%1)").arg(count));
    // The count needs its title beside it, while the link depends on the count alone and stays
    // when the title is hidden.
    m_count->setVisible(count > 0 && m_titleShown);
    m_clear->setVisible(count > 0);
}

void ScanFeedHeader::setTitleShown(bool shown)
{
    m_titleShown = shown;
    m_title->setVisible(shown);
    // Works out the count label's visibility again for the new title state.
    setCount(m_n);
}

// Goes by the stored count and not by what is visible, so a hidden title is still included: 3
// gives "Scanned codes  (3)".
QString ScanFeedHeader::text() const
{
    return m_title->text() + (m_n > 0 ? m_count->text() : QString());
}

} // namespace tavrin::employee_scanner
