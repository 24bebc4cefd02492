#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <optional>

namespace tavrin::ui {

// Decides whether the collapsible cards below it start collapsed.
class AppSectionCollapseScope : public QWidget {
    Q_OBJECT
public:
    explicit AppSectionCollapseScope(bool collapsed, QWidget* child = nullptr, QWidget* parent = nullptr);
    [[nodiscard]] bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool c) { m_collapsed = c; }
    // The nearest scope's flag, or none without a scope.
    [[nodiscard]] static std::optional<bool> collapsedOf(const QWidget* w);

private:
    bool m_collapsed;
};

} // namespace tavrin::ui
