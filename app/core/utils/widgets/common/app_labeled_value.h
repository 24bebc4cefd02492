#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tavrin::ui {

class KavBadge;

// A label with its value under it ("—" when there is none), or a badge instead of the value.
class AppLabeledValue : public QWidget {
    Q_OBJECT
public:
    AppLabeledValue(const QString& label, const std::optional<QString>& value, KavBadge* badge = nullptr,
                    QWidget* parent = nullptr);
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] bool showsBadge() const { return m_badge != nullptr; }

private:
    QLabel* m_value = nullptr;
    KavBadge* m_badge;
};

} // namespace tavrin::ui
