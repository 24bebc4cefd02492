#pragma once

#include <QFrame>
#include <functional>

class QPushButton;

namespace tavrin::inventory {

// Says the screen listens to the scanner, with a Cancel that stops it.
class InventoryScanListeningBanner : public QFrame {
    Q_OBJECT
public:
    explicit InventoryScanListeningBanner(std::function<void()> onCancel, QWidget* parent = nullptr);
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel = nullptr;
};

} // namespace tavrin::inventory
