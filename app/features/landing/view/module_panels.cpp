/*
 * Builds the widgets that show a session's modules: large hoverable cards, small tiles, the
 * picture inside both, an empty state, and the grids and panel that arrange them. ModulesPanel
 * puts a heading over either compact rows or a card area, and these turn each module definition
 * into a card or tile whose tap runs the definition's own callback. Sizes flow down from the
 * layouts: a grid reports its height for a given width, then places its cells in its resize event,
 * and each card or tile places its own children in turn. Positions are computed by hand, so every
 * resize event must use the same arithmetic as the matching height or paint method.
 */
#include "features/landing/view/module_panels.h"

#include "core/common/icon_helper.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/cards/app_section_header.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tavrin::landing {

namespace {

// The table is built on the first call and shared afterwards. A key it does not hold gets the grid
// glyph, so a new module still has a picture before it is given an entry here.
ui::Glyph glyphOf(const QString& key)
{
    static const QHash<QString, ui::Glyph> glyphs{
        {QStringLiteral("orderDelivery"), ui::Glyph::truck}, {QStringLiteral("wallet"), ui::Glyph::wallet},
        {QStringLiteral("orders"), ui::Glyph::list},         {QStringLiteral("attendance"), ui::Glyph::calendar},
        {QStringLiteral("pos"), ui::Glyph::store},           {QStringLiteral("inventory"), ui::Glyph::tag},
        {QStringLiteral("scanner"), ui::Glyph::grid},        {QStringLiteral("tasks"), ui::Glyph::checkCircle},
        {QStringLiteral("tickets"), ui::Glyph::info}};
    return glyphs.value(key, ui::Glyph::grid);
}

// The module's glyph on a soft tint of the primary colour.
class ModuleGlyph : public QWidget {
public:
    // The widget lets the mouse through so that a press on the picture reaches the card or tile
    // around it, which handles the tap.
    ModuleGlyph(ui::Glyph glyph, int size, QWidget* parent) : QWidget(parent), m_glyph(glyph)
    {
        setObjectName(QStringLiteral("moduleGlyph"));
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = ui::themeOf(this).scheme;
        // Everything is measured from the current rect, not from the constructor's size, because
        // cards and tiles resize their picture later. At 56 pixels the circle is 54 wide, the
        // glyph is inset by about 14 on each side and the stroke is about 2.2; at 36 pixels the
        // stroke stops at its lower limit of 1.6.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(s.primary, s.isDark() ? 0.22 : 0.12));
        p.drawEllipse(r);
        const double inset = r.width() * 0.26;
        ui::paintGlyph(p, m_glyph, r.adjusted(inset, inset, -inset, -inset), s.primary, std::max(1.6, width() / 26.0));
    }

private:
    ui::Glyph m_glyph;
};

QLabel* textLabel(const QString& text, ui::TextRole role, QWidget* parent, bool arabic)
{
    auto* l = new QLabel(text, parent);
    // Plain text keeps a title that contains markup characters from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::textFont(role, arabic));
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A card's title takes the theme's text colour itself: the page it sits on does not carry the palette.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Takes the full text on each call, not what the label holds now, so that a label that was cut
// short can grow back when its card widens. A negative width from a very narrow card counts as
// zero.
void setElided(QLabel* label, const QString& text, int width)
{
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, width)));
}

// The layers stay inside the widget: one cut by its edge shows as a grey box around the card.
void paintCardShadow(QPainter& p, const QRectF& bounds, const QRectF& card, double radius, double strength, bool dark)
{
    p.setPen(Qt::NoPen);
    const int layers = 6;
    const double drop = 2 + strength * 4;
    // The smallest distance a layer can spread before it meets an edge of the widget. The shadow
    // is shifted down by the drop, so there is more room above the card and less below. A card at
    // rest has 8 pixels on every side and a drop of 2, which gives min(8, 8, 10, 6) = 6 and a step
    // of 1 for six layers; the outermost then ends exactly at the bottom edge.
    const double room = std::min({card.left() - bounds.left(), bounds.right() - card.right(), card.top() - bounds.top() + drop,
                                  bounds.bottom() - card.bottom() - drop});
    const double step = std::clamp(std::min(1.5 + strength * 1.5, room / layers), 0.0, 3.0);
    // Draws from the widest layer to the narrowest. The layers overlap and the inner ones are more
    // opaque, so the shadow darkens towards the card. At rest the alpha runs from about 0.006
    // outside to 0.035 inside, doubled on a dark theme.
    for (int i = layers; i >= 1; --i) {
        const double spread = i * step;
        QColor c = dark ? QColor(0, 0, 0) : QColor(15, 23, 42);
        c.setAlphaF((0.035 + 0.04 * strength) / i * (dark ? 2 : 1));
        p.setBrush(c);
        p.drawRoundedRect(card.adjusted(-spread, -spread + drop, spread, spread + drop), radius + spread, radius + spread);
    }
}

} // namespace

QWidget* moduleEnabledState(QWidget* tile, bool enabled)
{
    // The property is set in both cases, so the state can be read from the tile without looking at
    // its effect. Passing true does not undo an earlier dimming, so this expects a freshly built
    // tile.
    tile->setProperty("moduleEnabled", enabled);
    if (enabled)
        return tile;
    // The tile takes ownership of the effect, which dims its children along with it.
    auto* dim = new QGraphicsOpacityEffect(tile);
    dim->setOpacity(0.4);
    tile->setGraphicsEffect(dim);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reaches the children that exist now, at every depth, so call this once the tile is fully
    // built. The attribute on the tile itself is also what LandingModuleCard::setHovered checks to
    // keep a disabled card from lifting.
    for (QWidget* child : tile->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    tile->setCursor(Qt::ArrowCursor);
    return tile;
}

QWidget* moduleVisual(const QString& key, const QString& asset, int size, QWidget* parent)
{
    // The animation's colours come from the parent's theme, so without a parent the glyph is used
    // even when the file exists.
    if (!asset.isEmpty() && QFile::exists(assetPath(asset)) && parent) {
        const auto& s = ui::themeOf(parent).scheme;
        QWidget* w = IconHelper::getIconWidget(asset, size, std::nullopt, colorLottieDelegates(s.onSurface, s.primary), false);
        w->setParent(parent);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        return w;
    }
    return new ModuleGlyph(glyphOf(key), size, parent);
}

// --- NoModulesPlaceholder

NoModulesPlaceholder::NoModulesPlaceholder(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("noModulesPlaceholder"));
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    const bool compact = ui::windowWidth(parent ? parent : this) < 640;
    const auto& s = ui::themeOf(parent ? parent : this).scheme;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(compact ? 24 : 16, compact ? 24 : 16, compact ? 24 : 16, compact ? 24 : 16);
    auto* card = new QWidget(this);
    card->setMaximumWidth(420);
    auto* col = new QVBoxLayout(card);
    const int inner = compact ? 12 : 20;
    col->setContentsMargins(inner, inner, inner, inner);
    col->setSpacing(10);
    // The picture is 5 % of the window height, kept between 28 and 64: a window 900 high gives 45.
    // The circle adds 28, which is the 14-pixel margin of its layout on both sides, so it becomes
    // 73 wide.
    const int visual = std::clamp(int(ui::windowHeight(parent ? parent : this) * 0.05), 28, 64);
    auto* circle = new QWidget(card);
    circle->setObjectName(QStringLiteral("placeholderCircle"));
    circle->setFixedSize(visual + 28, visual + 28);
    // The selector names the circle, so the background and the rounding do not spread to the
    // picture inside it.
    circle->setStyleSheet(QStringLiteral("QWidget#placeholderCircle{background:%1;border-radius:%2px;}")
                              .arg(ui::css(ui::withOpacity(s.primary, 0.08)))
                              .arg((visual + 28) / 2));
    auto* circleLayout = new QVBoxLayout(circle);
    circleLayout->setContentsMargins(14, 14, 14, 14);
    const QString shuttle = QStringLiteral("assets/icons/doodle_space_shuttle.json");
    QWidget* art = QFile::exists(assetPath(shuttle))
                       ? IconHelper::getIconWidget(shuttle, visual, std::nullopt, colorLottieDelegates(s.primary, s.inversePrimary), false)
                       : static_cast<QWidget*>(new ModuleGlyph(ui::Glyph::grid, visual, circle));
    art->setParent(circle);
    circleLayout->addWidget(art, 0, Qt::AlignCenter);
    col->addWidget(circle, 0, Qt::AlignHCenter);
    auto* title = textLabel(arabic ? QStringLiteral("لا توجد وحدات متاحة") : QStringLiteral("No modules available"),
                            ui::TextRole::titleMedium, card, arabic);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    title->setWordWrap(true);
    col->addWidget(title);
    auto* body = textLabel(arabic ? QStringLiteral("لا يملك حسابك صلاحية الوصول إلى أي وحدة حتى الآن، يرجى التواصل مع مسؤول النظام.")
                                  : QStringLiteral("Your account doesn't have access to any module yet. Please contact your administrator."),
                           compact ? ui::TextRole::labelMedium : ui::TextRole::bodySmall, card, arabic);
    body->setObjectName(QStringLiteral("placeholderText"));
    body->setWordWrap(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::WindowText, s.onSurfaceVariant);
    body->setPalette(pal);
    col->addWidget(body);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // With a stretch of 100 against 1 on each side the card takes nearly the whole width until it
    // reaches its maximum of 420; beyond that the two side stretches share the rest equally and
    // keep it centred.
    centred->addWidget(card, 100);
    centred->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
}

// --- LandingModuleCard

LandingModuleCard::LandingModuleCard(const LandingModuleDef& module, QWidget* parent)
    : QWidget(parent), m_title(module.title), m_onTap(module.onTap)
{
    setObjectName(QStringLiteral("moduleCard_") + module.key);
    setCursor(Qt::PointingHandCursor);
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    // Created before the other children, so it lies beneath the picture, the texts and the ribbon.
    m_glow = new ui::CardGlowBackdrop(this);
    m_visual = moduleVisual(module.key, module.animationAsset, 56, this);
    m_titleLabel = textLabel(module.title, ui::TextRole::titleMedium, this, arabic);
    m_titleLabel->setObjectName(QStringLiteral("moduleTitle"));
    setTextColour(m_titleLabel, ui::Ctx::colorScheme(parent ? parent : this).onSurface);
    // The chevron points to the end of the reading direction.
    const QString chevron = arabic ? QStringLiteral(" ‹") : QStringLiteral(" ›");
    m_link = textLabel((arabic ? QStringLiteral("عرض الوحدة") : QStringLiteral("View Module")) + chevron, ui::TextRole::labelMedium,
                       this, arabic);
    m_link->setObjectName(QStringLiteral("moduleLink"));
    QPalette pal = m_link->palette();
    pal.setColor(QPalette::WindowText, ui::themeOf(parent ? parent : this).scheme.primary);
    m_link->setPalette(pal);
    m_ribbon = new ui::NewRibbon(arabic, this);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(ui::AppMotion::fromContext(parent ? parent : this, 200));
    // Both calls are needed on each step: place() moves the child widgets, while update() repaints
    // the card surface and shadow, which paintEvent draws at the same lift.
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_lift = v.toDouble();
        place();
        update();
    });
    setMinimumSize(120, 86);
}

// Starts from the current lift, so a pointer that leaves halfway up sends the card down from there
// instead of making it jump. The raised value of 6 must stay below the 8-pixel margin in place()
// and match the divisor of 6 used there and in paintEvent. When the motion setting gives no
// duration, the end value is applied at once.
void LandingModuleCard::setHovered(bool hovered)
{
    // A disabled card ignores the pointer; nothing changes once the value holds.
    if (hovered == m_hovered || testAttribute(Qt::WA_TransparentForMouseEvents))
        return;
    m_hovered = hovered;
    m_anim->stop();
    m_anim->setStartValue(m_lift);
    m_anim->setEndValue(hovered ? 6.0 : 0.0);
    if (m_anim->duration() <= 0) {
        m_lift = hovered ? 6.0 : 0.0;
        place();
        update();
    } else {
        m_anim->start();
    }
}

// A release outside the card does nothing, so a press can be cancelled by dragging away. An empty
// callback is skipped.
void LandingModuleCard::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
        m_onTap();
}

void LandingModuleCard::resizeEvent(QResizeEvent*) { place(); }

// Lays out every child by hand from the widget's size and the current lift; runs on each resize
// and on each animation step. The lift moves the card up without changing its size: at 6 the
// margin is 2 above and 14 below.
void LandingModuleCard::place()
{
    const int margin = 8;
    const QRect card = rect().adjusted(margin, margin - int(m_lift), -margin, -margin - int(m_lift));
    m_glow->setGeometry(card);
    const QSize ribbon = m_ribbon->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // QRect::right() is the last pixel inside the rectangle, so the right-to-left position needs
    // the + 1 to end flush with the card.
    m_ribbon->setGeometry(rtl ? card.right() - ribbon.width() + 1 : card.left(), card.top(), ribbon.width(), ribbon.height());
    // The content is centred and shrinks with the card; the picture grows 8 % while hovered.
    const int base = std::clamp(int(card.height() * 0.36), 28, 72);
    const int visual = int(base * (1 + 0.08 * (m_lift / 6.0)));
    const int titleH = m_titleLabel->sizeHint().height();
    const int linkH = m_link->sizeHint().height();
    const int gap = card.height() > 140 ? 10 : 4;
    const int total = visual + gap + titleH + 2 + linkH;
    // Content taller than the card starts at its top edge instead of above it.
    int y = card.top() + std::max(0, (card.height() - total) / 2);
    m_visual->setFixedSize(visual, visual);
    // The grown picture is centred on a box of the base size, so its growth goes both up and down.
    // The + 1 makes up for QRect::center() rounding down: for a card at 8 that is 200 wide and a
    // picture of 56, x is 107 - 28 + 1 = 80, leaving 72 on either side.
    m_visual->move(card.center().x() - visual / 2 + 1, y + (base - visual) / 2);
    // Advances by the base size, not the grown one, so the enlarged picture does not push the
    // texts down.
    y += base + gap;
    const int textW = card.width() - 16;
    setElided(m_titleLabel, m_title, textW);
    m_titleLabel->setGeometry(card.left() + 8, y, textW, titleH);
    y += titleH + 2;
    m_link->setGeometry(card.left() + 8, y, textW, linkH);
    m_ribbon->raise();
}

void LandingModuleCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::themeOf(this).scheme;
    // The same rectangle as in place(), but with the fractional lift, so the painted surface
    // glides while the children move in whole pixels.
    const QRectF card = QRectF(rect()).adjusted(8, 8 - m_lift, -8, -8 - m_lift);
    const double radius = 18;
    paintCardShadow(p, QRectF(rect()), card, radius, m_lift / 6.0, s.isDark());
    p.setPen(QPen(ui::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.7), 1));
    p.setBrush(s.isDark() ? s.surfaceContainer : s.surface);
    p.drawRoundedRect(card, radius, radius);
}

// --- CompactModuleTile

CompactModuleTile::CompactModuleTile(const LandingModuleDef& module, QWidget* parent)
    : QWidget(parent), m_title(module.title), m_onTap(module.onTap)
{
    setObjectName(QStringLiteral("moduleTile_") + module.key);
    setCursor(Qt::PointingHandCursor);
    const bool arabic = ui::Ctx::isAr(parent ? parent : this);
    m_visual = moduleVisual(module.key, module.animationAsset, 36, this);
    m_titleLabel = textLabel(module.title, ui::TextRole::labelMedium, this, arabic);
    m_titleLabel->setObjectName(QStringLiteral("moduleTitle"));
    setTextColour(m_titleLabel, ui::Ctx::colorScheme(parent ? parent : this).onSurface);
    // Wrapping lets the title use the second line that resizeEvent allows for.
    m_titleLabel->setWordWrap(true);
    setMinimumSize(60, 70);
}

// The title gets its wrapped height, at most two lines, and the box takes what remains above it
// less a gap of 6. With a tile of 80 by 100 and a title 16 high, the box is 78 high and the
// picture min(78, 80) - 16 = 62, limited to 56.
void CompactModuleTile::resizeEvent(QResizeEvent*)
{
    const int titleH = std::min(m_titleLabel->heightForWidth(width()), m_titleLabel->fontMetrics().lineSpacing() * 2 + 2);
    const int boxH = std::max(24, height() - titleH - 6);
    const int visual = std::clamp(std::min(boxH, width()) - 16, 18, 56);
    m_visual->setFixedSize(visual, visual);
    m_visual->move((width() - visual) / 2, (boxH - visual) / 2);
    m_titleLabel->setGeometry(0, boxH + 6, width(), titleH);
}

void CompactModuleTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::themeOf(this).scheme;
    const int titleH = m_titleLabel->height();
    // Repeats the box height from resizeEvent, using the title height set there; change both
    // together or the picture drifts off centre. The half-pixel offset puts the one-pixel border
    // on whole pixels.
    const QRectF box = QRectF(0.5, 0.5, width() - 1, std::max(24, height() - titleH - 6) - 1);
    p.setPen(QPen(ui::withOpacity(s.outlineVariant, s.isDark() ? 0.5 : 0.8), 1));
    p.setBrush(s.isDark() ? s.surfaceContainer : s.surface);
    p.drawRoundedRect(box, 16, 16);
}

void CompactModuleTile::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
        m_onTap();
}

// --- LandingTileGrid

LandingTileGrid::LandingTileGrid(QList<QWidget*> cells, Columns columns, double aspect, int rowGap, int columnGap, QWidget* parent)
    : QWidget(parent), m_cells(std::move(cells)), m_columns(std::move(columns)), m_aspect(aspect), m_rowGap(rowGap),
      m_columnGap(columnGap)
{
    // The grid becomes the parent of the cells and so owns them, whoever they were built under.
    for (QWidget* c : m_cells)
        c->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The aspect is width over height. Five cells at width 640 in three columns with gaps of 20 and an
// aspect of 1.4 are 200 wide and 142 high, which gives 2 * 142 + 20 = 304. An empty grid returns
// early, since zero rows would otherwise leave a negative gap.
int LandingTileGrid::heightForWidth(int w) const
{
    if (m_cells.isEmpty())
        return 0;
    const int cols = std::max(1, m_columns(w));
    const int rows = int((m_cells.size() + cols - 1) / cols);
    const double cellW = (w - (cols - 1) * m_columnGap) / double(cols);
    const int cellH = int(std::floor(cellW / m_aspect));
    return rows * cellH + (rows - 1) * m_rowGap;
}

void LandingTileGrid::resizeEvent(QResizeEvent*)
{
    // Column count and cell size must be worked out as in heightForWidth, or the last row no
    // longer ends at the reported height. The lower limit of one column also keeps the divisions
    // below from dividing by zero.
    const int cols = std::max(1, m_columns(width()));
    const double cellW = (width() - (cols - 1) * m_columnGap) / double(cols);
    const int cellH = int(std::floor(cellW / m_aspect));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int col = i % cols, row = i / cols;
        // Each position is rounded from the exact value, so fractions do not add up across a row:
        // at width 641 in three columns the last cell starts at 441 and, being 200 wide, ends at
        // the edge.
        const int x0 = int(std::round(col * (cellW + m_columnGap)));
        // Right to left mirrors the position, so the first cell lies at the right edge.
        const int x = rtl ? width() - x0 - int(cellW) : x0;
        m_cells[i]->setGeometry(x, row * (cellH + m_rowGap), int(cellW), cellH);
    }
}

// --- ModuleGridArea

ModuleGridArea::ModuleGridArea(const QList<LandingModuleDef>& modules, bool isLoading, bool scrollable, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("moduleGridArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* content = nullptr;
    // Loading is tested first, so an empty list that is still being fetched shows skeletons and
    // not the empty state.
    if (isLoading) {
        QList<QWidget*> cells;
        for (int i = 0; i < 6; ++i)
            cells << new ui::SkeletonBox(std::nullopt, std::nullopt, 18, ui::SkeletonShape::rectangle);
        content = new LandingTileGrid(cells, [](int w) { return ui::isCompactWidth(w) ? 2 : 3; }, 1.4, 20, 20, this);
        content->setObjectName(QStringLiteral("moduleSkeletons"));
    } else if (modules.isEmpty()) {
        content = new NoModulesPlaceholder(parent ? parent : this);
    } else {
        QList<QWidget*> cells;
        // A card reads language and theme from the parent it is built with; the grid adopts it
        // only afterwards. An empty tap callback is what marks a module as disabled.
        for (const auto& m : modules)
            cells << moduleEnabledState(new LandingModuleCard(m, parent ? parent : this), bool(m.onTap));
        content = new LandingTileGrid(cells, [](int w) { return moduleGridColumns(w); }, 1.4, 20, 20, this);
        content->setObjectName(QStringLiteral("moduleGrid"));
    }
    // Without scrolling the content sits directly in the layout and its height counts towards the
    // surrounding page.
    if (!scrollable) {
        layout->addWidget(content);
        return;
    }
    QWidget* scroll = transparentVerticalScroll(content, 0, this);
    scroll->setObjectName(QStringLiteral("moduleScroll"));
    layout->addWidget(scroll);
}

// The scroll area owns the holder, and the holder's layout takes over the content. The holder is
// resized to fill the viewport, and the stretch under the content keeps short content at the top.
QWidget* transparentVerticalScroll(QWidget* content, int bottomInset, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, bottomInset);
    hl->addWidget(content);
    hl->addStretch(1);
    scroll->setWidget(holder);
    holder->setAutoFillBackground(false); // setWidget turns it on
    return scroll;
}

// --- CompactModuleRows

CompactModuleRows::CompactModuleRows(const QList<LandingModuleDef>& modules, bool isLoading, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("compactModuleRows"));
    // Loading shows one row of four skeletons. An empty list that is not loading gives no cells
    // and a height of zero; unlike ModuleGridArea, this widget shows no placeholder.
    if (isLoading) {
        for (int i = 0; i < 4; ++i)
            m_cells << new ui::SkeletonBox(std::nullopt, std::nullopt, 16, ui::SkeletonShape::rectangle, std::nullopt, this);
    } else {
        for (const auto& m : modules)
            m_cells << moduleEnabledState(new CompactModuleTile(m, parent ? parent : this), bool(m.onTap));
        for (QWidget* c : m_cells)
            c->setParent(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The width does not matter because tiles have a fixed height. Five tiles need (5 + 3) / 4 = 2
// rows, so 2 * 100 + 12 = 212.
int CompactModuleRows::heightForWidth(int) const
{
    const int rows = int((m_cells.size() + 3) / 4);
    return rows == 0 ? 0 : rows * 100 + (rows - 1) * 12;
}

void CompactModuleRows::resizeEvent(QResizeEvent*)
{
    // The 36 is three gaps of 12 between four tiles: at width 400 a tile is 91 wide and the second
    // starts at 103. The row step of 112 below is the tile height plus one gap, as in
    // heightForWidth.
    const double tileW = (width() - 36) / 4.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int col = i % 4, row = i / 4;
        const int x0 = int(std::round(col * (tileW + 12)));
        m_cells[i]->setGeometry(rtl ? width() - x0 - int(tileW) : x0, row * 112, int(tileW), 100);
    }
}

// --- ModulesPanel

ModulesPanel::ModulesPanel(const QList<LandingModuleDef>& modules, bool isLoading, const QString& title, bool expand,
                           bool compactRows, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("modulesPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ui::AppSectionHeader(title, nullptr, std::nullopt, 5, 22, this));
    layout->addSpacing(20);
    // Compact rows win over expand when both are set. An expanding grid takes the remaining height
    // and scrolls inside it; otherwise the grid keeps its natural height and the stretch below
    // absorbs the rest, so the heading and the cards stay at the top.
    if (compactRows) {
        layout->addWidget(new CompactModuleRows(modules, isLoading, parent ? parent : this));
    } else if (expand) {
        layout->addWidget(new ModuleGridArea(modules, isLoading, true, parent ? parent : this), 1);
    } else {
        layout->addWidget(new ModuleGridArea(modules, isLoading, false, parent ? parent : this));
        layout->addStretch(1);
    }
}

} // namespace tavrin::landing
