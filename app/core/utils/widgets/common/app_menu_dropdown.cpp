/*
 * Draws a button that shows the chosen item and, on a click or key, opens a popup with one row per
 * item. The popup is built afresh at each opening from the current items, selection, style and
 * theme, and scheduled for deletion when closed, so a change of selection does not alter a menu
 * already open. A tap on a row goes through pick(), which checks the index, closes the popup and
 * only then calls the owner's callback. The stored selection is left alone by a pick, so the owner
 * has to call setSelected() for the button's text to change.
 */
#include "core/utils/widgets/common/app_menu_dropdown.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::ui {

namespace {

constexpr int kArrow = 15;

// One item of the open menu.
class MenuRow : public QWidget {
public:
    MenuRow(const QString& label, bool selected, bool enabled, QColor ink, int height, std::function<void()> onTap,
            QWidget* parent)
        : QWidget(parent), m_label(label), m_selected(selected), m_ink(ink), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("appMenuDropdownItem"));
        setEnabled(enabled);
        setFixedHeight(height);
        // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse() test
        // in paintEvent relies on.
        setAttribute(Qt::WA_Hover);
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setAccessibleName(label);
    }
    [[nodiscard]] const QString& label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& t = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() && isEnabled()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(t.scheme.onSurface, 0.06));
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 6, 6);
        }
        // The weight is settled before eliding, because bold text is wider and the cut must be
        // measured with the font that is drawn.
        TextStyle style = t.style(TextRole::bodyMedium);
        if (m_selected)
            style = style.withWeight(700);
        const QColor ink = isEnabled() ? m_ink : withOpacity(m_ink, 0.38);
        const QRectF r = QRectF(rect()).adjusted(12, 0, -12, 0);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        drawText(p, r, elided(m_label, style, r.width()), style, ink, int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft)));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Releasing outside the row cancels the tap. The callback ends in closeMenu(), which only
        // schedules this row's deletion, so the row still exists when control returns here.
        if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    QString m_label;
    bool m_selected;
    QColor m_ink;
    std::function<void()> m_onTap;
};

} // namespace

AppMenuDropdown::AppMenuDropdown(QList<AppMenuDropdownItem> items, std::optional<int> selected,
                                 std::function<void(int)> onPicked, AppMenuDropdownStyle style, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_selected(selected), m_onPicked(std::move(onPicked)), m_style(style)
{
    setObjectName(QStringLiteral("appMenuDropdown"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(m_style.width);
}

AppMenuDropdown::~AppMenuDropdown()
{
    if (m_menu)
        m_menu->deleteLater();
}

void AppMenuDropdown::setItems(QList<AppMenuDropdownItem> items)
{
    m_items = std::move(items);
    // The selection is kept by position, not by label: index 1 stays 1 even if another item now
    // stands there, while index 4 in a list of three is dropped so that shownText() cannot read
    // past the end.
    if (m_selected && *m_selected >= m_items.size())
        m_selected.reset();
    // Open rows hold indexes into the old list, so the popup must go before one of them can be
    // tapped.
    closeMenu();
    update();
}

void AppMenuDropdown::setSelected(std::optional<int> index)
{
    // An index outside the list clears the selection instead of being clamped; shownText() depends
    // on this because it uses the index unchecked.
    m_selected = index && *index >= 0 && *index < m_items.size() ? index : std::nullopt;
    update();
}

bool AppMenuDropdown::isActive() const
{
    return std::ranges::any_of(m_items, [](const AppMenuDropdownItem& i) { return i.enabled; });
}

QString AppMenuDropdown::shownText() const { return m_selected ? m_items.at(*m_selected).label : QString(); }

QSize AppMenuDropdown::sizeHint() const
{
    const QFontMetricsF fm(themeOf(this).font(TextRole::bodyMedium));
    // The taller of the two wins: with 30-pixel items and a font 20 high, 36 beats 34; a font 24
    // high gives 38.
    return {m_style.width, std::max(m_style.itemHeight + 6, int(fm.height()) + 14)};
}

void AppMenuDropdown::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hasFocus() ? s.primary : withOpacity(s.primary, isActive() ? 1.0 : 0.5), hasFocus() ? 1.5 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor arrow = isActive() ? s.primary : QColor(Qt::gray);
    // In a 120-pixel button read left to right the arrow starts at 120 - 8 - 15 = 97, and the text
    // area below ends at 93, leaving a gap of 4. Right to left mirrors both.
    const QRectF arrowBox(rtl ? 8 : width() - 8 - kArrow, (height() - kArrow) / 2.0, kArrow, kArrow);
    paintIcon(p, AppIcon::chevronDown, arrowBox, arrow, 2.2);
    const TextStyle style = t.style(TextRole::bodyMedium);
    const QRectF text = QRectF(rect()).adjusted(rtl ? 12 + kArrow : 10, 0, rtl ? -10 : -(12 + kArrow), 0);
    drawText(p, text, elided(shownText(), style, text.width()), style, m_style.selectedColor.value_or(s.primary),
             int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft)));
}

void AppMenuDropdown::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        openMenu();
}

void AppMenuDropdown::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Down)
        && !m_items.isEmpty()) {
        openMenu();
        return;
    }
    QWidget::keyPressEvent(e);
}

void AppMenuDropdown::openMenu()
{
    // A menu of disabled items still opens: it shows why nothing can be picked.
    if (m_items.isEmpty())
        return;
    // A popup dismissed by a click outside is hidden but still held in m_menu, so it is disposed
    // of here before a new one replaces it.
    closeMenu();
    const ColorScheme& s = themeOf(this).scheme;
    const QColor fill = m_style.menuBackground.value_or(
        s.isDark() ? (s.surfaceContainer.isValid() ? s.surfaceContainer : s.surface) : QColor(Qt::white));
    const QColor ink = m_style.itemColor.value_or(s.isDark() ? QColor(Qt::white) : s.outline);
    auto* menu = new QFrame(this, Qt::Popup);
    menu->setObjectName(QStringLiteral("appMenuDropdownMenu"));
    menu->setLayoutDirection(layoutDirection());
    QPalette pal = menu->palette();
    pal.setColor(QPalette::Window, fill);
    menu->setPalette(pal);
    menu->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(menu);
    v->setContentsMargins(0, 4, 0, 4);
    v->setSpacing(0);
    for (int i = 0; i < m_items.size(); ++i) {
        const AppMenuDropdownItem& item = m_items.at(i);
        // An empty optional compares unequal to any index, so without a selection no row is
        // marked.
        const bool selected = m_selected == i;
        v->addWidget(new MenuRow(item.label, selected, item.enabled, selected ? m_style.selectedColor.value_or(s.primary) : ink,
                                 m_style.itemHeight, [this, i] { pick(i); }, menu));
    }
    const QPoint below = mapToGlobal(QPoint(0, height() + 2));
    // The extra 8 pixels are the layout's top and bottom margins of 4: three items of 30 give a
    // height of 98. The popup takes the button's actual width and starts 2 pixels under it.
    menu->setGeometry(QRect(below, QSize(width(), int(m_items.size()) * m_style.itemHeight + 8)));
    m_menu = menu;
    menu->show();
}

void AppMenuDropdown::closeMenu()
{
    if (!m_menu)
        return;
    m_menu->hide();
    // Deletion is deferred because this often runs inside a row's own mouse handler; deleting at
    // once would destroy the row while its code is still running.
    m_menu->deleteLater();
    m_menu = nullptr;
}

void AppMenuDropdown::pick(int index)
{
    // Callers can reach this directly, without a row that filters taps, so range and enabled state
    // are checked here too.
    if (index < 0 || index >= m_items.size() || !m_items.at(index).enabled)
        return;
    // Closing first lets the callback call setItems() or openMenu() without meeting the old popup.
    closeMenu();
    if (m_onPicked)
        m_onPicked(index);
}

} // namespace tavrin::ui
