#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QWidget>

class QVariantAnimation;

namespace tavrin::ui {

// The pulsing green dot of a device bound to a location.
class LiveStatusDot : public QWidget {
    Q_OBJECT
public:
    explicit LiveStatusDot(QWidget* parent = nullptr);
    // The halo at controller value t (0..1, eased): diameter 8 + 4t, opacity (1 − t)·0.18.
    struct Halo { double diameter; double opacity; };
    [[nodiscard]] static Halo halo(double t);
    [[nodiscard]] bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVariantAnimation* m_pulse;
};

} // namespace tavrin::ui
