#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin::ui {
class AppSearchBar;
} // namespace tavrin::ui

namespace tavrin::dynamic_form {

// Where an option list opens: downward unless the room below is under 220 and the room above
// is larger; its maximum height is the room on that side, held between 120 and 320.
struct DropDownPlacement {
    bool upward = false;
    double maxHeight = 120;
};
[[nodiscard]] DropDownPlacement placeDropDown(double screenHeight, double bottomInset, double topInset, double fieldTop,
                                              double fieldHeight);

// The floating option list shared by the select fields: follows its field, closes on a tap
// outside the field and the list.
class OptionListPanel : public QWidget {
    Q_OBJECT
public:
    OptionListPanel(QWidget* field, int defaultWidth);
    ~OptionListPanel() override;
    [[nodiscard]] QVBoxLayout* body() const { return m_body; }
    // The list's search line, focused, at the top of the body.
    ui::AppSearchBar* addSearchBar(std::function<void(const QString&)> onChanged);
    void reposition();
    [[nodiscard]] DropDownPlacement placement() const { return m_placement; }
Q_SIGNALS:
    void tappedOutside();
protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
private:
    QPointer<QWidget> m_field;
    QVBoxLayout* m_body;
    int m_defaultWidth;
    DropDownPlacement m_placement;
};

} // namespace tavrin::dynamic_form
