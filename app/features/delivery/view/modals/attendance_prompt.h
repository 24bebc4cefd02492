#pragma once

#include <functional>

class QWidget;

namespace tavrin::ui {
class ModalRoute;
}

namespace tavrin::delivery {

// Tells the driver to start their attendance; its one button closes it and replaces the page
// that showed it by the attendance page. `closed` runs however it closes.
ui::ModalRoute* openAttendancePrompt(QWidget* from, std::function<void()> closed);

} // namespace tavrin::delivery
