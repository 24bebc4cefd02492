/*
 * Splits a heading into plain and accented runs once, at construction, then measures and paints
 * those runs as one string. Joining them again keeps shaping and reading order intact across the
 * colour change. Both measuring and painting go through the same style helper, so the size hint
 * fits the drawn text.
 */
#include "core/utils/widgets/common/app_two_tone_heading.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QTextLayout>

namespace tavrin::ui {

// ---- AppTwoToneHeading ----

std::vector<TextRun> twoToneRuns(const QString& text, const std::optional<QString>& highlight)
{
    if (highlight && !highlight->isEmpty()) {
        // The search is case-sensitive. A highlight that isn't found falls through to the
        // last-word rule below.
        const int at = text.indexOf(*highlight);
        if (at >= 0) {
            std::vector<TextRun> r;
            // Empty runs are left out: highlighting "Find" in "Find home" gives "Find" accented
            // and " home" plain, with nothing before them.
            if (at > 0)
                r.push_back({text.left(at), false});
            r.push_back({*highlight, true});
            if (at + highlight->size() < text.size())
                r.push_back({text.mid(at + highlight->size()), false});
            return r;
        }
    }
    QString t = text;
    // Trailing space is dropped first, otherwise the last word would come out empty.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    const int space = t.lastIndexOf(QLatin1Char(' '));
    // A single word stays plain. With "Your new home" the space is at 8, giving "Your new " plain
    // and "home" accented.
    if (space <= 0)
        return {{t, false}};
    return {{t.left(space) + QLatin1Char(' '), false}, {t.mid(space + 1), true}};
}

AppTwoToneHeading::AppTwoToneHeading(const QString& text, const std::optional<QString>& highlight, QWidget* parent)
    : QWidget(parent), m_runs(twoToneRuns(text, highlight))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

static TextStyle headingStyle(const Theme& t)
{
    TextStyle s = t.style(TextRole::titleLarge).withWeight(700);
    s.letterSpacing = -0.4;
    return s;
}

QSize AppTwoToneHeading::sizeHint() const
{
    QString all;
    for (auto& r : m_runs)
        all += r.text;
    const QSizeF s = textSize(all, headingStyle(themeOf(this)));
    return QSizeF(s.width() + 2, s.height() + 2).toSize();
}

void AppTwoToneHeading::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const TextStyle st = headingStyle(t);
    QPainter p(this);
    // One line laid out in the reading direction, so the accented word stays where it belongs.
    QTextLayout tl;
    QString all;
    QVector<QTextLayout::FormatRange> formats;
    for (auto& r : m_runs) {
        QTextLayout::FormatRange f;
        // The run starts where the text joined so far ends, so the format must be recorded before
        // the run is appended.
        f.start = int(all.size());
        f.length = int(r.text.size());
        f.format.setForeground(r.accent ? QColor::fromRgba(0xFF2A82D5) : t.scheme.onSurface);
        formats.push_back(f);
        all += r.text;
    }
    tl.setText(all);
    tl.setFont(st.font());
    QTextOption opt;
    opt.setTextDirection(layoutDirection());
    opt.setAlignment(Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    tl.setTextOption(opt);
    tl.setFormats(formats);
    tl.beginLayout();
    QTextLine line = tl.createLine();
    line.setLineWidth(width());
    tl.endLayout();
    tl.draw(&p, QPointF(0, (height() - line.height()) / 2));
}

} // namespace tavrin::ui
