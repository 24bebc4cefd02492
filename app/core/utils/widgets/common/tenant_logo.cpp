/*
 * Shows a tenant's logo in a fixed square, clipped to rounded corners. The constructor settles
 * what to show while the picture loads, the store's answer then changes m_shown, and paintEvent
 * reads that state on the next repaint. Without a picture, the caller's fallback widget covers the
 * square if there is one, else the product logo is painted, else a plain icon.
 */
#include "core/utils/widgets/common/tenant_logo.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QPainterPath>

namespace tavrin::ui {
namespace {

void drawPlaceholderLogo(QPainter& p, const QRectF& r, const Theme& t)
{
    // A fifth is left free on each side, so a 40 wide box holds a 24 wide icon.
    paintIcon(p, AppIcon::image, r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2),
              t.scheme.outline);
}
} // namespace
} // namespace tavrin::ui

namespace tavrin::ui {

std::optional<QImage> productLogo()
{
    QImage img(QStringLiteral(":/assets/logo/kav_logo.png"));
    if (img.isNull())
        return std::nullopt;
    return img;
}

// ---- TenantLogo ----

TenantLogo::TenantLogo(const std::optional<QString>& address, double size, double radius, QWidget* fallback,
                       QWidget* parent)
    : QWidget(parent), m_fallback(fallback), m_size(size), m_radius(radius)
{
    setFixedSize(int(size), int(size));
    if (fallback) {
        fallback->setParent(this);
        fallback->setGeometry(rect());
        fallback->hide();
    }
    if (!address || address->isEmpty()) {
        showReplacement();
        return;
    }
    m_shown = TenantLogoShown::productLogo; // while loading: the product logo, never the fallback
    auto store = kitEnv(this)->imageStores().tenantLogos;
    if (!store) {
        showReplacement();
        return;
    }
    // Set before the call, so it already holds if the answer comes within load().
    m_requested = true;
    // The answer may come after the widget is gone; the guarded pointer turns null then and the
    // answer is dropped.
    QPointer<TenantLogo> self = this;
    store->load(*address, QUrl(*address), [self](std::optional<QImage> img) {
        if (!self)
            return;
        if (img) {
            self->m_picture = *img;
            self->m_shown = TenantLogoShown::picture;
            self->update();
        } else {
            self->showReplacement();
        }
    });
}

void TenantLogo::showReplacement()
{
    m_shown = m_fallback ? TenantLogoShown::replacement : TenantLogoShown::productLogo;
    if (m_fallback)
        m_fallback->show();
    update();
}

void TenantLogo::paintEvent(QPaintEvent*)
{
    // The fallback child fills the whole square, so nothing is painted beneath it.
    if (m_shown == TenantLogoShown::replacement && m_fallback)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    if (m_shown != TenantLogoShown::picture) {
        // The cache is keyed by device pixels: 40 logical at a ratio of 2 asks for 80. The key is
        // stored even when the logo is missing, so a missing logo is not looked up again at each
        // paint.
        const QSize drawn = size() * devicePixelRatioF();
        if (drawn != m_productFor) {
            m_productFor = drawn;
            const std::optional<QImage> logo = productLogo();
            m_product = logo ? std::optional(logo->scaled(drawn, Qt::KeepAspectRatio, Qt::SmoothTransformation)) : std::nullopt;
        }
    }
    const std::optional<QImage>& img = m_shown == TenantLogoShown::picture ? m_picture : m_product;
    if (!img) {
        drawPlaceholderLogo(p, QRectF(rect()), themeOf(this));
        return;
    }
    // Fitted inside without cropping.
    const QSizeF s = QSizeF(img->size()).scaled(size(), Qt::KeepAspectRatio);
    // A 200 by 100 picture in a 50 square is drawn 50 by 25, starting 12.5 down.
    p.drawImage(QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()), *img);
}

} // namespace tavrin::ui
