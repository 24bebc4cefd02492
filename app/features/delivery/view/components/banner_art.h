#pragma once

#include <QWidget>

namespace tavrin::ui {
class Loop;
} // namespace tavrin::ui

namespace tavrin::delivery {

// The little moving drawing at the start of a prompt: the driver on the way, a code being
// scanned, an hourglass running. It runs a 2-second beat from `epochMs` of the kit clock, so
// banners made again for the same order keep their place in it; stopped (hidden, or motion
// reduced) it draws its resting look. Strokes take the primary colour, fills the secondary.
class BannerArt : public QWidget {
    Q_OBJECT
public:
    enum class Kind { driver, qrScan, hourglass };
    static constexpr int kBeatMs = 2000;

    BannerArt(Kind kind, qint64 epochMs, int size, QWidget* parent = nullptr);
    ~BannerArt() override;

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] qint64 epoch() const { return m_epoch; }
    [[nodiscard]] const ui::Loop& beat() const { return *m_beat; }
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind m_kind;
    qint64 m_epoch;
    int m_size;
    ui::Loop* m_beat;
};

} // namespace tavrin::delivery
