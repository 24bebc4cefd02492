#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace tavrin::ui {

struct AppStepItem {
    AppIcon icon;
    QString title;
    QString caption;
};

enum class StepState { done, active, pending };
[[nodiscard]] StepState stepStateFor(int i, int current, bool allDone);
[[nodiscard]] bool connectorSolid(int i, int current, bool allDone);

// Progress through a fixed list of steps, across the page or down a side rail.
class AppStepper : public QWidget {
    Q_OBJECT
public:
    AppStepper(QVector<AppStepItem> steps, int current, Qt::Orientation axis, bool allDone = false, double nodeSize = 34,
               QWidget* parent = nullptr);
    void setCurrent(int c) { m_current = c; update(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVector<AppStepItem> m_steps;
    int m_current;
    Qt::Orientation m_axis;
    bool m_allDone;
    double m_node;
};

enum class QtyStepperSize { xs, sm, md, lg };
struct QtyStepperMetrics {
    double button, glyph, field, gap, radius;
};
[[nodiscard]] QtyStepperMetrics qtyMetrics(QtyStepperSize s);

// A whole-number field between minus and plus; it asks for new values and shows what it is given.
class QuantityStepper : public QWidget {
    Q_OBJECT
public:
    QuantityStepper(int value, int maximum, std::function<void(int)> onChanged, QtyStepperSize size = QtyStepperSize::md,
                    QWidget* parent = nullptr);
    void setValue(int v);
    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] bool minusEnabled() const { return m_value > 1; }
    [[nodiscard]] bool plusEnabled() const { return m_value < m_max; }
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    void pressMinus();
    void pressPlus();
    void submit();
    // Hands each edit of the field to `onTyped` as typed (empty, 0 or past the maximum too) for the
    // owner to judge, instead of committing a value held between 1 and the maximum; the field then
    // takes up to `digits` digits. Minus and plus still step and report through onChanged.
    void handRawInput(std::function<void(const QString&)> onTyped, int digits);

protected:
    bool event(QEvent* e) override;

private:
    void commit(int n);
    void restyle();
    void fitField();
    int m_value;
    int m_max;
    std::function<void(int)> m_onChanged;
    std::function<void(const QString&)> m_onTyped;
    QtyStepperSize m_size;
    QLineEdit* m_field;
    QToolButton* m_minus;
    QToolButton* m_plus;
};

} // namespace tavrin::ui
