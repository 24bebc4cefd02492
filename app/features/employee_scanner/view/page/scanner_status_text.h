#pragma once

#include <QLabel>

namespace tavrin::ui {
class Tween;
}

namespace tavrin::employee_scanner {

// The hardware panel's status line: a new text cross-fades over the one it replaces.
class ScannerStatusText final : public QLabel {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 250;
    explicit ScannerStatusText(QWidget* parent = nullptr);
    // The first text and a repeated one show at once; another fades in as the old one fades out.
    void showText(const QString& text);
    [[nodiscard]] bool fading() const;
    // The text fading out while a change runs; empty otherwise.
    [[nodiscard]] QString previousText() const { return fading() ? m_previous : QString(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_previous;
    ui::Tween* m_fade = nullptr;
};

} // namespace tavrin::employee_scanner
