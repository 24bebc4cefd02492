#pragma once

#include "core/utils/layout/theme.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QMargins>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace tavrin::ui {
class ElidedText;
class SarPrice;
} // namespace tavrin::ui

namespace tavrin::pos::till {

class QuantityStepper;

// One catalogue item in the catalogue pane: picture, name, description, price and a stepper on
// the item's quantity in the active order. It reports the cashier's actions and keeps no state;
// the grid rebinds it to another item as it scrolls.
class ProductCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PosItemEntity item;
        int quantityInCart = 0;
        std::function<void(int)> onQuantityChanged;
        std::function<void()> onCardTap;
        QMargins margins;
        bool isNarrow = false;
    };
    explicit ProductCard(Params params, QWidget* parent = nullptr);

    void bind(const PosItemEntity& item, int quantityInCart);
    void setCallbacks(std::function<void(int)> onQuantityChanged, std::function<void()> onCardTap);
    void setMargins(const QMargins& m);

    // The wide form needs a window at least 700 wide and no narrow request.
    [[nodiscard]] bool isWideForm() const { return m_wide; }
    [[nodiscard]] static bool wideFormFor(bool isNarrow, double windowWidth) { return !isNarrow && windowWidth >= 700; }
    [[nodiscard]] const PosItemEntity& item() const { return m_p.item; }
    [[nodiscard]] QuantityStepper* stepper() const { return m_stepper; }
    [[nodiscard]] QWidget* thumb() const { return m_thumb; }
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString descriptionText() const;
    [[nodiscard]] bool descriptionShown() const;
    [[nodiscard]] QString priceText() const;
    // The colours the name and the price are drawn in.
    [[nodiscard]] QColor nameColor() const;
    [[nodiscard]] QColor priceColor() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void build();
    void fill();
    [[nodiscard]] bool sameFigures(const PosItemEntity& item) const;

    Params m_p;
    bool m_wide = false;
    QWidget* m_thumb = nullptr;
    QBoxLayout* m_thumbSlot = nullptr;
    ui::ElidedText* m_name = nullptr;
    ui::ElidedText* m_description = nullptr;
    ui::SarPrice* m_price = nullptr;
    ui::TextStyle m_priceStyle; // the style `m_price` was made with
    QBoxLayout* m_priceSlot = nullptr;
    QuantityStepper* m_stepper = nullptr;
};

} // namespace tavrin::pos::till
