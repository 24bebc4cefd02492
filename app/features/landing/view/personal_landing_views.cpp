/*
 * Builds the wide and the compact personal landing page, together with the cards and containers
 * they are made of. Each page constructor assembles a collapsing header and a content widget once
 * and hands both to a CollapsingScrollPage, which lets the content scroll beneath the header and
 * feeds the scroll position back to it. Optional sections come from the factories in
 * PersonalLandingParts, and an empty factory leaves its section out. The page classes offer no
 * setters, so new data needs a new widget.
 */
#include "features/landing/view/personal_landing_views.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_labeled_value.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::landing {

namespace {

QString hubTitle(bool arabic) { return arabic ? QStringLiteral("مركز العمليات") : QStringLiteral("Operations Hub"); }

} // namespace

// --- LandingPaneCard

LandingPaneCard::LandingPaneCard(QWidget* child, int minHeight, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("landingPaneCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(child);
    // The height is a floor, not a fixed size. LandingTwoPaneSection::paneHeight reads it when the
    // card is itself a pane, so a nearly empty card keeps it, while 0 leaves the height to the
    // child.
    setMinimumHeight(minHeight);
}

void LandingPaneCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::themeOf(this).scheme;
    p.setPen(QPen(ui::withOpacity(s.outlineVariant, s.isDark() ? 0.4 : 0.7), 1));
    p.setBrush(s.isDark() ? s.surfaceContainerLow : s.surface);
    // Moving in by half a pixel centres the 1 px pen on the pixels, so the outline stays crisp and
    // its outer half is not cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

// --- LandingTwoPaneSection

LandingTwoPaneSection::LandingTwoPaneSection(QWidget* primary, QWidget* secondary, QWidget* parent)
    : QWidget(parent), m_primary(primary), m_secondary(secondary)
{
    setObjectName(QStringLiteral("landingTwoPaneSection"));
    // No layout manages the panes, so they must be direct children for the coordinates set in
    // resizeEvent to count from this widget. The secondary may be null; the primary must exist, as
    // resizeEvent places it in every case.
    for (QWidget* w : {m_primary, m_secondary})
        if (w)
            w->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The width decides whether the panes stack, so a layout has to ask for the height at a given
    // width rather than rely on one size hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes the largest of the height the pane wants at this width, its explicit minimum and its
// layout's minimum. Since resizeEvent sets geometry by hand, no layout would enforce those
// minimums otherwise. A null pane counts as 0.
int LandingTwoPaneSection::paneHeight(QWidget* pane, int w)
{
    if (!pane)
        return 0;
    const int h = pane->hasHeightForWidth() ? pane->heightForWidth(w) : pane->sizeHint().height();
    return std::max({h, pane->minimumHeight(), pane->minimumSizeHint().height()});
}

// Must follow the same split, gap and stacking rule as resizeEvent, or the panes get cut off or
// leave a hole below. At 1000 wide, 980 is usable, the panes get 560 and 420, and the taller one
// sets the height. At 900 they stack, and both heights add up with the gap of 20.
int LandingTwoPaneSection::heightForWidth(int w) const
{
    if (!m_secondary)
        return paneHeight(m_primary, w);
    if (twoPanesSideBySide(w)) {
        const double usable = w - 20;
        return std::max(paneHeight(m_primary, int(usable * 8 / 14)), paneHeight(m_secondary, int(usable * 6 / 14)));
    }
    return paneHeight(m_primary, w) + 20 + paneHeight(m_secondary, w);
}

void LandingTwoPaneSection::resizeEvent(QResizeEvent*)
{
    const int w = width();
    if (!m_secondary) {
        m_primary->setGeometry(0, 0, w, paneHeight(m_primary, w));
        return;
    }
    if (twoPanesSideBySide(w)) {
        const double usable = w - 20;
        // The secondary takes what is left instead of its own rounded share, so both panes and the
        // gap fill the width exactly. At 1001 wide the primary gets 560 and the secondary 421.
        const int pw = int(usable * 8 / 14), sw = w - 20 - pw;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Manual geometry is not mirrored by Qt, so right-to-left is handled here: the primary
        // moves to the right edge and the secondary to the left. Each pane keeps its own height;
        // they are not stretched to match.
        m_primary->setGeometry(rtl ? w - pw : 0, 0, pw, paneHeight(m_primary, pw));
        m_secondary->setGeometry(rtl ? 0 : pw + 20, 0, sw, paneHeight(m_secondary, sw));
        return;
    }
    const int ph = paneHeight(m_primary, w);
    m_primary->setGeometry(0, 0, w, ph);
    m_secondary->setGeometry(0, ph + 20, w, paneHeight(m_secondary, w));
}

// --- CompactHeroCard

CompactHeroCard::CompactHeroCard(QWidget* content, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("compactHeroCard"));
    auto* layout = new QVBoxLayout(this);
    // The margins must stay larger than the 6 px by which paintEvent insets the inner card, or the
    // content would run over its border.
    layout->setContentsMargins(20, 18, 20, 18);
    layout->addWidget(content);
}

// Paints the translucent outer card first and the opaque-styled inner one over it; the other order
// would lay the tint over the inner card. The corner radius drops from 24 to 20 with the inset.
void CompactHeroCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::themeOf(this).scheme;
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ui::withOpacity(Qt::white, 0.35), 1));
    p.setBrush(ui::withOpacity(Qt::white, s.isDark() ? 0.08 : 0.22));
    p.drawRoundedRect(outer, 24, 24);
    p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.6), 1));
    p.setBrush(s.isDark() ? s.surfaceContainer : s.surface);
    p.drawRoundedRect(outer.adjusted(6, 6, -6, -6), 20, 20);
}

// --- CompactUserInfoCard

CompactUserInfoCard::CompactUserInfoCard(const UserInfoCardData& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("compactUserInfoCard"));
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    auto tr = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    auto* top = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // Adds one contact line to the column. The text is user data, so it is shown as plain text and
    // anything that looks like markup stays literal.
    auto line = [&](const QString& text, ui::TextRole role, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(ui::textFont(role, arabic));
        // Contact lines are always written left to right.
        l->setLayoutDirection(Qt::LeftToRight);
        l->setTextFormat(Qt::PlainText);
        // The left-to-right mark sets the base direction even when the text starts with an Arabic
        // letter, which would otherwise turn the whole line around, including the place of a
        // leading plus sign in a phone number.
        l->setText(QChar(0x200E) + text);
        // AlignAbsolute keeps Qt from swapping left and right, so an Arabic card has its lines on
        // the right although the label itself runs left to right.
        l->setAlignment((arabic ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
        // With an ignored width a long email cannot widen the card or push the badge out; the
        // label takes the space that is left.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lines->addWidget(l);
    };
    line(data.firstLine, ui::TextRole::titleSmall, "userFirstLine");
    if (data.secondLine)
        line(*data.secondLine, ui::TextRole::bodySmall, "userSecondLine");
    top->addLayout(lines, 1);
    m_badge = data.bound ? tr("Bounded", "مرتبط بموقع") : tr("Unbounded", "غير مرتبط");
    auto* badge = new ui::KavBadge(data.bound ? ui::KavBadgeTone::primary : ui::KavBadgeTone::neutral, m_badge, this);
    badge->setObjectName(QStringLiteral("bindingBadge"));
    badge->setSize(ui::KavBadgeSize::md);
    top->addWidget(badge, 0, Qt::AlignTop);
    col->addLayout(top);
    // Adds a row of two labelled values. Equal stretch asks for two halves of the same width, so
    // the columns of both rows line up.
    auto pair = [&](const char* en1, const char* ar1, const QString& v1, const char* en2, const char* ar2, const QString& v2) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new ui::AppLabeledValue(tr(en1, ar1), v1, nullptr, this), 1);
        row->addWidget(new ui::AppLabeledValue(tr(en2, ar2), v2, nullptr, this), 1);
        col->addLayout(row);
    };
    pair("Employee ID", "رقم الموظف", data.employeeId, "Role", "المسمى الوظيفي", data.role);
    pair("Location", "موقع", data.location, "Department", "القسم", data.department);
}

// --- CollapsingScrollPage

CollapsingScrollPage::CollapsingScrollPage(LandingCollapsingHeader* header, QWidget* content, bool fillViewport, QWidget* parent)
    : QWidget(parent), m_header(header), m_scroll(new QScrollArea(this)), m_fill(fillViewport)
{
    setObjectName(QStringLiteral("collapsingScrollPage"));
    m_scroll->setObjectName(QStringLiteral("landingScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width and is at least as high as the viewport, growing
    // beyond it when its content needs more.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page scrolls by wheel and touch; a bar would cut the pinned header short.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("landingScrollBody"));
    body->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The header sits over the top of the page at its expanded height.
    col->addSpacing(int(header->header().maxExtent));
    col->addWidget(content);
    if (m_fill) {
        // Room under the content so the header can always collapse.
        m_trailing = new QWidget(body);
        m_trailing->setObjectName(QStringLiteral("landingTrailingSpace"));
        // A starting value only; resizeEvent raises it once the page height is known.
        m_trailing->setMinimumHeight(200);
        col->addWidget(m_trailing);
    }
    // Takes up spare height when the body is shorter than the viewport, so the content stays
    // directly below the header instead of being spread out.
    col->addStretch(1);
    m_scroll->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turns it on
    // The header becomes a sibling of the scroll area, not part of the scrolled body, so it stays
    // pinned. It has to be raised, or the scroll area could cover it.
    header->setParent(this);
    header->raise();
    m_scroll->viewport()->installEventFilter(this);
    // The header is also the context object, so the connection ends with it and the lambda never
    // runs on a destroyed header.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, header, [header](int v) { header->setOffset(v); });
}

bool CollapsingScrollPage::eventFilter(QObject* watched, QEvent* event)
{
    // The header spans the viewport, whatever the scroll bar takes.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_header->setGeometry(0, 0, m_scroll->viewport()->width(), m_header->currentExtent());
    return QWidget::eventFilter(watched, event);
}

// Sizes the scroll area first, because the header's width is then read from its viewport.
void CollapsingScrollPage::resizeEvent(QResizeEvent*)
{
    m_scroll->setGeometry(rect());
    if (m_trailing) {
        const int range = int(m_header->header().maxExtent - m_header->header().minExtent);
        // The scroll range becomes the content height plus half the collapse range, so content at
        // least that half high lets the header collapse fully. With a page 800 high and extents of
        // 300 and 100, the range is 200 and the space 800 - 100 - 100 = 600.
        m_trailing->setMinimumHeight(std::max(200, height() - int(m_header->header().minExtent) - range / 2));
    }
    // The viewport may have no width yet, in which case the page's own width stands in until the
    // event filter sees the viewport resize.
    m_header->setGeometry(0, 0, m_scroll->viewport()->width() > 0 ? m_scroll->viewport()->width() : width(),
                          m_header->currentExtent());
    m_header->raise();
}

// --- PersonalLandingView

PersonalLandingView::PersonalLandingView(const QString& tenantName, const QList<LandingModuleDef>& modules, bool isLoading,
                                         bool driver, const PersonalLandingParts& parts, LandingTime time, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("personalLandingView"));
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    const ui::KitEnvironment* env = ui::kitEnv(parent ? parent : this);
    // The environment is consulted only for what the caller left null, so a clock or timer factory
    // can be passed in separately.
    const Clock& clock = time.clock ? *time.clock : env->clock();
    TimerFactory& timers = time.timers ? *time.timers : env->timers();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    const auto spec = PersonalLandingHeader::wide(tenantName, 0);
    auto* background = new PersonalHeroHeader(tenantName, clock, timers, this);
    ui::WideAppBar::Params bar;
    bar.showBack = false;
    bar.showSearch = true;
    bar.showLanguage = true;
    bar.showDarkMode = true;
    bar.opaqueBackground = false;
    auto* topBar = new ui::WideAppBar(bar, this);
    auto* header = new LandingCollapsingHeader(spec, background, topBar, nullptr, this);

    auto* content = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(25, 24, 25, 24);
    auto* primary = new QWidget(content);
    auto* primaryCol = new QVBoxLayout(primary);
    primaryCol->setContentsMargins(0, 0, 0, 0);
    primaryCol->setSpacing(0);
    // The statistics need both a driver session and a factory. Their card has no minimum height,
    // unlike the two panels with a floor of 500.
    if (driver && parts.driverStats) {
        primaryCol->addWidget(new LandingPaneCard(parts.driverStats(false, primary), 0, primary));
        primaryCol->addSpacing(20);
    }
    primaryCol->addWidget(new LandingPaneCard(new ModulesPanel(modules, isLoading, hubTitle(arabic), false, false, primary), 500, primary));
    // Without an attention panel the secondary stays null, and LandingTwoPaneSection gives the
    // primary the full width.
    QWidget* secondary = parts.attentionPanel ? new LandingPaneCard(parts.attentionPanel(false, content), 500, content) : nullptr;
    m_panes = new LandingTwoPaneSection(primary, secondary, content);
    contentLayout->addWidget(m_panes);
    // No trailing space here: how far the header collapses depends on how much the content
    // overflows the page.
    m_page = new CollapsingScrollPage(header, content, false, this);
    layout->addWidget(m_page);
}

// --- PersonalCompactView

PersonalCompactView::PersonalCompactView(const QList<LandingModuleDef>& modules, bool isLoading, const QString& userName,
                                         const QString& tenantName, bool driver, const UserInfoCardData& cardData,
                                         const PersonalLandingParts& parts, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("personalCompactView"));
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    const auto spec = PersonalLandingHeader::compact(tenantName, userName, 0);
    auto* background = new LandingGlassyBackground(nullptr, this);
    ui::CompactAppBar::Params bar;
    bar.title = QString();
    bar.showBack = false;
    bar.centerTitle = false;
    // The bar takes its height from the header's spec, so the two cannot drift apart.
    bar.compactHeight = int(spec.topBarHeight);
    bar.compactLeading = new CompactProfileAvatar(this);
    bar.compactActions = {new CompactNotificationBell(this)};
    const QString welcome = (arabic ? QStringLiteral("مرحباً ") : QStringLiteral("Welcome ")) + userName.trimmed() + wavingHand();
    bar.compactTitleWidget = new CompactHeaderIdentity(welcome, tenantName, false, true, this);
    auto* topBar = new ui::CompactAppBar(bar, this);
    auto* card = new ui::HeroCardCarousel({new CompactHeroCard(new CompactUserInfoCard(cardData, this), this)}, this);
    auto* header = new LandingCollapsingHeader(spec, background, topBar, card, this);

    auto* content = new QWidget(this);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(20);
    // The sections sit directly in the column without a LandingPaneCard, and the factories are
    // told to build their compact form.
    if (driver && parts.driverStats)
        col->addWidget(parts.driverStats(true, content));
    // Without a module and not loading, the section is left out.
    if (isLoading || !modules.isEmpty())
        col->addWidget(new ModulesPanel(modules, isLoading, hubTitle(arabic), true, true, content));
    if (parts.attentionPanel)
        col->addWidget(parts.attentionPanel(true, content));
    // Compact content can be short, so this page asks for the trailing space that gives the header
    // room to collapse.
    m_page = new CollapsingScrollPage(header, content, true, this);
    layout->addWidget(m_page);
}

} // namespace tavrin::landing
