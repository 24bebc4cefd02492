#pragma once

#include <QFrame>

#include <functional>

namespace tavrin::inventory {

class OneLineLabel;

// Says the screen listens to the scanner, with a Cancel that stops it: a breathing dot, a
// barcode and one line of text that fits or is cut with an ellipsis.
class InventoryScanListeningBanner : public QFrame {
    Q_OBJECT
public:
    explicit InventoryScanListeningBanner(std::function<void()> onCancel, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* cancelButton() const { return m_cancel; }
    [[nodiscard]] OneLineLabel* textLabel() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_cancel = nullptr;
    OneLineLabel* m_text = nullptr;
};

} // namespace tavrin::inventory
