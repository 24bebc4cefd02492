#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace tavrin::ui {

// A modal layer over a window: a barrier of a colour that closes it when tapped, and one panel
// placed by the caller. Stands in for the app's modal presenter.
class KitOverlay : public QWidget {
    Q_OBJECT
public:
    KitOverlay(QWidget* window, QColor barrier, bool dismissible = true);
    // Places the panel; `place` gets the window size and returns the panel's rectangle.
    void setPanel(QWidget* panel, std::function<QRect(QSize)> place);
    [[nodiscard]] QWidget* panel() const { return m_panel; }
    [[nodiscard]] bool isDismissible() const { return m_dismissible; }
    [[nodiscard]] bool isClosing() const { return m_closing; }
    void dismiss();
    // The overlay currently open over `window` whose panel has this object name, if any.
    static KitOverlay* find(QWidget* window, const QString& panelName);

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void relayout();
    QColor m_barrier;
    bool m_dismissible;
    QPointer<QWidget> m_panel;
    std::function<QRect(QSize)> m_place;
    bool m_closing = false;
};

// A page container that can hold an end drawer (the settings drawer of compact windows).
class EndDrawerHost : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setEndDrawer(QWidget* drawer);
    [[nodiscard]] bool hasEndDrawer() const { return m_drawer != nullptr; }
    [[nodiscard]] bool isEndDrawerOpen() const { return m_overlay != nullptr; }
    void openEndDrawer();
    void closeEndDrawer();
    [[nodiscard]] static EndDrawerHost* of(QWidget* w);

private:
    QPointer<QWidget> m_drawer;
    QPointer<KitOverlay> m_overlay;
};

} // namespace tavrin::ui
