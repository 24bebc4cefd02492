/*
 * Shows the command palette as a modal dialog that draws the bloc's state and sends the user's
 * input back to it as events. GlobalSearchModal::show resets the bloc, pushes the dialog and
 * relayouts its route on state changes. The dialog swaps between a filterable list of CommandRow
 * widgets and a PaletteInputView for the chosen command's text, and onState decides when to swap
 * and when to update in place. Keys and taps meet in jump, select and submit. A quick action or a
 * successful check takes the navigation, closes the dialog and then runs the command's action.
 */
#include "features/palette/view/global_search_modal.h"

#include "core/common/icon_helper.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin::palette {

namespace {

constexpr int kMaxWidth = 600;
constexpr int kRowsMaxHeight = 340;
constexpr int kSwitchMs = 200;
constexpr int kHighlightMs = 120;
const QColor kFallbackAccent = QColor::fromRgba(0xFF6B7280);

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The drawn glyph of a command: a shopping bag for orders, a package for inventory, the kit's
// glyphs for the rest.
enum class Glyph { bag, package, kit };

// How a command is drawn. The icon is read just for Glyph::kit; the bag and the package are
// stroked by paintGlyph and carry AppIcon::none.
struct CommandMeta {
    Glyph glyph;
    ui::AppIcon icon;
    QColor accent;
};

// Matched by command id, so an id changed in the registry must change here too. An unknown id
// still gets a drawable result, the cards glyph in the fallback accent.
CommandMeta metaFor(const QString& id)
{
    if (id == QLatin1String("orders"))
        return {Glyph::bag, ui::AppIcon::none, QColor::fromRgba(0xFF3B82F6)};
    if (id == QLatin1String("inventory"))
        return {Glyph::package, ui::AppIcon::none, QColor::fromRgba(0xFF10B981)};
    if (id == QLatin1String("customers"))
        return {Glyph::kit, ui::AppIcon::user, QColor::fromRgba(0xFF0EA5E9)};
    if (id == QLatin1String("tasks"))
        return {Glyph::kit, ui::AppIcon::checkCircle, QColor::fromRgba(0xFFF59E0B)};
    if (id == QLatin1String("attendance"))
        return {Glyph::kit, ui::AppIcon::calendar, QColor::fromRgba(0xFF145270)};
    if (id == QLatin1String("qa-scan-order"))
        return {Glyph::kit, ui::AppIcon::tableGrid, QColor::fromRgba(0xFF8B5CF6)};
    if (id == QLatin1String("qa-create-ticket"))
        return {Glyph::kit, ui::AppIcon::chat, QColor::fromRgba(0xFF8B5CF6)};
    return {Glyph::kit, ui::AppIcon::cardsGrid, kFallbackAccent};
}

// Kit glyphs go to paintIcon; the other two are stroked here from coordinates on a 24 by 24 grid.
// The scale comes from the width alone, so the box is expected to be square.
void paintGlyph(QPainter& p, const CommandMeta& meta, const QRectF& box)
{
    if (meta.glyph == Glyph::kit) {
        ui::paintIcon(p, meta.icon, box, meta.accent, 2.0);
        return;
    }
    // A command row passes a box of 36 - 8 - 8 = 20 pixels, so u is about 0.83 and the pen about
    // 1.67 pixels wide.
    const double u = box.width() / 24.0;
    QPen pen(meta.accent, 2.0 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF o = box.topLeft();
    auto at = [&](double x, double y) { return o + QPointF(x * u, y * u); };
    if (meta.glyph == Glyph::bag) {
        QPainterPath body;
        body.moveTo(at(5, 8));
        body.lineTo(at(19, 8));
        body.lineTo(at(18, 21));
        body.lineTo(at(6, 21));
        body.closeSubpath();
        p.drawPath(body);
        QPainterPath handle;
        handle.moveTo(at(9, 11));
        handle.lineTo(at(9, 6));
        // Starts at the left point (9, 6), where the line above ended, and the negative sweep runs
        // clockwise over the top to (15, 6).
        handle.arcTo(QRectF(at(9, 3), at(15, 9)), 180, -180);
        handle.lineTo(at(15, 11));
        p.drawPath(handle);
        return;
    }
    // A box seen from above a corner, with its tape.
    QPainterPath box3;
    box3.moveTo(at(12, 3));
    box3.lineTo(at(20, 7.5));
    box3.lineTo(at(20, 16.5));
    box3.lineTo(at(12, 21));
    box3.lineTo(at(4, 16.5));
    box3.lineTo(at(4, 7.5));
    box3.closeSubpath();
    p.drawPath(box3);
    p.drawLine(at(4, 7.5), at(12, 12));
    p.drawLine(at(20, 7.5), at(12, 12));
    p.drawLine(at(12, 12), at(12, 21));
    p.drawLine(at(8, 5.2), at(16, 9.8));
}

// The application's logo in a small rounded tile.
class LogoTile : public QWidget {
public:
    explicit LogoTile(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(32, 32);
        QImage img(QStringLiteral(":/assets/logo/kav_logo.png"));
        // The embedded resource is tried first, then the asset file on disk. When neither loads,
        // m_logo stays null and paintEvent draws the search icon in its place.
        if (img.isNull()) {
            const QString file = assetPath(QStringLiteral("assets/logo/kav_logo.png"));
            if (QFile::exists(file))
                img = QImage(file);
        }
        m_logo = img;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = ui::Ctx::colorScheme(this);
        p.setPen(Qt::NoPen);
        p.setBrush(s.primary);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        // Leaves 32 - 12 = 20 pixels a side; drawImage stretches the logo to that square whatever
        // its own proportions.
        const QRectF inner = QRectF(rect()).adjusted(6, 6, -6, -6);
        if (!m_logo.isNull())
            p.drawImage(inner, m_logo);
        else
            ui::paintIcon(p, ui::AppIcon::search, inner, s.onPrimary, 2.2);
    }

private:
    QImage m_logo;
};

// A small rounded badge with one key's label.
QLabel* keyBadge(const QString& key, QWidget* parent)
{
    auto* l = new QLabel(key, parent);
    // The style sheet below selects by this name, so the two must change together.
    l->setObjectName(QStringLiteral("paletteKeyBadge"));
    const auto& s = ui::Ctx::colorScheme(parent);
    l->setFont(ui::Ctx::textTheme(parent)[ui::TextRole::labelSmall].font());
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(20);
    // A QLabel guesses its text format by default, and text that looks like markup would be drawn
    // as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("#paletteKeyBadge{background:%1;border:1px solid %2;border-radius:4px;padding:1px 5px;}")
                         .arg(s.surfaceContainerHigh.name(QColor::HexArgb), s.outlineVariant.name(QColor::HexArgb)));
    ui::setLabelColor(l, s.onSurface);
    return l;
}

// Key badges, then a label; a tap runs its action when it has one.
class HintChip : public QWidget {
public:
    HintChip(const QStringList& keys, const QString& label, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_label(label), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("paletteHint"));
        // hintChip() finds a chip by comparing this name, so it has to stay equal to the label.
        setAccessibleName(label);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        for (const QString& k : keys)
            row->addWidget(keyBadge(k, this));
        auto* text = ui::makeLabel(label, ui::Ctx::textTheme(parent)[ui::TextRole::labelSmall],
                                   ui::Ctx::colorScheme(parent).onSurfaceVariant, this);
        text->setTextFormat(Qt::PlainText);
        row->addSpacing(2);
        row->addWidget(text);
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] const QString& label() const { return m_label; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acts on release and within the chip's bounds, so a press can still be called off by
        // dragging away before letting go.
        if (m_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onTap();
    }

private:
    QString m_label;
    std::function<void()> m_onTap;
};

// The group's small bar and label in its colour.
QWidget* sectionHeader(const QString& groupId, const QString& label, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("paletteSection"));
    w->setProperty("groupId", groupId);
    // A group without an entry in groupColor, such as CUSTOMERS, takes the theme's primary colour
    // for both the bar and the label.
    const QColor color = groupColor(groupId).value_or(ui::Ctx::colorScheme(parent).primary);
    auto* row = new QHBoxLayout(w);
    ui::setLogicalMargins(row, {12, 10, 12, 4});
    row->setSpacing(8);
    auto* bar = new QWidget(w);
    bar->setFixedSize(3, 12);
    // A plain QWidget does not fill itself from its palette unless this is on; without it the bar
    // would be invisible.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, color);
    bar->setPalette(pal);
    row->addWidget(bar);
    QFont f = ui::Ctx::textTheme(parent)[ui::TextRole::labelSmall].font();
    f.setBold(true);
    auto* text = new QLabel(label, w);
    text->setObjectName(QStringLiteral("paletteSectionLabel"));
    text->setTextFormat(Qt::PlainText);
    text->setFont(f);
    ui::setLabelColor(text, color);
    row->addWidget(text, 1);
    return w;
}

} // namespace

namespace {

// One command of the list: its tile, title and subtitle; tinted with its accent while focused
// or under the pointer.
class CommandRow : public QWidget {
public:
    CommandRow(SearchCommand command, bool focused, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_command(std::move(command)), m_meta(metaFor(m_command.id)), m_focused(focused),
          m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("paletteRow"));
        setAccessibleName(m_command.title);
        setCursor(Qt::PointingHandCursor);
        // Without this attribute Qt sends no HoverEnter or HoverLeave, which event() needs to
        // light the row.
        setAttribute(Qt::WA_Hover);
        // rebuildRows reads this property back to find the row it must scroll into view.
        setProperty("focused", focused);
        // A focused row starts fully lit instead of fading in, because moving the focus rebuilds
        // the rows and leaves no earlier row to animate from.
        m_lit = focused ? 1.0 : 0.0;
        auto* row = new QHBoxLayout(this);
        ui::setLogicalMargins(row, {12, 8, 12, 8});
        row->setSpacing(12);
        // Keeps the texts clear of the tile that paintEvent draws by hand; a change to tileSize
        // there must be carried over here.
        row->addSpacing(36 + 12); // the icon tile, drawn, and its gap
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        const auto& tt = ui::Ctx::textTheme(parent);
        m_title = ui::makeLabel(m_command.title, tt[ui::TextRole::titleSmall], ui::Ctx::colorScheme(parent).onSurface, this);
        m_title->setTextFormat(Qt::PlainText);
        texts->addWidget(m_title);
        if (!m_command.subtitle.isEmpty()) {
            auto* sub = ui::makeLabel(m_command.subtitle, tt[ui::TextRole::bodySmall],
                                      ui::Ctx::colorScheme(parent).onSurfaceVariant, this);
            sub->setTextFormat(Qt::PlainText);
            sub->setWordWrap(true);
            texts->addWidget(sub);
        }
        row->addLayout(texts, 1);
        // At rest the chevron reaches 14 + 22 = 36 pixels in from the end, and 44 with its full
        // slide of 8. The 40 kept here and the 12 of margin make 52, so it does not touch the
        // texts.
        row->addSpacing(12 + 28); // the chevron tile, drawn, and its gap
        // Comes last because applyLit colours m_title, which must exist by then.
        applyLit();
    }

    [[nodiscard]] const SearchCommand& command() const { return m_command; }
    [[nodiscard]] bool isFocused() const { return m_focused; }
    // Either source is enough, so a focused row stays lit when the pointer leaves it.
    [[nodiscard]] bool isHighlighted() const { return m_focused || m_hovered; }
    [[nodiscard]] QColor accent() const { return m_meta.accent; }
    [[nodiscard]] QLabel* title() const { return m_title; }

protected:
    // QWidget has no separate virtual handler for hover events, so they are picked out here and
    // then still passed to the base class.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
            m_hovered = e->type() == QEvent::HoverEnter;
            animateLit();
        }
        return QWidget::event(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = ui::Ctx::colorScheme(this);
        const QRectF card = QRectF(rect()).adjusted(6, 1, -6, -1);
        if (m_lit > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::withOpacity(m_meta.accent, 0.10 * m_lit));
            p.drawRoundedRect(card, 10, 10);
        }
        // Qt mirrors layouts for right-to-left but not what a painter draws, so the positions of
        // the tile and the chevron are worked out for both directions.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double tileSize = 36;
        const double tileX = rtl ? width() - 12 - tileSize : 12;
        const QRectF tile(tileX, (height() - tileSize) / 2, tileSize, tileSize);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(m_meta.accent, 0.14));
        p.drawRoundedRect(tile, 9, 9);
        paintGlyph(p, m_meta, tile.adjusted(8, 8, -8, -8));
        if (m_lit > 0) {
            // The chevron tile slides in from the end.
            const double size = 22;
            // At half lit the chevron stands 4 pixels from its resting place and is drawn half
            // opaque; fully lit, the offset is 0.
            const double slide = (1.0 - m_lit) * 8;
            const double x = rtl ? 14 + slide : width() - 14 - size - slide;
            const QRectF chev(x, (height() - size) / 2, size, size);
            p.setOpacity(m_lit);
            p.setBrush(ui::withOpacity(m_meta.accent, 0.16));
            p.drawRoundedRect(chev, 6, 6);
            ui::paintIcon(p, rtl ? ui::AppIcon::chevronLeft : ui::AppIcon::chevronRight, chev.adjusted(4, 4, -4, -4),
                          m_meta.accent, 2.4);
            p.setOpacity(1);
        }
        Q_UNUSED(s);
    }

private:
    void animateLit()
    {
        // Starts from the present value, so turning round midway does not jump: leaving at 0.6
        // fades from 0.6 to 0, again over the full 120 ms.
        const double from = m_lit;
        const double to = isHighlighted() ? 1.0 : 0.0;
        // The earlier tween must go first, or two of them would write m_lit in turn. The QPointer
        // is null when no tween is left, and deleting null does nothing.
        delete m_litTween;
        m_litTween = new ui::Tween(this, kHighlightMs, QEasingCurve::OutCubic);
        m_litTween->onFrame = [this, from, to] {
            m_lit = from + (to - from) * m_litTween->value();
            applyLit();
        };
        // Sets the exact end value, so the row does not depend on the last frame landing on it.
        // paintEvent skips the tint and the chevron once m_lit is no longer above 0.
        m_litTween->onFinished = [this, to] {
            m_lit = to;
            applyLit();
        };
        m_litTween->start();
    }
    // The title is a child label and needs its colour set, while the tint and the chevron are
    // painted by the row itself and need update(). Call this after each change of m_lit.
    void applyLit()
    {
        const auto& s = ui::Ctx::colorScheme(this);
        ui::setLabelColor(m_title, ui::lerpColor(s.onSurface, titleAccent(), m_lit));
        update();
    }
    // The accent drawn as text: deepened on a light card, lifted on a dark one, so it reads.
    [[nodiscard]] QColor titleAccent() const
    {
        const bool dark = ui::Ctx::isDark(this);
        // In HSV terms darker(170) divides the brightness by 1.7 and lighter(150) multiplies it by
        // 1.5; the hue is kept, so the title still matches its tile.
        return dark ? m_meta.accent.lighter(150) : m_meta.accent.darker(170);
    }

    SearchCommand m_command;
    CommandMeta m_meta;
    bool m_focused;
    bool m_hovered = false;
    double m_lit = 0;
    QPointer<ui::Tween> m_litTween;
    std::function<void()> m_onTap;
    QLabel* m_title = nullptr;
};

// A thin running bar while a check runs; empty otherwise.
class ProgressLine : public QWidget {
public:
    explicit ProgressLine(QWidget* parent) : QWidget(parent), m_loop(new ui::Loop(this, 1200))
    {
        setObjectName(QStringLiteral("paletteProgress"));
        // The height is reserved even while nothing runs, so starting or ending a check does not
        // move the dialog's content.
        setFixedHeight(3);
    }
    void setRunning(bool running)
    {
        m_running = running;
        setProperty("running", running);
        update();
    }
    [[nodiscard]] bool isRunning() const { return m_running; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_running)
            return;
        QPainter p(this);
        const auto& s = ui::Ctx::colorScheme(this);
        p.fillRect(rect(), ui::withOpacity(s.primary, 0.18));
        // While the loop stands still, a fixed phase keeps a still bar on show, so a running check
        // can be seen without motion.
        const double phase = m_loop->isRunning() ? m_loop->phase() : 0.25;
        const double w = width() * 0.35;
        // The bar enters from fully outside at phase 0 and has fully left at phase 1. At 600
        // pixels wide, w is 210 and phase 0.25 gives x = -210 + 810 * 0.25 = -7.5, so 202.5 pixels
        // show.
        double x = -w + (width() + w) * phase;
        // Mirrors the bar for right-to-left: the x of -7.5 above becomes 600 + 7.5 - 210 = 397.5,
        // at the other edge.
        if (layoutDirection() == Qt::RightToLeft)
            x = width() - x - w;
        p.fillRect(QRectF(x, 0, w, height()), s.primary);
    }

private:
    ui::Loop* m_loop;
    bool m_running = false;
};

} // namespace

// The input step: the chosen command's breadcrumb and its text field, the progress line, and
// the bar with "Commands".
class PaletteInputView : public QWidget {
public:
    PaletteInputView(const CommandInputStep& step, QWidget* parent) : QWidget(parent), m_commandId(step.command.id)
    {
        setObjectName(QStringLiteral("gs-input"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* row = new QHBoxLayout;
        ui::setLogicalMargins(row, {14, 12, 14, 12});
        row->setSpacing(10);
        row->addWidget(new LogoTile(this));
        const auto& s = ui::Ctx::colorScheme(parent);
        const auto& tt = ui::Ctx::textTheme(parent);
        auto* chip = new QLabel(step.command.title, this);
        chip->setObjectName(QStringLiteral("paletteBreadcrumb"));
        chip->setTextFormat(Qt::PlainText);
        chip->setFont(tt[ui::TextRole::labelMedium].font());
        chip->setStyleSheet(QStringLiteral("#paletteBreadcrumb{background:%1;border-radius:6px;padding:3px 8px;}")
                                .arg(s.secondaryContainer.name(QColor::HexArgb)));
        ui::setLabelColor(chip, s.onSecondaryContainer);
        row->addWidget(chip);
        auto* slash = ui::makeLabel(QStringLiteral("/"), tt[ui::TextRole::titleMedium], s.onSurfaceVariant, this);
        row->addWidget(slash);
        m_field = new QLineEdit(this);
        m_field->setObjectName(QStringLiteral("paletteInput"));
        m_field->setPlaceholderText(step.command.hint);
        // Brings back the text the step already holds, for a view built on a step that was edited
        // before.
        m_field->setText(step.input);
        m_field->setFrame(false);
        m_field->setFont(tt[ui::TextRole::bodyLarge].font());
        m_field->setAccessibleName(step.command.title);
        m_field->setStyleSheet(QStringLiteral("QLineEdit#paletteInput{background:transparent;border:none;color:%1;}")
                                   .arg(s.onSurface.name(QColor::HexArgb)));
        QPalette pal = m_field->palette();
        pal.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
        m_field->setPalette(pal);
        row->addWidget(m_field, 1);
        column->addLayout(row);
        m_progress = new ProgressLine(this);
        column->addWidget(m_progress);
    }

    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] ProgressLine* progress() const { return m_progress; }
    // onState compares this with the step's command to tell an update of the same input from a
    // switch to another command, which needs a new view.
    [[nodiscard]] const QString& commandId() const { return m_commandId; }
    void showVerifying(bool verifying)
    {
        // Read-only and not disabled: a disabled field would lose the keyboard focus while the
        // check runs.
        m_field->setReadOnly(verifying);
        m_progress->setRunning(verifying);
    }

private:
    QString m_commandId;
    QLineEdit* m_field = nullptr;
    ProgressLine* m_progress = nullptr;
};

// Compares with the registry's groupId, which is the same in both languages, so a translated
// header keeps its colour. An id not listed gives nullopt and leaves the choice to the caller.
std::optional<QColor> groupColor(const QString& groupId)
{
    static const std::pair<const char*, QRgb> kColors[] = {
        {"ORDERS", 0xFF3B82F6}, {"INVENTORY", 0xFF10B981}, {"TASKS", 0xFFF59E0B},
        {"ATTENDANCE", 0xFF145270}, {"QUICK_ACTIONS", 0xFF8B5CF6},
    };
    for (const auto& [id, rgb] : kColors)
        if (groupId == QLatin1String(id))
            return QColor::fromRgba(rgb);
    return std::nullopt;
}

// Picks the message in a fixed order: not found first, then the failure's own text in the given
// language, then a general sentence.
QString failureMessage(const SubmitFailure& failure, const QString& input, const QString& languageCode)
{
    // Any language code other than "en" gets the Arabic wording.
    const bool arabic = languageCode != QLatin1String("en");
    if (failure.notFound) {
        // The spaces around the text are dropped for display, so an input of " 42 " is reported as
        // "42" in quotes.
        const QString quoted = QLatin1Char('"') + input.trimmed() + QLatin1Char('"');
        if (arabic)
            return QStringLiteral("لا توجد نتائج لـ ") + quoted;
        return QStringLiteral("No results for ") + quoted;
    }
    if (failure.failure) {
        const QString own = failure.failure->exception.message().resolve(languageCode);
        // A failure whose message resolves to nothing falls through to the general sentence, so
        // the snack bar is not left blank.
        if (!own.isEmpty())
            return own;
    }
    if (arabic)
        return QStringLiteral("حدث خطأ ما !");
    return QStringLiteral("Something went wrong!");
}

// Leaves 16 pixels on either side until the maximum applies: a window of 1000 gives 600, one of
// 400 gives 368, and one of 20 gives 0 instead of a negative width.
int paletteWidth(int windowWidth) { return std::min(kMaxWidth, std::max(0, windowWidth - 32)); }

// The bloc must not be null, as it is read at once; show() checks that beforehand. m_last is
// initialised through m_env, so m_env has to be declared before it in the class.
GlobalSearchDialog::GlobalSearchDialog(PaletteEnv env, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_last(m_env.bloc->state())
{
    setObjectName(QStringLiteral("globalSearchDialog"));
    // A QWidget subclass does not draw a style sheet's background and border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    const auto& s = ui::Ctx::colorScheme(this);
    setStyleSheet(QStringLiteral("#globalSearchDialog{background:%1;border:1px solid %2;border-radius:16px;}")
                      .arg(s.surface.name(QColor::HexArgb), s.outlineVariant.name(QColor::HexArgb)));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The dialog can open on either step, so the first view follows the state the bloc is in now.
    if (m_last.input())
        showInput(*m_last.input());
    else
        showList();
    // The dialog is the connection's context, so the connection ends when the dialog is destroyed.
    connect(m_env.bloc.get(), &BlocBase::stateChanged, this, [this] {
        const GlobalSearchState next = m_env.bloc->state();
        const GlobalSearchState previous = m_last;
        // Stored before onState runs, so a further state change raised from within it is compared
        // with this state and not with an older one.
        m_last = next;
        onState(previous, next);
    });
}

// These accessors give null while the other step's view is up, so callers have to check before
// use.
QLineEdit* GlobalSearchDialog::filterField() const { return m_filter ? m_filter->editor() : nullptr; }
QLineEdit* GlobalSearchDialog::inputField() const { return m_input ? m_input->field() : nullptr; }
QWidget* GlobalSearchDialog::progressLine() const { return m_input ? m_input->progress() : nullptr; }

QList<QWidget*> GlobalSearchDialog::rows() const
{
    QList<QWidget*> out;
    if (!m_rowsHost)
        return out;
    // Children come in the order they were created, which is the display order here. The cast
    // skips section headers and the layout; it is a dynamic_cast because CommandRow has no
    // Q_OBJECT for qobject_cast to work with.
    for (QObject* o : m_rowsHost->children())
        if (auto* r = dynamic_cast<CommandRow*>(o))
            out.push_back(r);
    return out;
}

QWidget* GlobalSearchDialog::hintChip(const QString& label) const
{
    if (!m_view)
        return nullptr;
    // Searches the current view and not the whole dialog, so a chip of a replaced view that still
    // awaits deletion is not returned.
    for (auto* chip : m_view->findChildren<QWidget*>(QStringLiteral("paletteHint")))
        if (chip->accessibleName() == label)
            return chip;
    return nullptr;
}

// Brings the widgets in line with a new state. It compares with the previous state so that the
// view is replaced on a change of step or command, and otherwise updated in place, which keeps the
// field's focus and cursor.
void GlobalSearchDialog::onState(const GlobalSearchState& previous, const GlobalSearchState& next)
{
    if (const auto* list = next.list()) {
        // Coming from the input step needs the whole list view; within the list step just the rows
        // change, so the filter field being typed into survives.
        if (!previous.list() || !m_filter)
            showList();
        else
            rebuildRows(*list);
        return;
    }
    // Relies on the state holding an input step whenever it holds no list.
    const CommandInputStep& step = *next.input();
    const CommandInputStep* before = previous.input();
    if (!before || !m_input || m_input->commandId() != step.command.id) {
        showInput(step);
        return;
    }
    const bool verifying = std::holds_alternative<SubmitVerifying>(step.submit);
    m_input->showVerifying(verifying);
    // An edit carries the step's submit along: only a new one is reacted to.
    if (before->submit.index() == step.submit.index())
        return;
    // Remembered as the check starts, for the not-found message that may follow.
    if (verifying)
        m_checked = step.input;
    if (const auto* done = std::get_if<SubmitSuccess>(&step.submit)) {
        // The command, text and entity are copied out first, so the action does not lean on the
        // step or on the dialog. The order then matters: navigation is taken while the dialog is
        // open, close() follows, and the action comes last, so what it opens is opened after the
        // palette was told to go.
        const SearchCommand command = step.command;
        const QString text = done->text;
        const std::any entity = done->entity;
        const SearchNavigation nav = m_env.navigation ? m_env.navigation() : SearchNavigation{};
        close();
        if (command.action)
            command.action(nav, text, entity);
        return;
    }
    if (const auto* failed = std::get_if<SubmitFailure>(&step.submit)) {
        const QString lang = ui::kitEnv(this)->languageCode();
        // The text that was checked, whatever has been typed since.
        ui::showCustomSnackBarOverlay(this, failureMessage(*failed, m_checked, lang), true);
        // Puts the cursor back in the field so the text can be corrected and sent again.
        m_input->field()->setFocus(Qt::OtherFocusReason);
    }
}

void GlobalSearchDialog::showList()
{
    if (m_view) {
        // Out of the column at once: the dialog is sized from what the column holds now.
        m_column->removeWidget(m_view);
        m_view->hide();
        m_view->deleteLater();
    }
    // The input field belonged to the replaced view. With m_input null, eventFilter and the
    // accessors treat the list as the current step.
    m_input = nullptr;
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("gs-list"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ui::AppSearchBar::Options o;
    o.hintText = ui::tx(this, "Type a command or search…", "اكتب أمرًا أو ابحث…");
    o.semanticLabel = o.hintText;
    o.autofocus = true;
    o.leading = new LogoTile(view);
    o.height = 52;
    o.showClearButton = false;
    o.fillColor = ui::Ctx::colorScheme(this).surface;
    o.borderColor = QColor(Qt::transparent);
    o.focusedBorderColor = QColor(Qt::transparent);
    // The callbacks below hold a guarded pointer and do nothing once the dialog is gone.
    QPointer<GlobalSearchDialog> self(this);
    o.onChanged = [self](const QString& text) {
        if (self)
            self->bloc().add(GlobalSearchFilterChanged{text});
    };
    // An Enter press in the editor is consumed by eventFilter before the editor sees it, so one
    // press does not jump twice.
    o.onSubmitted = [self](const QString&) {
        if (self)
            self->jump();
    };
    m_filter = new ui::AppSearchBar(std::move(o), nullptr, view);
    // Lets the dialog see the keys first: arrows move the focused row while the cursor stays in
    // the filter field.
    m_filter->editor()->installEventFilter(this);
    auto* barBox = new QVBoxLayout;
    barBox->setContentsMargins(8, 6, 8, 6);
    barBox->addWidget(m_filter);
    column->addLayout(barBox);
    auto* divider = new QWidget(view);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, ui::Ctx::colorScheme(this).outlineVariant);
    divider->setPalette(pal);
    column->addWidget(divider);
    m_scroll = new QScrollArea(view);
    m_scroll->setObjectName(QStringLiteral("paletteRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#paletteRows{background:transparent;}"));
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll);
    m_empty = ui::makeLabel(ui::tx(this, "No commands found", "لا توجد أوامر"),
                            ui::Ctx::textTheme(this)[ui::TextRole::bodyMedium], ui::Ctx::colorScheme(this).onSurfaceVariant, view);
    m_empty->setObjectName(QStringLiteral("paletteNoCommands"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(72);
    column->addWidget(m_empty);
    column->addWidget(bottomBar(false));
    m_column->addWidget(view);
    view->show(); // counted when the dialog is sized next, not a turn later
    refitSoon();
    m_view = view;
    // Must follow the creation of m_scroll and m_empty, since rebuildRows switches between the two
    // and fills the scroll area.
    if (const auto* list = m_env.bloc->state().list())
        rebuildRows(*list);
    fadeIn(view);
    m_filter->editor()->setFocus(Qt::OtherFocusReason);
}

void GlobalSearchDialog::rebuildRows(const CommandListStep& step)
{
    // Without a list view there is nothing to fill; showInput sets m_scroll to null for this.
    if (!m_scroll)
        return;
    const bool any = !step.commands.isEmpty();
    m_scroll->setVisible(any);
    m_empty->setVisible(!any);
    // Made under the scroll area so its rows read the dialog's theme from the start.
    auto* host = new QWidget(m_scroll->viewport());
    host->setObjectName(QStringLiteral("paletteRowsHost"));
    host->setAutoFillBackground(false);
    host->setAttribute(Qt::WA_StyledBackground);
    host->setStyleSheet(QStringLiteral("#paletteRowsHost{background:transparent;}"));
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 4, 0, 6);
    column->setSpacing(0);
    // Groups in the order of their first command; the registry keeps a group's commands
    // together, so the running count is also the command's place in the list.
    QStringList groups;
    for (const SearchCommand& c : step.commands)
        if (!groups.contains(c.groupId))
            groups.push_back(c.groupId);
    // For commands "tasks", "qa-scan-order" and "qa-create-ticket" the groups are TASKS and
    // QUICK_ACTIONS and the count runs 0, 1, 2, so a focusedIndex of 1 lights the scan row.
    int count = 0;
    QPointer<GlobalSearchDialog> self(this);
    for (const QString& g : groups) {
        bool headed = false;
        for (const SearchCommand& c : step.commands) {
            if (c.groupId != g)
                continue;
            if (!headed) {
                column->addWidget(sectionHeader(g, c.groupLabel, host));
                headed = true;
            }
            // The row's callback keeps its own copy of the command, because the step it came from
            // belongs to a state that the next change replaces.
            column->addWidget(new CommandRow(c, count == step.focusedIndex, [self, c] {
                if (self)
                    self->select(c);
            }, host));
            ++count;
        }
    }
    column->addStretch(1);
    m_rowsHost = host;
    // QScrollArea deletes the host it held before, along with its rows, so no pointer to a row may
    // be kept across a rebuild.
    m_scroll->setWidget(host);
    host->adjustSize();
    // The area is as tall as its rows up to the limit: 200 pixels of rows give 200, 900 give 340
    // with scrolling, and an empty list gives 0.
    m_scroll->setFixedHeight(any ? std::min(kRowsMaxHeight, host->sizeHint().height()) : 0);
    // Done after the height is fixed, because what counts as visible depends on it.
    for (QWidget* r : rows())
        if (r->property("focused").toBool())
            m_scroll->ensureWidgetVisible(r, 0, 0);
}

void GlobalSearchDialog::showInput(const CommandInputStep& step)
{
    if (m_view) {
        // Out of the column at once: the dialog is sized from what the column holds now.
        m_column->removeWidget(m_view);
        m_view->hide();
        m_view->deleteLater();
    }
    // These pointed into the replaced view. Setting them to null makes rebuildRows, rows() and
    // eventFilter pass over the list.
    m_filter = nullptr;
    m_scroll = nullptr;
    m_rowsHost = nullptr;
    m_empty = nullptr;
    auto* view = new PaletteInputView(step, this);
    QPointer<GlobalSearchDialog> self(this);
    // textEdited reports the user's typing and not setText, so filling the field from the state
    // does not send an event back to the bloc.
    connect(view->field(), &QLineEdit::textEdited, this, [self](const QString& text) {
        if (self)
            self->bloc().add(GlobalSearchInputChanged{text});
    });
    view->field()->installEventFilter(this);
    view->layout()->addWidget(bottomBar(true));
    // The step may already be under check when its view is built, so the progress line and the
    // read-only field are set from the state at once.
    view->showVerifying(std::holds_alternative<SubmitVerifying>(step.submit));
    m_input = view;
    m_view = view;
    m_column->addWidget(view);
    view->show(); // counted when the dialog is sized next, not a turn later
    refitSoon();
    fadeIn(view);
    view->field()->setFocus(Qt::OtherFocusReason);
}

void GlobalSearchDialog::refitSoon()
{
    // Its rows settle their sizes once laid out: the dialog takes its height again then.
    QPointer<GlobalSearchDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        // The route is looked up when the timer fires and not when it is set, because the
        // constructor gets here before show() has pushed the dialog. With no route found, nothing
        // is done.
        if (auto* route = self ? ui::ModalNavigator::routeOf(self) : nullptr)
            route->relayout();
    });
}

QWidget* GlobalSearchDialog::bottomBar(bool withCommands)
{
    // Made under the dialog so its chips read the dialog's theme before the bar is placed.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("paletteBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    const auto& s = ui::Ctx::colorScheme(this);
    // The lower corners repeat the dialog's radius of 16 pixels, so the bar's fill does not stick
    // out past the rounded border.
    bar->setStyleSheet(QStringLiteral("#paletteBottomBar{background:%1;border-top:1px solid %2;"
                                      "border-bottom-left-radius:16px;border-bottom-right-radius:16px;}")
                           .arg(s.surfaceContainerLow.name(QColor::HexArgb), s.outlineVariant.name(QColor::HexArgb)));
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(bar);
    ui::setLogicalMargins(row, {14, 8, 14, 8});
    row->setSpacing(14);
    QPointer<GlobalSearchDialog> self(this);
    row->addWidget(new HintChip({QStringLiteral("⏎")}, QStringLiteral("Jump"), [self] {
        if (self)
            self->jump();
    }, bar));
    if (withCommands)
        row->addWidget(new HintChip({QStringLiteral("Ctrl"), QStringLiteral("↩")}, QStringLiteral("Commands"), [self] {
            if (self)
                self->bloc().add(GlobalSearchBack{});
        }, bar));
    row->addStretch(1);
    auto* esc = ui::makeLabel(QStringLiteral("esc to close"), ui::Ctx::textTheme(this)[ui::TextRole::labelSmall],
                              s.onSurfaceVariant, bar);
    esc->setObjectName(QStringLiteral("paletteEscHint"));
    row->addWidget(esc);
    return bar;
}

// Shared by Enter in the filter field and the "Jump" chip on both views: on the list it selects
// the focused command, on the input step it submits the text.
void GlobalSearchDialog::jump()
{
    if (const auto* list = m_env.bloc->state().list()) {
        if (list->commands.isEmpty())
            return;
        // An index outside the list is pulled to its nearest end: with three commands, -1 becomes
        // 0 and 5 becomes 2. The empty list has to be ruled out first, as std::clamp needs a lower
        // bound that is not above the upper one.
        const int i = std::clamp(list->focusedIndex, 0, static_cast<int>(list->commands.size()) - 1);
        select(list->commands.at(i));
        return;
    }
    submit();
}

// A text command goes to the bloc, whose change of step brings up the input view. A quick action
// needs no text, so it closes the palette and runs right away with an empty text and entity.
void GlobalSearchDialog::select(const SearchCommand& command)
{
    if (!command.isQuickAction) {
        m_env.bloc->add(GlobalSearchCommandSelected{command});
        return;
    }
    const SearchNavigation nav = m_env.navigation ? m_env.navigation() : SearchNavigation{};
    close();
    if (command.action)
        command.action(nav, QString(), std::any{});
}

void GlobalSearchDialog::submit()
{
    const auto* step = m_env.bloc->state().input();
    // A submit while a check runs is ignored, so pressing Enter again or tapping the chip does not
    // send a second one.
    if (step && !std::holds_alternative<SubmitVerifying>(step->submit))
        m_env.bloc->add(GlobalSearchSubmitted{});
}

void GlobalSearchDialog::close() { ui::closeModalOf(this); }

void GlobalSearchDialog::fadeIn(QWidget* view)
{
    // The view takes ownership of the effect and is the tween's parent, so a view replaced in
    // mid-fade takes both with it.
    auto* effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(0);
    view->setGraphicsEffect(effect);
    // On the kit's clock, so the switch runs on the environment's time.
    auto* tween = new ui::Tween(view, kSwitchMs, QEasingCurve::OutCubic);
    tween->setObjectName(QStringLiteral("paletteSwitch"));
    QPointer<QWidget> v(view);
    // The bare effect pointer holds for as long as frames arrive, because the effect is taken off,
    // and thereby deleted, in onFinished.
    tween->onFrame = [tween, effect] { effect->setOpacity(tween->value()); };
    tween->onFinished = [v] {
        // Off once shown: an effect over the view would keep drawing it through a cached picture.
        if (v)
            v->setGraphicsEffect(nullptr);
    };
    tween->start();
}

// Handles the navigation keys of whichever field is current. Returning true keeps a key from the
// field; other keys fall through and are typed as usual.
bool GlobalSearchDialog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const int k = key->key();
    const bool handledKey = k == Qt::Key_Up || k == Qt::Key_Down || isEnter(k) || k == Qt::Key_Backspace;
    // Repeats of a held arrow or Enter are swallowed, so one press moves or submits once. A held
    // Backspace goes on erasing, but its repeats are swallowed once the input field is empty, so
    // clearing the text does not also leave the step; that takes a fresh press.
    if (key->isAutoRepeat())
        return handledKey && (k != Qt::Key_Backspace || (m_input && o == m_input->field() && m_input->field()->text().isEmpty()));
    if (m_filter && o == m_filter->editor()) {
        if (k == Qt::Key_Down || k == Qt::Key_Up) {
            // Sends a relative step of 1 or -1; the index itself is kept in the bloc's state.
            m_env.bloc->add(GlobalSearchFocusMoved{k == Qt::Key_Down ? 1 : -1});
            return true;
        }
        if (isEnter(k)) {
            jump();
            return true;
        }
    }
    if (m_input && o == m_input->field()) {
        if (isEnter(k)) {
            submit();
            return true;
        }
        if (k == Qt::Key_Backspace && m_input->field()->text().isEmpty()) {
            m_env.bloc->add(GlobalSearchBack{});
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Returns null when there is no context or bloc, or when the palette is already up in that window,
// so callers must expect no route.
ui::ModalRoute* GlobalSearchModal::show(QWidget* context, const PaletteEnv& env)
{
    if (!context || !env.bloc)
        return nullptr;
    QWidget* window = context->window();
    if (openIn(window))
        return nullptr;
    // Sent before the dialog is built, because its constructor reads the bloc's state to choose
    // the first view.
    env.bloc->add(GlobalSearchReset{env.commands ? env.commands() : SearchCommands{}});
    auto* dialog = new GlobalSearchDialog(env);
    // The dialog is made without a parent, so it is given the environment and the layout direction
    // of the context explicitly.
    ui::setKitEnv(dialog, ui::kitEnv(context));
    dialog->setLayoutDirection(context->layoutDirection());
    auto* route = ui::ModalNavigator::of(window)->push(dialog, [](const QRect& win, const QWidget* panel) {
        const int w = paletteWidth(win.width());
        // In a window 1200 by 800, a panel 300 tall is 600 wide at left 300 and top 500 / 3 = 166.
        // One 900 tall is cut to 752 and placed at 24, which leaves 24 below as well.
        const int h = std::min(panel->sizeHint().height(), win.height() - 48);
        // A little above the middle, as a command bar sits.
        const int top = win.top() + std::max(24, (win.height() - h) / 3);
        return QRect(win.left() + (win.width() - w) / 2, top, w, h);
    });
    // An alpha of 46 out of 255 dims the window behind by about 18 percent.
    route->setBarrierColor(QColor(0, 0, 0, 46));
    route->setBarrierDismissible(true);
    ui::presentModal(route, ui::AdaptiveModalShape::dialog, ui::AdaptiveModalMotion::rise, 12);
    dialog->setFocus();
    // The filter field is null when the dialog opened on its input step; the focus then stays as
    // set above.
    if (dialog->filterField())
        dialog->filterField()->setFocus(Qt::OtherFocusReason);
    // A grant that comes or goes while the palette is open changes its list at once: an action
    // the session no longer allows must not stay offered.
    if (env.followCommands && env.commands)
        env.followCommands(dialog, [bloc = env.bloc, commands = env.commands] {
            // Asks for the list anew on each call, so it matches the session at that moment and
            // not the one the palette opened with.
            bloc->add(GlobalSearchCommandsChanged{commands()});
        });
    // Connected after the dialog's own handler, and Qt calls slots in the order they were
    // connected, so the dialog has already changed its widgets when the route measures them.
    QObject::connect(env.bloc.get(), &BlocBase::stateChanged, route, [route, dialog] {
        Q_UNUSED(dialog);
        route->relayout();
    });
    return route;
}

// Looks at the topmost modal of the window. A palette that is already closing counts as not open,
// so it can be opened again before it has gone, and another kind of panel gives null through the
// cast.
GlobalSearchDialog* GlobalSearchModal::openIn(const QWidget* window)
{
    auto* nav = ui::ModalNavigator::of(window);
    if (!nav)
        return nullptr;
    auto* top = nav->top();
    if (!top || top->isClosing())
        return nullptr;
    return qobject_cast<GlobalSearchDialog*>(top->panel());
}

} // namespace tavrin::palette
