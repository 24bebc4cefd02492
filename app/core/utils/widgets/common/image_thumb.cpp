/*
 * Shows an item's picture in a rounded box of fixed size, with an icon in its place until one
 * arrives. The constructor and setItem both go through load, which asks the environment's item
 * store and takes the answer in a callback. Without an address or a store, or on a failed load,
 * the icon stays.
 */
#include "core/utils/widgets/common/image_thumb.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QPainterPath>

namespace tavrin::ui {

// ---- ImageThumb ----

ImageThumb::ImageThumb(const std::optional<QString>& address, qint64 itemId, double height, double width,
                       std::optional<double> radius, QWidget* parent)
    : QWidget(parent), m_address(address), m_id(itemId), m_h(height), m_w(width), m_radius(radius.value_or(0.15 * height))
{
    setFixedSize(int(width), int(height));
    load();
}

void ImageThumb::load()
{
    // Counted even when there is no address, so any earlier request becomes stale: a picture asked
    // for as load 1 is dropped once setItem has made the count 2.
    const quint64 current = ++m_loads;
    if (m_address && !m_address->isEmpty())
        if (auto store = kitEnv(this)->imageStores().itemImages) {
            // The answer may come after the thumb is gone; the guarded pointer is then null.
            QPointer<ImageThumb> self = this;
            store->load(cacheKey(), QUrl(*m_address), [self, current](std::optional<QImage> img) {
                if (self && img && self->m_loads == current) {
                    self->m_picture = *img;
                    self->update();
                    Q_EMIT self->loaded();
                }
            });
        }
}

void ImageThumb::setItem(const std::optional<QString>& address, qint64 itemId)
{
    if (address == m_address && itemId == m_id)
        return;
    m_address = address;
    m_id = itemId;
    // Cleared before load, since a store that answers at once would otherwise have its picture
    // wiped.
    m_picture.reset();
    update();
    load();
}

void ImageThumb::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    p.fillRect(rect(), s.surfaceBright.isValid() ? s.surfaceBright : s.surface);
    if (m_picture) {
        // Covering the box, cropped to fill.
        const QSizeF sz = QSizeF(m_picture->size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        // The offsets centre the picture and go negative on the cropped side: 200 by 100 in a box
        // of 50 by 50 scales to 100 by 50 and starts at x = -25.
        p.drawImage(QRectF((width() - sz.width()) / 2, (height() - sz.height()) / 2, sz.width(), sz.height()), *m_picture);
        return;
    }
    const double is = iconSize();
    paintIcon(p, AppIcon::image, QRectF((width() - is) / 2, (height() - is) / 2, is, is), s.outline);
}

} // namespace tavrin::ui
