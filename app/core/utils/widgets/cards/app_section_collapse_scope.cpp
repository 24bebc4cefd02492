/*
 * Gives a container widget a collapsed flag that descendants find by climbing the parent chain, as
 * AppSectionCard does when it is polished.
 */
#include "core/utils/widgets/cards/app_section_collapse_scope.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QVBoxLayout>

namespace tavrin::ui {

AppSectionCollapseScope::AppSectionCollapseScope(bool collapsed, QWidget* child, QWidget* parent)
    : QWidget(parent), m_collapsed(collapsed)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child)
        l->addWidget(child);
}

std::optional<bool> AppSectionCollapseScope::collapsedOf(const QWidget* w)
{
    // Starts at the parent, so a scope passed in does not find itself; a null widget gives no
    // value.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* s = qobject_cast<AppSectionCollapseScope*>(p))
            return s->collapsed();
    return std::nullopt;
}

} // namespace tavrin::ui
