#include "features/point_of_sale/view/payment/collection_tender_step.h"

#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/payment/payment_style.h"

#include <QPainter>

namespace tavrin::pos::payment {

CollectionTenderStep::CollectionTenderStep(const TenderEntity& tender, bool active, bool done, std::optional<QString> subtitle,
                                           QWidget* parent)
    : QWidget(parent), m_tender(tender), m_active(active), m_done(done), m_subtitle(std::move(subtitle))
{
    setObjectName(QStringLiteral("collectionTenderStep"));
    setFixedHeight(62);
    setMinimumWidth(240);
}

QColor CollectionTenderStep::iconColor() const
{
    return m_tender.isCard() && !m_done ? ui::Ctx::colorScheme(this).primary : kSuccess;
}

void CollectionTenderStep::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::Ctx::colorScheme(this);
    const Look l = look();
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor bg = s.surface;
    QPen border(ui::withOpacity(s.outlineVariant, 0.5), 1);
    if (l == Look::done) {
        bg = ui::withOpacity(kSuccess, 0.08);
        border = QPen(kSuccess, 1);
    } else if (l == Look::active) {
        bg = ui::withOpacity(kInfo, 0.06);
        border = QPen(kInfo, 1.5);
    }
    p.setPen(border);
    p.setBrush(bg);
    p.drawRoundedRect(r, 12, 12);
    p.setOpacity(contentOpacity());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto mirrored = [&](QRectF box) {
        if (rtl)
            box.moveLeft(width() - box.right());
        return box;
    };
    // Icon tile.
    const QRectF tile = mirrored(QRectF(12, (height() - 38) / 2.0, 38, 38));
    QColor ground = m_done ? ui::withOpacity(kSuccess, 0.12)
                           : ui::withOpacity(m_tender.isCard() ? s.primary : kSuccess, 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(tile, 10, 10);
    paintPayIcon(p, m_tender.isCard() ? PayIcon::card : PayIcon::cash, tile.adjusted(9, 9, -9, -9), iconColor());
    // Status mark.
    const QRectF mark = mirrored(QRectF(width() - 12 - 26, (height() - 26) / 2.0, 26, 26));
    if (l == Look::done) {
        p.setBrush(kSuccess);
        p.drawEllipse(mark);
        paintPayIcon(p, PayIcon::check, mark.adjusted(6, 6, -6, -6), Qt::white);
    } else if (l == Look::active) {
        p.setPen(QPen(kInfo, 1.5));
        p.setBrush(ui::withOpacity(kInfo, 0.1));
        p.drawEllipse(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(kInfo);
        p.drawEllipse(mark.center(), 4, 4);
    } else {
        p.setPen(QPen(s.outlineVariant, 1));
        p.setBrush(ui::withOpacity(s.outlineVariant, 0.2));
        p.drawEllipse(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(s.outlineVariant);
        p.drawEllipse(mark.center(), 2.5, 2.5);
    }
    // Amount, then title and subtitle.
    const QFont amountFont = till::font(this, 15, 700);
    const QString amount = money(m_tender.amount) + QStringLiteral(" ") + currencyText(this);
    const int amountW = QFontMetrics(amountFont).horizontalAdvance(amount);
    const QRectF amountBox = mirrored(QRectF(width() - 12 - 26 - 12 - amountW, 0, amountW, height()));
    p.setPen(s.onSurface);
    p.setFont(amountFont);
    p.drawText(amountBox, Qt::AlignVCenter | Qt::AlignHCenter, amount);
    const double textLeft = 12 + 38 + 12;
    const QRectF textBox = mirrored(QRectF(textLeft, 0, std::max(0.0, amountBox.width() > 0 ? width() - textLeft - 12 - 26 - 12 - amountW - 8 : 0.0), height()));
    const Qt::Alignment side = rtl ? Qt::AlignRight : Qt::AlignLeft;
    p.setFont(till::font(this, 14, 700));
    if (m_subtitle) {
        p.drawText(textBox.adjusted(0, 10, 0, -height() / 2.0), side | Qt::AlignBottom, m_tender.method);
        p.setPen(s.onSurfaceVariant);
        p.setFont(till::font(this, 11.5, 500));
        p.drawText(textBox.adjusted(0, height() / 2.0 + 1, 0, 0), side | Qt::AlignTop, *m_subtitle);
    } else {
        p.drawText(textBox, side | Qt::AlignVCenter, m_tender.method);
    }
}

StepConnector::StepConnector(bool lit, QWidget* parent) : QWidget(parent), m_lit(lit)
{
    setObjectName(QStringLiteral("stepConnector"));
    setFixedHeight(12);
}

void StepConnector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_lit ? kSuccess : ui::withOpacity(ui::Ctx::colorScheme(this).outlineVariant, 0.4));
    const double x = layoutDirection() == Qt::RightToLeft ? width() - 31 - 2 : 30;
    p.drawRoundedRect(QRectF(x, 0, 2, 12), 1, 1);
}

} // namespace tavrin::pos::payment
