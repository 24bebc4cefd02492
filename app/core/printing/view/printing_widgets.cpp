/*
 * Builds the small widgets of the printer screens and the texts they show. The label functions
 * turn a connection type or paper list into display text, which callers pass to the tiles and rows
 * as titles and captions. Each widget keeps its own copy of the theme, and those with children lay
 * them out once, in the constructor; the backgrounds are then drawn in paintEvent from the stored
 * flags. The classes add no setters for text or highlight, so changed printer data needs a new
 * widget.
 */
#include "core/printing/view/printing_widgets.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/l10n/localization.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QVBoxLayout>

namespace tavrin::printing {


QString connectionLabel(const QString& type)
{
    // The comparison is exact and case-sensitive, so "Network" would not match here.
    if (type == QLatin1String("builtin"))
        return ui::tx("Built-in", "مدمجة");
    if (type == QLatin1String("system"))
        return ui::tx("System", "النظام");
    if (type == QLatin1String("network"))
        return ui::tx("Network", "شبكة");
    // Also the answer for an empty or unknown type; connectionIcon falls back the same way, so
    // label and icon agree.
    return QStringLiteral("USB");
}

ui::AppIcon connectionIcon(const QString& type)
{
    // These two types share an icon, so only the label tells them apart.
    if (type == QLatin1String("builtin") || type == QLatin1String("system"))
        return ui::AppIcon::printer;
    if (type == QLatin1String("network"))
        return ui::AppIcon::wifi;
    return ui::AppIcon::usb;
}

QString printerCaption(const QString& name, const QString& type)
{
    // In English, "Kitchen" with type "network" gives "Kitchen · Network".
    return name + QStringLiteral(" · ") + connectionLabel(type);
}

QString paperLabels(const std::vector<PaperFormat>& papers)
{
    // Keeps the given order and any duplicates. An empty list gives an empty string, which is why
    // PrinterRow builds no chip for it.
    QStringList labels;
    for (PaperFormat p : papers)
        labels << l10n(paperLabel(p));
    return labels.join(QStringLiteral(" · "));
}

// --- icon box

PrinterIconBox::PrinterIconBox(const ui::Theme& theme, ui::AppIcon icon, bool highlighted, int size, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_icon(icon), m_highlighted(highlighted)
{
    setFixedSize(size, size);
}

void PrinterIconBox::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& cs = m_theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_highlighted ? cs.primary : ui::withOpacity(cs.primary, 0.10));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    // The icon scales with the box: at 40 px the inset is 10.8 on each side, leaving 18.4 px. The
    // corner radius above stays 10 at any size.
    const double inset = width() * 0.27;
    ui::paintIcon(p, m_icon, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                  m_highlighted ? cs.onPrimary : cs.primary, 1.8);
}

// --- switch

PrinterSwitch::PrinterSwitch(const ui::Theme& theme, QWidget* parent) : QAbstractButton(parent), m_theme(theme)
{
    // A button toggles on a click only when it is checkable; without this isChecked() would stay
    // false and the knob would never move.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void PrinterSwitch::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& cs = m_theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(isChecked() ? Qt::NoPen : QPen(cs.outline, 1.5));
    p.setBrush(isChecked() ? cs.primary : cs.surfaceContainerHighest);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The track is 24 px high (26 less 1 on each side), so the knob is 18 px across when on and 14
    // px when off.
    const double d = isChecked() ? track.height() - 6 : track.height() - 10;
    // True puts the knob on the right. On gives right in a left-to-right layout and left in a
    // right-to-left one; off gives the opposite side.
    const bool atEnd = isChecked() != (layoutDirection() == Qt::RightToLeft);
    // The centre sits half a track height from the edge, 31 or 13 in the 44 px width, so both knob
    // sizes stay inside the rounded end.
    const double cx = atEnd ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? cs.onPrimary : cs.outline);
    p.drawEllipse(QPointF(cx, track.center().y()), d / 2, d / 2);
}

// --- note banner

PrinterNoteBanner::PrinterNoteBanner(const ui::Theme& theme, const QString& message, QWidget* parent)
    : QWidget(parent), m_theme(theme)
{
    const ui::ColorScheme& cs = theme.scheme;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new QLabel;
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(ui::iconPixmap(ui::AppIcon::errorCircle, 18, cs.error, 2.0, devicePixelRatioF()));
    icon->setFixedSize(18, 18);
    // The layout makes the banner the parent of the icon and the text label, so they are deleted
    // with it.
    row->addWidget(icon, 0, Qt::AlignTop);
    // Two lines at most: the label is held to two line heights and cut by its width.
    const ui::TextStyle style = theme.style(ui::TextRole::bodySmall);
    m_text = ui::makeLabel(message, style, cs.onErrorContainer);
    m_text->setWordWrap(true);
    // The cast drops the fraction and the extra 2 px make up for it: a line spacing of 15.6 gives
    // 33, still above the 31.2 px that two lines take.
    m_text->setMaximumHeight(int(QFontMetricsF(style.font()).lineSpacing() * 2 + 2));
    m_text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    row->addWidget(m_text, 1);
}

// Returns the label's whole text, even where the height limit hides part of it.
QString PrinterNoteBanner::message() const { return m_text->text(); }

void PrinterNoteBanner::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& cs = m_theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::withOpacity(cs.error, 0.30), 1));
    p.setBrush(ui::withOpacity(cs.error, 0.10));
    // The half-pixel inset keeps the 1 px frame wholly inside the widget, where its outer half
    // would otherwise be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// --- labels

ElidedLabel::ElidedLabel(const QString& text, const ui::TextStyle& style, const QColor& color, QWidget* parent)
    : QWidget(parent), m_text(text), m_style(style), m_color(color)
{
    setFont(style.font());
    // Ignored makes the layout disregard the text's width, so a long printer name cannot widen the
    // row; the height stays that of the size hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The tooltip carries the whole text, since painting may cut it.
    setToolTip(ui::plainToolTip(text));
}

QSize ElidedLabel::sizeHint() const
{
    const QSizeF s = ui::textSize(m_text, m_style);
    // Rounded up with a pixel to spare: a text 52.3 px wide asks for 54, so a label that gets its
    // hint is not cut through rounding.
    return {int(std::ceil(s.width())) + 1, int(std::ceil(s.height()))};
}

// A zero minimum width lets the layout squeeze the label as far as it must, while the line keeps
// its height.
QSize ElidedLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The side follows the layout direction alone. Without AlignAbsolute, Qt would swap left and
    // right again for text whose direction is set to right-to-left below.
    QTextOption opt((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    opt.setWrapMode(QTextOption::NoWrap);
    // The screen's direction where the text has letters of that script, else the text's own: a
    // printer name like "Network Printer (10.0.0.7)" keeps its brackets in an Arabic screen.
    bool hasArabic = false, hasLatin = false;
    // Digits, spaces and punctuation belong to neither script and set neither flag.
    for (QChar c : m_text) {
        if (c.script() == QChar::Script_Arabic)
            hasArabic = true;
        else if (c.script() == QChar::Script_Latin)
            hasLatin = true;
    }
    // Only text purely in the other script goes against the screen: Latin without Arabic reads
    // left to right on an Arabic screen, and Arabic without Latin reads right to left on a Latin
    // one. Mixed text and bare digits follow the screen.
    const bool baseRtl = rtl ? hasArabic || !hasLatin : !hasLatin && hasArabic;
    opt.setTextDirection(baseRtl ? Qt::RightToLeft : Qt::LeftToRight);
    p.setFont(m_style.font());
    p.setPen(m_color);
    // The text is cut afresh for the current width on each paint, so m_text stays whole and a
    // widened label shows more of it.
    p.drawText(QRectF(rect()), ui::elided(m_text, m_style, width()), opt);
}

QLabel* wrappedLabel(const QString& text, const ui::TextStyle& style, const QColor& color, QWidget* parent)
{
    QLabel* l = ui::makeLabel(text, style, color, parent);
    l->setWordWrap(true);
    return l;
}

PrinterTile::PrinterTile(const ui::Theme& theme, Kind kind, ui::AppIcon icon, QString title, const QString& caption,
                         bool highlighted, QWidget* parent)
    : QAbstractButton(parent), m_theme(theme), m_kind(kind), m_title(std::move(title)), m_highlighted(highlighted)
{
    const ui::ColorScheme& cs = theme.scheme;
    setCursor(Qt::PointingHandCursor);
    // `title` was moved from in the initialiser list, so m_title is read from here on. The tile
    // sets no button text, so this name is what a screen reader gets.
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(new PrinterIconBox(theme, icon, highlighted, 40));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Entries are always bold; a choice is bold only when it is the chosen one.
    const int weight = kind == Kind::entry || highlighted ? 700 : 500;
    texts->addWidget(new ElidedLabel(m_title, theme.style(ui::TextRole::titleSmall).withWeight(weight), cs.onSurface));
    texts->addWidget(new ElidedLabel(caption, theme.style(ui::TextRole::bodySmall), cs.onSurfaceVariant));
    row->addLayout(texts, 1);
    // m_marker is set in this branch only and stays null for an entry.
    if (kind == Kind::choice) {
        // Painted by the tile, where the layout puts it.
        m_marker = new QWidget;
        m_marker->setFixedSize(22, 22);
        row->addWidget(m_marker, 0, Qt::AlignVCenter);
    } else if (highlighted) {
        auto* badge = new ui::KavBadge(ui::KavBadgeTone::primary, ui::tx("Default", "افتراضي"));
        badge->setUppercase(false);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    } else {
        auto* chevron = new QLabel;
        chevron->setTextFormat(Qt::PlainText);
        // A forward chevron points along the reading direction.
        const ui::AppIcon glyph = ui::defaultKitEnv()->isAr() ? ui::mirrored(ui::AppIcon::chevronRight) : ui::AppIcon::chevronRight;
        // Drawn at a fixed pixel ratio of 2 and scaled into the 18 px label, so it does not depend
        // on the widget's screen.
        chevron->setPixmap(ui::iconPixmap(glyph, 18, cs.onSurfaceVariant, 2.0, 2.0));
        chevron->setFixedSize(18, 18);
        chevron->setScaledContents(true);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    // Presses anywhere on the tile must reach the button itself, not the child under the cursor.
    // This has to run after the last child is added, as findChildren sees only those already in
    // the tile, nested ones included.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The width is only a preference, since the tile expands sideways; the height comes from the
// layout and is binding through the Fixed policy.
QSize PrinterTile::sizeHint() const { return {m_kind == Kind::choice ? 320 : 360, layout()->sizeHint().height()}; }

void PrinterTile::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& cs = m_theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_kind == Kind::entry) {
        p.setPen(QPen(m_highlighted ? ui::withOpacity(cs.primary, 0.45) : cs.outlineVariant, 1));
        // The fill depends on the mouse, so enterEvent and leaveEvent ask for a repaint.
        p.setBrush(underMouse() ? cs.surfaceContainerHigh : cs.surfaceContainerLow);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // An entry must leave here, because the code below reads m_marker.
        return;
    }
    p.setPen(QPen(m_highlighted ? cs.primary : cs.outlineVariant, m_highlighted ? 1.5 : 1));
    p.setBrush(m_highlighted ? ui::withOpacity(cs.primary, 0.06) : cs.surfaceContainerLowest);
    // The inset is half of the 1.5 px pen, so the thicker frame of a chosen tile also stays
    // inside.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    // The marker: a filled check circle when chosen, an empty radio circle otherwise.
    const QRectF m = QRectF(m_marker->geometry()).adjusted(1, 1, -1, -1);
    // The marker's geometry is in tile coordinates, as it is a direct child. Its 22 px less 1 on
    // each side make a 20 px disc, with the check in the middle 12 px.
    if (m_highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(cs.primary);
        p.drawEllipse(m);
        ui::paintIcon(p, ui::AppIcon::check, m.adjusted(4, 4, -4, -4), cs.onPrimary, 2.6);
    } else {
        p.setPen(QPen(cs.outline, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m.adjusted(1, 1, -1, -1));
    }
}

// --- printer row

PrinterRow::PrinterRow(const ui::Theme& theme, Spec spec, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_spec(std::move(spec))
{
    const ui::ColorScheme& cs = theme.scheme;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(new PrinterIconBox(theme, m_spec.icon, false, 40));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ElidedLabel(m_spec.title, theme.style(ui::TextRole::titleSmall).withWeight(700), cs.onSurface));
    texts->addWidget(new ElidedLabel(m_spec.caption, theme.style(ui::TextRole::bodySmall), cs.onSurfaceVariant));
    // Without papers m_chip stays null, so a caller of paperChip() has to allow for that.
    if (!m_spec.papers.empty()) {
        auto* chip = new ui::AppStatusChip(paperLabels(m_spec.papers), ui::AppStatusChip::Options{cs.primary, {}, {}, false, false, false}, this);
        m_chip = chip;
        auto* chipRow = new QHBoxLayout;
        chipRow->setContentsMargins(0, 4, 0, 0);
        chipRow->addWidget(chip);
        // The stretch takes the spare width, so the chip stays at the reading start instead of
        // filling the row.
        chipRow->addStretch(1);
        texts->addLayout(chipRow);
    }
    row->addLayout(texts, 1);

    auto* rename = new ui::AppToolbarIconButton(ui::AppIcon::pencil, ui::tx("Rename", "إعادة تسمية"), cs.onSurfaceVariant);
    rename->setOnTap(m_spec.onRename);
    m_rename = rename;
    row->addWidget(rename, 0, Qt::AlignVCenter);
    // An empty onRemove leaves m_remove null, and removeButton() then returns null; the rename
    // button is built in either case.
    if (m_spec.onRemove) {
        auto* remove = new ui::AppToolbarIconButton(ui::AppIcon::trash, ui::tx("Remove", "إزالة"), cs.error);
        remove->setOnTap(m_spec.onRemove);
        m_remove = remove;
        row->addWidget(remove, 0, Qt::AlignVCenter);
    }
}

// Draws only the card; Qt paints the child widgets over it afterwards.
void PrinterRow::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& cs = m_theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cs.outlineVariant, 1));
    p.setBrush(cs.surfaceContainerLowest);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrin::printing
