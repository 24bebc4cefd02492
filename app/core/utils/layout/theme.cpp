/*
 * Builds a theme value from key colours, density preference, device tier, fonts, input kind and
 * script, and hands it to Qt as palette, font and style sheet. The public builders meet in
 * makeTheme, which fills the tokens first because the component settings are read from them.
 * applyTheme pushes a finished theme into a widget or the application, while themeOf climbs the
 * parent chain to an override kept as a child object, ending at the environment's theme.
 * PageColorScope installs such an override for its subtree. The kit marks are dynamic properties
 * matched by the style sheet's selectors, so both must use the same strings.
 */
#include "core/utils/layout/theme.h"
#include "core/utils/layout/kit_marks.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/utils/extensions/hex_color_extension.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::ui {

// The family list is ordered by preference: the style's own family, its fallbacks, then the
// general ones. Height and colour have no place in a QFont, so callers that need them read
// lineHeightPx() and color from the style itself.
QFont TextStyle::font() const
{
    QFont f;
    QStringList fams{family};
    fams += fallback;
    // Shapes Latin and Arabic when the bundled families are not installed yet.
    fams << QStringLiteral("DejaVu Sans") << QStringLiteral("Noto Sans Arabic") << QStringLiteral("sans-serif");
    // An unset family would otherwise stand first in the list as an empty name.
    fams.removeAll(QString());
    fams.removeDuplicates();
    f.setFamilies(fams);
    // QFont takes whole pixels above zero, so the size is rounded and held to at least 1: 14.5
    // becomes 15, and 0.3 becomes 1 instead of 0.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

namespace {
// One row per TextRole, in the order of that enum, because TextTheme looks a style up by the
// role's number. The four entries of size and weight are the columns chosen in buildTextTheme;
// height and spacing are shared by all four.
struct TypeRow {
    double size[4];
    int weight[4];
    double height;
    double arabicHeight; // 0: none
    double spacing;
};
// regular, compact, Arabic, Arabic compact
constexpr TypeRow kTypeTable[15] = {
    {{57, 40, 54, 38}, {400, 400, 400, 400}, 1.12, 0, -0.25},
    {{45, 36, 42, 34}, {400, 400, 400, 400}, 1.16, 0, 0},
    {{36, 32, 34, 30}, {400, 400, 400, 400}, 1.22, 0, 0},
    {{32, 28, 30, 26}, {600, 600, 700, 700}, 1.25, 0, 0},
    {{28, 24, 28, 22}, {600, 600, 700, 700}, 1.29, 0, 0},
    {{24, 20, 24, 20}, {600, 600, 700, 700}, 1.33, 0, 0},
    {{22, 18, 22, 18}, {500, 500, 700, 700}, 1.27, 0, 0},
    {{18, 15, 16, 15}, {500, 500, 700, 700}, 1.5, 0, 0.15},
    {{15, 13, 14, 13}, {500, 500, 700, 700}, 1.43, 0, 0.1},
    {{18, 16, 18, 16}, {400, 400, 400, 400}, 1.5, 1.0, 0.5},
    {{16, 15, 16, 14}, {400, 400, 400, 400}, 1.43, 1.0, 0.25},
    {{14, 12, 14, 12}, {400, 400, 400, 400}, 1.33, 1.0, 0.4},
    {{14, 12, 14, 13}, {500, 500, 500, 700}, 1.43, 0, 0.1},
    {{12, 11, 12, 11}, {500, 500, 700, 700}, 1.33, 0, 0.5},
    {{11, 10, 11, 10}, {500, 500, 700, 700}, 1.45, 0, 0.5},
};
} // namespace

TextTheme buildTextTheme(DeviceClass tier, const QString& family, const QStringList& fallback, bool arabicScript)
{
    // Script picks the pair of columns and compactness the one within it. Arabic on a compact tier
    // gives 2 + 1 = 3, so displayLarge is 38 px there, against 57 px in column 0.
    const int col = (arabicScript ? 2 : 0) + (isCompactSize(tier) ? 1 : 0);
    TextTheme t;
    for (int i = 0; i < 15; ++i) {
        const TypeRow& r = kTypeTable[i];
        TextStyle s;
        s.family = family;
        s.fallback = fallback;
        s.size = r.size[col];
        s.weight = r.weight[col];
        // Only the three body rows carry an Arabic height. For bodyLarge on a regular tier the
        // line is 18 * 1.0 = 18 px in Arabic and 18 * 1.5 = 27 px otherwise; rows with 0 use the
        // common height for both scripts.
        s.height = (arabicScript && r.arabicHeight > 0) ? r.arabicHeight : r.height;
        s.letterSpacing = r.spacing;
        t.styles[i] = s;
    }
    return t;
}

QString fontFamilyFor(bool arabicScript) { return arabicScript ? QStringLiteral("Almarai") : QStringLiteral("Poppins"); }
// Calling with the script flipped keeps the two families each other's fallback, so mixed text
// finds glyphs for both scripts and a changed family name needs editing in one place.
QStringList fallbackFontsFor(bool arabicScript) { return {fontFamilyFor(!arabicScript)}; }

PageTransition pageTransitionFor(TargetPlatform p, bool animationsDisabled)
{
    // Tested before the platform, so switched-off animations win everywhere.
    if (animationsDisabled)
        return PageTransition::none;
    switch (p) {
    case TargetPlatform::android:
        return PageTransition::zoom;
    case TargetPlatform::iOS:
    case TargetPlatform::macOS:
        return PageTransition::cupertinoSlide;
    // Windows, Linux and Fuchsia end up here.
    default:
        return PageTransition::fadeUpwards;
    }
}

QColor pageBackgroundFor(bool dark) { return QColor::fromRgba(dark ? 0xFF13151B : 0xFFF7FAFC); }

// The single place where a theme is assembled; the light and dark builders differ only in the
// brightness they pass. Order matters: density, scheme and colors must be set before the
// background and component settings that copy values out of them. Component fields not assigned
// here, such as inputMinHeight, keep the defaults of ComponentThemes.
static Theme makeTheme(Brightness b, const KeyColors& keys, DensityPreference pref, DeviceClass tier,
                       const QString& family, const std::optional<QStringList>& fallback, InputKind kind, bool arabic)
{
    const bool dark = b == Brightness::dark;
    Theme t;
    t.density = AppDensity::of(tier, kind, pref);
    t.text = buildTextTheme(tier, family, fallback.value_or(QStringList{}), arabic);
    t.scheme = generateColorScheme(keys, dark ? FlexTones::dark() : FlexTones::light(), b);
    t.colors = dark ? AppColors::dark() : AppColors::light();
    t.inputKind = kind;
    t.tier = tier;
    t.arabicScript = arabic;
    // Dark uses the fixed colour of pageBackgroundFor(true), whereas light follows the generated
    // scheme and so changes with the key colours.
    t.scaffoldBackground = dark ? QColor::fromRgba(0xFF13151B) : t.scheme.surface;

    const QColor panel = dark ? QColor::fromRgba(0xFF1E1E1E) : QColor(Qt::white);
    // These are copies, not links: changing scheme, density or colors on a finished theme does not
    // update them.
    ComponentThemes& c = t.components;
    c.dialogBackground = panel;
    c.appBarBackground = panel;
    c.bottomSheetBackground = t.scaffoldBackground;
    c.bottomSheetBarrier = t.colors.scrim;
    // The handle, the icon padding, the tile padding and the toolbar height all depend on the
    // input kind, with larger sizes for touch: a toolbar is 56 high for touch and 48 for a
    // pointer.
    c.bottomSheetDragHandle = kind == InputKind::touch;
    c.elevatedButtonMinHeight = t.density.minTapTarget;
    c.iconButtonPadding = kind == InputKind::touch ? 12 : 8;
    c.listTileMinVerticalPadding = kind == InputKind::touch ? 8 : 4;
    c.toolbarHeight = kind == InputKind::touch ? 56 : 48;
    c.dividerColor = t.colors.divider;

    t.sheetTheme.background = panel;
    return t;
}

Theme getLightThemeFlex(const KeyColors& colors, DensityPreference preference, DeviceClass tier,
                        const QString& fontFamily, const std::optional<QStringList>& fallback, InputKind inputKind,
                        bool arabicScript)
{
    return makeTheme(Brightness::light, colors, preference, tier, fontFamily, fallback, inputKind, arabicScript);
}

Theme getDarkThemeFlex(const KeyColors& colors, DensityPreference preference, DeviceClass tier,
                       const QString& fontFamily, const std::optional<QStringList>& fallback, InputKind inputKind,
                       bool arabicScript)
{
    return makeTheme(Brightness::dark, colors, preference, tier, fontFamily, fallback, inputKind, arabicScript);
}

Theme buildTheme(Brightness b, const ThemeInputs& in)
{
    // An empty list is passed as "none given", which makeTheme turns back into an empty list, so
    // both forms give the same font families.
    const std::optional<QStringList> fb = in.fallback.isEmpty() ? std::nullopt : std::optional(in.fallback);
    return makeTheme(b, in.colors, in.preference, in.tier, in.fontFamily, fb, in.inputKind, in.arabicScript);
}

KeyColors keyColorsFor(Brightness b, const std::optional<QString>& primaryHex, const std::optional<QString>& secondaryHex)
{
    const auto p = HexColor::tryFromHex(primaryHex);
    const auto s = HexColor::tryFromHex(secondaryHex);
    // The pair is taken whole or not at all: one valid colour beside a missing or malformed one
    // falls back to the built-in set, so a custom primary never meets a built-in secondary.
    if (p && s)
        return KeyColors{*p, *s, {}, {}, {}, {}};
    return b == Brightness::dark ? KeyColors::schemeDark() : KeyColors::schemeLight();
}

// Writes a colour for the style sheet with alpha as an integer from 0 to 255, so a
// half-transparent black reads rgba(0,0,0,128).
static QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QPalette Theme::palette() const
{
    const ColorScheme& s = scheme;
    QPalette p;
    p.setColor(QPalette::Window, scaffoldBackground);
    p.setColor(QPalette::WindowText, s.onSurface);
    // Also the fill of text inputs, since styleSheet() reads Base back from this palette.
    p.setColor(QPalette::Base, s.isDark() ? s.surfaceContainerLow : QColor(Qt::white));
    p.setColor(QPalette::AlternateBase, s.surfaceContainer);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Button, s.surfaceContainerHigh);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::BrightText, s.error);
    // setColor without a group writes to all colour groups, so the disabled colours must come
    // after the calls above or they would be overwritten.
    const QColor dis = withOpacity(s.onSurface, 0.38);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dis);
    return p;
}

// Builds the whole sheet as text from the current fields, so a changed theme needs a new call and
// a new setStyleSheet. Chained arg() calls fill the lowest-numbered marker left, which means the
// calls must stay in the order of the %n numbers.
QString Theme::styleSheet() const
{
    const ColorScheme& s = scheme;
    const TextStyle& label = text[TextRole::labelLarge];
    const TextStyle& body = text[TextRole::bodyLarge];
    // Only top and left of these margins are used below, each for both opposite sides.
    const QMargins ip = density.inputContentPadding.resolveRounded(Qt::LeftToRight);
    const QMargins bp = density.buttonPadding.resolveRounded(Qt::LeftToRight);
    const QColor dis38 = withOpacity(s.onSurface, 0.38), dis12 = withOpacity(s.onSurface, 0.12);
    QString q;
    // Line edits and push buttons take the form field's and the button's look only when the kit marks
    // them (markKitField, markKitButton): a bare one keeps its style's own metrics.
    q += QStringLiteral("QToolTip{color:%1;background:%2;border:none;border-radius:4px;padding:4px 8px;}\n")
             .arg(rgba(s.onInverseSurface), rgba(s.inverseSurface));
    // Eight pixels of the vertical inset are left out of the padding, since the minimum height
    // below provides the room; the clamp keeps a small inset from giving negative padding. A top
    // inset of 16 gives 8, and one of 6 gives 0.
    q += QStringLiteral(
             "QLineEdit[kit=\"field\"],QTextEdit,QPlainTextEdit{color:%1;background:%2;border:1px solid %3;border-radius:8px;"
             "padding:%4px %5px;font-size:%6px;selection-background-color:%7;selection-color:%8;}\n")
             .arg(rgba(s.onSurface), rgba(palette().color(QPalette::Base)), rgba(s.outline))
             .arg(std::max(0, ip.top() - 8))
             .arg(ip.left())
             .arg(qRound(body.size))
             .arg(rgba(s.primary), rgba(s.onPrimary));
    // In a style sheet min-height covers the content alone, so padding and the two 1 px borders
    // are taken off. With a height of 56 and a top inset of 16 that is 56 - 2 * 8 - 2 = 38, and
    // the outer height comes back to 56. The padding term must match the one in the rule above.
    q += QStringLiteral("QLineEdit[kit=\"field\"]{min-height:%1px;}\n").arg(qRound(components.inputMinHeight) - 2 * (std::max(0, ip.top() - 8)) - 2);
    q += QStringLiteral("QLineEdit[kit=\"field\"]:focus,QTextEdit:focus,QPlainTextEdit:focus{border:2px solid %1;}\n").arg(rgba(s.primary));
    q += QStringLiteral("QLineEdit[kit=\"field\"]:disabled,QTextEdit:disabled{border:1px solid %1;color:%2;}\n").arg(rgba(dis12), rgba(dis38));
    // Ties in specificity with the :focus and :disabled rules, so its later position lets the
    // error border win over theirs.
    q += QStringLiteral("QLineEdit[kit=\"field\"][error=\"true\"]{border:1px solid %1;}\n").arg(rgba(s.error));
    // Editors inside the kit's own frames: the field's text colours, and its type size when asked.
    q += QStringLiteral("QLineEdit[kit=\"editor\"],QLineEdit[kit=\"fieldEditor\"]{color:%1;selection-background-color:%2;"
                        "selection-color:%3;}\n")
             .arg(rgba(s.onSurface), rgba(s.primary), rgba(s.onPrimary));
    // A fieldEditor matches the colour rule above as well and adds only the type size; a plain
    // editor keeps the font it was given.
    q += QStringLiteral("QLineEdit[kit=\"fieldEditor\"]{font-size:%1px;}\n").arg(qRound(body.size));
    q += QStringLiteral("QLineEdit[kit=\"editor\"]:disabled,QLineEdit[kit=\"fieldEditor\"]:disabled{color:%1;}\n").arg(rgba(dis38));
    // Works like the field rule, with 12 px left out of the padding and no border to subtract. For
    // a minimum height of 48 and a top inset of 16 the padding is 4 and min-height is 48 - 2 * 4 =
    // 40.
    q += QStringLiteral("QPushButton[kit=\"button\"]{background:%1;color:%2;border:none;border-radius:8px;padding:%3px %4px;"
                        "min-height:%5px;min-width:%6px;font-size:%7px;font-weight:%8;}\n")
             .arg(rgba(s.primary), rgba(s.onPrimary))
             .arg(std::max(0, bp.top() - 12))
             .arg(bp.left())
             .arg(qRound(components.elevatedButtonMinHeight) - 2 * std::max(0, bp.top() - 12))
             .arg(qRound(components.buttonMinWidth))
             .arg(qRound(label.size))
             .arg(label.weight);
    q += QStringLiteral("QPushButton[kit=\"button\"]:disabled{background:%1;color:%2;}\n").arg(rgba(dis12), rgba(dis38));
    // flat is QPushButton's own property, so setFlat(true) selects this look on a button that
    // carries the kit mark.
    q += QStringLiteral("QPushButton[kit=\"button\"][flat=\"true\"]{background:transparent;color:%1;}\n").arg(rgba(s.primary));
    q += QStringLiteral("QComboBox{color:%1;background:%2;border:1px solid %3;border-radius:8px;padding:4px 12px;}\n"
                        "QComboBox QAbstractItemView{background:%4;color:%1;selection-background-color:%5;}\n")
             .arg(rgba(s.onSurface), rgba(s.surfaceContainerLow), rgba(withOpacity(s.outline, 0.18)),
                  rgba(s.surfaceContainerHigh), rgba(withOpacity(s.primary, 0.12)));
    q += QStringLiteral("QMenu{background:%1;color:%2;border:1px solid %3;border-radius:8px;padding:4px;}\n"
                        "QMenu::item{padding:6px 16px;border-radius:6px;}QMenu::item:selected{background:%4;}\n")
             .arg(rgba(s.surfaceContainerLowest), rgba(s.onSurface), rgba(s.outlineVariant),
                  rgba(withOpacity(s.primary, 0.1)));
    // The zero-sized add-line and sub-line remove the arrow buttons, leaving just the handle on a
    // clear track.
    q += QStringLiteral("QScrollBar:vertical{width:8px;background:transparent;}QScrollBar::handle:vertical{background:%1;"
                        "border-radius:4px;min-height:24px;}QScrollBar::add-line,QScrollBar::sub-line{height:0;width:0;}\n"
                        "QScrollBar:horizontal{height:8px;background:transparent;}QScrollBar::handle:horizontal{"
                        "background:%1;border-radius:4px;min-width:24px;}\n")
             .arg(rgba(withOpacity(s.onSurface, 0.25)));
    q += QStringLiteral("QScrollArea{background:transparent;border:none;}\n");
    return q;
}

// Qt does not re-evaluate property selectors by itself once a widget is polished, so set the mark
// before the widget is first shown, or re-polish it afterwards. All marks share the one "kit"
// property, so a later mark replaces an earlier one.
void markKitField(QLineEdit* field)
{
    field->setProperty("kit", QStringLiteral("field"));
}

// With fieldType the editor also takes the form field's type size; without it, only the colours.
void markKitEditor(QLineEdit* editor, bool fieldType)
{
    editor->setProperty("kit", fieldType ? QStringLiteral("fieldEditor") : QStringLiteral("editor"));
}

void markKitButton(QPushButton* button)
{
    button->setProperty("kit", QStringLiteral("button"));
}

namespace {
// Ties an override's lifetime to its widget: as a child QObject it is deleted with the widget and
// releases its share of the theme.
class ThemeHolder : public QObject {
public:
    ThemeHolder(QObject* parent, std::shared_ptr<const Theme> t) : QObject(parent), theme(std::move(t))
    {
        // holderOf recognises a holder by this name alone and then casts without a check, so no
        // other child object may use it.
        setObjectName(QStringLiteral("__tavrin_theme"));
    }
    std::shared_ptr<const Theme> theme;
};

// Looks at direct children only, so an override deeper in the tree is not mistaken for this
// widget's own. Returns null when there is none; w itself must not be null.
ThemeHolder* holderOf(const QWidget* w)
{
    for (QObject* c : w->children())
        if (c->objectName() == QLatin1String("__tavrin_theme"))
            return static_cast<ThemeHolder*>(c);
    return nullptr;
}
} // namespace

// Reuses an existing holder, so a widget has at most one. Passing a null theme leaves the holder
// in place but makes themeOf skip it, which clears the override. Palette, font and style sheet are
// untouched; those are applyTheme's work.
void setThemeOverride(QWidget* w, std::shared_ptr<const Theme> theme)
{
    if (ThemeHolder* h = holderOf(w))
        h->theme = std::move(theme);
    else
        new ThemeHolder(w, std::move(theme));
    w->update();
}

// The search starts at w itself, so a widget's own override comes first. The result refers into
// the stored theme: do not keep it across a setThemeOverride on that widget or past the widget's
// life.
const Theme& themeOf(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (ThemeHolder* h = holderOf(p); h && h->theme)
            return *h->theme;
    // No override: the theme the widget's environment hands out (the app's, from the root).
    return kitEnv(w)->theme();
}

// The branch without a root needs a live QApplication, because it sets the sheet through qApp.
// Neither branch stores the theme, so themeOf does not find it through this call.
void applyTheme(QWidget* root, const Theme& theme)
{
    QFont f = theme.font(TextRole::bodyMedium);
    if (root) {
        // A style sheet puts back, on every polish, the palette the widget had when the sheet was
        // first set: off with the old sheet first, so the new palette is the one it keeps.
        if (!root->styleSheet().isEmpty() && root->palette() != theme.palette())
            root->setStyleSheet(QString());
        root->setPalette(theme.palette());
        root->setFont(f);
        root->setStyleSheet(theme.styleSheet());
    } else {
        QApplication::setPalette(theme.palette());
        QApplication::setFont(f);
        qApp->setStyleSheet(theme.styleSheet());
    }
}

QVector<QColor> StaticKAVTheme::gredScaffoldDark() { return {QColor::fromRgba(0xFF031120), QColor::fromRgba(0xFF0F1822)}; }
// A light tint of the blue: 87 % of the way to white takes its red channel from 42 to about 227.
QVector<QColor> StaticKAVTheme::gredLight()
{
    return {lerpColor(QColor::fromRgba(0xFF2A82D5), QColor(Qt::white), 0.87), QColor(Qt::white)};
}
QVector<QColor> StaticKAVTheme::gredDef() { return {QColor::fromRgba(0xFF2A82D5), QColor::fromRgba(0xFF0D0134)}; }

// Works on a copy and changes two scheme colours only. Values already derived from the scheme,
// such as scaffoldBackground and the component colours, stay as they were in t.
Theme pageColorTheme(const Theme& t)
{
    Theme r = t;
    if (t.isDark()) {
        r.scheme.surface = QColor::fromRgba(0xFF171A21);
        // White at 5 % opacity rather than a solid colour, so the result depends on what is
        // painted beneath it.
        r.scheme.surfaceContainerLow = withOpacity(QColor(Qt::white), 0.05);
    } else {
        r.scheme.surface = QColor(Qt::white);
        r.scheme.surfaceContainerLow = QColor(Qt::white);
    }
    return r;
}

PageColorScope::PageColorScope(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child)
        l->addWidget(child);
    // The parent passed to the base constructor is set before this class's event() can take part,
    // so the first override has to be installed by hand.
    refresh();
}

// The override is a snapshot: later changes to the theme above do not reach it until refresh()
// runs again. Reparenting does that by itself; a theme change needs a call.
void PageColorScope::refresh()
{
    // Derive from the theme above us, not our own override.
    const Theme& above = parentWidget() ? themeOf(parentWidget()) : kitEnv(this)->theme();
    // The new theme is a full copy made before the old override is replaced, so nothing in it
    // refers to the theme above.
    setThemeOverride(this, std::make_shared<const Theme>(pageColorTheme(above)));
}

bool PageColorScope::event(QEvent* e)
{
    // ParentChange arrives once the new parent is in place, so refresh() already reads the theme
    // of the new surroundings.
    if (e->type() == QEvent::ParentChange)
        refresh();
    return QWidget::event(e);
}

namespace layout {
AppGradientBackground::AppGradientBackground(QWidget* child, QWidget* parent) : QWidget(parent)
{
    if (child)
        child->setParent(this);
}

// Stretches every child widget over the full area, so several children would lie on top of each
// other. The cast skips children that are not widgets, such as the holder of a theme override. A
// child added later gets its geometry at the next resize.
void AppGradientBackground::resizeEvent(QResizeEvent*)
{
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setGeometry(rect());
}

void AppGradientBackground::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    // The axis runs straight down, so colour varies with height alone. The last two stops are
    // equal, which leaves a flat background below the fade: at a height of 1000 the fade takes the
    // top 140 px.
    QLinearGradient g(width() / 2.0, 0, width() / 2.0, height());
    g.setColorAt(0, lerpColor(t.scheme.primary, t.scheme.surface, 0.8));
    g.setColorAt(0.14, pageBackgroundFor(t.isDark()));
    g.setColorAt(1, pageBackgroundFor(t.isDark()));
    p.fillRect(rect(), g);
}
} // namespace layout

} // namespace tavrin::ui
