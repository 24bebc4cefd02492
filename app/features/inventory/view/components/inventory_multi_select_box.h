#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <functional>

class QHBoxLayout;

namespace tavrin::inventory {

// A framed multiple-choice field: the chosen values as removable chips (or the placeholder), a
// chevron at the end, dimmed when nothing is left to choose; a tap opens the remaining choices.
class InventoryMultiSelectBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit InventoryMultiSelectBox(QWidget* parent = nullptr);
    void setChoices(const QStringList& chosen, std::function<void(int)> remove, const QString& placeholder, bool openable);
    [[nodiscard]] bool openable() const { return m_openable; }
    [[nodiscard]] QStringList chipTexts() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QHBoxLayout* m_row = nullptr;
    QStringList m_chosen;
    bool m_openable = false;
};

} // namespace tavrin::inventory
