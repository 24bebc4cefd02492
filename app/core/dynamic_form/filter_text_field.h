#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace tavrin::dynamic_form {

// A one-line text input; "integer" fields take digits only. Reports none when emptied.
class FilterTextField : public QWidget {
    Q_OBJECT
public:
    FilterTextField(DynamicFilterField field, std::optional<QString> value, std::function<void(const std::optional<QString>&)> onChanged,
                    QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* editor() const { return m_ctrl; }
private:
    QLineEdit* m_ctrl;
};

} // namespace tavrin::dynamic_form
