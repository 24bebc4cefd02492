#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace tavrin::inventory {

// The page title and the two stock actions; an action without its permission tells so instead.
class InventoryHeaderRow : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool wide = true;
        bool mayAdd = false;
        bool mayCreateOrder = false;
        std::function<void()> onAdd;
        std::function<void()> onCreateOrder;
    };
    explicit InventoryHeaderRow(Params params, QWidget* parent = nullptr);
    [[nodiscard]] QAbstractButton* addButton() const { return m_add; }
    [[nodiscard]] QAbstractButton* createOrderButton() const { return m_create; }
    [[nodiscard]] static QString noPermissionText(const QWidget* w);

private:
    // Clears the snack bars shown and says, in the error look with a lock, that it may not.
    void notifyNoPermission();
    Params m_params;
    QAbstractButton* m_add = nullptr;
    QAbstractButton* m_create = nullptr;
};

} // namespace tavrin::inventory
