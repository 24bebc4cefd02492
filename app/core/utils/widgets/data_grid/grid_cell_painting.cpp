/*
 * Draws the content of one grid cell, either as a line of text with an icon or as the picture of a
 * real widget. Both paths share the same contract: they answer the width the content wants before
 * any cutting, and a null painter ends them after that measurement. Text is drawn directly each
 * time, while a widget is found or made by key, rendered into a pixmap and redrawn from there
 * until its size, screen scale, direction or theme colours change.
 */
#include "core/utils/widgets/data_grid/grid_cell_painting.h"

#include "core/utils/layout/theme.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace tavrin::ui {

namespace {

// The cell's side in screen terms: leading is the right in Arabic.
bool placesAtRight(const GridCell& cell)
{
    const Qt::Alignment a = QStyle::visualAlignment(cell.direction, cell.alignment);
    return a & Qt::AlignRight;
}

bool placesCentred(const GridCell& cell) { return cell.alignment & Qt::AlignHCenter; }

} // namespace

int paintCellText(QPainter* painter, const GridCell& cell, const QString& text, const QFont& font, const QColor& color,
                  const QPixmap& icon, int gap)
{
    const QRect r = cell.rect;
    const qreal dpr = icon.isNull() ? 1.0 : icon.devicePixelRatio();
    // A pixmap's size is in device pixels, so it is divided by its ratio: 32 pixels at ratio 2
    // take 16 in the cell. With a gap of 4 that leaves 20 for the icon, and a text of 80 makes
    // `wanted` 100.
    const QSize iconSize = icon.isNull() ? QSize() : (QSizeF(icon.size()) / dpr).toSize();
    const int iconRoom = icon.isNull() ? 0 : iconSize.width() + gap;
    const QFontMetrics fm(font);
    const int wanted = iconRoom + fm.horizontalAdvance(text);
    if (!painter)
        return wanted;
    const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(0, r.width() - iconRoom));
    const int contentWidth = iconRoom + fm.horizontalAdvance(shown);
    const bool right = placesAtRight(cell);
    // QRect::right() is left + width - 1, hence the + 1: a cell at 10 that is 100 wide answers
    // 109, and content of 40 starts at 70 and ends flush at 110.
    int x = placesCentred(cell) ? r.left() + (r.width() - contentWidth) / 2 : right ? r.right() + 1 - contentWidth : r.left();
    // In Arabic the icon still comes first, on the right of the text.
    if (!icon.isNull()) {
        const int ix = cell.direction == Qt::RightToLeft ? x + contentWidth - iconSize.width() : x;
        painter->drawPixmap(QRect(QPoint(ix, r.center().y() - iconSize.height() / 2 + (iconSize.height() % 2 ? 0 : 1)), iconSize),
                           icon);
        if (cell.direction != Qt::RightToLeft)
            x += iconRoom;
    }
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->setLayoutDirection(cell.direction);
    // The box is exactly as wide as the cut text and already placed, so AlignAbsolute keeps Qt
    // from mirroring it again in Arabic.
    const QRect textBox(x, r.top(), contentWidth - iconRoom, r.height());
    painter->drawText(textBox, int(Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignLeft | Qt::TextSingleLine), shown);
    painter->restore();
    return wanted;
}

GridCellStamps::~GridCellStamps()
{
    for (const Stamp& s : std::as_const(m_stamps))
        if (s.widget)
            s.widget->deleteLater();
}

// The reference points into the hash, so it must not be kept across another call that may insert
// or clear. An entry whose widget has died or sits on another viewport is made anew.
GridCellStamps::Stamp& GridCellStamps::entry(QWidget* view, const QString& key, const Factory& make)
{
    const auto it = m_stamps.find(key);
    if (it != m_stamps.end() && it->widget && it->widget->parentWidget() == view)
        return *it;
    if (m_stamps.size() >= kLimit) {
        for (const Stamp& s : std::as_const(m_stamps))
            if (s.widget)
                s.widget->deleteLater();
        m_stamps.clear();
    }
    QWidget* w = make(view);
    w->setParent(view);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    w->hide();
    // Polished before it is measured: a widget may set its spacing or font when polished.
    w->ensurePolished();
    for (QWidget* child : w->findChildren<QWidget*>())
        child->ensurePolished();
    return *m_stamps.insert(key, Stamp{w, {}, {}});
}

QWidget& GridCellStamps::stamp(QWidget* view, const QString& key, const Factory& make)
{
    return *entry(view, key, make).widget;
}

int GridCellStamps::paint(QPainter* painter, const GridCell& cell, const QString& key, const Factory& make, CellFit fit)
{
    if (!cell.view)
        return 0;
    // `make` does not run again for a known key, so the key has to name everything that changes
    // the widget's look.
    Stamp& s = entry(cell.view, key, make);
    QWidget& w = *s.widget;
    if (w.layoutDirection() != cell.direction)
        w.setLayoutDirection(cell.direction);
    const QSize hint = w.sizeHint().expandedTo(w.minimumSizeHint()).boundedTo(w.maximumSize());
    const QRect r = cell.rect;
    if (!painter || r.width() <= 0 || r.height() <= 0)
        return hint.width();
    // A widget 120 wide in a cell of 90 is either laid out again at 90 or, with scaleDown,
    // rendered at 120 and drawn at 0.75.
    QSize size(hint.width(), std::min(hint.height(), r.height()));
    double scale = 1.0;
    if (hint.width() > r.width()) {
        if (fit == CellFit::scaleDown)
            scale = double(r.width()) / hint.width();
        else
            size.setWidth(r.width());
    }
    // The picture follows the widget's size, the screen and the theme it is drawn in.
    const Theme& t = themeOf(cell.view);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString pictureKey = QStringLiteral("%1x%2@%3|%4|%5|%6")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(dpr)
                                   .arg(int(cell.direction))
                                   .arg(t.scheme.surface.rgba())
                                   .arg(t.scheme.primary.rgba());
    if (s.pictureKey != pictureKey || s.picture.isNull()) {
        if (w.size() != size)
            w.resize(size);
        if (QLayout* l = w.layout())
            l->activate();
        QPixmap pm(size * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        // Only the children flag is passed, without the window background, so the row's background
        // and selection show through the picture.
        w.render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        s.picture = pm;
        s.pictureKey = pictureKey;
    }
    const double dw = size.width() * scale, dh = size.height() * scale;
    double x = r.left();
    if (placesCentred(cell))
        x = r.left() + (r.width() - dw) / 2;
    else if (placesAtRight(cell))
        x = r.right() + 1 - dw;
    const double y = r.top() + (r.height() - dh) / 2;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    painter->drawPixmap(QRectF(std::round(x), std::round(y), dw, dh), s.picture, QRectF(QPointF(0, 0), s.picture.size()));
    painter->restore();
    return hint.width();
}

} // namespace tavrin::ui
