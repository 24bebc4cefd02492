#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

namespace tavrin::ui {

// A surface panel under a 5-pixel gradient strip, top corners rounded.
class DecorationContainer : public QWidget {
    Q_OBJECT
public:
    explicit DecorationContainer(QWidget* child, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace tavrin::ui
