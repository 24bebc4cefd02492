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

protected:
    bool event(QEvent* e) override;

private:
    void restyle();
    AppIcon m_icon;
};

} // namespace tavrin::ui
