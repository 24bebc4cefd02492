#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tavrin::ui {
class ModalRoute;
}

namespace tavrin::inventory {

// One entry of a pop-up list: its text and, in a check list, whether it is checked.
struct InventoryMenuEntry {
    QString text;
    std::optional<bool> checked;
    std::function<void()> choose;
};
// A pop-up list under `anchor` on the high surface, its entries 48 high, over a clear barrier: a
// tap on an entry closes the list and runs the entry, a tap beside it only closes it. With
// `anchorWidth` it is exactly as wide as the anchor, else as wide as its entries from the anchor's
// start edge. None when the anchor is not on screen.
ui::ModalRoute* openInventoryMenu(QWidget* anchor, QList<InventoryMenuEntry> entries, bool anchorWidth);

} // namespace tavrin::inventory
