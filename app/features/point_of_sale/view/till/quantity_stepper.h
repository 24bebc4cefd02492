#pragma once

#include "core/utils/widgets/steppers/app_stepper.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QAbstractButton;
class QSpacerItem;

namespace tavrin::pos::till {

// The stepper's lengths for a size, each a design length scaled by the window and kept within
// its range.
struct QtySpec {
    double rowHeight, buttonDiameter, icon, fieldWidth, gap, gapAfterPlus;
    [[nodiscard]] static QtySpec of(ui::QtyStepperSize size, double scale);
};

// The till's minus / number / plus control for a whole quantity. It never changes its value
// itself: it reports a new, clamped value and the caller rebuilds it (or keeps the old one to
// refuse the change).
class QuantityStepper : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int minValue = 0;
        int maxValue = 999;
        int value = 0;
        std::function<void(int)> onChanged;
        bool typingEnabled = false;
        ui::QtyStepperSize size = ui::QtyStepperSize::sm;
    };
    explicit QuantityStepper(Params params, QWidget* parent = nullptr);

    void setValue(int value);
    [[nodiscard]] int value() const { return m_p.value; }
    void setOnChanged(std::function<void(int)> onChanged) { m_p.onChanged = std::move(onChanged); }

    [[nodiscard]] QAbstractButton* minusButton() const { return m_minus; }
    [[nodiscard]] QAbstractButton* plusButton() const { return m_plus; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    // At 1 the minus reads as "remove".
    [[nodiscard]] bool minusShowsDelete() const { return m_p.value == 1; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    [[nodiscard]] int clamp(long long v) const;
    void commit(long long v);
    void setText(const QString& t);
    void onTextEdited(const QString& t);
    void onSubmit();
    void applySpec();

    Params m_p;
    QAbstractButton* m_minus;
    QAbstractButton* m_plus;
    QLineEdit* m_field;
    QSpacerItem* m_gapA;
    QSpacerItem* m_gapB;
};

} // namespace tavrin::pos::till
