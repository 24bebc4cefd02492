#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QWidget>
#include <functional>

namespace tavrin::ui {

class KitIconButton;
} // namespace tavrin::ui

namespace tavrin::dynamic_form {

// A removable chip tinted with the primary colour.
class FilterValueChip : public QWidget {
    Q_OBJECT
public:
    FilterValueChip(const QString& label, std::function<void()> onRemove, QWidget* parent = nullptr);
    [[nodiscard]] ui::KitIconButton* removeButton() const { return m_remove; }
private:
    ui::KitIconButton* m_remove;
};

} // namespace tavrin::dynamic_form
