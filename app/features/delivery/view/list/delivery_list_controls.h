#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin::ui {
class AppActionButton;
class AppCountBadge;
class AppToolbarIconButton;
} // namespace tavrin::ui

namespace tavrin::delivery {

// A status tab of the wide list: its label and count; the selected one in the primary colour over
// a primary line, the others muted. A tap on the selected tab does nothing.
class DeliveryStatusTab : public QWidget {
    Q_OBJECT
public:
    DeliveryStatusTab(const QString& label, int count, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] ui::AppCountBadge* badge() const { return m_badge; }
    [[nodiscard]] QColor labelColor() const;
    void tap();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QLabel* m_label;
    ui::AppCountBadge* m_badge;
    bool m_selected;
    std::function<void()> m_onTap;
};

// The list's filter button: in the wide list the labelled button with its icon, primary while a
// filter is set, with the count of active filters on its top end corner; in the compact one the
// icon alone under that count.
class DeliveryFilterButton : public QWidget {
    Q_OBJECT
public:
    DeliveryFilterButton(bool labelled, std::function<void()> onTap, QWidget* parent = nullptr);
    // The number of active filters: the badge shows while it is above 0.
    void setActiveCount(int count);
    [[nodiscard]] int activeCount() const { return m_count; }
    // The count shown on the button, none while no filter is active.
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] bool looksActive() const { return m_count > 0; }
    // The labelled button, none in the compact form.
    [[nodiscard]] ui::AppActionButton* button() const { return m_button; }
    [[nodiscard]] ui::AppToolbarIconButton* iconButton() const { return m_icon; }
    void click();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    bool m_labelled;
    int m_count = -1;
    std::function<void()> m_onTap;
    ui::AppActionButton* m_button = nullptr;
    ui::AppToolbarIconButton* m_icon = nullptr;
    ui::AppCountBadge* m_badge = nullptr;
};

} // namespace tavrin::delivery
