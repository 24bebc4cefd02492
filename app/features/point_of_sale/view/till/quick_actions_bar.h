#pragma once

#include "core/routing/app_route.h"
#include "features/point_of_sale/domain/entities/keypad_key.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavrin::pos::till {

// The card under the wide catalogue that leads to the order history and the customers page.
class QuickActionsBar : public QWidget {
    Q_OBJECT
public:
    explicit QuickActionsBar(std::function<void(AppRoute)> go, QWidget* parent = nullptr);
    // Orders, then Customers; both captions in the active language.
    [[nodiscard]] std::vector<ActionEntity> actionItems() const;
    [[nodiscard]] const std::vector<QPushButton*>& buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void build();
    std::function<void(AppRoute)> m_go;
    std::vector<QPushButton*> m_buttons;
};

} // namespace tavrin::pos::till
