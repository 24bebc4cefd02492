#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QWidget>

class QLabel;

namespace tavrin::dynamic_form {

// The one-line label above an input.
class FilterFieldLabel : public QWidget {
    Q_OBJECT
public:
    explicit FilterFieldLabel(const QString& text, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
private:
    QLabel* m_label;
};

} // namespace tavrin::dynamic_form
