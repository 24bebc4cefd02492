/*
 * Builds the content of a choice tile and hands it, with the tap callback, to AppSelectableCard.
 * The content is needed before the base class is constructed, so it comes from a free function
 * that returns a widget without a parent. Colours are given as functions of the theme, while the
 * selected flag and the accent are captured by value and stay as they were at construction.
 */
#include "core/utils/widgets/cards/app_icon_choice_card.h"

#include "core/utils/widgets/cards/app_selectable_card.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin::ui {
namespace {

QWidget* choiceContent(AppIcon icon, const QString& title, const QString& subtitle, bool selected, bool horizontal,
                       QColor accent)
{
    // The badge is smaller in a row; 0.45 * d gives 21.6 there and 24.75 when stacked.
    const int d = horizontal ? 48 : 55;
    auto* badge = new IconBox(
        icon, d, 0.45 * d,
        [selected, accent](const Theme& t) {
            // When the scheme has no valid onSurfaceVariant, onSurface stands in.
            return selected ? accent : (t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface);
        },
        [accent](const Theme&) { return withOpacity(accent, 0.12); });
    auto* tl = new ThemedLabel(title, [](const Theme& t) { return t.style(TextRole::labelLarge); },
                               [selected, accent](const Theme& t) { return selected ? accent : t.scheme.onSurface; });
    auto* sl = new ThemedLabel(subtitle, [](const Theme& t) { return t.style(TextRole::bodySmall); },
                               [](const Theme& t) { return t.scheme.onSurfaceVariant; });
    sl->setWordWrap(true);
    auto* w = new QWidget;
    if (horizontal) {
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(badge);
        row->addSpacing(16);
        auto* col = new QVBoxLayout;
        col->addWidget(tl);
        col->addSpacing(4);
        col->addWidget(sl);
        // Adopting col gives its two labels w as their parent; the stretch of 1 hands the text the
        // width the badge leaves.
        row->addLayout(col, 1);
    } else {
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(badge, 0, Qt::AlignHCenter);
        col->addSpacing(12);
        tl->setAlignment(Qt::AlignCenter);
        sl->setAlignment(Qt::AlignCenter);
        col->addWidget(tl);
        col->addSpacing(12);
        col->addWidget(sl);
    }
    return w;
}
} // namespace
} // namespace tavrin::ui

namespace tavrin::ui {

AppIconChoiceCard::AppIconChoiceCard(AppIcon icon, const QString& title, const QString& subtitle, bool selected,
                                     std::function<void()> onTap, bool horizontal, QColor accent, QWidget* parent)
    : AppSelectableCard(choiceContent(icon, title, subtitle, selected, horizontal, accent), selected, std::move(onTap),
                        QMarginsF(16, 16, 16, 16), 12, accent, parent)
{
}

} // namespace tavrin::ui
