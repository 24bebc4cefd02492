#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

namespace tavrin::ui {

class DesktopEmptyPane : public QWidget {
    Q_OBJECT
public:
    DesktopEmptyPane(const QString& title, const QString& message, AppIcon icon, QWidget* parent = nullptr);
    // The caller's icon component (an animation, a picture) in place of the drawn glyph; the pane
    // takes it.
    void setVisual(QWidget* visual);
    [[nodiscard]] QWidget* visual() const { return m_visual; }

protected:
    bool event(QEvent* e) override;

private:
    void restyle();
    AppIcon m_icon;
    QWidget* m_visual = nullptr;
};

} // namespace tavrin::ui
