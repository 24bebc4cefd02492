/*
 * Paints one sheet of colour swatches and type samples from the theme in effect and passes it to
 * the visual sheet writer. The test hands over a builder for the widget, and the colours are read
 * when the widget paints, not when it is built. The test has no expectations of its own: its
 * result is the sheet, to be looked at.
 */
#include "core/utils/extensions/context_extension.h"
#include "visual_sheet.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
// Swatches of the scheme's roles and the type scale, drawn from the theme in effect.
class ThemeSwatches : public QWidget {
public:
    QSize sizeHint() const override { return {400, 560}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& t = themeOf(this);
        const ColorScheme& s = t.scheme;
        QPainter p(this);
        p.fillRect(rect(), t.scaffoldBackground);
        const std::pair<const char*, QColor> roles[] = {
            {"primary", s.primary}, {"onPrimary", s.onPrimary}, {"primaryContainer", s.primaryContainer},
            {"secondary", s.secondary}, {"secondaryContainer", s.secondaryContainer}, {"tertiary", s.tertiary},
            {"error", s.error}, {"errorContainer", s.errorContainer}, {"surface", s.surface},
            {"surfaceContainerHigh", s.surfaceContainerHigh}, {"outline", s.outline}, {"outlineVariant", s.outlineVariant},
            {"success", t.colors.success}, {"warning", t.colors.warning}, {"info", t.colors.info},
            {"inverseSurface", s.inverseSurface}};
        // With sixteen roles this gives two rows of eight on a wide sheet and four rows of four on
        // a narrow one. A width of 420 leaves (420 - 8) / 4 = 103 per column, so a swatch is 97
        // wide with a gap of 6.
        const int cols = width() > 700 ? 8 : 4;
        const int cw = (width() - 8) / cols;
        int i = 0;
        p.setFont(t.font(TextRole::labelSmall));
        for (auto& [name, c] : roles) {
            const QRect r((i % cols) * cw, (i / cols) * 46, cw - 6, 40);
            p.setPen(withOpacity(s.outline, 0.4));
            p.setBrush(c);
            p.drawRoundedRect(r, 6, 6);
            // The label takes black on light tones and white on dark ones, so a role's name stays
            // readable on its own colour.
            p.setPen(toneOf(c) > 60 ? QColor(Qt::black) : QColor(Qt::white));
            p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, QString::fromLatin1(name));
            ++i;
        }
        // Rounds the row count up. With i at 16 and 4 columns, 19 / 4 gives 4 rows and y = 192;
        // with 8 columns, 23 / 8 gives 2 rows and y = 100.
        int y = ((i + cols - 1) / cols) * 46 + 8;
        const char* names[] = {"displaySmall", "headlineMedium", "titleLarge", "titleMedium", "bodyLarge",
                               "bodyMedium", "labelLarge", "labelSmall"};
        // Runs parallel to names: both need the same order and the eight entries that the loop
        // below counts.
        const TextRole rs[] = {TextRole::displaySmall, TextRole::headlineMedium, TextRole::titleLarge, TextRole::titleMedium,
                               TextRole::bodyLarge, TextRole::bodyMedium, TextRole::labelLarge, TextRole::labelSmall};
        p.setPen(s.onSurface);
        for (int k = 0; k < 8; ++k) {
            p.setFont(t.font(rs[k]));
            // The row grows with the style's line height, so large samples do not run into the
            // next one.
            const int h = static_cast<int>(t.style(rs[k]).lineHeightPx()) + 4;
            const QString sample = Ctx::isAr(this) ? QStringLiteral("نقطة البيع ١٢٣ — %1").arg(QLatin1String(names[k]))
                                                   : QStringLiteral("Point of sale 123 — %1").arg(QLatin1String(names[k]));
            p.drawText(QRect(0, y, width(), h), Qt::AlignVCenter | Qt::AlignLeading, sample);
            y += h;
        }
    }
};
} // namespace

TEST(ThemeVisualTest, WritesTheThemeSheet)
{
    tavrin::testing::ArtifactOptions options;
    options.mirror = tavrin::testing::Mirror::directionOnly; // one painted sheet of swatches
    ui::testing::writeVisualSheet(QStringLiteral("theme_tokens"), [](QWidget*) {
        auto* w = new ThemeSwatches;
        // Matches the height in sizeHint, which keeps the last type samples from being cut off.
        w->setMinimumHeight(560);
        return w;
    }, 420, 1000, options);
}
