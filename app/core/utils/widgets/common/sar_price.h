#pragma once

#include "core/utils/widgets/common/sar_icon.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <optional>

namespace tavrin::ui {

// An amount, a gap and the symbol at 0.9 of the style's size (14 when it has none).
class SarPrice : public QWidget {
    Q_OBJECT
public:
    SarPrice(const QString& amount, std::optional<TextStyle> style = {}, QWidget* parent = nullptr);
    [[nodiscard]] double symbolSize() const;
    // The row's spacing between the amount and the symbol, on the symbol's side in either direction.
    [[nodiscard]] int gap() const;
    // The colour the amount is drawn in.
    [[nodiscard]] QColor amountColor() const;
    [[nodiscard]] static double symbolSizeFor(std::optional<double> fontSize) { return 0.9 * fontSize.value_or(14); }
    // Another amount in the same style: a card rebound to another item keeps its widgets.
    void setAmount(const QString& amount);
    [[nodiscard]] QString amount() const;

protected:
    bool event(QEvent* e) override;

private:
    void syncGap();
    std::optional<TextStyle> m_style;
    QWidget* m_text = nullptr;
    SarIcon* m_icon;
};

// The same display where only text can be drawn (grid cells, value rows): the amount kept left to
// right, a space and the symbol the icon draws.
[[nodiscard]] QString sarPriceText(const QString& amount);

} // namespace tavrin::ui
