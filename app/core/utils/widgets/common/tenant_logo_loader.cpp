/*
 * Turns the product logo about its centre while the widget is shown, or centres a spinner when
 * there is no logo. The first show decides between the two; later shows and hides just start and
 * stop the animation, whose angle paintEvent reads.
 */
#include "core/utils/widgets/common/tenant_logo_loader.h"

#include "core/utils/widgets/common/tenant_logo.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

namespace tavrin::ui {

// ---- TenantLogoLoader ----

namespace {

constexpr int kLogoSide = 64;

} // namespace

TenantLogoLoader::TenantLogoLoader(std::optional<QColor> background, QWidget* parent)
    : QWidget(parent), m_bg(background)
{
    setMinimumSize(kLogoSide, kLogoSide);
    m_turn.setStartValue(0.0);
    m_turn.setEndValue(360.0);
    m_turn.setDuration(periodMs());
    // A negative count loops until stop() is called.
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void TenantLogoLoader::showEvent(QShowEvent*)
{
    if (!m_prepared) {
        m_prepared = true;
        if (const std::optional<QImage> logo = productLogo()) {
            const qreal dpr = devicePixelRatioF();
            QImage drawn = logo->scaled(QSize(kLogoSide, kLogoSide) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            drawn.setDevicePixelRatio(dpr);
            m_logo = std::move(drawn);
        } else {
            m_spinner = new AppSpinner(20, 2, {}, this);
            // The spinner comes after the widget got its size, so it is centred by hand; the
            // handler ignores its event, which makes null fine here.
            resizeEvent(nullptr);
            m_spinner->show();
        }
    }
    if (m_logo)
        m_turn.start();
}

// A stopped animation begins again at 0 degrees on the next show.
void TenantLogoLoader::hideEvent(QHideEvent*) { m_turn.stop(); }

void TenantLogoLoader::resizeEvent(QResizeEvent*)
{
    if (m_spinner)
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void TenantLogoLoader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_bg)
        p.fillRect(rect(), *m_bg);
    if (!m_logo)
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // With the origin in the middle, the rotation turns the logo in place.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_turn.currentValue().toDouble());
    p.drawImage(QRectF(-kLogoSide / 2.0, -kLogoSide / 2.0, kLogoSide, kLogoSide), *m_logo);
}

} // namespace tavrin::ui
