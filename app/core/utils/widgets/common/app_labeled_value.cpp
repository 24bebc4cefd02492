/*
 * Stacks a themed caption over either a badge or a text value, chosen once in the constructor. The
 * value label exists only in the text case, and valueText relies on that.
 */
#include "core/utils/widgets/common/app_labeled_value.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QVBoxLayout>

namespace tavrin::ui {

// ---- AppLabeledValue ----

AppLabeledValue::AppLabeledValue(const QString& label, const std::optional<QString>& value, KavBadge* badge, QWidget* parent)
    : QWidget(parent), m_badge(badge)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(new ThemedLabel(label, [](const Theme& t) { return t.style(TextRole::bodySmall); },
                                   [](const Theme& t) { return t.scheme.onSurface; }));
    if (badge) {
        // A badge takes precedence and the value is ignored. The layout makes the badge a child of
        // this widget, which then owns it.
        col->addWidget(badge, 0, Qt::AlignLeading);
    } else {
        // An absent value and an empty one both show the dash, and valueText then returns the dash
        // too.
        const QString v = (!value || value->isEmpty()) ? QStringLiteral("—") : *value;
        m_value = new ThemedLabel(v, [](const Theme& t) { return t.style(TextRole::labelLarge); },
                                  [](const Theme& t) { return t.scheme.outline; });
        col->addWidget(m_value);
    }
}

// With a badge there is no label, so the result is a null string.
QString AppLabeledValue::valueText() const { return m_value ? m_value->text() : QString(); }

} // namespace tavrin::ui
