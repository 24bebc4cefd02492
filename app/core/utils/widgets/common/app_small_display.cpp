#include "core/utils/widgets/common/app_small_display.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tavrin::ui {

namespace {
// A function-local static is created on first use, so the slot is ready whatever the order of
// static initialisation. It starts out null, and callers must handle that.
std::shared_ptr<ImageStore>& logoStore()
{
    static std::shared_ptr<ImageStore> s;
    return s;
}
std::shared_ptr<ImageStore>& itemStore()
{
    static std::shared_ptr<ImageStore> s;
    return s;
}
void drawPlaceholderLogo(QPainter& p, const QRectF& r, const Theme& t)
{
    // Insetting each side by a fifth leaves the icon 60 percent of the box: a 50-pixel square gets
    // a 30-pixel icon.
    paintIcon(p, AppIcon::image, r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2),
              t.scheme.outline);
}
} // namespace

void ImageStores::setTenantLogoStore(std::shared_ptr<ImageStore> s) { logoStore() = std::move(s); }
void ImageStores::setItemImageStore(std::shared_ptr<ImageStore> s) { itemStore() = std::move(s); }
std::shared_ptr<ImageStore> ImageStores::tenantLogos() { return logoStore(); }
std::shared_ptr<ImageStore> ImageStores::itemImages() { return itemStore(); }

std::optional<QImage> productLogo()
{
    // The image is read from the resources at each call, with nothing cached here; the loader
    // widget keeps its own copy for that reason, as it repaints continuously.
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
    // The size is fixed before the fallback is placed, since the fallback takes its geometry from
    // rect().
    setFixedSize(int(size), int(size));
    if (fallback) {
        // The logo takes the fallback as its child, so it is destroyed with it, and keeps it
        // hidden until a replacement is called for.
        fallback->setParent(this);
        fallback->setGeometry(rect());
        fallback->hide();
    }
    if (!address || address->isEmpty()) {
        showReplacement();
        return;
    }
    // Set before load() is called, so that an answer arriving during the call is not overwritten
    // afterwards.
    m_shown = TenantLogoShown::productLogo; // while loading: the product logo, never the fallback
    auto store = ImageStores::tenantLogos();
    if (!store) {
        showReplacement();
        return;
    }
    // Stays false when the address is empty or no store is set, so requested() tells whether a
    // load was really started.
    m_requested = true;
    // The answer may come after the widget is gone; the guarded pointer is then null and the
    // callback does nothing.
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
    // Without a fallback widget the product logo serves as the replacement, so the state records
    // what is really on screen.
    m_shown = m_fallback ? TenantLogoShown::replacement : TenantLogoShown::productLogo;
    if (m_fallback)
        m_fallback->show();
    update();
}

void TenantLogo::paintEvent(QPaintEvent*)
{
    // The fallback is a child that paints itself, so nothing is drawn beneath it. If it has been
    // destroyed meanwhile, the guarded pointer is null and the product logo is painted instead.
    if (m_shown == TenantLogoShown::replacement && m_fallback)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    std::optional<QImage> img = m_shown == TenantLogoShown::picture ? m_picture : productLogo();
    if (!img) {
        drawPlaceholderLogo(p, QRectF(rect()), themeOf(this));
        return;
    }
    // Fitted inside without cropping.
    const QSizeF s = QSizeF(img->size()).scaled(size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()), *img);
}

// ---- TenantLogoLoader ----

TenantLogoLoader::TenantLogoLoader(std::optional<QColor> background, QWidget* parent)
    : QWidget(parent), m_bg(background), m_logo(productLogo())
{
    setMinimumSize(64, 64);
    // The presence of the logo decides the mode for the widget's whole life: either a spinner
    // child or the endless turn, not both.
    if (!m_logo) {
        m_spinner = new AppSpinner(20, 2, {}, this);
    } else {
        m_turn.setStartValue(0.0);
        // 0 and 360 degrees look the same, so the jump back at the end of a loop is not visible.
        // The turn runs evenly, reaching 90 degrees after 450 ms.
        m_turn.setEndValue(360.0);
        m_turn.setDuration(1800);
        m_turn.setLoopCount(-1);
        connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_turn.start();
    }
}

void TenantLogoLoader::resizeEvent(QResizeEvent*)
{
    // The spinner is not in a layout, so it has to be centred again at each change of size.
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
    // The origin moves to the centre before the rotation, so the logo, drawn from -32 to 32 around
    // it, spins in place instead of swinging about the top left corner.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_turn.currentValue().toDouble());
    p.drawImage(QRectF(-32, -32, 64, 64), *m_logo);
}

// ---- ImageThumb ----

ImageThumb::ImageThumb(const std::optional<QString>& address, qint64 itemId, double height, double width,
                       std::optional<double> radius, QWidget* parent)
    : QWidget(parent), m_id(itemId), m_h(height), m_w(width), m_radius(radius.value_or(0.15 * height))
{
    setFixedSize(int(width), int(height));
    if (address && !address->isEmpty())
        if (auto store = ImageStores::itemImages()) {
            QPointer<ImageThumb> self = this;
            // The key is made from the item id alone, so a different address for the same item
            // asks the store under the same key.
            store->load(cacheKey(), QUrl(*address), [self](std::optional<QImage> img) {
                // A failed load changes nothing: m_picture stays empty and the placeholder icon
                // remains.
                if (self && img) {
                    self->m_picture = *img;
                    self->update();
                }
            });
        }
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
        p.drawImage(QRectF((width() - sz.width()) / 2, (height() - sz.height()) / 2, sz.width(), sz.height()), *m_picture);
        return;
    }
    // The icon is half the height, kept between 24 and 48: a thumb 40 high gets 24, one 120 high
    // gets 48.
    const double is = iconSize();
    paintIcon(p, AppIcon::image, QRectF((width() - is) / 2, (height() - is) / 2, is, is), s.outline);
}

// ---- AppCopyableText ----

AppCopyableText::AppCopyableText(const QString& value, const std::optional<QString>& display, bool wrap,
                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_value(value), m_display(display), m_onTap(std::move(onTap))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const bool tappable = static_cast<bool>(m_onTap);
    auto* text = new ThemedLabel(
        shownText(),
        [tappable](const Theme& t) { return tappable ? t.style(TextRole::bodySmall).withWeight(600) : t.style(TextRole::bodySmall); },
        [tappable](const Theme& t) { return tappable ? t.scheme.primary : t.scheme.onSurface; });
    text->setWordWrap(wrap);
    text->setObjectName(QStringLiteral("copyText"));
    if (tappable) {
        text->setCursor(Qt::PointingHandCursor);
        text->installEventFilter(this);
    }
    row->addWidget(text);
    auto* icon = new IconBox(AppIcon::copy, 17, 13, [](const Theme& t) { return t.scheme.outline; });
    icon->setCursor(Qt::PointingHandCursor);
    icon->setObjectName(QStringLiteral("copyIcon"));
    row->addWidget(icon);
    // The stretch takes up the spare width, which keeps the icon next to the text instead of at
    // the far edge.
    row->addStretch();
    // A small event filter that turns a mouse release on a plain child widget into a call, so the
    // label and icon need no subclasses of their own. Returning false lets the watched widget
    // still handle the event.
    struct Clicks : QObject {
        std::function<void()> f;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                f();
            return false;
        }
    };
    auto* c = new Clicks;
    // Parented to the widget it watches, the filter lives exactly as long as it is needed. Its
    // callback uses this, which is sound because the icon is itself a child of this widget.
    c->setParent(icon);
    c->f = [this] { copy(); };
    icon->installEventFilter(c);
    if (tappable) {
        auto* t = new Clicks;
        t->setParent(text);
        t->f = m_onTap;
        text->installEventFilter(t);
    }
}

QString AppCopyableText::shownText() const { return m_display.value_or(m_value); }

void AppCopyableText::copy()
{
    // The raw value goes to the clipboard even when another text is displayed, for instance a
    // shortened form.
    QApplication::clipboard()->setText(m_value);
    SnackBarMessenger::of(this)->enqueue(
        {AppIcon::check, Ctx::isAr(this) ? QStringLiteral("تم النسخ") : QStringLiteral("Copied"), false, 1000});
}

// ---- AppLabeledValue ----

AppLabeledValue::AppLabeledValue(const QString& label, const std::optional<QString>& value, KavBadge* badge, QWidget* parent)
    : QWidget(parent), m_badge(badge)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(new ThemedLabel(label, [](const Theme& t) { return t.style(TextRole::bodySmall); },
                                   [](const Theme& t) { return t.scheme.onSurface; }));
    // A badge takes precedence: the value is then ignored, m_value stays null and valueText()
    // returns an empty string. With no badge and no value, valueText() returns the dash that is
    // shown.
    if (badge) {
        col->addWidget(badge, 0, Qt::AlignLeading);
    } else {
        const QString v = (!value || value->isEmpty()) ? QStringLiteral("—") : *value;
        m_value = new ThemedLabel(v, [](const Theme& t) { return t.style(TextRole::labelLarge); },
                                  [](const Theme& t) { return t.scheme.outline; });
        col->addWidget(m_value);
    }
}

QString AppLabeledValue::valueText() const { return m_value ? m_value->text() : QString(); }

// ---- AppTextLink ----

AppTextLink::AppTextLink(const QString& label, std::function<void()> onTap, std::optional<QColor> color,
                         std::optional<AppIcon> icon, AppTextLinkSize size, AppTextLinkWeight weight, QWidget* parent)
    : QWidget(parent), m_label(label), m_onTap(std::move(onTap)), m_color(color), m_icon(icon), m_size(size), m_weight(weight)
{
    setCursor(Qt::PointingHandCursor);
    // With a fixed policy layouts give the link the size from sizeHint(), so that size must cover
    // all that paintEvent draws.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

TextStyle AppTextLink::labelStyle() const
{
    const Theme& t = themeOf(this);
    const TextRole r = m_size == AppTextLinkSize::small ? TextRole::titleSmall
                     : m_size == AppTextLinkSize::medium ? TextRole::titleMedium
                                                         : TextRole::titleLarge;
    return t.style(r).withWeight(m_weight == AppTextLinkWeight::tight ? 500 : 700);
}

double AppTextLink::iconSize() const { return m_size == AppTextLinkSize::small ? 14 : m_size == AppTextLinkSize::medium ? 16 : 18; }

QSize AppTextLink::sizeHint() const
{
    const QSizeF ts = textSize(m_label, labelStyle());
    // Adds up what paintEvent uses: 8 pixels of padding on each side, and the icon with a gap of
    // 4. The last pixel makes up for rounding: a label 40.3 wide without icon gives 57.3, rounded
    // to 57, which leaves 41 for the text.
    return QSizeF(ts.width() + (m_icon ? iconSize() + 4 : 0) + 16 + 1, std::max(ts.height(), iconSize()) + 8).toSize();
}

void AppTextLink::paintEvent(QPaintEvent*)
{
    const QColor c = m_color.value_or(themeOf(this).scheme.primary);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF area = QRectF(rect()).adjusted(8, 4, -8, -4);
    if (m_icon) {
        const double is = iconSize();
        // The icon stands on the side where reading starts, and the text area is then shortened on
        // that same side by the icon and its gap.
        const QRectF ir(rtl ? area.right() - is : area.left(), area.center().y() - is / 2, is, is);
        paintIcon(p, *m_icon, ir, c);
        area = rtl ? area.adjusted(0, 0, -(is + 4), 0) : area.adjusted(is + 4, 0, 0, 0);
    }
    // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout; the side has
    // already been chosen here.
    drawText(p, area, m_label, labelStyle(), c, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

void AppTextLink::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_onTap && rect().contains(e->position().toPoint()))
        m_onTap();
}

// ---- AppTwoToneHeading ----

std::vector<TextRun> twoToneRuns(const QString& text, const std::optional<QString>& highlight)
{
    // With the text "Pay bills now" and the highlight "bills", found at 4, the runs are "Pay "
    // plain, "bills" accented and " now" plain. Empty runs at either end are left out, and the
    // runs joined give back the full text. A highlight that does not occur falls through to the
    // last-word rule.
    if (highlight && !highlight->isEmpty()) {
        const int at = text.indexOf(*highlight);
        if (at >= 0) {
            std::vector<TextRun> r;
            if (at > 0)
                r.push_back({text.left(at), false});
            r.push_back({*highlight, true});
            if (at + highlight->size() < text.size())
                r.push_back({text.mid(at + highlight->size()), false});
            return r;
        }
    }
    QString t = text;
    // Trailing spaces are cut first, or the last word of "Total due " would be empty; the result
    // is "Total " plain and "due" accented.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    const int space = t.lastIndexOf(QLatin1Char(' '));
    // Covers -1, where there is no space, and 0, where the only space left is a leading one. A
    // single word, or an empty text, therefore stays one plain run.
    if (space <= 0)
        return {{t, false}};
    return {{t.left(space) + QLatin1Char(' '), false}, {t.mid(space + 1), true}};
}

AppTwoToneHeading::AppTwoToneHeading(const QString& text, const std::optional<QString>& highlight, QWidget* parent)
    : QWidget(parent), m_runs(twoToneRuns(text, highlight))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Shared by sizeHint() and paintEvent(), so the heading is measured with the same weight and
// letter spacing it is drawn with.
static TextStyle headingStyle(const Theme& t)
{
    TextStyle s = t.style(TextRole::titleLarge).withWeight(700);
    s.letterSpacing = -0.4;
    return s;
}

QSize AppTwoToneHeading::sizeHint() const
{
    QString all;
    for (auto& r : m_runs)
        all += r.text;
    const QSizeF s = textSize(all, headingStyle(themeOf(this)));
    return QSizeF(s.width() + 2, s.height() + 2).toSize();
}

void AppTwoToneHeading::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const TextStyle st = headingStyle(t);
    QPainter p(this);
    // One line laid out in the reading direction, so the accented word stays where it belongs.
    QTextLayout tl;
    QString all;
    QVector<QTextLayout::FormatRange> formats;
    for (auto& r : m_runs) {
        QTextLayout::FormatRange f;
        // Each run starts where the text gathered so far ends, so the start must be taken before
        // the run's text is appended.
        f.start = int(all.size());
        f.length = int(r.text.size());
        f.format.setForeground(r.accent ? QColor::fromRgba(0xFF2A82D5) : t.scheme.onSurface);
        formats.push_back(f);
        all += r.text;
    }
    tl.setText(all);
    tl.setFont(st.font());
    QTextOption opt;
    opt.setTextDirection(layoutDirection());
    // AlignAbsolute keeps the chosen side from being mirrored a second time for right-to-left
    // text.
    opt.setAlignment(Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    tl.setTextOption(opt);
    tl.setFormats(formats);
    tl.beginLayout();
    QTextLine line = tl.createLine();
    // The line's height, used below to centre it vertically, is known only once its width has been
    // set.
    line.setLineWidth(width());
    tl.endLayout();
    tl.draw(&p, QPointF(0, (height() - line.height()) / 2));
}

// ---- SarIcon / SarPrice ----

SarIcon::SarIcon(double size, std::optional<QColor> color, bool alwaysTint, QWidget* parent)
    : QWidget(parent), m_size(size), m_color(color), m_alwaysTint(alwaysTint)
{
    // Rounded up so that a fractional size does not cut the symbol: 12.6 gives a box of 18 by 13.
    setFixedSize(int(std::ceil(size * 1.4)), int(std::ceil(size)));
}

void SarIcon::paintEvent(QPaintEvent*)
{
    // The bundle's symbol picture is not part of this build, and the fonts here lack the riyal
    // sign: the symbol is the Arabic abbreviation, fitted to the size and tinted like the picture.
    const QColor c = m_color.value_or(themeOf(this).scheme.onSurface);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setFamilies({QStringLiteral("Almarai"), QStringLiteral("DejaVu Sans")});
    // The lower bound of 1 is needed because Qt rejects a pixel size of zero or less, which a very
    // small icon would otherwise produce.
    f.setPixelSize(std::max(1, int(m_size * 0.75)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("ر.س"));
}

SarPrice::SarPrice(const QString& amount, std::optional<TextStyle> style, QWidget* parent) : QWidget(parent), m_style(style)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The symbol follows the text size: a style of size 20 gives a symbol of 18, and no style
    // gives 0.9 * 14 = 12.6.
    const std::optional<double> fs = style ? std::optional(style->size) : std::nullopt;
    auto* text = new ThemedLabel(
        amount + QLatin1Char(' '),
        [style](const Theme& t) { return style.value_or(t.style(TextRole::bodyMedium)); },
        [style](const Theme& t) { return style && style->color.isValid() ? style->color : t.scheme.onSurface; });
    // Amounts keep their left-to-right order even when the surrounding interface is right to left.
    text->setLayoutDirection(Qt::LeftToRight);
    // A style without a valid colour passes none on, and the icon then falls back to onSurface,
    // the same colour the amount uses, so the two match.
    m_icon = new SarIcon(symbolSizeFor(fs), style && style->color.isValid() ? std::optional(style->color) : std::nullopt);
    row->addWidget(text);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
}

double SarPrice::symbolSize() const { return m_icon->size(); }

// ---- GradientProgressBar ----

ProgressBarGeometry gradientProgressGeometry(int percent, double width, bool rtl)
{
    // At 30 percent of 200 pixels the filled part is 60 wide: from 0 to 60 left to right, or from
    // 140 to 200 right to left, with the track taking the rest. A percentage of 140 counts as 100.
    const int p = std::clamp(percent, 0, 100);
    const double fw = width * p / 100.0;
    ProgressBarGeometry g;
    g.filled = rtl ? QRectF(width - fw, 0, fw, 5) : QRectF(0, 0, fw, 5);
    g.track = rtl ? QRectF(0, 0, width - fw, 5) : QRectF(fw, 0, width - fw, 5);
    // At 0 or 100 percent one part has no width and the other is the whole bar, so that one has to
    // round both ends.
    g.filledAllCorners = p == 100;
    g.trackAllCorners = p == 0;
    return g;
}

GradientProgressBar::GradientProgressBar(int percent, QVector<QColor> gradient, QColor track, QWidget* parent)
    : QWidget(parent), m_percent(std::clamp(percent, 0, 100)), m_gradient(std::move(gradient)), m_track(track)
{
    setFixedHeight(5);
}

// Builds the outline clockwise from the top left. A side with radius 0 has its curves collapse
// into the corner point, which leaves it square where the filled part and the track meet.
static QPainterPath sideRounded(const QRectF& r, double rad, bool all, bool leftSide)
{
    QPainterPath path;
    // A part without width yields an empty path, so filling it paints nothing.
    if (r.width() <= 0)
        return path;
    const double rl = (all || leftSide) ? rad : 0, rr = (all || !leftSide) ? rad : 0;
    path.moveTo(r.left() + rl, r.top());
    path.lineTo(r.right() - rr, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + rr);
    path.lineTo(r.right(), r.bottom() - rr);
    path.quadTo(r.right(), r.bottom(), r.right() - rr, r.bottom());
    path.lineTo(r.left() + rl, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - rl);
    path.lineTo(r.left(), r.top() + rl);
    path.quadTo(r.left(), r.top(), r.left() + rl, r.top());
    return path;
}

void GradientProgressBar::paintEvent(QPaintEvent*)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const ProgressBarGeometry g = gradientProgressGeometry(m_percent, width(), rtl);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient spans the filled part, not the whole bar, so all its colours appear even at a
    // low percentage.
    QLinearGradient lg(g.filled.topLeft(), g.filled.topRight());
    for (int i = 0; i < m_gradient.size(); ++i)
        lg.setColorAt(m_gradient.size() == 1 ? 0 : double(i) / (m_gradient.size() - 1), m_gradient[i]);
    // The filled part rounds its start side, the track its end side.
    p.fillPath(sideRounded(g.filled, 4, g.filledAllCorners, !rtl), lg);
    p.fillPath(sideRounded(g.track, 4, g.trackAllCorners, rtl), m_track);
}

// ---- decorative containers ----

DecorationContainer::DecorationContainer(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    // The top margin matches the 5-pixel strip that paintEvent leaves visible, so the child does
    // not cover it.
    l->setContentsMargins(0, 5, 0, 0);
    if (child)
        l->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DecorationContainer::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Outlines a panel with its two upper corners rounded by 28 and its lower ones square, so it
    // can run flush to the bottom edge.
    auto top = [](const QRectF& r) {
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + 28);
        path.quadTo(r.left(), r.top(), r.left() + 28, r.top());
        path.lineTo(r.right() - 28, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + 28);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        return path;
    };
    // The gradient runs from the right edge to the left: primary is at the right.
    QLinearGradient g(width(), 0, 0, 0);
    g.setColorAt(0, withOpacity(s.primary, 0.99));
    g.setColorAt(1, withOpacity(s.onPrimaryFixedVariant.isValid() ? s.onPrimaryFixedVariant : s.onPrimary, 0.9));
    p.fillPath(top(QRectF(rect())), g);
    // The same shape is laid over the first one, 5 pixels lower, and hides all of the gradient but
    // the strip at the top.
    p.fillPath(top(QRectF(rect()).adjusted(0, 5, 0, 0)), s.surface);
}

NeumorphicContainer::NeumorphicContainer(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child)
        l->addWidget(child);
}

void NeumorphicContainer::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4-pixel inset leaves room for the shadows, which are shifted by at most 3, so they are
    // not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (!t.isDark()) {
        // Light from the top left: a light shadow above-left, a dark one below-right.
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(QColor(Qt::gray), 0.3 * 0.4));
        p.drawRoundedRect(r.translated(-2, -2), 35, 35);
        p.setBrush(withOpacity(QColor(Qt::gray), 0.5 * 0.4));
        p.drawRoundedRect(r.translated(3, 3), 35, 35);
    }
    p.setPen(Qt::NoPen);
    // The face is painted after the shadows and covers them except for the slivers that stick out
    // at the edges.
    p.setBrush(t.isDark() ? t.scheme.surface : t.scheme.onPrimary);
    p.drawRoundedRect(r, 35, 35);
}

} // namespace tavrin::ui
