/*
 * Paints one row of a list of tenders and the short bar between two rows. Neither widget changes
 * its state after construction: the owner builds a new one for the new state and hands it the old
 * state through animateFrom. While that change runs, painting mixes the old and the new look by
 * the tween's value; without it the widget rests in its current look from the first paint. All
 * geometry is worked out left to right and flipped for right-to-left layouts.
 */
#include "features/point_of_sale/view/payment/collection_tender_step.h"

#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "core/utils/layout/app_tones.h"

#include <QPainter>

namespace tavrin::pos::payment {

// m_from is initialised by calling look(), which reads m_active and m_done, so those two must stay
// declared before m_from in the class.
CollectionTenderStep::CollectionTenderStep(const TenderEntity& tender, bool active, bool done, std::optional<QString> subtitle,
                                           QWidget* parent)
    : QWidget(parent), m_tender(tender), m_active(active), m_done(done), m_subtitle(std::move(subtitle)), m_from(look()),
      m_change(new ui::Tween(this, kChangeMs, emphasizedCurve()))
{
    setObjectName(QStringLiteral("collectionTenderStep"));
    setFixedHeight(62);
    setMinimumWidth(240);
    // One loop of 3000 ms covers the way up and the way back, 1500 ms each. Other looks keep a
    // null m_pulse, which pulseDotOpacity() and callers of pulse() must allow for.
    if (look() == Look::active)
        m_pulse = new ui::Loop(this, 2 * kPulseMs);
}

void CollectionTenderStep::animateFrom(Look from, std::optional<qint64> since)
{
    m_from = from;
    if (from == look())
        return;
    // A row rebuilt in the middle of a change joins it at the point it had reached; a plain
    // start() would replay it from the old look.
    if (since)
        m_change->startAt(*since);
    else
        m_change->start();
}

double CollectionTenderStep::changeProgress() const
{
    // With equal looks the tween was never started for this state, so its value is not read and
    // the row counts as settled.
    if (m_from == look())
        return 1;
    return m_change->value();
}

QColor CollectionTenderStep::iconColor() const { return styleOf(look()).iconColor; }

CollectionTenderStep::Style CollectionTenderStep::styleOf(Look l) const
{
    const auto& s = ui::Ctx::colorScheme(this);
    // The fields are filled by position, in the order the struct declares them. This is the
    // upcoming look; the branches below override just what differs, so an active row keeps the
    // icon colour of its tender kind.
    Style st{s.surface, ui::withOpacity(s.outlineVariant, 0.5), 1, l == Look::upcoming ? 0.5 : 1.0,
             m_tender.isCard() ? s.primary : ui::tones::success, ui::withOpacity(m_tender.isCard() ? s.primary : ui::tones::success, 0.08)};
    if (l == Look::done) {
        st.background = ui::withOpacity(ui::tones::success, 0.08);
        st.border = ui::tones::success;
        st.iconColor = ui::tones::success;
        st.ground = ui::withOpacity(ui::tones::success, 0.12);
    } else if (l == Look::active) {
        st.background = ui::withOpacity(ui::tones::info, 0.06);
        st.border = ui::tones::info;
        st.borderWidth = 1.5;
    }
    return st;
}

double CollectionTenderStep::shownContentOpacity() const
{
    const double t = changeProgress();
    // Going from upcoming to active, halfway through: 0.5 + (1.0 - 0.5) * 0.5 = 0.75.
    return styleOf(m_from).contentOpacity + (styleOf(look()).contentOpacity - styleOf(m_from).contentOpacity) * t;
}

QColor CollectionTenderStep::shownBackground() const
{
    return ui::mixColor(styleOf(m_from).background, styleOf(look()).background, changeProgress());
}

double CollectionTenderStep::pulseDotOpacity() const
{
    if (!m_pulse || !m_pulse->isRunning())
        return 1;
    return 0.3 + 0.7 * pingPong(m_pulse->phase());
}

void CollectionTenderStep::paintMark(QPainter& p, Look l, const QRectF& mark, double opacity) const
{
    if (opacity <= 0)
        return;
    const auto& s = ui::Ctx::colorScheme(this);
    const double base = p.opacity();
    // The mark's opacity multiplies the one already set for the row's content: 0.75 for the
    // content and 0.5 for the mark give 0.375. The old value is put back at the end, because the
    // second mark and the texts are drawn with the same painter.
    p.setOpacity(base * opacity);
    if (l == Look::done) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::tones::success);
        p.drawEllipse(mark);
        ui::paintActionGlyph(p, ui::ActionGlyph::check, mark.adjusted(6, 6, -6, -6), Qt::white);
    } else if (l == Look::active) {
        p.setPen(QPen(ui::tones::info, 1.5));
        p.setBrush(ui::withOpacity(ui::tones::info, 0.1));
        p.drawEllipse(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(ui::tones::info, pulseDotOpacity()));
        p.drawEllipse(mark.center(), 4, 4);
    } else {
        p.setPen(QPen(s.outlineVariant, 1));
        p.setBrush(ui::withOpacity(s.outlineVariant, 0.2));
        p.drawEllipse(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(s.outlineVariant);
        p.drawEllipse(mark.center(), 2.5, 2.5);
    }
    p.setOpacity(base);
}

void CollectionTenderStep::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::Ctx::colorScheme(this);
    const double t = changeProgress();
    const Style a = styleOf(m_from), b = styleOf(look());
    // Half of the border pen lies outside the shape, up to 0.75 px, so the inset of 1 px keeps it
    // from being cut at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(ui::mixColor(a.border, b.border, t), a.borderWidth + (b.borderWidth - a.borderWidth) * t));
    p.setBrush(ui::mixColor(a.background, b.background, t));
    p.drawRoundedRect(r, 12, 12);
    // Set after the card itself is drawn, so an upcoming row dims its content but not its
    // background or border.
    p.setOpacity(shownContentOpacity());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Flips a box about the row's middle: in a row 320 wide, the tile from 12 to 50 moves to 270
    // and ends 12 px before the right edge.
    auto mirrored = [&](QRectF box) {
        if (rtl)
            box.moveLeft(width() - box.right());
        return box;
    };
    // Icon tile.
    const QRectF tile = mirrored(QRectF(12, (height() - 38) / 2.0, 38, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(ui::mixColor(a.ground, b.ground, t));
    p.drawRoundedRect(tile, 10, 10);
    ui::paintActionGlyph(p, m_tender.isCard() ? ui::ActionGlyph::card : ui::ActionGlyph::cash, tile.adjusted(9, 9, -9, -9), ui::mixColor(a.iconColor, b.iconColor, t));
    // Status mark: the old one fades as the new one comes.
    const QRectF mark = mirrored(QRectF(width() - 12 - 26, (height() - 26) / 2.0, 26, 26));
    if (m_from != look())
        paintMark(p, m_from, mark, 1 - t);
    paintMark(p, look(), mark, m_from != look() ? t : 1.0);
    // Amount, then title and subtitle.
    const QFont amountFont = till::font(this, 15, 700);
    const QString amount = ui::sarPriceText(money(m_tender.amount));
    const int amountW = QFontMetrics(amountFont).horizontalAdvance(amount);
    const QRectF amountBox = mirrored(QRectF(width() - 12 - 26 - 12 - amountW, 0, amountW, height()));
    p.setPen(s.onSurface);
    p.setFont(amountFont);
    p.drawText(amountBox, Qt::AlignVCenter | Qt::AlignHCenter, amount);
    const double textLeft = 12 + 38 + 12;
    // What is left between tile and amount: with a row of 320 and an amount of 80, 320 - 62 - 50 -
    // 80 - 8 = 120. The lower bound of 0 keeps a narrow row from getting a box of negative width.
    const QRectF textBox = mirrored(QRectF(textLeft, 0, std::max(0.0, amountBox.width() > 0 ? width() - textLeft - 12 - 26 - 12 - amountW - 8 : 0.0), height()));
    const Qt::Alignment side = rtl ? Qt::AlignRight : Qt::AlignLeft;
    p.setFont(till::font(this, 14, 700));
    if (m_subtitle) {
        // In the 62 px row the title sits on the bottom of the band from 10 to 31 and the subtitle
        // hangs from 32, so the pair meets around the middle whatever the font heights.
        p.drawText(textBox.adjusted(0, 10, 0, -height() / 2.0), side | Qt::AlignBottom, m_tender.method);
        p.setPen(s.onSurfaceVariant);
        p.setFont(till::font(this, 11.5, 500));
        p.drawText(textBox.adjusted(0, height() / 2.0 + 1, 0, 0), side | Qt::AlignTop, *m_subtitle);
    } else {
        p.drawText(textBox, side | Qt::AlignVCenter, m_tender.method);
    }
}

StepConnector::StepConnector(bool lit, QWidget* parent)
    : QWidget(parent), m_lit(lit), m_from(lit), m_change(new ui::Tween(this, kChangeMs, emphasizedCurve()))
{
    setObjectName(QStringLiteral("stepConnector"));
    setFixedHeight(12);
}

void StepConnector::animateFrom(bool wasLit, std::optional<qint64> since)
{
    m_from = wasLit;
    if (wasLit == m_lit)
        return;
    // As with the steps, a given start time continues a running change instead of restarting it.
    if (since)
        m_change->startAt(*since);
    else
        m_change->start();
}

QColor StepConnector::colorOf(bool lit) const
{
    return lit ? ui::tones::success : ui::withOpacity(ui::Ctx::colorScheme(this).outlineVariant, 0.4);
}

QColor StepConnector::shownColor() const
{
    if (m_from == m_lit)
        return colorOf(m_lit);
    return ui::mixColor(colorOf(m_from), colorOf(m_lit), m_change->value());
}

void StepConnector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shownColor());
    // Left to right, the 2 px bar covers 30 to 32, centred under the icon tile, whose middle is 12
    // + 19 = 31.
    const double x = layoutDirection() == Qt::RightToLeft ? width() - 31 - 2 : 30;
    p.drawRoundedRect(QRectF(x, 0, 2, 12), 1, 1);
}

} // namespace tavrin::pos::payment
