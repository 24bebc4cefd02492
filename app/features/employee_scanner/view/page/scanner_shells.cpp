/*
 * Arranges one set of scanner widgets in two ways: the wide shell puts the feed beside a scrolling
 * camera pane, the compact shell floats a top bar, a dock and a pull-up sheet over full-size
 * backdrops. A shell is built with its hooks, receives the widgets through place(), and is then
 * brought up to date by render() for a state. Presses go out through the hooks, and the controls
 * take their new look from a later render(); the compact sheet's open state is the exception and
 * lives in the shell. The wide shell needs place() before render(), because place() creates the
 * camera frame that render() shows or hides.
 */
#include "features/employee_scanner/view/page/scanner_shells.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/desktop_split_view.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/feed/scan_feed_header.h"
#include "features/employee_scanner/view/feed/scan_feed_list.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavrin::employee_scanner {

namespace {

// The language is read at the moment of the call. Words set in a constructor therefore stay as
// they were built, while words set in a render() follow the language at the next state.
QString pick(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->isAr() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

// Plain text keeps a string with angle brackets from being read as markup. The name becomes the
// object name, by which the compact shell later finds its sheet's title and subtitle again, so
// renaming one means changing the lookup too.
QLabel* textLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Keeps its width and takes the height of a 4:3 picture.
class AspectFrame final : public QWidget {
public:
    explicit AspectFrame(QWidget* parent) : QWidget(parent)
    {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Integer division rounds down: a width of 400 gives 300, and 401 gives 300 as well. The
    // resize handler compares with this same result, so both must round alike or the height would
    // never settle.
    [[nodiscard]] int heightForWidth(int w) const override { return w * 3 / 4; }
    [[nodiscard]] QSize sizeHint() const override { return {400, 300}; }

protected:
    // Fixing the height sends another resize event to this handler, and the comparison is what
    // ends the loop. A frame that arrives as 640 by 300 is fixed at 480 high; the next event finds
    // 480 in place and changes nothing.
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // The pane's column does not ask for the height that goes with its width: hold it.
        if (height() != heightForWidth(width()))
            setFixedHeight(heightForWidth(width()));
    }
};

// The continuous sheet's empty feed: a scan frame over the invitation, 70 % of the window wide.
QWidget* emptySheet(QWidget* context)
{
    // Theme and language come from the context, since the region itself is made without a parent
    // and could not look them up yet. For the same reason the caller takes over the ownership of
    // the returned widget.
    const ui::Theme& t = ui::themeOf(context);
    auto* region = new QWidget;
    region->setObjectName(QStringLiteral("scannerSheetEmpty"));
    auto* column = new QVBoxLayout(region);
    column->setContentsMargins(0, 24, 0, 24);
    column->setSpacing(12);
    auto* icon = new ui::IconBox(ui::AppIcon::scanFrame, 44, 40, [](const ui::Theme& th) { return th.scheme.onSurfaceVariant; }, {}, -1,
                                 region);
    icon->setObjectName(QStringLiteral("scannerSheetEmptyIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = ui::makeLabel(pick(context, "No codes scanned yet — results appear here instantly.",
                                    "لم تُمسح رموز بعد — ستظهر النتائج هنا فورًا."),
                               t.style(ui::TextRole::bodyMedium), t.scheme.onSurfaceVariant, region);
    text->setObjectName(QStringLiteral("scannerSheetEmptyText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    // The fixed width makes the wrapped text break in the same place whatever the layout around it
    // does. A window 400 wide gives 280; one 150 wide would give 105 and is held at 120.
    text->setFixedWidth(std::max(120, int(ui::Ctx::deviceSizeWidth(context) * 0.7)));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return region;
}

} // namespace

// The hooks are moved into the base class, so the derived constructors must read them from
// m_hooks; their own parameter has been emptied by then.
EmployeeScannerShell::EmployeeScannerShell(ScannerShellHooks hooks, QWidget* parent)
    : QWidget(parent), m_hooks(std::move(hooks))
{
}

QString EmployeeScannerShell::tr2(const char* en, const char* ar) const
{
    return pick(this, en, ar);
}

// ---- source segment ----

ScannerSourceSegment::ScannerSourceSegment(std::function<void(ScannerInputSurface)> onChange, QWidget* parent)
    : QWidget(parent), m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("scannerSourceSegment"));
    setMinimumHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Takes the values from outside and never calls m_onChange, so a render can set the surface
// without sending a change request back to where the state came from.
void ScannerSourceSegment::set(ScannerInputSurface surface, bool dark)
{
    if (m_surface == surface && m_dark == dark)
        return;
    m_surface = surface;
    m_dark = dark;
    update();
}

// Painting and clicking both use this rectangle, which keeps the highlight and the press area
// together. In a control 206 wide the inner width is 200 and each half 100: the camera starts at x
// 3 and the scanner at 103. From right to left visualRect mirrors them, so the camera starts at
// 103. An odd inner width leaves one pixel unused.
QRect ScannerSourceSegment::segmentRect(ScannerInputSurface s) const
{
    // The camera first: at the start side of the reading direction.
    const QRect inner = rect().adjusted(3, 3, -3, -3);
    const int half = inner.width() / 2;
    const bool first = s == ScannerInputSurface::camera;
    QRect r(first ? inner.left() : inner.left() + half, inner.top(), half, inner.height());
    return QStyle::visualRect(layoutDirection(), rect(), r);
}

QString ScannerSourceSegment::segmentText(ScannerInputSurface s) const
{
    return s == ScannerInputSurface::camera ? pick(this, "Camera", "الكاميرا") : pick(this, "Scanner", "ماسح مدمج");
}

void ScannerSourceSegment::paintEvent(QPaintEvent*)
{
    const ui::Theme& t = ui::themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_dark ? QColor(255, 255, 255, 26) : t.scheme.surfaceContainerLow);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    for (ScannerInputSurface s : {ScannerInputSurface::camera, ScannerInputSurface::hardware}) {
        const QRect r = segmentRect(s);
        const bool selected = s == m_surface;
        if (selected) {
            // The pen has to be cleared again here, because the round before may have left the
            // text pen set and the highlight would then get an outline.
            p.setPen(Qt::NoPen);
            p.setBrush(t.scheme.primary);
            p.drawRoundedRect(QRectF(r), 11, 11);
        }
        const QColor fg = selected ? t.scheme.onPrimary : (m_dark ? QColor(Qt::white) : t.scheme.onSurface);
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        const QString label = segmentText(s);
        const int textW = QFontMetrics(f).horizontalAdvance(label);
        // Icon of 18, gap of 6 and text are centred as one group. With a text of 40 the group is
        // 64 wide; around x 100 it starts at 68, with the icon there and the text at 92. From
        // right to left the text starts at 68 and the icon at 114, which leaves the same gap of 6.
        const int total = 18 + 6 + textW;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int x = r.center().x() - total / 2;
        const QRectF iconBox(rtl ? x + total - 18 : x, r.center().y() - 9, 18, 18);
        ui::paintIcon(p, s == ScannerInputSurface::camera ? ui::AppIcon::camera : ui::AppIcon::qrScanner, iconBox, fg);
        p.setPen(fg);
        const QRect textBox(rtl ? x : x + 24, r.top(), textW + 1, r.height());
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, label);
    }
}

// A press on the selected half is swallowed without a call. A press on the other half just reports
// it: m_surface stays as it is until set() brings the new value, so the highlight does not run
// ahead of the state. The 3 px rim belongs to neither half.
void ScannerSourceSegment::mouseReleaseEvent(QMouseEvent* e)
{
    for (ScannerInputSurface s : {ScannerInputSurface::camera, ScannerInputSurface::hardware})
        if (segmentRect(s).contains(e->position().toPoint())) {
            if (s != m_surface && m_onChange)
                m_onChange(s);
            return;
        }
}

// ---- dock ----

ScannerDock::ScannerDock(std::function<void(ScannerInputSurface)> onSurface, std::function<void()> onPauseResume,
                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScannerDock"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 12, 12, 10);
    col->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    m_segment = new ScannerSourceSegment(std::move(onSurface), this);
    row->addWidget(m_segment, 1);
    // The source box shares the row with the segment at the same stretch, and render() shows one
    // of the two: the segment when there is a choice of source, otherwise this box with the name
    // of the one in use.
    m_sourceBox = new QWidget(this);
    auto* sourceRow = new QHBoxLayout(m_sourceBox);
    sourceRow->setContentsMargins(4, 0, 0, 0);
    sourceRow->setSpacing(8);
    m_sourceIcon = new QLabel(m_sourceBox);
    m_sourceIcon->setTextFormat(Qt::PlainText);
    m_sourceIcon->setFixedSize(20, 20);
    m_source = textLabel({}, m_sourceBox, "scannerDockSource");
    // With no minimum and an ignored size hint, a long scanner name is cut to the room left in the
    // row instead of widening the dock.
    m_source->setMinimumWidth(0);
    m_source->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sourceRow->addWidget(m_sourceIcon);
    sourceRow->addWidget(m_source, 1);
    row->addWidget(m_sourceBox, 1);
    m_pause = new ui::AppActionButton({}, this);
    m_pause->setObjectName(QStringLiteral("scannerPause"));
    m_pause->setIconOnly(true);
    // The dock's square button: 46 with a corner of 14 and a 19 px icon.
    m_pause->setFixedSize(46, 46);
    m_pause->setShape(14, 19);
    m_pause->setOnPressed(std::move(onPauseResume));
    row->addWidget(m_pause);
    col->addLayout(row);
    m_caption = textLabel({}, this, "scannerDockCaption");
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    col->addWidget(m_caption);
}

QString ScannerDock::tr2(const char* en, const char* ar) const
{
    return pick(this, en, ar);
}

// Brings the whole dock to a state: which source control shows, the colours, the pause button and
// the caption. The caption's words and the visible parts affect the size hint, so the compact
// shell calls this before it measures the dock.
void ScannerDock::render(const EmployeeScannerState& s, bool switchOffered)
{
    const ui::Theme& t = ui::themeOf(this);
    // With the camera as the source the dock lies over its picture, where theme colours could
    // vanish, so white on glass is used. The flag is kept because paintEvent() needs it for the
    // background.
    m_dark = s.surface == ScannerInputSurface::camera;
    m_segment->setVisible(switchOffered);
    m_sourceBox->setVisible(!switchOffered);
    m_segment->set(s.surface, m_dark);
    const QColor fg = m_dark ? QColor(Qt::white) : t.scheme.onSurface;
    const bool camera = s.surface == ScannerInputSurface::camera;
    m_source->setText(camera ? tr2("Camera", "الكاميرا") : resolveText(hardwareLabel(s), ui::kitEnv(this)->isAr()));
    m_sourceIcon->setPixmap(ui::iconPixmap(camera ? ui::AppIcon::camera : ui::AppIcon::qrScanner, 20, fg, 2.0, devicePixelRatioF()));
    ui::setLabelColor(m_source, fg);
    // A stop tinted in the error colour while live; a plain play otherwise.
    const bool live = s.isLive();
    m_pause->setAppIcon(live ? ui::AppIcon::stop : ui::AppIcon::play);
    const QString label = live ? tr2("Pause", "إيقاف مؤقت") : tr2("Resume", "استئناف");
    m_pause->setLabel(label);
    m_pause->setAccessibleName(label);
    if (live)
        m_pause->setColors(ui::withOpacity(t.scheme.error, 0.85), QColor(Qt::white));
    else if (m_dark)
        m_pause->setColors(QColor(255, 255, 255, 36), QColor(Qt::white));
    else
        m_pause->setColors(t.scheme.surfaceContainerLow, t.scheme.onSurface);
    m_caption->setText(s.continuous ? tr2("Continuous — results collect in the bottom panel", "مسح متواصل — تتجمع النتائج في اللوحة السفلية")
                                    : tr2("Single scan — each result opens in a window", "مسح واحد — تُعرض كل نتيجة في نافذة"));
    ui::setLabelColor(m_caption, m_dark ? QColor(255, 255, 255, 220) : t.scheme.onSurfaceVariant);
    // The background is painted from m_dark and the theme, and neither change would by itself make
    // this widget repaint.
    update();
}

void ScannerDock::paintEvent(QPaintEvent*)
{
    const ui::Theme& t = ui::themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_dark) {
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        // fromRgba keeps the alpha held in the top byte, here about half, so the camera picture
        // shows through. Building the colour straight from the number would make it opaque.
        p.setBrush(QColor::fromRgba(0x800C161E));
    } else {
        p.setPen(QPen(ui::withOpacity(t.scheme.outlineVariant, 0.6), 1));
        p.setBrush(t.scheme.surface);
    }
    p.drawRoundedRect(r, 24, 24);
}

// ---- header bar ----

ScannerHeaderBar::ScannerHeaderBar(const ScannerShellHooks& hooks, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScannerHeaderBar"));
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 14, 24, 14);
    col->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("scannerHeaderTitle"));
    m_title->setTextFormat(Qt::RichText);
    first->addWidget(m_title);
    first->addStretch(1);
    // The hooks arrive by reference and may be gone when the button is pressed, so the callbacks
    // capture copies. This goes for the three hooks taken from them in this constructor.
    auto change = hooks.changeSurface;
    m_surface = toggle("scannerSurfaceToggle",
                       {{int(ScannerInputSurface::camera), {ui::AppIcon::camera, tr2("Camera", "الكاميرا")}},
                        {int(ScannerInputSurface::hardware), {ui::AppIcon::qrScanner, tr2("Scanner", "ماسح مدمج")}}},
                       [change](const QVariant& v) {
                           if (change)
                               change(ScannerInputSurface(v.toInt()));
                       });
    auto continuous = hooks.toggleContinuous;
    m_mode = toggle("scannerModeToggle",
                    {{true, {ui::AppIcon::loop, tr2("Continuous scanning", "مسح متواصل")}},
                     {false, {ui::AppIcon::digitOne, tr2("Stops after each code", "يتوقف بعد كل رمز")}}},
                    [continuous](const QVariant&) {
                        // The chosen value is left unused, because the hook flips the stored
                        // setting and has no parameter for a target. The sound switch works the
                        // same way, while the surface switch above passes on the surface that was
                        // picked.
                        if (continuous)
                            continuous();
                    });
    auto sound = hooks.toggleSound;
    m_sound = toggle("scannerSoundToggle",
                     {{true, {ui::AppIcon::speaker, tr2("Beep on scan", "صوت عند المسح")}},
                      {false, {ui::AppIcon::speakerMuted, tr2("Muted", "صامت")}}},
                     [sound](const QVariant&) {
                         if (sound)
                             sound();
                     });
    // Each switch beside the words of its current choice.
    for (auto [toggleWidget, text] : {std::pair{m_surface, &m_surfaceText}, std::pair{m_mode, &m_modeText}, std::pair{m_sound, &m_soundText}}) {
        // The pairs hold the address of each label member, so the loop can create the label and
        // store it for render(). The switch was made with the header as its parent and moves into
        // the box here. The box of the surface switch is remembered so that switch and words can
        // be hidden together.
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(8);
        toggleWidget->setParent(box);
        row->addWidget(toggleWidget);
        *text = textLabel({}, box, "scannerToggleText");
        row->addWidget(*text);
        first->addWidget(box);
        if (toggleWidget == m_surface)
            m_surfaceRow = box;
    }
    col->addLayout(first);
    m_help = textLabel(tr2("Scan a customer wallet pass or a request QR code to pull up its details.",
                           "امسح بطاقة محفظة العميل أو رمز QR الخاص بالطلب لعرض تفاصيله."),
                       this, "scannerHeaderHelp");
    m_help->setWordWrap(true);
    col->addWidget(m_help);
}

QString ScannerHeaderBar::tr2(const char* en, const char* ar) const
{
    return pick(this, en, ar);
}

// Builds one icon switch from pairs of value and look. The first item is selected until render()
// sets the real value, so the list must not be empty. The colours are taken from the theme at this
// point and stored in the segments.
ui::AppSegmentedIconToggle* ScannerHeaderBar::toggle(const char* name,
                                                     QVector<std::pair<QVariant, std::pair<ui::AppIcon, QString>>> items,
                                                     std::function<void(QVariant)> onChange)
{
    const ui::Theme& t = ui::themeOf(this);
    QVector<ui::SegmentedIconItem> segments;
    for (const auto& [value, look] : items) {
        ui::SegmentedIconItem item(value, look.first, look.second);
        item.selectedBackground = t.scheme.primary;
        item.selectedIconColor = t.scheme.onPrimary;
        item.unselectedIconColor = t.scheme.outline;
        item.iconSize = 16;
        item.width = 34;
        item.height = 30;
        segments << item;
    }
    auto* w = new ui::AppSegmentedIconToggle(segments, items.front().first, std::move(onChange), this);
    w->setObjectName(QLatin1String(name));
    w->setRadius(10);
    return w;
}

// Colours the last word apart from the rest and puts four dots after it. "Scan code" splits at
// index 4 into a plain "Scan" and an accented " code....". A title without a space stays in the
// plain colour and gets no dots.
QString ScannerHeaderBar::titleMarkup(const QString& title, const QColor& plain, const QColor& accent)
{
    const qsizetype space = title.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return QStringLiteral("<span style='color:%1'>%2</span>").arg(plain.name(), title.toHtmlEscaped());
    // The title is escaped first and its spaces are replaced after that; the other way round the
    // ampersand of the entity would be escaped and shown as text. The leading space becomes a hard
    // one, which keeps the last word on the line of the word before it.
    return QStringLiteral("<span style='color:%1'>%2</span><span style='color:%3'>%4....</span>")
        .arg(plain.name(), title.left(space).toHtmlEscaped(), accent.name(),
             title.mid(space).toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
}

void ScannerHeaderBar::render(const EmployeeScannerState& s, bool switchOffered)
{
    const ui::Theme& t = ui::themeOf(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, t.scheme.surfaceContainerLow);
    setPalette(pal);
    // Starts from the header's own font and not from the title's, which the last render already
    // enlarged. Otherwise the title would grow by half with each state. A base of 14 px gives 21.
    QFont titleFont = font();
    // The theme sets fonts in pixels; a font in points scales by its points.
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(int(std::lround(titleFont.pixelSize() * 1.5)));
    else
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    m_title->setText(titleMarkup(tr2("Scan code", "مسح الرمز"), t.scheme.onSurface, t.scheme.primary));
    ui::setLabelColor(m_help, t.scheme.onSurfaceVariant);
    m_surfaceRow->setVisible(switchOffered);
    const auto set = [&](ui::AppSegmentedIconToggle* w, QLabel* text, const QVariant& value, const QString& words, bool on) {
        w->setValue(value);
        text->setText(words);
        ui::setLabelColor(text, t.scheme.onSurfaceVariant);
        // Read out as a switch that is on or off.
        w->setAccessibleName(words);
        w->setAccessibleDescription(on ? tr2("On", "مفعّل") : tr2("Off", "متوقف"));
        w->setProperty("on", on);
    };
    // The values must have the types given to toggle() in the constructor, an int for the surface
    // and a bool for the other two, to match an item. The surface has no off state of its own, so
    // the camera counts as on for the spoken description.
    const bool camera = s.surface == ScannerInputSurface::camera;
    set(m_surface, m_surfaceText, int(s.surface), camera ? tr2("Camera", "الكاميرا") : tr2("Scanner", "ماسح مدمج"), camera);
    set(m_mode, m_modeText, s.continuous,
        s.continuous ? tr2("Continuous scanning", "مسح متواصل") : tr2("Stops after each code", "يتوقف بعد كل رمز"), s.continuous);
    set(m_sound, m_soundText, s.soundOn, s.soundOn ? tr2("Beep on scan", "صوت عند المسح") : tr2("Muted", "صامت"), s.soundOn);
}

// ---- wide shell ----

EmployeeScannerWideShell::EmployeeScannerWideShell(ScannerShellHooks hooks, QWidget* parent)
    : EmployeeScannerShell(std::move(hooks), parent)
{
    setObjectName(QStringLiteral("EmployeeScannerWideShell"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    ui::WideAppBar::Params bar;
    bar.onBack = m_hooks.back;
    bar.showSearch = true;
    bar.showLanguage = true;
    bar.showDarkMode = true;
    m_bar = new ui::WideAppBar(std::move(bar), this);
    m_bar->setObjectName(QStringLiteral("scannerWideBar"));
    col->addWidget(m_bar);
    m_header = new ScannerHeaderBar(m_hooks, this);
    col->addWidget(m_header);

    // The feed column and the pane's column stay empty here and are filled by place(). Their
    // layouts are kept as members for that purpose.
    auto* feed = new QWidget(this);
    m_feedColumn = new QVBoxLayout(feed);
    m_feedColumn->setContentsMargins(0, 0, 0, 0);
    m_feedColumn->setSpacing(12);
    auto* paneScroll = new QScrollArea(this);
    paneScroll->setObjectName(QStringLiteral("WideScannerPane"));
    // The body is resized to the pane's width, so its contents wrap or shrink to fit and scroll
    // just vertically.
    paneScroll->setWidgetResizable(true);
    paneScroll->setFrameShape(QFrame::NoFrame);
    paneScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pane = new QWidget(paneScroll);
    pane->setObjectName(QStringLiteral("WideScannerPaneBody"));
    m_pane = new QVBoxLayout(pane);
    m_pane->setContentsMargins(0, 12, 0, 12);
    m_pane->setSpacing(12);
    paneScroll->setWidget(pane);
    ui::SplitViewOptions split;
    split.leftFlex = 7;
    split.rightFlex = 5;
    split.leftPadding = QMarginsF(20, 16, 20, 16);
    split.rightPadding = QMarginsF(20, 4, 20, 4);
    auto* view = new ui::DesktopSplitView(feed, paneScroll, split, this);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->addWidget(view);
    col->addLayout(body, 1);

    m_footer = new ui::AppWideFooter(m_hooks.arm, m_hooks.openSupport, tr2("Support", "الدعم"), this);
    m_footer->setObjectName(QStringLiteral("scannerFooter"));
    col->addWidget(m_footer);
}

// Moves the pieces into the two columns and builds the parts around the camera picture. It is
// meant to be called once, since a second call would add another frame and pause button. The live
// panel and the camera actions may be null; the unavailable view is used without a check and must
// be given.
void EmployeeScannerWideShell::place(const ScannerShellPieces& pieces)
{
    m_pieces = pieces;
    m_feedColumn->addWidget(pieces.feedHeader);
    m_feedColumn->addWidget(pieces.feedList, 1);
    auto* paneBody = m_pane->parentWidget();
    m_cameraFrame = new AspectFrame(paneBody);
    m_cameraFrame->setObjectName(QStringLiteral("scannerCameraFrame"));
    auto* frame = new QVBoxLayout(m_cameraFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    if (pieces.livePanel) {
        // The panel's own minimum height could be larger than the 4:3 height of its frame, so it
        // is dropped and the frame alone decides.
        pieces.livePanel->setMinimumHeight(0);
        frame->addWidget(pieces.livePanel);
    }
    m_pane->addWidget(m_cameraFrame);
    m_cameraPause = new ui::AppActionButton({}, paneBody);
    m_cameraPause->setObjectName(QStringLiteral("scannerCameraPause"));
    m_cameraPause->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cameraPause->setOnPressed(m_hooks.pauseResume);
    m_pane->addWidget(m_cameraPause);
    // Where the picture would be, about as tall as the picture's frame.
    pieces.cameraUnavailable->setMinimumHeight(300);
    m_pane->addWidget(pieces.cameraUnavailable);
    if (pieces.cameraActions)
        m_pane->addWidget(pieces.cameraActions);
    m_pane->addWidget(pieces.hardwarePanel);
    // Takes up the height that is left, so the pieces stay at the top when the pane is taller than
    // they are.
    m_pane->addStretch(1);
}

void EmployeeScannerWideShell::render(const EmployeeScannerState& s, bool switchOffered)
{
    m_header->render(s, switchOffered);
    // The pane's scrolling body on the page's surface, not the platform's grey.
    for (QWidget* w : {m_pane->parentWidget(), m_pane->parentWidget()->parentWidget()}) {
        // The two widgets are the pane's body and the scroll area's viewport, which became the
        // body's parent in setWidget(). Both need the colour, because the viewport shows wherever
        // the body does not reach.
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, ui::themeOf(this).scheme.surface);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    // Without a live panel the frame would be an empty box with a pause button that has nothing to
    // pause, so both stay hidden even when the camera is the chosen source. The other pieces in
    // the pane keep the visibility they were given elsewhere.
    const bool picture = s.surface == ScannerInputSurface::camera && m_pieces.livePanel;
    m_cameraFrame->setVisible(picture);
    m_cameraPause->setVisible(picture);
    // The camera's button follows the paused flag (the hardware panel's follows live).
    m_cameraPause->setLabel(s.paused ? tr2("Resume", "استئناف") : tr2("Pause", "إيقاف مؤقت"));
}

// ---- compact shell ----

EmployeeScannerCompactShell::EmployeeScannerCompactShell(ScannerShellHooks hooks, QWidget* parent)
    : EmployeeScannerShell(std::move(hooks), parent)
{
    setObjectName(QStringLiteral("EmployeeScannerCompactShell"));
    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("scannerTopBar"));
    auto* row = new QHBoxLayout(m_topBar);
    row->setContentsMargins(16, 0, 16, 0);
    m_chip = new QLabel(m_topBar);
    m_chip->setObjectName(QStringLiteral("scannerModeChip"));
    m_chip->setTextFormat(Qt::RichText);
    // The chip must exist before this call, which puts it between the two buttons of the row.
    buildTopButtons();
    m_dock = new ScannerDock(m_hooks.changeSurface, m_hooks.pauseResume, this);

    m_sheet = new QFrame(this);
    m_sheet->setObjectName(QStringLiteral("ContinuousScanSheet"));
    auto* sheetCol = new QVBoxLayout(m_sheet);
    sheetCol->setContentsMargins(16, 10, 16, 8);
    sheetCol->setSpacing(6);
    auto* bar = new QHBoxLayout;
    auto* title = textLabel(tr2("Scanned codes", "الرموز الممسوحة"), m_sheet, "scannerSheetTitle");
    bar->addWidget(title, 1);
    m_sheetCount = textLabel({}, m_sheet, "scannerSheetCount");
    m_sheetCount->setFixedHeight(24);
    bar->addWidget(m_sheetCount, 0, Qt::AlignVCenter);
    m_sheetToggle = new ui::AppActionButton({}, m_sheet);
    m_sheetToggle->setObjectName(QStringLiteral("scannerSheetToggle"));
    m_sheetToggle->setIconOnly(true);
    m_sheetToggle->setFilled(false);
    m_sheetToggle->setOnPressed([this] { setSheetOpen(!m_sheetOpen); });
    bar->addWidget(m_sheetToggle);
    sheetCol->addLayout(bar);
    m_sheetBody = new QWidget(m_sheet);
    m_sheetBody->setObjectName(QStringLiteral("scannerSheetBody"));
    auto* bodyCol = new QVBoxLayout(m_sheetBody);
    bodyCol->setContentsMargins(0, 0, 0, 0);
    bodyCol->setSpacing(8);
    auto* subtitle = textLabel(tr2("Scanning continues — every new code is added here automatically",
                                   "المسح مستمر — كل رمز جديد يُضاف هنا تلقائيًا"),
                               m_sheet, "scannerSheetSubtitle");
    subtitle->setWordWrap(true);
    sheetCol->addWidget(subtitle);
    sheetCol->addWidget(m_sheetBody, 1);
    sheetCol->addStretch(0);
    // The sheet is a plain QFrame, so its drag is handled by this filter. Presses on its labels
    // reach it too, as a QLabel with plain text passes them on to its parent.
    m_sheet->installEventFilter(this);
}

// Turns a drag on the sheet's top bar into a height. The press stores the starting point, moves
// set m_dragHeight and lay the shell out again, and the release settles on open or collapsed.
// m_press tells that a drag may be under way; moves and releases without it go on to the base
// class.
bool EmployeeScannerCompactShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_sheet)
        return EmployeeScannerShell::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A press below the bar belongs to the feed, so it starts no drag.
        if (e->button() != Qt::LeftButton || e->position().y() > kSheetBarHeight)
            break;
        // The position is kept in screen coordinates, because the sheet's top edge moves with the
        // drag and a position within the sheet would shift along with it.
        m_press = std::pair{e->globalPosition().y(), m_sheet->height()};
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_press)
            break;
        auto* e = static_cast<QMouseEvent*>(event);
        // Upwards counts as positive: pressed at 700 and now at 600 gives 100, which makes the
        // sheet 100 taller than it was at the press. The threshold below holds until the first
        // real move; after that a return to the starting point is followed too.
        const double moved = m_press->first - e->globalPosition().y();
        // A few pixels of a shaky tap are not a drag.
        if (!m_dragHeight && std::abs(moved) < 4)
            return true;
        // std::clamp needs its upper bound to be no less than the lower one. The inner max sees to
        // that in a window so short that the open height falls below the peek.
        m_dragHeight = std::clamp(int(m_press->second + moved), kSheetPeek, std::max(kSheetPeek, sheetOpenHeight()));
        relayout();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_press)
            break;
        // A press that never became a drag ends here without changing the sheet. After a drag the
        // height is cleared before setSheetOpen(), since relayout() prefers it to the open flag
        // and the sheet would stay where it was let go. The nearer end wins: with a peek of 100
        // and an open height of 600, for example, 351 opens the sheet and 350 collapses it.
        m_press.reset();
        if (const auto dragged = std::exchange(m_dragHeight, std::nullopt))
            setSheetOpen(*dragged > (kSheetPeek + sheetOpenHeight()) / 2);
        return true;
    }
    default:
        break;
    }
    return EmployeeScannerShell::eventFilter(watched, event);
}

void EmployeeScannerCompactShell::setSheetOpen(bool open)
{
    m_sheetOpen = open;
    relayout();
}

// Makes the back and settings buttons anew, because their glass or surface look is fixed when they
// are built. The constructor calls it once, and render() calls it again when that look flips.
void EmployeeScannerCompactShell::buildTopButtons()
{
    auto* row = static_cast<QHBoxLayout*>(m_topBar->layout());
    delete m_back;
    delete m_settings;
    // Deleting a layout item does not delete the widget it holds, so the chip survives and is
    // added again between the new buttons. Without emptying the row the old stretches and the
    // chip's old place would pile up with each rebuild.
    while (row->count())
        delete row->takeAt(0);
    auto* env = ui::kitEnv(this);
    const bool ar = env->isAr();
    // Back points against the reading direction, so Arabic gets the forward arrow.
    m_back = ui::WideAppBar::buildIconButton(ar ? ui::Glyph::arrowForward : ui::Glyph::back, m_hooks.back,
                                             tr2("Back", "العودة"), m_glass, true, env, m_topBar);
    m_back->setObjectName(QStringLiteral("scannerBack"));
    m_back->setAccessibleName(tr2("Back", "العودة"));
    m_settings = ui::WideAppBar::buildIconButton(ui::Glyph::gear, m_hooks.openSettings, tr2("Open settings", "فتح الإعدادات"),
                                                 m_glass, true, env, m_topBar);
    m_settings->setObjectName(QStringLiteral("scannerSettings"));
    m_settings->setAccessibleName(tr2("Open settings", "فتح الإعدادات"));
    row->addWidget(m_back);
    row->addStretch(1);
    row->addWidget(m_chip);
    row->addStretch(1);
    row->addWidget(m_settings);
}

void EmployeeScannerCompactShell::place(const ScannerShellPieces& pieces)
{
    m_pieces = pieces;
    // The backdrops are put at the bottom of the stack but are not given a new parent here, so
    // they have to be children of this shell already for the stacking and the later geometry to
    // fit. A missing one is skipped.
    for (QWidget* backdrop : {pieces.livePanel, pieces.cameraUnavailable, pieces.hardwarePanel})
        if (backdrop)
            backdrop->lower();
    // Open, the sheet lists the feed under its clear link; the bar above already says the count.
    if (auto* header = qobject_cast<ScanFeedHeader*>(pieces.feedHeader))
        header->setTitleShown(false);
    if (auto* list = qobject_cast<ScanFeedList*>(pieces.feedList))
        list->setEmptyView([list] { return emptySheet(list); });
    auto* bodyCol = static_cast<QVBoxLayout*>(m_sheetBody->layout());
    bodyCol->addWidget(pieces.feedHeader);
    bodyCol->addWidget(pieces.feedList, 1);
    // The order of these calls sets the stacking: the sheet comes last and so covers the dock when
    // it is open.
    m_topBar->raise();
    m_dock->raise();
    m_sheet->raise();
}

// Works out the dock's place from its arguments and constants alone. The dock keeps 16 px free on
// both sides, so a width of 400 leaves it 368, and a window narrower than 32 gives a width of 0
// and not a negative one.
QRect EmployeeScannerCompactShell::dockRect(const QSize& size, int dockHeight, bool continuous, bool cameraShown)
{
    const int width = std::max(0, size.width() - 32);
    int top = 0;
    if (continuous) {
        // Clear of the collapsed sheet; the gap grows with the screen's height.
        const double scaled = 16.0 * size.height() / 800.0;
        top = int(size.height() - (kSheetPeek + scaled)) - dockHeight;
    } else if (cameraShown) {
        // The dock hangs 56 px below the scan window, worked out for a centre fraction of 0.5. The
        // camera overlay has to use the same fraction for this distance to hold.
        top = int(ScannerLayout::windowIn(QSizeF(size), 0.5).bottom() + 56);
    } else {
        // With no sheet and no scan window to avoid, the dock sits 4 px above the bottom edge: at
        // a height of 800 and a dock of 110 its top is 686.
        top = size.height() - 4 - dockHeight;
    }
    return {16, top, width, dockHeight};
}

// Stores what relayout() needs from the state, restyles the floating parts and places them last.
// The placing has to follow the dock's render, since its new caption can change the height that
// relayout() reads.
void EmployeeScannerCompactShell::render(const EmployeeScannerState& s, bool switchOffered)
{
    const ui::Theme& t = ui::themeOf(this);
    m_continuous = s.continuous;
    m_cameraShown = s.surface == ScannerInputSurface::camera;
    if (m_glass != m_cameraShown) {
        // Glass over the camera, the surface look otherwise.
        m_glass = m_cameraShown;
        // Rebuilding on a change of look alone spares the buttons in ordinary renders, which could
        // otherwise delete one in the middle of a hover or a press.
        buildTopButtons();
    }
    // Over the camera's dark glass the primary dot is lightened to stand out.
    const QColor dot = m_glass ? ui::mixColor(t.scheme.primary, Qt::white, 0.6) : t.appColors().success;
    const QColor text = m_glass ? QColor(Qt::white) : t.scheme.onSurface;
    const QString mode = s.continuous ? tr2("Continuous scan", "مسح متواصل") : tr2("Single scan", "مسح واحد");
    m_chip->setText(QStringLiteral("<span style='color:%1'>&#9679;</span>&nbsp;<span style='color:%2'>%3</span>")
                        .arg(dot.name(), text.name(), mode.toHtmlEscaped()));
    // The label's text is markup with a dot in front, so the bare words are kept in a property for
    // whoever needs to read the mode.
    m_chip->setProperty("mode", mode);
    m_chip->setStyleSheet(m_glass ? QStringLiteral("background: rgba(10, 17, 31, 210); border: 1px solid rgba(255, 255, 255, 40);"
                                                   "border-radius: 14px; padding: 5px 12px;")
                                  : QStringLiteral("background: %1; border: 1px solid %2; border-radius: 14px; padding: 5px 12px;")
                                        .arg(t.scheme.surface.name(), t.scheme.outlineVariant.name()));
    m_dock->render(s, switchOffered);
    m_sheet->setVisible(s.continuous);
    m_sheetCount->setVisible(!s.feed.isEmpty());
    // The colour is written with its alpha, because the short form of name() leaves it out and the
    // badge would turn solid primary behind primary text.
    m_sheetCount->setStyleSheet(QStringLiteral("border-radius: 10px; padding: 2px 10px; background: %1;")
                                    .arg(ui::withOpacity(t.scheme.primary, 0.12).name(QColor::HexArgb)));
    m_sheetCount->setText(QString::number(s.feed.size()));
    QFont bold = m_sheetCount->font();
    bold.setBold(true);
    m_sheetCount->setFont(bold);
    ui::setLabelColor(m_sheetCount, t.scheme.primary);
    // The title is not kept as a member and is found by the object name given in the constructor.
    // If the names differ, the styling is skipped without an error.
    if (auto* title = m_sheet->findChild<QLabel*>(QStringLiteral("scannerSheetTitle"))) {
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        ui::setLabelColor(title, t.scheme.onSurface);
    }
    if (auto* subtitle = m_sheet->findChild<QLabel*>(QStringLiteral("scannerSheetSubtitle")))
        ui::setLabelColor(subtitle, t.scheme.onSurfaceVariant);
    m_sheetToggle->setAppIcon(m_sheetOpen ? ui::AppIcon::chevronDown : ui::AppIcon::chevronUp);
    m_sheetToggle->setLabel(m_sheetOpen ? tr2("Collapse", "طي") : tr2("Expand", "توسيع"));
    QPalette pal = m_sheet->palette();
    pal.setColor(QPalette::Window, t.scheme.surface);
    m_sheet->setPalette(pal);
    m_sheet->setAutoFillBackground(true);
    relayout();
}

// Places the children by hand, since they overlap and no layout manages the shell itself. It draws
// on the stored flags and the drag height, so it can run after a render, a resize or a drag step
// alike. The backdrops get the full area whether they are shown or not, and null ones are passed
// over.
void EmployeeScannerCompactShell::relayout()
{
    const QRect full = rect();
    for (QWidget* backdrop : {m_pieces.livePanel, m_pieces.cameraUnavailable, m_pieces.hardwarePanel})
        if (backdrop)
            backdrop->setGeometry(full);
    m_topBar->setGeometry(0, 12, width(), 48);
    const int dockHeight = m_dock->sizeHint().height();
    // The dock must be placed before the next step, which hands its top edge to the unavailable
    // view as a property. The property is written just when the value differs, as each write sends
    // that widget a change event.
    m_dock->setGeometry(QStyle::visualRect(layoutDirection(), full, dockRect(size(), dockHeight, m_continuous, m_cameraShown)));
    // The unavailable camera keeps its recovery actions clear of the dock.
    if (m_pieces.cameraUnavailable && m_pieces.cameraUnavailable->property("clearFrom").toInt() != m_dock->y())
        m_pieces.cameraUnavailable->setProperty("clearFrom", m_dock->y());
    // Collapsed, the sheet peeks below the dock; open, it takes most of the screen.
    const int sheetHeight = m_dragHeight.value_or(m_sheetOpen ? sheetOpenHeight() : kSheetPeek);
    // The body also shows while a collapsed sheet is being pulled up, so the feed appears under
    // the finger. At the peek height it is hidden, because there is no room for it below the bar.
    m_sheetBody->setVisible(m_sheetOpen || sheetHeight > kSheetPeek);
    // The sheet is anchored at the bottom: in a shell 800 high a sheet of 300 starts at y 500.
    m_sheet->setGeometry(0, height() - sheetHeight, width(), sheetHeight);
    m_sheetToggle->setAppIcon(m_sheetOpen ? ui::AppIcon::chevronDown : ui::AppIcon::chevronUp);
}

void EmployeeScannerCompactShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout reacts to the new size, so without this call the dock, the sheet and the backdrops
    // would keep their old places until the next render.
    relayout();
}

void EmployeeScannerCompactShell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Gives the shell a ground of its own wherever no visible backdrop covers it.
    p.fillRect(rect(), ui::themeOf(this).scheme.surfaceContainerHighest);
}

} // namespace tavrin::employee_scanner
