#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

struct AppMenuDropdownItem {
    QString label;
    bool enabled = true;
};

struct AppMenuDropdownStyle {
    int width = 120;
    int itemHeight = 30;
    // The selected item's ink (primary when unset) and the others' (outline, or white on a dark
    // theme, when unset); the menu's fill (white, or surface-container on a dark theme).
    std::optional<QColor> selectedColor, itemColor, menuBackground;
};

// A drop-down button over a short fixed list: an outlined button showing the selected item
// with a downward arrow, and a menu of the button's width whose items may each be disabled. A
// pick reports the item's index; what is shown selected is the owner's to set.
class AppMenuDropdown : public QWidget {
    Q_OBJECT
public:
    AppMenuDropdown(QList<AppMenuDropdownItem> items, std::optional<int> selected, std::function<void(int)> onPicked,
                    AppMenuDropdownStyle style = {}, QWidget* parent = nullptr);
    ~AppMenuDropdown() override;

    void setItems(QList<AppMenuDropdownItem> items);
    void setSelected(std::optional<int> index);
    [[nodiscard]] const QList<AppMenuDropdownItem>& items() const { return m_items; }
    [[nodiscard]] std::optional<int> selected() const { return m_selected; }
    // Any item can be picked: the arrow is drawn in the primary colour, else grey.
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] QString shownText() const;

    void openMenu();
    void closeMenu();
    [[nodiscard]] QWidget* menu() const { return m_menu; }
    // A pick as a tap on the item does it: nothing for a disabled one.
    void pick(int index);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<AppMenuDropdownItem> m_items;
    std::optional<int> m_selected;
    std::function<void(int)> m_onPicked;
    AppMenuDropdownStyle m_style;
    QPointer<QWidget> m_menu;
};

} // namespace tavrin::ui
