#pragma once

#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QString>

namespace tavrin::delivery {

// A text of the driver's screens in the language of the widget's kit environment.
[[nodiscard]] inline QString tx(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->tx(QString::fromUtf8(en), QString::fromUtf8(ar));
}

} // namespace tavrin::delivery
