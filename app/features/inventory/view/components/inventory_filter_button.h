#pragma once

#include "core/utils/widgets/buttons/app_action_button.h"

#include <memory>

namespace tavrin {
class TimerFactory;
}

namespace tavrin::inventory {

class InventoryBloc;

// The toolbar button with the count of active filter parts; it opens the filter sheet.
class InventoryFilterButton : public ui::AppToolbarIconButton {
    Q_OBJECT
public:
    InventoryFilterButton(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent = nullptr);
    [[nodiscard]] int shownCount() const { return m_count; }
    void openSheet();

protected:
    void changeEvent(QEvent* e) override;

private:
    void refresh();
    void paintTone();
    std::shared_ptr<InventoryBloc> m_bloc;
    TimerFactory* m_timers;
    int m_count = -1;
};

} // namespace tavrin::inventory
