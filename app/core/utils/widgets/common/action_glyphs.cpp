#include "core/utils/widgets/common/action_glyphs.h"

#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/kit_env/kit_icons.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace tavrin::ui {

void paintActionGlyph(QPainter& p, ActionGlyph icon, const QRectF& b, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = b.width();
    const QPen pen(color, std::max(1.4, w * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (icon) {
    case ActionGlyph::check: paintIcon(p, AppIcon::check, b, color); break;
    case ActionGlyph::cross: paintIcon(p, AppIcon::close, b, color); break;
    case ActionGlyph::warning: paintIcon(p, AppIcon::warning, b, color); break;
    case ActionGlyph::refresh: paintIcon(p, AppIcon::reload, b, color); break;
    case ActionGlyph::back: paintGlyph(p, Glyph::back, b, color); break;
    case ActionGlyph::lock: paintGlyph(p, Glyph::lock, b, color); break;
    case ActionGlyph::bag:
        // Drawn on a 24-unit grid.
        p.save();
        p.translate(b.topLeft());
        p.scale(b.width() / 24.0, b.height() / 24.0);
        p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(5, 8, 14, 12), 2, 2);
        p.drawArc(QRectF(8.5, 3.5, 7, 8), 0, 180 * 16);
        p.restore();
        break;
    case ActionGlyph::plus: paintIcon(p, AppIcon::plus, b, color, 2.4); break;
    case ActionGlyph::card: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF r(b.left() + w * 0.06, b.top() + w * 0.2, w * 0.88, w * 0.6);
        p.drawRoundedRect(r, w * 0.08, w * 0.08);
        p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.32), QPointF(r.right(), r.top() + r.height() * 0.32));
        p.drawLine(QPointF(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.25),
                   QPointF(r.left() + r.width() * 0.4, r.bottom() - r.height() * 0.25));
        break;
    }
    case ActionGlyph::cash: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF r(b.left() + w * 0.04, b.top() + w * 0.24, w * 0.92, w * 0.52);
        p.drawRoundedRect(r, w * 0.06, w * 0.06);
        p.drawEllipse(r.center(), w * 0.12, w * 0.12);
        break;
    }
    case ActionGlyph::print: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(b.left() + w * 0.28, b.top() + w * 0.1, w * 0.44, w * 0.24));
        p.drawRoundedRect(QRectF(b.left() + w * 0.08, b.top() + w * 0.34, w * 0.84, w * 0.36), w * 0.06, w * 0.06);
        p.drawRect(QRectF(b.left() + w * 0.28, b.top() + w * 0.58, w * 0.44, w * 0.3));
        break;
    }
    case ActionGlyph::invoice: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(b.left() + w * 0.2, b.top() + w * 0.08, w * 0.6, w * 0.84), w * 0.06, w * 0.06);
        for (double y : {0.32, 0.5, 0.68})
            p.drawLine(QPointF(b.left() + w * 0.32, b.top() + w * y), QPointF(b.left() + w * 0.68, b.top() + w * y));
        break;
    }
    case ActionGlyph::mail: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF r(b.left() + w * 0.08, b.top() + w * 0.22, w * 0.84, w * 0.56);
        p.drawRoundedRect(r, w * 0.06, w * 0.06);
        p.drawPolyline(QPolygonF({r.topLeft(), QPointF(r.center().x(), r.center().y()), r.topRight()}));
        break;
    }
    case ActionGlyph::chat: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(b.left() + w * 0.1, b.top() + w * 0.1, w * 0.8, w * 0.72));
        p.drawLine(QPointF(b.left() + w * 0.26, b.top() + w * 0.72), QPointF(b.left() + w * 0.14, b.top() + w * 0.92));
        break;
    }
    }
    p.restore();
}

} // namespace tavrin::ui
