#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavrin::dynamic_form {

// The field frame: a thin outline with 8 corners, the content and an optional trailing control.
class FilterFieldShell : public QWidget {
    Q_OBJECT
public:
    FilterFieldShell(QWidget* child, std::function<void()> onTap, QWidget* trailing = nullptr, QWidget* parent = nullptr);
    void setChild(QWidget* child);
protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
private:
    QVBoxLayout* m_content;
    QWidget* m_child = nullptr;
    std::function<void()> m_onTap;
};

} // namespace tavrin::dynamic_form
