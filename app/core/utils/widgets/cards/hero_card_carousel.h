#pragma once

#include <QList>
#include <QWidget>

namespace tavrin::ui {

// One card in a box of the card height; two or more in a pager with dots beneath, a tap on the
// dots turning to the next card.
class HeroCardCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultCardHeight = 230;
    static constexpr int kDotsHeight = 18;

    HeroCardCarousel(QList<QWidget*> cards, QWidget* parent = nullptr);
    HeroCardCarousel(QList<QWidget*> cards, int cardHeight, QWidget* parent = nullptr);
    [[nodiscard]] int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    [[nodiscard]] int count() const { return int(m_cards.size()); }
    [[nodiscard]] QWidget* card(int index) const { return m_cards.value(index); }
    [[nodiscard]] int cardHeight() const { return m_cardHeight; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QList<QWidget*> m_cards;
    int m_cardHeight;
    int m_index = 0;
};

} // namespace tavrin::ui
