/*
 * Draws an outlined card whose label holds either the whole text or its first two lines. Both a
 * resize and setExpanded() end in refresh(), which works from the kept text and skips the cut when
 * the label's width is the one last cut for. A change of state therefore has to forget that width
 * before refresh() runs.
 */
#include "features/notifications/view/components/expandable_text.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/notification_buttons.h"
#include "features/notifications/view/components/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>

namespace tavrin::notifications {

namespace {

constexpr int kCollapsedLines = 2;

// The first lines of `text` as it wraps at `width`, the last of them cut with an ellipsis when
// more follows; line breaks of the text become spaces here, the open card keeps them.
QString firstLines(const QString& text, const QFont& font, int width, int lines)
{
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font);
    layout.beginLayout();
    QStringList shown;
    for (int n = 1;; ++n) {
        QTextLine line = layout.createLine();
        // The text ran out before the limit, so its lines stay as they are, without an ellipsis.
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last line takes all that is left of the text, not just what wrapped onto it, so
        // elidedText() sees the overflow and adds the ellipsis. With `lines` = 2 the loop ends
        // here at n = 2.
        if (n == lines) {
            shown << QFontMetrics(font).elidedText(flat.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        shown << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return shown.join(QLatin1Char('\n'));
}

} // namespace

ExpandableText::ExpandableText(QString text, QWidget* parent) : QFrame(parent), m_text(std::move(text))
{
    const ui::Theme& theme = ui::themeOf(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    m_label = plainLabel(QString(), this, ui::TextRole::bodyMedium, theme.scheme.onSurface);
    // With the width ignored, the label takes what the row gives it instead of asking for room for
    // its text.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_label, 1);
    if (offersExpand(m_text)) {
        m_toggle = roundIconButton(this, ui::Glyph::chevronDown);
        connect(m_toggle, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
        row->addWidget(m_toggle, 0, Qt::AlignTop);
    }
    refresh();
}

void ExpandableText::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // A toggle leaves the width as it was, so without this reset collapsing would return early in
    // refresh() and keep the whole text on show.
    m_cutAt = -1;
    refresh();
    if (m_toggle) {
        m_toggle->setGlyph(expanded ? ui::Glyph::chevronUp : ui::Glyph::chevronDown);
        m_toggle->setAccessibleName(expanded ? QStringLiteral("collapse") : QStringLiteral("expand"));
    }
    // Goes up the parents and stops at the nearest scroll area; outer ones are left alone.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(this);
            break;
        }
}

void ExpandableText::refresh()
{
    if (m_expanded) {
        m_label->setText(m_text);
        return;
    }
    const int width = m_label->contentsRect().width();
    // A label without a width yet cannot be cut for; the resize that gives it one comes back here.
    if (width <= 0 || width == m_cutAt)
        return;
    m_cutAt = width;
    m_label->setText(firstLines(m_text, m_label->font(), width, kCollapsedLines));
}

void ExpandableText::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    refresh();
}

void ExpandableText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::themeOf(this).scheme.outlineVariant, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel in on each side, so the 1 px outline falls on whole pixels inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrin::notifications
