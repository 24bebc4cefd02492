/*
 * Defines the in-app keyboard's key tables and colours, and links text fields to whichever
 * keyboard is registered. A field given to attachOnscreenKeyboard() gets an event filter that
 * turns focus and mouse events into calls on the registered port and changes of the shared
 * visibility flag. The port is one pointer for the whole program and may be null, in which case
 * only the flag changes. The layout is plain data: mode keys name their target mode by string, so
 * those strings must match the keys of the mode map.
 */
#include "core/utils/layout/onscreen_keyboard.h"

#include <QEvent>
#include <QWidget>

namespace tavrin::ui {
namespace {

TextKey t(const QString& a, std::optional<QString> b = std::nullopt) { return TextKey{a, std::move(b), std::nullopt, 20}; }
TextKey t(const char* a, const char* b) { return t(QString::fromUtf8(a), QString::fromUtf8(b)); }
TextKey t(const char* a) { return t(QString::fromUtf8(a)); }
// The `true` marks this as the toggle key; the other action keys are built with false.
ActionKey caps() { return {QStringLiteral("capslock"), std::nullopt, AppIcon::capsLock, true, 30}; }
ActionKey backspace() { return {QStringLiteral("backspace"), std::nullopt, AppIcon::backspace, false, 30}; }
ActionKey enter() { return {QStringLiteral("enter"), std::nullopt, AppIcon::enter, false, 30}; }
TextKey space() { return TextKey{QStringLiteral(" "), std::nullopt, AppIcon::spaceBar, 100}; }
ActionKey modeKey(const QString& label, const QString& target)
{
    // The prefix is what ActionKey::targetMode() strips: "mode_symbols" yields "symbols". Another
    // prefix would leave the key without a target.
    return {QStringLiteral("mode_") + target, label, std::nullopt, false, 30};
}

KeyboardRow row(std::initializer_list<KeyboardKey> keys, bool indented = false)
{
    KeyboardRow r;
    r.keys = keys;
    // The spacers make up for a missing key: nine letters of flex 20 plus two spacers of 10 come
    // to 200, the same as a row of ten letters.
    if (indented)
        r.leadingSpacer = r.trailingSpacer = 10;
    return r;
}

KeyboardLayout build()
{
    KeyboardLayout l;
    l.aspectRatio = 3;
    KeyboardMode en;
    en.rows = {
        row({t("1", "!"), t("2", "@"), t("3", "#"), t("4", "$"), t("5", "%"), t("6", "^"), t("7", "&"), t("8", "*"),
             t("9", "("), t("0", ")")}),
        row({t("q"), t("w"), t("e"), t("r"), t("t"), t("y"), t("u"), t("i"), t("o"), t("p")}),
        row({t("a"), t("s"), t("d"), t("f"), t("g"), t("h"), t("j"), t("k"), t("l")}, true),
        row({caps(), t("z"), t("x"), t("c"), t("v"), t("b"), t("n"), t("m"), backspace()}),
        row({modeKey(QStringLiteral("?123"), QStringLiteral("symbols")), modeKey(QStringLiteral("ع"), QStringLiteral("arabic")),
             space(), t("."), enter()}),
    };
    KeyboardMode ar;
    ar.rows = {
        row({t("١", "1"), t("٢", "2"), t("٣", "3"), t("٤", "4"), t("٥", "5"), t("٦", "6"), t("٧", "7"), t("٨", "8"),
             t("٩", "9"), t("٠", "0")}),
        row({t("ض"), t("ص"), t("ث"), t("ق"), t("ف"), t("غ"), t("ع"), t("ه"), t("خ"), t("ح")}),
        row({t("ش"), t("س"), t("ي", "ئ"), t("ب"), t("ل", "لا"), t("ا", "ء"), t("ت"), t("ن"), t("م"), t("ك")}, true),
        row({caps(), t("ذ"), t("ج"), t("ر"), t("ز"), t("و", "ؤ"), t("ة", "ى"), t("د"), t("ط", "ظ"), backspace()}),
        row({modeKey(QStringLiteral("?123"), QStringLiteral("symbols")), modeKey(QStringLiteral("EN"), QStringLiteral("english")),
             space(), t("."), enter()}),
    };
    KeyboardMode sym;
    sym.rowSpacing = 20;
    sym.rows = {
        row({t("1", "~"), t("2", "`"), t("3", "|"), t("4", "•"), t("5", "√"), t("6", "π"), t("7", "÷"), t("8", "×"),
             t("9", "§"), t("0", "∆")}),
        row({t("@", "£"), t("#", "¢"), t("$", "€"), t("_", "¥"), t("&", "^"), t("-", "°"), t("+", "="), t("(", "{"),
             t(")", "}"), t("/", "\\")}),
        row({caps(), t("*", "%"), t("\"", "©"), t("'", "®"), t(":", "™"), t(";", "✓"), t("!", "["), t("?", "]"), backspace()}),
        row({modeKey(QStringLiteral("ABC"), QStringLiteral("english")), t(",", "<"), space(), t(".", ">"), enter()}),
    };
    // No mode key in these tables leads to or from this mode; a field asks for it through the
    // `mode` argument of attachOnscreenKeyboard().
    KeyboardMode num;
    num.rows = {
        row({t("1"), t("2"), t("3")}),
        row({t("4"), t("5"), t("6")}),
        row({t("7"), t("8"), t("9")}),
        row({backspace(), t("0"), enter()}),
    };
    // These names are shared with the modeKey() targets above and with onscreenKeyboardModeFor();
    // rename them together.
    l.modes = {{QStringLiteral("english"), en}, {QStringLiteral("arabic"), ar}, {QStringLiteral("symbols"), sym},
               {QStringLiteral("numeric"), num}};
    return l;
}

} // namespace

const KeyboardLayout& bilingualKeyboardLayout()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const KeyboardLayout layout = build();
    return layout;
}

QString onscreenKeyboardModeFor(const QLocale& locale)
{
    return locale.language() == QLocale::Arabic ? QStringLiteral("arabic") : QStringLiteral("english");
}

OnscreenKeyboardTheme onscreenKeyboardThemeFor(Brightness b)
{
    OnscreenKeyboardTheme t;
    if (b == Brightness::dark) {
        t.background = QColor::fromRgba(0xFF1C1C1E);
        t.textKeyBackground = QColor::fromRgba(0xFF6B6B6E);
        t.textKeyForeground = Qt::white;
        t.actionKeyBackground = QColor::fromRgba(0xFF3A3A3C);
        t.actionKeyForeground = Qt::white;
        t.actionKeyActiveBackground = QColor::fromRgba(0xFF6B6B6E);
    } else {
        t.background = QColor::fromRgba(0xFFD1D3D9);
        t.textKeyBackground = Qt::white;
        t.textKeyForeground = Qt::black;
        // Set in the light theme only; in the dark one the optional stays empty. The leading 0x55
        // is the alpha, about a third.
        t.textKeyShadow = QColor::fromRgba(0x55000000);
        t.actionKeyBackground = QColor::fromRgba(0xFFADB1BA);
        t.actionKeyForeground = Qt::black;
        t.actionKeyActiveBackground = Qt::white;
    }
    // Copied after the branch, so it follows whichever background was chosen.
    t.secondSurface = t.background;
    return t;
}

OnscreenKeyboardVisibility& OnscreenKeyboardVisibility::instance()
{
    static OnscreenKeyboardVisibility v;
    return v;
}

// Both formulas meet at the limit: 840 / 3 + 80 = 360, so the height does not jump there. A width
// of 600 gives 280.
double estimatedOnscreenKeyboardHeight(double w) { return w >= 840 ? 360 : w / 3 + 80; }

OnscreenKeyboardPlacement onscreenKeyboardPlacementFor(const QLocale& locale)
{
    const bool ar = locale.language() == QLocale::Arabic;
    return {ar ? KeyboardCorner::bottomRight : KeyboardCorner::bottomLeft, onscreenKeyboardModeFor(locale)};
}

namespace {
// Returns a reference to the pointer itself, so the setter can assign through it; it is null until
// a port is registered.
OnscreenKeyboardPort*& portRef()
{
    static OnscreenKeyboardPort* p = nullptr;
    return p;
}

// Watches one field and is its child, so it goes away with the field. It reads the port at each
// event, which lets a keyboard be registered or replaced after fields were attached.
class FocusProtocol : public QObject {
public:
    FocusProtocol(QWidget* field, std::optional<QString> mode) : QObject(field), m_mode(std::move(mode)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn) {
            // Raised before the port is looked up, so watchers of the flag learn of the focus even
            // when no keyboard is registered.
            OnscreenKeyboardVisibility::instance().setValue(true);
            if (OnscreenKeyboardPort* k = portRef()) {
                // The locale is read at each focus, so a changed language takes effect the next
                // time. Corner and mode are set before open(), so the keyboard appears already in
                // place.
                const OnscreenKeyboardPlacement pl = onscreenKeyboardPlacementFor(w->locale());
                k->moveTo(pl.corner);
                k->setMode(m_mode.value_or(pl.mode));
                k->open();
            }
        } else if (e->type() == QEvent::FocusOut) {
            OnscreenKeyboardVisibility::instance().setValue(false);
            if (OnscreenKeyboardPort* k = portRef())
                k->close();
        } else if (e->type() == QEvent::MouseButtonPress && w->hasFocus()) {
            if (OnscreenKeyboardPort* k = portRef())
                k->open(); // every tap opens it again, also while focused
        }
        // The filter only observes: returning true would keep focus and mouse events from the
        // field.
        return false;
    }

private:
    std::optional<QString> m_mode;
};
} // namespace

// The pointer is stored without taking ownership; whoever registers a port must set null before
// destroying it, as later focus events would still call it.
void setOnscreenKeyboardPort(OnscreenKeyboardPort* port) { portRef() = port; }
OnscreenKeyboardPort* onscreenKeyboardPort() { return portRef(); }

// Call it once per field, since each call installs another filter.
void attachOnscreenKeyboard(QWidget* field, bool enabled, std::optional<QString> mode)
{
    if (!enabled || !field)
        return;
    // The platform keyboard stays away while the in-app one serves the field.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->installEventFilter(new FocusProtocol(field, std::move(mode)));
}

} // namespace tavrin::ui
