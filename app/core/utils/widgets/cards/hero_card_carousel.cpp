/*
 * Shows one card at a time, with a row of dots beneath when there are several. m_index is the
 * shared state: resizeEvent shows the card it names, paintEvent widens its dot, and a tap on the
 * dots moves it on through setCurrentIndex.
 */
#include "core/utils/widgets/cards/hero_card_carousel.h"

#include "core/utils/layout/theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin::ui {

HeroCardCarousel::HeroCardCarousel(QList<QWidget*> cards, QWidget* parent)
    : HeroCardCarousel(std::move(cards), kDefaultCardHeight, parent)
{
}

HeroCardCarousel::HeroCardCarousel(QList<QWidget*> cards, int cardHeight, QWidget* parent)
    : QWidget(parent), m_cards(std::move(cards)), m_cardHeight(cardHeight)
{
    setObjectName(QStringLiteral("heroCardCarousel"));
    // The carousel becomes the owner of the cards; null entries are not allowed.
    for (QWidget* c : m_cards)
        c->setParent(this);
    setFixedHeight(m_cards.size() < 2 ? m_cardHeight : m_cardHeight + kDotsHeight);
}

void HeroCardCarousel::setCurrentIndex(int index)
{
    // With three cards, 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0 for
    // an empty list.
    m_index = std::clamp(index, 0, std::max(0, count() - 1));
    // The size has not changed, so Qt sends no event; the handler ignores its argument, which
    // makes null fine.
    resizeEvent(nullptr);
    update();
}

void HeroCardCarousel::resizeEvent(QResizeEvent*)
{
    if (m_cards.size() < 2) {
        if (!m_cards.isEmpty())
            m_cards.front()->setGeometry(0, 0, width(), m_cardHeight);
        return;
    }
    // Pages 0.92 of the width; the current one centred, the others out of sight.
    const int pageW = int(width() * 0.92);
    for (int i = 0; i < m_cards.size(); ++i) {
        // At a width of 400 a page is 368 wide and starts at 16.
        m_cards[i]->setGeometry((width() - pageW) / 2, 0, pageW, m_cardHeight);
        m_cards[i]->setVisible(i == m_index);
    }
}

void HeroCardCarousel::paintEvent(QPaintEvent*)
{
    if (m_cards.size() < 2)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = themeOf(this).scheme.primary;
    const int n = count();
    int total = 0;
    // Three cards give 18 + 6 + 6 plus two gaps of 6, so 42; at a width of 400 the dots start at
    // 179.
    for (int i = 0; i < n; ++i)
        total += (i == m_index ? 18 : 6) + (i ? 6 : 0);
    int x = (width() - total) / 2;
    for (int i = 0; i < n; ++i) {
        const int w = i == m_index ? 18 : 6;
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(primary, i == m_index ? 1.0 : 0.35));
        p.drawRoundedRect(QRectF(x, m_cardHeight + 6, w, 6), 3, 3);
        x += w + 6;
    }
}

void HeroCardCarousel::mouseReleaseEvent(QMouseEvent* e)
{
    // Only the strip under the cards turns the page. This guard also keeps the modulo below from
    // dividing by zero.
    if (m_cards.size() < 2 || e->position().y() < m_cardHeight)
        return;
    setCurrentIndex((m_index + 1) % count());
}

} // namespace tavrin::ui
