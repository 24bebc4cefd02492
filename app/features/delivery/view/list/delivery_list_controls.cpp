/*
 * Builds and paints the status tab and the filter button of the delivery list. A tab takes its
 * selected look in the constructor and has no setter for it, so another selection needs a new tab.
 * The filter button builds one of two inner controls, and setActiveCount then updates whichever
 * exists. The labelled form also has a badge outside the layout, which place() must move after a
 * resize or a new count.
 */
#include "features/delivery/view/list/delivery_list_controls.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin::delivery {

// The parent and m_selected are set before the body runs, which labelColor() relies on: it finds
// the theme from this widget and picks the colour by m_selected.
DeliveryStatusTab::DeliveryStatusTab(const QString& label, int count, bool selected, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_selected(selected), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("deliveryStatusTab"));
    const ui::Theme& theme = ui::kitEnv(parent)->theme();
    auto* row = new QHBoxLayout(this);
    // The 10 px below the row leave 7 px clear above the 3 px line that paintEvent draws along the
    // bottom edge.
    row->setContentsMargins(14, 8, 14, 10);
    row->setSpacing(6);
    m_label = new QLabel(label, this);
    m_label->setTextFormat(Qt::PlainText);
    QFont f = theme.style(ui::TextRole::labelLarge).font();
    f.setWeight(selected ? QFont::DemiBold : QFont::Medium);
    m_label->setFont(f);
    ui::setLabelColor(m_label, labelColor());
    row->addWidget(m_label);
    m_badge = new ui::AppCountBadge(count, selected, false, this);
    m_badge->setObjectName(QStringLiteral("tabCount"));
    const auto& cs = theme.scheme;
    m_badge->setColors(cs.onPrimary, cs.primary, cs.onSurfaceVariant, cs.surfaceContainerHighest);
    row->addWidget(m_badge);
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleName(label);
}

QString DeliveryStatusTab::label() const { return m_label->text(); }

QColor DeliveryStatusTab::labelColor() const
{
    const auto& cs = ui::kitEnv(this)->theme().scheme;
    return m_selected ? cs.primary : cs.onSurfaceVariant;
}

void DeliveryStatusTab::tap()
{
    if (!m_selected && m_onTap)
        m_onTap();
}

void DeliveryStatusTab::mouseReleaseEvent(QMouseEvent* e)
{
    // A press that is dragged off the tab and released outside it does not count as a tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
}

void DeliveryStatusTab::paintEvent(QPaintEvent*)
{
    if (!m_selected)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::kitEnv(this)->theme().scheme.primary);
    // A radius of 1.5 is half the line's height, so its ends are round; in a tab 40 px high it
    // covers y 37 to 40.
    p.drawRoundedRect(QRectF(0, height() - 3, width(), 3), 1.5, 1.5);
}

DeliveryFilterButton::DeliveryFilterButton(bool labelled, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_labelled(labelled), m_onTap(std::move(onTap))
{
    ui::KitEnvironment* env = ui::kitEnv(parent);
    const QString label = env->tx(QStringLiteral("Filter"), QString::fromUtf8("تصفية"));
    auto* row = new QHBoxLayout(this);
    // Room above and at the end for the count that sits on the button's corner.
    row->setContentsMargins(0, labelled ? 8 : 0, labelled ? 8 : 0, labelled ? 8 : 0);
    if (labelled) {
        m_button = new ui::AppActionButton(label, this);
        m_button->setObjectName(QStringLiteral("deliveryFilterAction"));
        m_button->setAccessibleName(label);
        m_button->setAppIcon(ui::AppIcon::filterReset);
        m_button->setOnPressed([this] {
            if (m_onTap)
                m_onTap();
        });
        row->addWidget(m_button);
        // The badge is left out of the layout because it overlaps the button's corner; place()
        // sets its geometry.
        m_badge = new ui::AppCountBadge(0, true, false, this);
        m_badge->setObjectName(QStringLiteral("filterCount"));
        const auto& cs = env->theme().scheme;
        m_badge->setColors(cs.onPrimary, cs.primary, cs.onPrimary, cs.primary);
    } else {
        m_icon = new ui::AppToolbarIconButton(ui::AppIcon::filterReset, label, env->theme().scheme.primary, this);
        m_icon->setObjectName(QStringLiteral("deliveryFilterAction"));
        m_icon->setOnTap([this] {
            if (m_onTap)
                m_onTap();
        });
        row->addWidget(m_icon);
    }
    // m_count starts at -1, so this 0 gets past the equality check in setActiveCount and gives the
    // button its first, inactive look.
    setActiveCount(0);
}

void DeliveryFilterButton::setActiveCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    // m_icon is set in the compact form alone, which has no m_button or m_badge; the return keeps
    // the lines below to the labelled form.
    if (m_icon) {
        m_icon->setCount(count > 0 ? std::optional<int>(count) : std::nullopt);
        return;
    }
    const auto& cs = ui::kitEnv(this)->theme().scheme;
    // The secondary look, its text and icon primary while a filter is set.
    m_button->setButtonStyle(count > 0 ? ui::AppButtonStyles::secondary(std::nullopt, cs.primary) : ui::AppButtonStyles::secondary());
    m_button->setIconColor(count > 0 ? std::optional<QColor>(cs.primary) : std::nullopt);
    m_badge->setCount(count);
    m_badge->setVisible(count > 0);
    // A count going from 9 to 10 can widen the badge without resizing this widget, so resizeEvent
    // alone would not move it.
    place();
}

QString DeliveryFilterButton::badgeText() const { return m_count > 0 ? QString::number(m_count) : QString(); }

void DeliveryFilterButton::click()
{
    if (m_button)
        m_button->click();
    else
        m_icon->click();
}

void DeliveryFilterButton::resizeEvent(QResizeEvent*) { place(); }

void DeliveryFilterButton::place()
{
    if (!m_badge || !m_button)
        return;
    m_badge->adjustSize();
    const QSize s = m_badge->sizeHint();
    const QRect b = m_button->geometry();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // On the button's top end corner.
    const int x = rtl ? b.left() - s.width() / 2 : b.right() - s.width() / 2;
    // With the button spanning 0 to 99, this widget 108 wide and a badge of 20, x is 99 - 10 = 89,
    // clamped to 88; mirrored, 0 - 10 becomes 0. The inner max covers a widget narrower than the
    // badge: std::clamp requires an upper bound that is not below the lower one.
    m_badge->setGeometry(std::clamp(x, 0, std::max(0, width() - s.width())), 0, s.width(), s.height());
    m_badge->raise();
}

} // namespace tavrin::delivery
