#pragma once

#include "core/utils/widgets/cards/app_selectable_card.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <functional>

namespace tavrin::ui {

// A large choice tile: icon badge, title and subtitle, stacked or in a row.
class AppIconChoiceCard : public AppSelectableCard {
    Q_OBJECT
public:
    AppIconChoiceCard(AppIcon icon, const QString& title, const QString& subtitle, bool selected,
                      std::function<void()> onTap, bool horizontal = false,
                      QColor accent = QColor::fromRgba(0xFF2A82D5), QWidget* parent = nullptr);
};

} // namespace tavrin::ui
