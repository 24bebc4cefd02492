#pragma once

#include "core/utils/widgets/chips/app_chips.h"

namespace tavrin {

// A small status chip: the kit's tinted status chip with 8 across (20 when wide) and 4 down, its
// label in the medium label style in the chip's colour.
class StatusChip : public ui::AppStatusChip {
public:
    StatusChip(const QColor& color, const QString& label, bool wide = false, QWidget* parent = nullptr);
};

} // namespace tavrin
