#pragma once

#include "core/utils/layout/theme.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace tavrin::ui {

class LottieView;
class AppTextLink;

// An empty or error state: a looping animation, one message, and a retry link when the screen
// can try again.
class AppFeedbackState : public QWidget {
    Q_OBJECT
public:
    AppFeedbackState(const QString& message, const QString& animation, bool isError, std::function<void()> onRetry = {},
                     double animationHeight = 80, QWidget* parent = nullptr);
    [[nodiscard]] QColor toneColor() const;
    [[nodiscard]] QWidget* retryLink() const { return m_retry; }
    [[nodiscard]] QString retryLabel() const;
    [[nodiscard]] LottieView* animation() const { return m_anim; }
    // The content's minimum height for an available height: that height less 96, never below 0.
    [[nodiscard]] static int contentMinHeight(int available) { return std::max(0, available - 96); }
    [[nodiscard]] int currentContentMinHeight() const;

protected:
    bool event(QEvent* e) override;

private:
    void restyle();
    bool m_isError;
    QScrollArea* m_scroll;
    QWidget* m_content;
    LottieView* m_anim;
    QWidget* m_retry = nullptr;
    std::function<void()> m_onRetry;
};

// The content of the sheet that confirms a finished flow.
class AppSuccessSheet : public QWidget {
    Q_OBJECT
public:
    AppSuccessSheet(const QString& title, const std::optional<QString>& message, const QString& actionLabel,
                    std::function<void()> onAction, const std::optional<QString>& icon = {}, QWidget* parent = nullptr);
    [[nodiscard]] LottieView* visual() const { return m_visual; }
    [[nodiscard]] bool showsMessage() const { return m_hasMessage; }
    // A flow with a mark of its own shows it in the animation's place (which then stays hidden).
    void setMark(QWidget* mark);

private:
    LottieView* m_visual;
    bool m_hasMessage;
};

// The sheet's extent as a fraction of the available height; driven by the caller.
class DraggableSheetController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] double size() const { return m_size; }
    [[nodiscard]] bool isAttached() const { return m_attached; }
    // Jumps (a drag) or animates to an extent, along the caller's curve.
    void jumpTo(double size);
    void animateTo(double size, int durationMs, QEasingCurve curve = QEasingCurve::InOutCubic);
    // The curve of the last animated move.
    [[nodiscard]] QEasingCurve::Type curve() const { return m_anim.easingCurve().type(); }

Q_SIGNALS:
    void sizeChanged(double size);

private:
    friend class DraggableSheetLayout;
    double m_size = 0.58;
    bool m_attached = false;
    QVariantAnimation m_anim;
};

// A draggable bottom sheet over a screen's content on compact delivery screens.
class DraggableSheetLayout : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* parent, DraggableSheetController*, bool isExpanded)>;
    DraggableSheetLayout(QWidget* background, DraggableSheetController* controller, Builder builder,
                         QWidget* parent = nullptr);
    ~DraggableSheetLayout() override;
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] QWidget* sheet() const { return m_sheet; }
    void toggleSheet();
    static constexpr double kInitial = 0.58, kMin = 0.57, kMax = 0.98;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void onSize(double size);
    void place();
    QPointer<DraggableSheetController> m_ctl;
    QWidget* m_background;
    QWidget* m_sheet;
    QWidget* m_strip;
    Builder m_builder;
    bool m_expanded = false;
    double m_last = 0;
    QMetaObject::Connection m_conn;
    std::optional<double> m_dragStartY;
    double m_dragStartSize = 0;
};

} // namespace tavrin::ui
