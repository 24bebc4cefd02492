/*
 * Builds a widget for an icon reference, which may be a QIcon, stroke paths or a string naming an
 * asset or a network picture. classifyIconReference() picks the kind from the held type, the
 * address prefix and the file ending, and getIconWidget() builds the matching widget or falls back
 * to a drawn placeholder. Asset files are read at once, while network replies fill in a widget
 * that has already been returned. Animations run in LottieView, where a timer moves the frame
 * number and painting renders that frame. AssetGenImage serves bundled pictures and the list of
 * asset paths.
 */
#include "core/common/icon_helper.h"

#include "core/platform/shared_network_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <rlottie.h>

namespace tavrin {

namespace {

// Keeps the part before the first question mark: "a.svg?v=2" becomes "a.svg", and text without one
// comes back whole.
QString withoutQuery(const QString& ref) { return ref.section(QLatin1Char('?'), 0, 0); }
bool isNetwork(const QString& ref)
{
    return ref.startsWith(QLatin1String("http://")) || ref.startsWith(QLatin1String("https://"));
}

// The process's one manager: another would start a thread and keep connections of its own.
QNetworkAccessManager* imageNetwork() { return sharedNetworkAccess().get(); }

// Recolours a picture as a flat silhouette. SourceIn keeps the alpha already in the pixmap and
// takes the colour from the fill, so transparent areas stay transparent and soft edges stay soft.
// Without a colour the picture keeps its own colours.
QPixmap tinted(QPixmap pm, const std::optional<QColor>& color)
{
    if (!color)
        return pm;
    QPainter p(&pm);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), *color);
    return pm;
}

QPixmap svgPixmap(QSvgRenderer& r, int size, const std::optional<QColor>& color)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QSizeF s = r.defaultSize();
    // A 24x12 drawing in a box of 48 becomes 48x24 and is drawn at (0, 12), centred with
    // transparent bands above and below.
    s.scale(size, size, Qt::KeepAspectRatio); // contain
    r.render(&p, QRectF((size - s.width()) / 2, (size - s.height()) / 2, s.width(), s.height()));
    // Ended before the pixmap is handed on, since tinted() opens a painter of its own on it.
    p.end();
    return tinted(pm, color);
}

// Strokes the outline icon set's paths, or its picture of an image that is not available.
class StrokeIcon : public QWidget {
public:
    StrokeIcon(StrokeIconData data, int size, QColor color, qreal width, bool fallback)
        : m_data(std::move(data)), m_color(color), m_width(width), m_fallback(fallback)
    {
        setObjectName(fallback ? QStringLiteral("fallbackIcon") : QStringLiteral("strokeIcon"));
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal scale = width() / m_data.viewBox;
        // Paths stay in viewBox units and the painter does the scaling. The pen scales too: with a
        // viewBox of 24 in a 48 pixel widget, a width of 1.5 is drawn 3 pixels wide.
        p.scale(scale, scale);
        p.setPen(QPen(m_color, m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The placeholder has fixed coordinates and does not look at m_data.paths.
        if (m_fallback) {
            // A framed landscape crossed by a diagonal line.
            p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
            p.drawEllipse(QPointF(8.5, 8.5), 1.5, 1.5);
            QPainterPath hills;
            hills.moveTo(3, 17);
            hills.lineTo(9, 12);
            hills.lineTo(13, 15);
            hills.lineTo(16, 13);
            hills.lineTo(21, 17);
            p.drawPath(hills);
            p.drawLine(QPointF(2, 2), QPointF(22, 22));
            return;
        }
        for (const QPainterPath& path : m_data.paths)
            p.drawPath(path);
    }

private:
    StrokeIconData m_data;
    QColor m_color;
    qreal m_width;
    bool m_fallback;
};

// A grey shimmer over a box of the given colour while a network picture loads.
class Shimmer : public QWidget {
public:
    Shimmer(int size, std::optional<QColor> fill, QWidget* parent) : QWidget(parent), m_fill(fill)
    {
        setObjectName(QStringLiteral("shimmer"));
        setFixedSize(size, size);
        auto* anim = new QVariantAnimation(this);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setDuration(1200);
        // Loops until it is stopped. The animation is a child of this widget and ends with it.
        anim->setLoopCount(-1);
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_phase = v.toReal();
            update();
        });
        anim->start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // 15 percent of the width, so a 40 pixel box gets a radius of 6.
        const qreal radius = 15.0 * width() / 100.0; // scaled to the box
        box.addRoundedRect(rect(), radius, radius);
        p.fillPath(box, m_fill.value_or(Qt::transparent));
        // The gradient is one box wide and travels two box widths per cycle. For a width of 100 it
        // spans -100 to 0 at phase 0, 0 to 100 at 0.5 and 100 to 200 at 1. Outside its span the
        // end colours continue, so the box goes from all light to all dark.
        QLinearGradient g(QPointF(-width() + 2 * width() * m_phase, 0), QPointF(2 * width() * m_phase, 0));
        // The alpha of 160 lets the box colour painted before show through.
        g.setColorAt(0, QColor(0x9e, 0x9e, 0x9e, 160)); // grey 500
        g.setColorAt(1, QColor(0xf5, 0xf5, 0xf5, 160)); // grey 100
        p.fillPath(box, g);
    }

private:
    std::optional<QColor> m_fill;
    qreal m_phase = 0;
};

// Shows a shimmer at the final size until the download ends, then swaps in the rendered picture.
// The size is fixed from the start, so the surrounding layout does not jump when the picture
// arrives.
class NetworkSvg : public QWidget {
public:
    NetworkSvg(const QString& url, int size, std::optional<QColor> color)
    {
        setObjectName(QStringLiteral("networkSvg"));
        setFixedSize(size, size);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* shimmer = new Shimmer(size, color, this);
        layout->addWidget(shimmer);
        QNetworkReply* reply = imageNetwork()->get(QNetworkRequest(QUrl(url.trimmed())));
        // As a child of the widget, the reply goes away with it, and naming the widget as the
        // connection's context keeps the handler from running after that.
        reply->setParent(this);
        connect(reply, &QNetworkReply::finished, this, [this, layout, reply, shimmer, size, color] {
            // Deferred, because the reply is still emitting the signal that called this handler.
            reply->deleteLater();
            // There is no separate error check: a failed download, or a body that is not SVG, ends
            // up as an invalid renderer.
            QSvgRenderer r(reply->readAll());
            if (!r.isValid())
                return; // the shimmer stays as the placeholder
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setPixmap(svgPixmap(r, size, color));
            layout->replaceWidget(shimmer, label);
            // replaceWidget() takes the shimmer out of the layout but does not delete it, so that
            // is done here, and its endless animation stops too.
            shimmer->deleteLater();
        });
    }
};

} // namespace

QList<LottieColorOverride> colorLottieDelegates(const QColor& primary, const QColor& secondary)
{
    return {{{QStringLiteral("**"), QStringLiteral(".secondary"), QStringLiteral("**")}, secondary},
            {{QStringLiteral("**"), QStringLiteral(".primary"), QStringLiteral("**")}, primary}};
}

// The order of the tests does not matter for the first two kinds, as a variant holds one type at a
// time. For strings the ending is tested without the query, so an https reference ending in
// "a.svg?v=2" is a networkSvg. Endings are case-sensitive, and anything else, such as ".png",
// gives the fallback.
IconKind classifyIconReference(const IconReference& reference)
{
    if (std::holds_alternative<QIcon>(reference))
        return IconKind::iconFont;
    if (std::holds_alternative<StrokeIconData>(reference))
        return IconKind::strokePaths;
    if (const auto* text = std::get_if<QString>(&reference)) {
        const QString path = withoutQuery(*text).trimmed();
        const bool net = isNetwork(text->trimmed());
        if (path.endsWith(QLatin1String(".json")))
            return net ? IconKind::networkAnimation : IconKind::assetAnimation;
        if (path.endsWith(QLatin1String(".svg")))
            return net ? IconKind::networkSvg : IconKind::assetSvg;
    }
    return IconKind::fallback;
}

QString assetRoot()
{
    // Resolved from the folder of the executable and not from the working directory, so it does
    // not matter where the program is started from. It needs the application object to exist.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/tavrin"));
}

// An absolute path passes through unchanged, and root then has no effect.
QString assetPath(const QString& relative, const QString& root) { return QDir(root).absoluteFilePath(relative); }

// Returns a new widget without a parent, so the caller must place it in a layout or delete it. Not
// all the parameters apply to each kind: overrides and repeat reach only animations, strokeWidth
// only stroke icons and the fallback, and color does not reach animations, which are recoloured
// through overrides.
QWidget* IconHelper::getIconWidget(const IconReference& reference, int size, std::optional<QColor> color,
                                   const QList<LottieColorOverride>& overrides, bool repeat,
                                   std::optional<qreal> strokeWidth, const QString& root)
{
    const IconKind kind = classifyIconReference(reference);
    switch (kind) {
    case IconKind::iconFont: {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("fontIcon"));
        label->setFixedSize(size, size);
        // std::get cannot throw here, since the kind was derived from the type the variant holds.
        // The same goes for the other cases.
        label->setPixmap(tinted(std::get<QIcon>(reference).pixmap(size, size), color));
        return label;
    }
    case IconKind::strokePaths:
        return new StrokeIcon(std::get<StrokeIconData>(reference), size, color.value_or(Qt::black),
                              strokeWidth.value_or(1.5), false);
    case IconKind::assetAnimation:
    case IconKind::networkAnimation: {
        const QString ref = std::get<QString>(reference).trimmed();
        auto* view = new LottieView(size, repeat, overrides);
        view->setObjectName(kind == IconKind::assetAnimation ? QStringLiteral("assetAnimation")
                                                             : QStringLiteral("networkAnimation"));
        if (kind == IconKind::assetAnimation) {
            QFile f(assetPath(ref, root));
            // If the file cannot be opened, the view is still returned at its full size and stays
            // empty.
            if (f.open(QIODevice::ReadOnly))
                view->load(f.readAll(), ref);
        } else {
            QNetworkReply* reply = imageNetwork()->get(QNetworkRequest(QUrl(ref)));
            // The view owns the reply, so dropping the icon during the download also drops the
            // request.
            reply->setParent(view);
            QObject::connect(reply, &QNetworkReply::finished, view, [view, reply, ref] {
                reply->deleteLater();
                view->load(reply->readAll(), ref);
            });
        }
        return view;
    }
    case IconKind::assetSvg: {
        auto* label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("assetSvg"));
        label->setFixedSize(size, size);
        QSvgRenderer r(assetPath(std::get<QString>(reference).trimmed(), root));
        // A missing or broken file leaves an empty label of the right size, not the fallback
        // picture.
        if (r.isValid())
            label->setPixmap(svgPixmap(r, size, color));
        return label;
    }
    case IconKind::networkSvg:
        return new NetworkSvg(std::get<QString>(reference), size, color);
    case IconKind::fallback:
        break;
    }
    // Reached for references that no kind matched. The default line is thinner than for real
    // stroke icons, 1.0 against 1.5.
    return new StrokeIcon({}, size, color.value_or(Qt::black), strokeWidth.value_or(1.0), true);
}

// The timer is only wired up here. It starts in load(), so until then the view is blank and idle.
LottieView::LottieView(int size, bool repeat, QList<LottieColorOverride> overrides, QWidget* parent)
    : QWidget(parent), m_size(size), m_repeat(repeat), m_overrides(std::move(overrides)), m_timer(new QTimer(this))
{
    setFixedSize(size, size);
    connect(m_timer, &QTimer::timeout, this, &LottieView::advance);
}

LottieView::~LottieView() = default;

// Replaces the current animation and starts playing from frame 0; false means the data could not
// be read as an animation. rlottie caches by cacheKey, so one key has to stand for one JSON text.
bool LottieView::load(const QByteArray& json, const QString& cacheKey)
{
    // The old animation is dropped before the check, so after a failed load the view paints
    // nothing. That is why advance() and paintEvent() test m_anim.
    m_anim = rlottie::Animation::loadFromData(json.toStdString(), cacheKey.toStdString());
    if (!m_anim)
        return false;
    // Overrides change stroke colours only, and by red, green and blue: the alpha of the given
    // colour is not passed on. They have to be set on each newly loaded animation.
    for (const auto& o : std::as_const(m_overrides))
        m_anim->setValue<rlottie::Property::StrokeColor>(
            o.keyPath.join(QLatin1Char('.')).toStdString(),
            rlottie::Color(float(o.color.redF()), float(o.color.greenF()), float(o.color.blueF())));
    // Premultiplied ARGB is the pixel layout rlottie writes, which lets it draw straight into this
    // image.
    m_image = QImage(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
    m_frame = 0;
    // A file without a usable frame rate plays at 30 frames a second. The interval is cut to whole
    // milliseconds: 33 for 30 frames, 16 for 60.
    const double fps = m_anim->frameRate() > 0 ? m_anim->frameRate() : 30.0;
    m_timer->start(int(1000.0 / fps)); // plays at once
    update();
    return true;
}

void LottieView::advance()
{
    if (!m_anim)
        return;
    // With 60 frames the numbers run from 0 to 59. At 59 a repeating view goes back to 0, while a
    // single run stops the timer and keeps showing the last frame on later repaints.
    if (m_frame + 1 >= m_anim->totalFrame()) {
        if (!m_repeat) {
            m_timer->stop();
            return;
        }
        m_frame = 0;
    } else {
        ++m_frame;
    }
    update();
}

void LottieView::paintEvent(QPaintEvent*)
{
    if (!m_anim)
        return;
    // One image serves all the frames, so it is cleared before each is drawn.
    m_image.fill(Qt::transparent);
    // The surface only points at the pixels of m_image and holds no copy. The stride is given in
    // bytes.
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(m_image.bits()), size_t(m_size), size_t(m_size),
                             size_t(m_image.bytesPerLine()));
    // Renders on the calling thread and returns when the frame is complete, so the image can be
    // drawn right after.
    m_anim->renderSync(m_frame, surface);
    QPainter(this).drawImage(0, 0, m_image);
}

QWidget* AssetGenImage::image(QWidget* parent) const
{
    // Contain: the picture keeps its aspect inside the label's box.
    class ContainImage : public QWidget {
    public:
        // The file is read once, at construction. If it cannot be loaded the pixmap is null and
        // the widget paints nothing.
        ContainImage(const QString& file, QWidget* parent) : QWidget(parent), m_pixmap(file) {}

    protected:
        void paintEvent(QPaintEvent*) override
        {
            if (m_pixmap.isNull())
                return;
            QSize s = m_pixmap.size();
            // Worked out at each paint, so the picture follows the widget's size, growing as well
            // as shrinking. A 200x100 picture in a 100x100 widget is drawn at 100x50, starting at
            // (0, 25).
            s.scale(size(), Qt::KeepAspectRatio);
            QPainter p(this);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_pixmap);
        }

    private:
        QPixmap m_pixmap;
    };
    return new ContainImage(assetPath(m_path, m_root), parent);
}

const QStringList& AssetGenImage::allAssets()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs. Paths are relative, in the form assetPath() takes.
    static const QStringList all = [] {
        QStringList a{
            QStringLiteral("assets/google_fonts/Almarai/Almarai-Regular.ttf"),
            QStringLiteral("assets/google_fonts/Almarai/Almarai-Bold.ttf"),
            QStringLiteral("assets/logo/KAV-Icon-White.png"),
            QStringLiteral("assets/logo/kav_logo.png"),
            QStringLiteral("assets/images/dashboard_kpi_cards.png"),
            QStringLiteral("assets/images/dashboard_orders_chart.png"),
            QStringLiteral("assets/images/dashboard_status_donut.png"),
            QStringLiteral("assets/icons/sar.png"),
            QStringLiteral("assets/icons/Face_ID.svg"),
            QStringLiteral("assets/icons/approval.svg"),
        };
        // Bare file names; the loop puts the icons folder in front, giving for example
        // "assets/icons/driver.json".
        for (const char* name :
             {"doodle-attendance.json", "doodle-inventry.json", "doodle-orders.json", "doodle-pos.json",
              "doodle-tasks.json", "doodle-wallet.json", "doodle_empty_list.json", "doodle_empty_order_box.json",
              "doodle_error.json", "doodle_space_shuttle.json", "doodle_success.json", "approvedLottie.json",
              "driver.json", "empty_box_lottie.json", "empty_envelope_lottie.json", "empty_tickets.json",
              "error.json", "fail.json", "hourglass.json", "no_search_result.json", "order_box.json",
              "qr_scan.json", "scanner.json", "scanner_qr.json", "search.json", "single-user.json",
              "start_chat.json", "successfully.json", "task_animated.json", "team.json", "ticket.json"})
            a << QStringLiteral("assets/icons/") + QLatin1String(name);
        // The sound sits beside the assets folder, so its path does not start with "assets/".
        a << QStringLiteral("alerts/scan_beep.wav");
        return a;
    }();
    return all;
}

} // namespace tavrin
