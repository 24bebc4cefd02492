/*
 * Breaks a plain text into a bounded number of lines, cuts the last with an ellipsis and paints
 * the result. The free function clampedLines does the breaking; the widget reaches it through lay
 * for its height, its cut test and its painting, so the three agree at a given width. Nothing is
 * cached: each call lays the text out again from the current font, direction and options.
 */
#include "core/utils/widgets/common/elided_text.h"

#include "core/utils/layout/theme.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tavrin::ui {

namespace {
// The most a text asks for when its width is its text's.
constexpr int kWidestHint = 240;
} // namespace

ElidedText::ElidedText(Options options, QWidget* parent) : ElidedText(QString(), options, parent) {}

ElidedText::ElidedText(const QString& text, Options options, QWidget* parent)
    : QWidget(parent), m_text(text), m_options(options)
{
    // At least one line, so a zero or negative maxLines still shows text.
    m_options.maxLines = std::max(1, m_options.maxLines);
    QSizePolicy policy(m_options.width == Width::given ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ElidedText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The size hints and heightForWidth depend on the text, so the layout has to ask again; a
    // repaint alone would keep the old height.
    updateGeometry();
    update();
}

void ElidedText::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QColor ElidedText::color() const { return m_color.isValid() ? m_color : themeOf(this).scheme.onSurface; }

ClampedLines clampedLines(const QString& text, const QFont& font, Qt::LayoutDirection direction, int width,
                          int maxLines)
{
    ClampedLines out;
    if (width <= 0 || text.isEmpty())
        return out;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text: with maxLines 2 and one line stored,
        // 1 + 1 equals 2 and the wrapping ends here.
        if (out.lines.size() + 1 == std::max(1, maxLines)) {
            const QString rest = text.mid(line.textStart()).simplified();
            const QString cut = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            out.cut = cut != rest || layout.createLine().isValid();
            out.lines << cut;
            break;
        }
        out.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

ClampedLines ElidedText::lay(int width) const
{
    return clampedLines(m_text, font(), layoutDirection(), width, m_options.maxLines);
}

QStringList ElidedText::lines(int width) const { return lay(width).lines; }

bool ElidedText::isCut() const { return lay(width()).cut; }

qreal ElidedText::lineHeight() const
{
    if (m_options.lineHeight == LineHeight::spacing)
        return QFontMetricsF(font()).lineSpacing();
    return QFontMetrics(font()).height();
}

// Rounded up so the last line keeps its full height: 3 lines of 14.5 make 43.5, so 44. An empty
// text or a zero width gives no lines but still counts as one.
int ElidedText::linesHeight(qsizetype lines) const { return int(std::ceil(lineHeight() * qreal(std::max<qsizetype>(1, lines)))); }

int ElidedText::heightForWidth(int width) const { return linesHeight(lay(width).lines.size()); }

QSize ElidedText::sizeHint() const
{
    return {std::min(QFontMetrics(font()).horizontalAdvance(m_text), kWidestHint), linesHeight(1)};
}

QSize ElidedText::minimumSizeHint() const { return {m_options.minimumWidth, linesHeight(1)}; }

void ElidedText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(color());
    p.setFont(font());
    const qreal lh = lineHeight();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute keeps Qt from mirroring left and right a second time for a right-to-left text.
    QTextOption option(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    const QStringList ls = lines(width());
    // One pixel of slack absorbs rounding: with lines of 20, the second is drawn from a height of
    // 39 on.
    for (qsizetype i = 0; i < ls.size(); ++i) {
        // A line the height leaves no room for is left out rather than cut in half; never the first.
        if (i > 0 && (qreal(i) + 1) * lh > height() + 1)
            break;
        p.drawText(QRectF(0, qreal(i) * lh, width(), lh), ls[i], option);
    }
}

} // namespace tavrin::ui
