#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace tavrin::authenticate {

// Where one child of a step switch sits: its horizontal shift as a fraction of its width, and
// its opacity, for the switch's eased value `t` (0 at the start of its way, 1 at rest). A forward
// change brings the new child in from the trailing side and sends the old one to the leading
// side; a backward change mirrors that, and right to left mirrors it once more.
struct SlideFadePose {
    double shift = 0; // fraction of the width; positive moves right on screen
    double opacity = 1;
};
[[nodiscard]] SlideFadePose slideFadeAuthTransition(double t, bool incoming, bool forward, bool rightToLeft,
                                                    double offset = 0.15);

// Switches between step widgets with the slide-and-fade transition: 320 ms, ease-out cubic in,
// ease-in cubic out, old and new stacked at the top while they overlap. The switcher owns its
// children; the outgoing one is deleted when its way out ends.
class AuthStepSwitcher : public QWidget {
    Q_OBJECT
public:
    explicit AuthStepSwitcher(double offset, QWidget* parent = nullptr);

    // Shows `next` (taking it over); without animation for the first child or when motion is off.
    void setCurrent(QWidget* next, bool forward);
    [[nodiscard]] QWidget* current() const { return m_current; }
    [[nodiscard]] QWidget* outgoing() const { return m_outgoing; }
    [[nodiscard]] bool animating() const { return m_anim.state() == QAbstractAnimation::Running; }
    // Ends a running switch at once (the outgoing child goes).
    void finish();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr int kDurationMs = 320;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place(double progress);

    double m_offset;
    bool m_forward = true;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_outgoing;
    QVariantAnimation m_anim;
};

} // namespace tavrin::authenticate
