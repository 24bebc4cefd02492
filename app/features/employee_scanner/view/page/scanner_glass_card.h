#pragma once

#include <QColor>
#include <QFrame>

namespace tavrin::ui {
class Tween;
}

namespace tavrin::employee_scanner {

// The hardware panel's rounded card: a plain translucent surface with a faint border at rest,
// tinted and bordered with the accent while emphasised (listening, or a failure's flash). The
// change of emphasis fades over kEmphasisMs.
class ScannerGlassCard final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kEmphasisMs = 250;
    static constexpr double kRadius = 20;
    explicit ScannerGlassCard(QWidget* parent = nullptr);
    ~ScannerGlassCard() override;
    void setEmphasis(bool emphasised, const QColor& accent);
    [[nodiscard]] bool emphasised() const { return m_on; }
    // 0 at rest, 1 emphasised, in between while the change runs.
    [[nodiscard]] double emphasis() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_on = false;
    bool m_set = false;
    QColor m_accent;
    double m_from = 0;
    ui::Tween* m_change = nullptr;
};

} // namespace tavrin::employee_scanner
