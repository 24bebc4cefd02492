/*
 * Draws still pictures of a widget in a set of looks, and provides the wrapping row layout their
 * content can use. For each look, writeVisualSheet makes a fresh panel with its own environment,
 * theme, locale and direction, lets the caller fill it, then hands it to one ArtifactWriter.
 * FlowLayout measures and places through the same pass, doLayout, so the height it reports matches
 * the rows it lays.
 */
#include "visual_sheet.h"

#include "core/l10n/localization.h"
#include "core/utils/widgets/kit_env/kit_environment.h"


#include <QLocale>
#include <QVBoxLayout>

namespace tavrin::ui::testing {

QWidget* makeVariantPanel(const Variant& v)
{
    // No parent is given, so the caller owns the panel and must delete it.
    auto* panel = new QWidget;
    // The application's language and themes, without motion: a sheet shows still end frames.
    auto* env = new KitEnvironment(Localization::instance(), panel);
    env->setReduceMotion(true);
    setKitEnv(panel, env);
    ThemeInputs in;
    in.arabicScript = v.arabic;
    in.fontFamily = fontFamilyFor(v.arabic);
    in.fallback = fallbackFontsFor(v.arabic);
    in.tier = deviceClassForWidth(v.width);
    auto theme = std::make_shared<const Theme>(buildTheme(v.dark ? Brightness::dark : Brightness::light, in));
    setThemeOverride(panel, theme);
    applyTheme(panel, *theme);
    panel->setLocale(QLocale(v.arabic ? QLocale::Arabic : QLocale::English));
    panel->setLayoutDirection(v.arabic ? Qt::RightToLeft : Qt::LeftToRight);
    panel->setAutoFillBackground(true);
    return panel;
}

void writeVisualSheet(const QString& name, const std::function<QWidget*(QWidget*)>& make, int compactWidth,
                      int wideWidth, tavrin::testing::ArtifactOptions options)
{
    tavrin::testing::ArtifactWriter writer(name, std::move(options));
    for (const tavrin::testing::Look& look : tavrin::testing::looks(compactWidth, wideWidth)) {
        std::unique_ptr<QWidget> panel(makeVariantPanel({look.dark, look.arabic(), look.width}));
        panel->resize(look.width, 600); // the content sees its variant's width while it is built
        auto* l = new QVBoxLayout(panel.get());
        l->setContentsMargins(12, 12, 12, 12);
        // A null result adds nothing, and the panel is captured all the same.
        if (QWidget* content = make(panel.get()))
            l->addWidget(content);
        writer.capture(*panel, look);
    }
}

} // namespace tavrin::ui::testing

namespace tavrin::ui::testing {

FlowLayout::~FlowLayout()
{
    // A layout owns its items; deleting a widget's item leaves the widget to its parent.
    for (QLayoutItem* i : m_items)
        delete i;
}

QLayoutItem* FlowLayout::takeAt(int i)
{
    // Qt empties a layout by taking items until it gets null, so a bad index must not assert.
    if (i < 0 || i >= count())
        return nullptr;
    // The caller owns the item from here on.
    QLayoutItem* it = m_items[i];
    m_items.erase(m_items.begin() + i);
    return it;
}

QSize FlowLayout::minimumSize() const
{
    QSize s;
    // Widest by tallest: items of 80x20 and 50x30 give 80x30 before margins.
    for (QLayoutItem* i : m_items)
        s = s.expandedTo(i->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    const QMargins m = contentsMargins();
    const QRect r = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    // x is the distance from the row's leading edge, while y is a real coordinate.
    int x = 0, y = r.y(), lineH = 0;
    for (QLayoutItem* it : m_items) {
        QSize sz = it->sizeHint();
        if (it->hasHeightForWidth())
            sz.setHeight(it->heightForWidth(std::min(sz.width(), r.width())));
        sz.setWidth(std::min(sz.width(), r.width()));
        // The first item of a row never wraps. With width 200 and spacing 8, items of 90, 90 and
        // 60 put the third at 196, so it wraps.
        if (x > 0 && x + sz.width() > r.width()) {
            x = 0;
            y += lineH + spacing();
            lineH = 0;
        }
        if (!testOnly) {
            // QRect::right() is one pixel short of the edge, hence the 1.
            const int left = rtl ? r.right() + 1 - x - sz.width() : r.x() + x;
            it->setGeometry(QRect(QPoint(left, y), sz));
        }
        x += sz.width() + spacing();
        lineH = std::max(lineH, sz.height());
    }
    // y already holds the top margin.
    return y + lineH - rect.y() + m.bottom();
}

} // namespace tavrin::ui::testing
