/*
 * Paints and lays out the landing headers: white labels and glass circles over a gradient, and a
 * header that shrinks with the scroll offset. PersonalLandingHeader supplies the measurements for
 * a compact or a wide header, and LandingCollapsingHeader applies them to its background, card and
 * bar when its offset or size changes. The hero banner puts a welcome line over a LiveDateLabel,
 * which arms its own timer for the next day. The language and bell buttons get their texts and
 * state from the kit environment found through their parent.
 */
#include "features/landing/view/landing_header.h"

#include "core/common/icon_helper.h"
#include "core/l10n/localized_date.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::landing {

namespace {

const QColor kInk = QColor(255, 255, 255);

// Plain text format matters because titles and tenant names are passed in: a name such as
// "<b>A</b>" is shown as typed, not read as markup. The colour goes through the label's own
// palette, so alpha dims this label alone.
QLabel* inkLabel(const QString& text, ui::TextRole role, bool arabic, QWidget* parent, double alpha = 1.0)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::textFont(role, arabic));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ui::withOpacity(kInk, alpha));
    l->setPalette(pal);
    return l;
}

void paintGlass(QPainter& p, const QRectF& r)
{
    // A 1-wide pen is centred on its path, so half of it falls outside. The 0.5 inset keeps the
    // ring within r: for a 40-wide button the path runs from 0.5 to 39.5 and the stroke from 0 to
    // 40.
    p.setPen(QPen(ui::withOpacity(kInk, 0.35), 1));
    p.setBrush(ui::withOpacity(kInk, 0.16));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

class IconView : public QWidget {
public:
    IconView(ui::Glyph g, int size, QColor color, QWidget* parent) : QWidget(parent), m_g(g), m_color(color)
    {
        setFixedSize(size, size);
        // Clicks on the icon go to the widget beneath it, so an icon inside a clickable parent
        // leaves no dead spot.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ui::paintGlyph(p, m_g, QRectF(rect()), m_color, 1.6);
    }

private:
    ui::Glyph m_g;
    QColor m_color;
};

} // namespace

QString wavingHand() { return QStringLiteral(" \U0001F44B"); }

// --- LandingGlassyBackground

LandingGlassyBackground::LandingGlassyBackground(QWidget* content, QWidget* parent)
    : QWidget(parent), m_orbit(new ui::OrbitPattern(this, 0.09, false)), m_content(content)
{
    setObjectName(QStringLiteral("landingGlassyBackground"));
    if (content)
        content->setParent(this);
}

QColor LandingGlassyBackground::baseColor() const
{
    // Read from the theme on each call, not stored, so a repaint after a theme change picks up the
    // new colour.
    const auto& s = ui::themeOf(this).scheme;
    return s.isDark() ? s.surfaceContainer : s.primary;
}

void LandingGlassyBackground::resizeEvent(QResizeEvent*)
{
    // Neither child is in a layout, so both are sized here. The content is raised because it
    // shares the parent with the orbit pattern and must stay above it. The QPointer turns null if
    // the content is deleted elsewhere, which the test covers.
    m_orbit->setGeometry(rect());
    if (m_content) {
        m_content->setGeometry(rect());
        m_content->raise();
    }
}

void LandingGlassyBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor base = baseColor();
    QLinearGradient g(0, 0, 0, height());
    // darker(150) divides the colour's brightness by 1.5 and darker(120) by 1.2: a base brightness
    // of 150 gives 100 at the top, 125 at 55% of the height and 150 at the bottom.
    g.setColorAt(0, base.darker(150));
    g.setColorAt(0.55, base.darker(120));
    g.setColorAt(1, base);
    p.fillRect(rect(), g);
}

// --- CompactProfileAvatar

CompactProfileAvatar::CompactProfileAvatar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("compactProfileAvatar"));
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
}

void CompactProfileAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, width(), height());
    paintGlass(p, circle);
    const QString logo = assetPath(QStringLiteral("assets/logo/kav_logo.png"));
    // The image stays null when the file is absent and also when it exists but cannot be decoded,
    // so both cases fall back to the letter.
    const QImage image = QFile::exists(logo) ? QImage(logo) : QImage();
    if (!image.isNull()) {
        p.drawImage(circle.adjusted(9, 9, -9, -9), image);
    } else {
        // The product's initial while the logo file is not installed.
        QFont f = ui::textFont(ui::TextRole::titleMedium, false);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(circle, Qt::AlignCenter, QStringLiteral("T"));
    }
    // The dot sits at the bottom end corner and is mirrored by hand, since QPainter does not
    // follow the layout direction. With a width of 44 it starts at 31 left to right and at 1 right
    // to left. It ends at 42, and half of the 2-wide outline takes it to 43, still inside the
    // widget.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF dot(rtl ? 1 : width() - 13, height() - 13, 11, 11);
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0x22, 0xC5, 0x5E));
    p.drawEllipse(dot);
}

void CompactProfileAvatar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The drawer's host is looked up at tap time, so a page that sets its drawer after building
    // this avatar still works; without a host or drawer the tap does nothing.
    if (auto* host = ui::EndDrawerHost::of(this); host && host->hasEndDrawer())
        host->openEndDrawer();
}

// --- CompactHeaderIdentity

CompactHeaderIdentity::CompactHeaderIdentity(const QString& title, const QString& subtitle, bool isLocation, bool hideIcon,
                                             QWidget* parent)
    : QWidget(parent), m_title(title), m_subtitle(subtitle)
{
    setObjectName(QStringLiteral("compactHeaderIdentity"));
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    m_titleLabel = inkLabel(title, ui::TextRole::titleMedium, arabic, this);
    m_titleLabel->setObjectName(QStringLiteral("identityTitle"));
    m_titleLabel->setMinimumWidth(0);
    // With the Ignored policy the layout disregards the text's natural width, so a long title
    // cannot widen the header; resizeEvent then cuts the text to the width actually given.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(m_titleLabel);
    // An empty subtitle creates neither icon nor label, so m_icon and m_subtitleLabel stay null
    // and later code must test them.
    if (!subtitle.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        if (!hideIcon) {
            m_icon = new IconView(isLocation ? ui::Glyph::pin : ui::Glyph::person, 14, ui::withOpacity(kInk, 0.85), this);
            row->addWidget(m_icon);
        }
        m_subtitleLabel = inkLabel(subtitle, ui::TextRole::bodySmall, arabic, this, 0.85);
        m_subtitleLabel->setObjectName(QStringLiteral("identitySubtitle"));
        m_subtitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(m_subtitleLabel, 1);
        col->addLayout(row);
    }
}

void CompactHeaderIdentity::resizeEvent(QResizeEvent*)
{
    // One line each, cut with an ellipsis.
    m_titleLabel->setText(m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, std::max(0, width())));
    // The subtitle loses the icon's width and the row spacing of 4: at a width of 200 it gets 200
    // - (14 + 4) = 182 with an icon and 200 without. The 4 must match the spacing set in the
    // constructor.
    if (m_subtitleLabel)
        m_subtitleLabel->setText(m_subtitleLabel->fontMetrics().elidedText(
            m_subtitle, Qt::ElideRight, std::max(0, width() - (m_icon ? m_icon->width() + 4 : 0))));
}

// --- CompactGlassButton

CompactGlassButton::CompactGlassButton(ui::Glyph glyph, std::function<void()> onTap, const QString& tooltip, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_onTap(std::move(onTap))
{
    setFixedSize(40, 40);
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);
}

void CompactGlassButton::setBadge(bool shown)
{
    m_badge = shown;
    update();
}

void CompactGlassButton::click()
{
    if (m_onTap)
        m_onTap();
}

void CompactGlassButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlass(p, QRectF(rect()));
    ui::paintGlyph(p, m_glyph, QRectF(rect()).adjusted(11, 11, -11, -11), kInk, 1.7);
    if (m_badge) {
        // The badge is mirrored like the avatar's dot: at a width of 40 it starts at 28 left to
        // right and at 2 right to left.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xEF, 0x44, 0x44));
        p.drawEllipse(QRectF(rtl ? 2 : width() - 12, 2, 10, 10));
    }
}

void CompactGlassButton::mouseReleaseEvent(QMouseEvent* e)
{
    // A press that is dragged off the button and released outside its rectangle is dropped, which
    // lets the user cancel.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        click();
}

CompactGlassLanguageButton::CompactGlassLanguageButton(QWidget* parent)
    : CompactGlassButton(
          ui::Glyph::language,
          [this] {
              // This runs on a tap, not during construction, so using the captured this is valid
              // although the base class is still being built when the lambda is created. The
              // tooltip names the language a tap leads to and is read through the parent, as this
              // widget is not ready yet.
              ui::KitEnvironment* env = ui::kitEnv(this);
              env->setLocale(env->isAr() ? QStringLiteral("en") : QStringLiteral("ar"));
          },
          ui::kitEnv(parent)->isAr() ? QStringLiteral("EN") : QStringLiteral("AR"), parent)
{
    setObjectName(QStringLiteral("compactLanguageButton"));
}

CompactNotificationBell::CompactNotificationBell(QWidget* parent)
    : CompactGlassButton(
          ui::Glyph::bell,
          [this] {
              ui::KitEnvironment* env = ui::kitEnv(this);
              env->openNotificationList(this);
              env->requestInbox();
          },
          ui::kitEnv(parent)->isAr() ? QStringLiteral("الإشعارات") : QStringLiteral("Notifications"), parent)
{
    setObjectName(QStringLiteral("compactNotificationBell"));
    ui::KitEnvironment* env = ui::kitEnv(parent);
    // Take the current count before connecting: the signal reports later changes only, so without
    // this call a bell built with unread items would show no dot until the next change.
    follow(env->unreadCount());
    connect(env, &ui::KitEnvironment::unreadCountChanged, this, &CompactNotificationBell::follow);
}

void CompactNotificationBell::follow(int unread)
{
    // m_unread starts at -1, so the first count passes even when it is 0 and m_rebuilds becomes 1.
    // A repeated count returns here; a move from 3 to 5 counts as a rebuild though the dot stays
    // on.
    if (unread == m_unread)
        return;
    m_unread = unread;
    ++m_rebuilds;
    setBadge(unread != 0);
}

// --- LiveDateLabel

LiveDateLabel::LiveDateLabel(const Clock& clock, TimerFactory& timers, bool arabic, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_timers(timers), m_arabic(arabic), m_date(clock.now().date())
{
    setObjectName(QStringLiteral("liveDateLabel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new IconView(ui::Glyph::calendar, 16, ui::withOpacity(kInk, 0.9), this));
    // text() reads m_arabic and m_date, which the initialiser list has already set.
    m_label = inkLabel(text(), ui::TextRole::bodyMedium, arabic, this, 0.9);
    row->addWidget(m_label);
    row->addStretch(1);
    scheduleMidnightRollover();
}

QString LiveDateLabel::text() const
{
    const QString lang = m_arabic ? QStringLiteral("ar") : QStringLiteral("en");
    return localizedDate(lang, m_date, {QStringLiteral("DD"), QStringLiteral(", "), QStringLiteral("d"), QStringLiteral(" "),
                                        QStringLiteral("MM"), QStringLiteral(" "), QStringLiteral("yyyy")});
}

// Each timeout refreshes the date and arms a new single-shot timer, so the wait is measured afresh
// every day. A fixed 24-hour interval would miss midnight after a clock change.
void LiveDateLabel::scheduleMidnightRollover()
{
    const QDateTime now = m_clock.now();
    if (m_timer)
        m_timer->stop();
    m_timer = m_timers.create();
    m_timer->setSingleShot(true);
    // The timer belongs to the label: removing the label ends it, so a fired timer finds it shown.
    connect(m_timer.get(), &Timer::timeout, this, [this] {
        m_date = m_clock.now().date();
        m_label->setText(text());
        scheduleMidnightRollover();
    });
    // At 23:59:30 the wait is 30000 ms. The lower bound of 1 keeps a zero or negative difference
    // from giving the timer an invalid or immediate interval.
    m_timer->start(int(std::max<qint64>(1, now.msecsTo(nextLocalMidnight(now)))));
}

// --- PersonalHeroHeader

PersonalHeroHeader::PersonalHeroHeader(const QString& tenantName, const Clock& clock, TimerFactory& timers, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("personalHeroHeader"));
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    // The top margin keeps the text clear of the bar laid over the banner: 72 is the bar height
    // that PersonalLandingHeader::wide uses before its inset, and 20 is the gap below it.
    rowLayout->setContentsMargins(25, 72 + 20, 25, 24);
    auto* welcome = new QVBoxLayout;
    welcome->setSpacing(8);
    welcome->addStretch(1);
    auto* title = inkLabel((arabic ? QStringLiteral("مرحبًا بك في") : QStringLiteral("Welcome to")) + QLatin1Char(' ') + tenantName + wavingHand(),
                           ui::TextRole::headlineSmall, arabic, row);
    title->setObjectName(QStringLiteral("heroWelcome"));
    title->setWordWrap(true);
    welcome->addWidget(title);
    m_date = new LiveDateLabel(clock, timers, arabic, row);
    welcome->addWidget(m_date);
    rowLayout->addLayout(welcome, 1);
    // The end side of the banner is kept free for attendance actions, which draw nothing here.
    auto* attendance = new QWidget(row);
    attendance->setObjectName(QStringLiteral("attendanceActions"));
    rowLayout->addWidget(attendance);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LandingGlassyBackground(row, this));
}

// --- PersonalLandingHeader

PersonalLandingHeader PersonalLandingHeader::compact(const QString& subtitle, const QString& name, double t)
{
    // All vertical measures shift by the top inset t. With t = 24 the header shrinks from 388 to
    // 118, the height of its bar, and the card starts right under the bar at 118.
    PersonalLandingHeader h;
    h.minExtent = 94 + t;
    h.maxExtent = 364 + t;
    h.backgroundMaxHeight = 184 + t;
    h.topBarHeight = 94 + t;
    h.cardTop = 94 + t;
    h.cardInset = 4;
    h.keepCardMounted = true;
    h.hasCard = true;
    // shouldRebuild compares these lists, so a value that affects the header's look must be in the
    // key or its change goes unnoticed. The leading word keeps compact and wide keys apart.
    h.rebuildKey = {QStringLiteral("compact"), t, name, subtitle};
    return h;
}

PersonalLandingHeader PersonalLandingHeader::wide(const QString& tenantName, double t)
{
    PersonalLandingHeader h;
    h.minExtent = 72 + t;
    // Unlike in the compact form, the expanded height includes no inset: with t = 24 the header
    // shrinks from 260 to 96.
    h.maxExtent = 260;
    h.backgroundMaxHeight = 260;
    h.topBarHeight = 72 + t;
    h.cardTop = 214;
    h.cardInset = 25;
    h.rebuildKey = {QStringLiteral("wide"), t, tenantName, false};
    return h;
}

LandingCollapsingHeader::LandingCollapsingHeader(PersonalLandingHeader header, QWidget* background, QWidget* topBar, QWidget* card,
                                                 QWidget* parent)
    : QWidget(parent), m_header(std::move(header)), m_background(background), m_topBar(topBar), m_card(card)
{
    setObjectName(QStringLiteral("personalLandingHeader"));
    for (QWidget* w : {m_background, m_card, m_topBar})
        if (w)
            w->setParent(this);
    // place() casts the card's graphics effect without a check, so the effect must be set before
    // the first place() and must not be replaced later. The card owns it.
    if (m_card) {
        auto* fade = new QGraphicsOpacityEffect(m_card);
        fade->setOpacity(1);
        m_card->setGraphicsEffect(fade);
    }
    if (m_topBar)
        m_topBar->raise();
    place();
}

int LandingCollapsingHeader::currentExtent() const { return int(std::round(m_header.math().currentExtentFor(m_offset))); }

double LandingCollapsingHeader::cardOpacity() const { return m_header.math().cardOpacityFor(m_offset); }

void LandingCollapsingHeader::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    place();
}

void LandingCollapsingHeader::resizeEvent(QResizeEvent*) { place(); }

void LandingCollapsingHeader::place()
{
    const int extent = currentExtent();
    // setFixedHeight can resize the widget and re-enter place() through resizeEvent; the
    // comparison ends that recursion once the height fits.
    if (height() != extent)
        setFixedHeight(extent);
    // The background follows the header only below its own maximum: a compact header with no inset
    // has 184 of background at an extent of 364, and 94 when collapsed to 94.
    if (m_background)
        m_background->setGeometry(0, 0, width(), int(std::min<double>(extent, m_header.backgroundMaxHeight)));
    if (m_card) {
        // The card keeps its place and its height of 230 while scrolling; only its opacity follows
        // the offset. The width is held at zero or more for a header narrower than both insets.
        const double opacity = cardOpacity();
        const int inset = int(m_header.cardInset);
        m_card->setGeometry(inset, int(m_header.cardTop), std::max(0, width() - 2 * inset), 230);
        static_cast<QGraphicsOpacityEffect*>(m_card->graphicsEffect())->setOpacity(opacity);
        // A faded card is kept, hidden, and takes no pointer input until it is fully back.
        m_card->setVisible(opacity > 0.01);
        m_card->setAttribute(Qt::WA_TransparentForMouseEvents, opacity < 1);
    }
    if (m_topBar) {
        m_topBar->setGeometry(0, 0, width(), int(m_header.topBarHeight));
        m_topBar->raise();
    }
}

} // namespace tavrin::landing
