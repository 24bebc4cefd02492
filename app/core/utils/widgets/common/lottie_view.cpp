/*
 * Plays a vector animation from the resources by rendering one frame at a time into an image. The
 * constructor loads it and sets up a player whose values are frame numbers; each value is stored
 * in m_frame and triggers a repaint, which renders that frame. Showing the view starts the player
 * and hiding it stops it. If the asset can't be read or parsed, m_anim stays null and the view
 * paints nothing.
 */
#include "core/utils/widgets/common/lottie_view.h"

#include "core/utils/layout/app_tokens.h"

#include <QFile>
#include <QPainter>
#include <rlottie.h>

namespace tavrin::ui {

std::vector<LottieColorOverride> ColorLottieDelegates::of(const QColor& primary, const QColor& secondary)
{
    // The double stars match any depth, so a named layer is tinted wherever it is nested, along
    // with all it contains.
    return {{"**.primary.**", primary}, {"**.secondary.**", secondary}, {"**.tertiary.**", secondary}};
}

LottieView::LottieView(const QString& asset, double height, bool loop, QWidget* parent)
    : QWidget(parent), m_height(height), m_loop(loop)
{
    setFixedHeight(int(height));
    setMinimumWidth(int(height));
    QFile f(QStringLiteral(":/") + asset);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray json = f.readAll();
        m_anim = rlottie::Animation::loadFromData(json.toStdString(), asset.toStdString(), "", false);
    }
    if (m_anim) {
        const int frames = int(m_anim->totalFrame());
        m_player.setStartValue(0);
        // Frame numbers start at 0, so 60 frames play from 0 to 59; the bound keeps an empty
        // animation at 0.
        m_player.setEndValue(std::max(0, frames - 1));
        // rlottie gives seconds, Qt takes milliseconds.
        m_player.setDuration(int(m_anim->duration() * 1000));
        m_player.setLoopCount(loop ? -1 : 1);
        connect(&m_player, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_frame = v.toInt();
            update();
        });
        // With animations disabled the still end frame shows.
        m_frame = AppMotion::animationsDisabled(this) ? std::max(0, frames - 1) : 0;
    }
}

LottieView::~LottieView() = default;

size_t LottieView::totalFrames() const { return m_anim ? m_anim->totalFrame() : 0; }

void LottieView::setColorOverrides(const std::vector<LottieColorOverride>& overrides)
{
    if (!m_anim)
        return;
    for (const auto& o : overrides) {
        const rlottie::Color c(o.color.redF(), o.color.greenF(), o.color.blueF());
        m_anim->setValue<rlottie::Property::FillColor>(o.keyPath, c);
        m_anim->setValue<rlottie::Property::StrokeColor>(o.keyPath, c);
    }
    update();
}

QImage LottieView::renderFrame(int frame, QSize size) const
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (!m_anim || size.isEmpty())
        return img;
    // The surface borrows the image's pixels, so rendering writes straight into img; renderSync
    // finishes before the image is returned.
    rlottie::Surface s(reinterpret_cast<uint32_t*>(img.bits()), size_t(size.width()), size_t(size.height()),
                       size_t(img.bytesPerLine()));
    m_anim->renderSync(size_t(frame), s);
    return img;
}

void LottieView::showEvent(QShowEvent*)
{
    if (!m_anim)
        return;
    // The environment is known once the view sits in its window.
    if (AppMotion::animationsDisabled(this))
        m_frame = std::max(0, int(m_anim->totalFrame()) - 1);
    else
        m_player.start();
}

// A hidden view needs no ticks. Starting a stopped player begins at the first frame again, so a
// view that plays once replays when shown again.
void LottieView::hideEvent(QHideEvent*) { m_player.stop(); }

void LottieView::paintEvent(QPaintEvent*)
{
    if (!m_anim)
        return;
    const int side = int(std::min(width(), height()));
    const qreal dpr = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a side of 100 at ratio 2 gives 200 by 200 pixels,
    // drawn over 100 logical ones.
    QImage img = renderFrame(m_frame, QSize(side, side) * dpr);
    img.setDevicePixelRatio(dpr);
    QPainter p(this);
    p.drawImage(QPointF((width() - side) / 2.0, (height() - side) / 2.0), img);
}

} // namespace tavrin::ui
