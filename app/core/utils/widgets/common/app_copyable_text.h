#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

// A text with a copy icon; the icon copies the value, not the display text.
class AppCopyableText : public QWidget {
    Q_OBJECT
public:
    AppCopyableText(const QString& value, const std::optional<QString>& display = {}, bool wrap = false,
                    std::function<void()> onTap = {}, QWidget* parent = nullptr);
    void copy();
    [[nodiscard]] QString shownText() const;

private:
    QString m_value;
    std::optional<QString> m_display;
    std::function<void()> m_onTap;
};

} // namespace tavrin::ui
