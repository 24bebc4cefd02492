#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace tavrin::dynamic_form {

// One option row: label, a check box in front (multiple) or a check mark at the end (single).
class OptionRow : public QWidget {
    Q_OBJECT
public:
    OptionRow(const QString& label, bool multi, bool selected, std::function<void()> onTap,
              std::optional<QString> subtitle = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void tap() { if (m_onTap) m_onTap(); }
protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
private:
    QString m_label;
    std::optional<QString> m_subtitle;
    bool m_multi, m_selected;
    std::function<void()> m_onTap;
};

} // namespace tavrin::dynamic_form
