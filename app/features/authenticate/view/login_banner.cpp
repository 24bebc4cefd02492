/*
 * Draws the sign-in banner: a rounded gradient with a pattern and a watermark, and over them a
 * scrolling column of animated dashboard cards and footer text. A looping animation supplies a
 * time from 0 to 1, onCycle stores it and asks for a repaint when a card would look different, and
 * the paint step works out each pose from that stored time alone. Since no other animation state
 * exists, freezeAt can show any moment just by setting it. Card pictures are decoded at the size
 * they are drawn and kept until that size changes.
 */
#include "features/authenticate/view/login_banner.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "features/authenticate/view/auth_components.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::authenticate {

namespace {
// The start and end of each card's entry as parts of the cycle, in the order of m_cards. Each
// entry lasts 0.18 and starts 0.13 after the one before, so neighbours overlap by 0.05.
constexpr std::array<std::pair<double, double>, 3> kRise{{{0.00, 0.18}, {0.13, 0.31}, {0.26, 0.44}}};
constexpr double kRadius = 28;

// Eased progress of t between from and to, exactly 0 before and exactly 1 after. With OutCubic
// from 0.13 to 0.31, t = 0.22 is halfway and gives 1 - 0.5³ = 0.875. The two early returns also
// keep equal bounds from dividing by zero.
double curve(QEasingCurve::Type type, double t, double from, double to)
{
    if (t <= from)
        return 0;
    if (t >= to)
        return 1;
    return QEasingCurve(type).valueForProgress((t - from) / (to - from));
}
} // namespace

// The index must be 0 to 2. Cards enter one after another but leave together, and leaving changes
// only the opacity, so they fade in place. From 0.96 on they are invisible, which hides the jump
// back to the starting pose when the cycle wraps. Card 1 at t = 0.22 has in = 0.875: opacity
// 0.875, rise 3.5 and scale 0.9925.
DashboardCardPose dashboardCardPose(int index, double t)
{
    const double out = curve(QEasingCurve::InCubic, t, 0.82, 0.96);
    const double in = curve(QEasingCurve::OutCubic, t, kRise[index].first, kRise[index].second);
    return {std::clamp((1 - out) * in, 0.0, 1.0), (1 - in) * 28, 0.94 + 0.06 * in};
}

DashboardCards::DashboardCards(QWidget* parent)
    : QWidget(parent),
      m_cards{{{QStringLiteral(":/assets/images/dashboard_orders_chart.png"), 223, 30, 409, 1.6, {}},
               {QStringLiteral(":/assets/images/dashboard_kpi_cards.png"), 472, 250, 409, 1.6, {}},
               {QStringLiteral(":/assets/images/dashboard_status_donut.png"), 158, 380, 400, 1.6, {}}}}
{
    setObjectName(QStringLiteral("dashboardCards"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The reader asks for the size without decoding the whole picture. When it has none, the
    // aspect given in the list above stays, so the division in paintEvent still works.
    for (Card& c : m_cards)
        if (const QSize size = QImageReader(c.path).size(); !size.isEmpty())
            c.aspect = double(size.width()) / size.height();
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(kCycleMs);
    m_anim.setLoopCount(-1);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { onCycle(v.toDouble()); });
    // When the environment answers 0 for this duration, the cycle is not started and the cards
    // stay at the time m_t already holds.
    if (ui::kitEnv(this)->motion(kCycleMs) > 0)
        m_anim.start();
}

void DashboardCards::onCycle(double t)
{
    // While every card holds still (most of the cycle) nothing is drawn again.
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        const DashboardCardPose a = dashboardCardPose(i, m_t);
        const DashboardCardPose b = dashboardCardPose(i, t);
        // Exact comparison works because curve returns exactly 0 or 1 outside its range: between
        // 0.44 and 0.82, and again from 0.96, consecutive poses are equal.
        moved = moved || a.opacity != b.opacity || a.rise != b.rise || a.scale != b.scale;
    }
    // Stored even when nothing moved. A skipped step had the same poses, so what is on the screen
    // still matches m_t.
    m_t = t;
    if (moved)
        update();
}

const QImage& DashboardCards::shownImage(Card& c, QSizeF drawn)
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (drawn * dpr).toSize();
    // Decodes again only when the size in device pixels changes, as after a resize or a move to
    // another screen. A drawn size of 196.5 by 119.8 at ratio 2 asks for 393 by 240 pixels.
    if (c.shown.size() != pixels && !pixels.isEmpty()) {
        QImageReader reader(c.path);
        reader.setScaledSize(pixels);
        c.shown = reader.read();
        c.shown.setDevicePixelRatio(dpr);
    }
    return c.shown;
}

void DashboardCards::freezeAt(std::optional<double> t)
{
    if (t) {
        m_anim.stop();
        m_t = *t;
    } else {
        // After a freeze the cycle begins again from 0, not from the frozen time.
        m_anim.start();
    }
    update();
}

void DashboardCards::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The canvas keeps its proportions and sits centred in the free space.
    const double scale = std::min(width() / 930.0, height() / 700.0);
    if (scale <= 0)
        return;
    // At 465 by 700 the scale is 0.5, so the canvas takes 465 by 350 and starts 175 down.
    p.translate((width() - 930 * scale) / 2, (height() - 700 * scale) / 2);
    p.scale(scale, scale);
    for (int i = 0; i < 3; ++i) {
        Card& c = m_cards[size_t(i)];
        const DashboardCardPose pose = dashboardCardPose(i, m_t);
        if (pose.opacity <= 0)
            continue;
        const double h = c.width / c.aspect;
        // The canvas places the cards from its left edge in either direction: it is a picture.
        const QRectF frame(c.left, c.top + pose.rise, c.width, h);
        const QRectF inner = frame.adjusted(8, 8, -8, -8);
        // The size leaves out pose.scale, so the picture is not decoded anew for each step of the
        // entry; the painter does that small scaling.
        const QImage& image = shownImage(c, inner.size() * scale);
        // Keeps this card's opacity, transform and clip from reaching the next one.
        p.save();
        p.setOpacity(pose.opacity);
        // Moves the origin to the card's centre and back, so the card grows from its middle and
        // not from the canvas corner.
        p.translate(frame.center());
        p.scale(pose.scale, pose.scale);
        p.translate(-frame.center());
        // A card whose picture cannot be read draws no pale frame either.
        if (!image.isNull()) {
            QPainterPath clip;
            clip.addRoundedRect(frame, 24, 24);
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(Qt::white, 0.33));
            p.drawPath(clip);
            QPainterPath innerClip;
            innerClip.addRoundedRect(inner, 18, 18);
            p.setClipPath(innerClip);
            p.drawImage(inner, image);
        }
        p.restore();
    }
}

LoginBanner::LoginBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loginBanner"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    m_pattern = new ui::OrbitPattern(this, 0.09);
    m_watermark = new AssetImage(QStringLiteral(":/assets/logo/KAV-Icon-White.png"), {102, 102}, 0.12, this);
    m_watermark->setObjectName(QStringLiteral("bannerWatermark"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The gradient is painted by the banner itself beneath this area, so the area and its content
    // must stay transparent for it to show.
    scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    m_scroll = scroll;
    auto* box = new QWidget(scroll);
    box->setAutoFillBackground(false);
    // In a lower window the column scrolls instead of squeezing the cards further.
    box->setMinimumHeight(520);
    const double h = ui::windowHeight(parent ? parent : this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, qRound(h * 0.03), 0, qRound(h * 0.022));
    col->setSpacing(0);
    m_cards = new DashboardCards(box);
    // The cards take the height left over by the footer, which is added with no stretch.
    col->addWidget(m_cards, 1);

    auto* footer = new QWidget(box);
    footer->setObjectName(QStringLiteral("bannerFooter"));
    auto* fl = new QVBoxLayout(footer);
    fl->setContentsMargins(48, 0, 48, 0);
    fl->setSpacing(0);
    auto* tile = new QWidget(footer);
    tile->setFixedSize(25 + 16, 25 + 16);
    tile->setStyleSheet(QStringLiteral("background:white;border-radius:8px;"));
    auto* logo = new AssetImage(QStringLiteral(":/assets/logo/kav_logo.png"), {25, 25}, 1, tile);
    logo->move(8, 8);
    fl->addWidget(tile, 0, Qt::AlignHCenter);
    fl->addSpacing(4);
    auto* title = new QLabel(footer);
    title->setObjectName(QStringLiteral("bannerTitle"));
    title->setTextFormat(Qt::RichText);
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    const ui::TextStyle big = t.style(ui::TextRole::headlineLarge);
    const ui::TextStyle mid = t.style(ui::TextRole::headlineMedium);
    title->setText(QStringLiteral("<span style=\"color:white;font-size:%1px\">%2</span>"
                                  "<span style=\"color:#00DAC5;font-size:%3px\">%4</span>")
                       .arg(qRound(big.size))
                       .arg(ui::tx(parent, "Everything Your Business ", "كل ما يحتاجه ").toHtmlEscaped())
                       .arg(qRound(mid.size))
                       .arg(ui::tx(parent, "Needs", "عملك").toHtmlEscaped()));
    QFont tf = big.font();
    tf.setBold(true);
    title->setFont(tf);
    fl->addWidget(title);
    fl->addSpacing(4);
    auto* sub = new QLabel(ui::tx(parent, "Manage orders, inventory, employees, and daily operations from one seamless platform",
                                    "إدارة الطلبات والمخزون والموظفين والعمليات اليومية من منصة واحدة سلسة"),
                           footer);
    sub->setTextFormat(Qt::PlainText);
    sub->setObjectName(QStringLiteral("bannerSubtitle"));
    sub->setWordWrap(true);
    sub->setAlignment(Qt::AlignHCenter);
    sub->setMaximumWidth(422);
    sub->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sub->setFont(t.font(ui::TextRole::bodyLarge));
    sub->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(ui::withOpacity(Qt::white, 0.85))));
    // Centred at most 422 wide: stretches on both sides, the label takes what is left.
    auto* subRow = new QHBoxLayout;
    subRow->setContentsMargins(0, 0, 0, 0);
    subRow->addStretch(0);
    subRow->addWidget(sub, 1);
    subRow->addStretch(0);
    fl->addLayout(subRow);
    fl->addSpacing(8);
    auto* maker = new QLabel(ui::tx(parent, "Powered by Morvane", "مشغل بواسطة مورفان"), footer);
    maker->setTextFormat(Qt::PlainText);
    maker->setObjectName(QStringLiteral("bannerMaker"));
    maker->setAlignment(Qt::AlignHCenter);
    maker->setFont(t.font(ui::TextRole::bodyMedium));
    maker->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(ui::withOpacity(Qt::white, 0.7))));
    fl->addWidget(maker);
    col->addWidget(footer, 0);
    scroll->setWidget(box);
    // Sets the stacking: the pattern at the bottom, the watermark above it and the scrolling
    // column on top, where it receives the mouse.
    m_pattern->lower();
    m_watermark->raise();
    scroll->raise();
}

void LoginBanner::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The pattern, the scroll area and the watermark are in no layout, so they are placed by hand
    // on each resize.
    m_pattern->setGeometry(rect());
    m_scroll->setGeometry(rect());
    // Its trailing edge 30 beyond the banner's, so the rounded clip cuts it.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At a width of 600 the watermark starts at 528 and ends at 630; right to left it runs from
    // -30 to 72.
    m_watermark->move(rtl ? -30 : width() - 102 + 30, 143);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The rounded painting shapes only the background; the mask also cuts the child widgets at the
    // corners.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void LoginBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    const QVector<QColor> colors = ui::StaticKAVTheme::gredDef();
    // Spreads the colours evenly from top to bottom: three land at 0, 0.5 and 1. A single colour
    // goes to 0, which avoids dividing by zero.
    for (int i = 0; i < colors.size(); ++i)
        g.setColorAt(colors.size() == 1 ? 0 : double(i) / (colors.size() - 1), colors[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

} // namespace tavrin::authenticate
