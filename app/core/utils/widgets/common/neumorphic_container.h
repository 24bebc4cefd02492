#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

namespace tavrin::ui {

// The child on a soft raised surface (no relief in the dark theme).
class NeumorphicContainer : public QWidget {
    Q_OBJECT
public:
    explicit NeumorphicContainer(QWidget* child, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace tavrin::ui
