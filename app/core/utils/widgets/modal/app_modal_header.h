#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>

namespace tavrin::ui {

// The titled row of sheets, dialogs and side sheets: accent bar, title, close button.
class AppModalHeader : public QWidget {
    Q_OBJECT
public:
    AppModalHeader(const QString& title, std::function<void()> onClose, const QString& titleSuffix = {},
                   bool headerDivider = false, QWidget* parent = nullptr);
    [[nodiscard]] QRect closeRect() const;
    [[nodiscard]] QSize closeMinimumSize() const;
    [[nodiscard]] QMargins rowPadding() const;
    [[nodiscard]] QSize sizeHint() const override;
    // The suffix in the primary colour rather than the title's.
    void setSuffixAccent(bool accent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_title, m_suffix;
    std::function<void()> m_onClose;
    bool m_divider;
    bool m_suffixAccent = false;
};

} // namespace tavrin::ui
