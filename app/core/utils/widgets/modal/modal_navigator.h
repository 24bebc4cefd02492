#pragma once

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin::ui {

// A modal drawn inside its window: a barrier over the whole window and one panel placed by
// `placement` (window rect in, panel rect out). Popping completes with the value given, or
// with none when the barrier dismissed it.
class ModalRoute : public QWidget {
    Q_OBJECT
public:
    using Placement = std::function<QRect(const QRect& window, const QWidget* panel)>;
    ModalRoute(QWidget* window, QWidget* panel, Placement placement);

    void setBarrierColor(const QColor& c) { m_barrier = c; update(); }
    [[nodiscard]] QColor barrierColor() const { return m_barrier; }
    void setBarrierDismissible(bool d) { m_dismissible = d; }
    [[nodiscard]] bool barrierDismissible() const { return m_dismissible; }
    void setBarrierLabel(const QString& label) { setAccessibleName(label); }
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    [[nodiscard]] bool isPopped() const { return m_popped; }
    [[nodiscard]] const std::optional<QVariant>& result() const { return m_result; }
    // Clicks on the barrier (outside the panel) go here.
    void tapBarrier();
    void relayout();

    // Runs once when the route is popped.
    void onPopped(std::function<void(std::optional<QVariant>)> f) { m_onPopped.push_back(std::move(f)); }
    // An animation run when the route is popped: the route leaves the stack at once, stays on
    // screen without taking input, and completes (popped, result) when `done` is called.
    using ExitTransition = std::function<void(std::function<void()> done)>;
    void setExitTransition(ExitTransition t) { m_exit = std::move(t); }
    [[nodiscard]] bool isClosing() const { return m_closing; }

Q_SIGNALS:
    void popped(std::optional<QVariant> result);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class ModalNavigator;
    void finish(std::optional<QVariant> result);
    void close(std::optional<QVariant> result);
    QPointer<QWidget> m_panel;
    Placement m_placement;
    QColor m_barrier = QColor::fromRgba(0x8A000000);
    bool m_dismissible = true;
    bool m_popped = false;
    bool m_closing = false;
    ExitTransition m_exit;
    std::optional<QVariant> m_result;
    std::vector<std::function<void(std::optional<QVariant>)>> m_onPopped;
};

// The stack of modal routes of one top-level window.
class ModalNavigator : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static ModalNavigator* of(const QWidget* w);
    // The route holding `w`, if any.
    [[nodiscard]] static ModalRoute* routeOf(const QWidget* w);
    // Closes the modal holding `w` when it is still open and the top one (a modal above it,
    // or one already going, is left alone).
    static void closeIfTop(const QWidget* w);

    ModalRoute* push(QWidget* panel, ModalRoute::Placement placement);
    [[nodiscard]] bool canPop() const { return !m_routes.empty(); }
    void pop(std::optional<QVariant> result = std::nullopt);
    [[nodiscard]] ModalRoute* top() const { return m_routes.empty() ? nullptr : m_routes.back().data(); }
    [[nodiscard]] int depth() const { return static_cast<int>(m_routes.size()); }
    [[nodiscard]] QWidget* window() const { return m_window; }
    // Called when a pop is asked with no modal open (the page navigator of the app).
    void setRootPopHandler(std::function<void()> f) { m_rootPop = std::move(f); }
    void popRoot() { if (m_rootPop) m_rootPop(); }

private:
    explicit ModalNavigator(QWidget* window);
    void remove(ModalRoute* r);
    QPointer<QWidget> m_window;
    std::vector<QPointer<ModalRoute>> m_routes;
    std::function<void()> m_rootPop;
};

} // namespace tavrin::ui
