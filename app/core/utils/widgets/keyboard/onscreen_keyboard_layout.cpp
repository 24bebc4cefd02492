/*
 * Supplies the data behind the on-screen keyboard: which keys each mode shows, the colours for
 * light and dark, a height estimate and a shared visibility flag. Small helpers turn compact
 * strings into keys, build() assembles them into four named modes, and bilingualKeyboardLayout()
 * hands out that single copy. Mode keys carry a handler that switches the keyboard passed to it;
 * the other action keys have an empty handler and are told apart by their name.
 */
#include "core/utils/widgets/keyboard/onscreen_keyboard_layout.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"

namespace tavrin::ui {
namespace {

namespace n = keyboard_names;

OnscreenKey text(const QString& t, std::optional<QString> secondary = std::nullopt)
{
    return {kTextKeyFlex, OnscreenTextKey{t, std::move(secondary), std::nullopt}};
}

// "a→b" pairs in one string per row: keys separated by spaces, a pair joined by "→".
QVector<OnscreenKey> textRow(const QString& spec)
{
    // A space is the separator, so it can't be a key in a spec; space() builds that key instead.
    // For "1→!" the arrow is at index 1, so left(1) gives "1" and mid(2) gives "!". A secondary
    // may be longer than one character, as in the lam-alef pair.
    QVector<OnscreenKey> keys;
    for (const QString& item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype arrow = item.indexOf(QChar(0x2192));
        if (arrow < 0)
            keys.push_back(text(item));
        else
            keys.push_back(text(item.left(arrow), item.mid(arrow + 1)));
    }
    return keys;
}

OnscreenKey action(const QString& name, std::optional<QString> label, std::optional<AppIcon> icon, bool toggle = false)
{
    return {kActionKeyFlex, OnscreenActionKey{name, std::move(label), icon, toggle, {}}};
}

// The only action key built with toggle set.
OnscreenKey capsLock() { return action(n::capsLock, std::nullopt, AppIcon::capsLock, true); }
OnscreenKey backspace() { return action(n::backspace, std::nullopt, AppIcon::backspace); }
OnscreenKey enter() { return action(n::enter, std::nullopt, AppIcon::enter); }
OnscreenKey space() { return {kSpaceKeyFlex, OnscreenTextKey{QStringLiteral(" "), std::nullopt, AppIcon::spaceBar}}; }

OnscreenKey modeKey(const QString& label, const QString& target)
{
    // The prefix keeps mode names apart from the plain action names: the key for symbols is named
    // "mode_symbols".
    OnscreenKey k = action(n::modePrefix + target, label, std::nullopt);
    // The target is captured by value because the handler lives on in the layout after build()
    // returns. The keyboard comes in as an argument, so one shared layout can serve several
    // keyboards.
    std::get<OnscreenActionKey>(k.key).onTap = [target](OnscreenKeyboard& kb) { kb.setMode(target); };
    return k;
}

OnscreenKeyboardRow row(QVector<OnscreenKey> keys) { return {std::move(keys), std::nullopt, std::nullopt}; }
// Two gaps of 10 and nine keys of 20 add up to 200, the same flex total as a row of ten keys
// without gaps.
OnscreenKeyboardRow indented(QVector<OnscreenKey> keys) { return {std::move(keys), kIndentSpacerFlex, kIndentSpacerFlex}; }

QVector<OnscreenKey> join(QVector<OnscreenKey> a, const QVector<OnscreenKey>& b)
{
    a += b;
    return a;
}

OnscreenKeyboardLayout build()
{
    // Each mode lists its rows first and its vertical spacing last. Every name given to modeKey()
    // must also be a key of l.modes, or mode() returns null for it.
    OnscreenKeyboardLayout l;
    l.aspectRatio = 3;

    l.modes[n::english] = {{
        row(textRow(QStringLiteral("1→! 2→@ 3→# 4→$ 5→% 6→^ 7→& 8→* 9→( 0→)"))),
        row(textRow(QStringLiteral("q w e r t y u i o p"))),
        indented(textRow(QStringLiteral("a s d f g h j k l"))),
        row(join(join({capsLock()}, textRow(QStringLiteral("z x c v b n m"))), {backspace()})),
        row({modeKey(QStringLiteral("?123"), n::symbols), modeKey(QStringLiteral("\u0639"), n::arabic), space(),
             text(QStringLiteral(".")), enter()}),
    }, 0};

    l.modes[n::arabic] = {{
        row(textRow(QStringLiteral("\u0661→1 \u0662→2 \u0663→3 \u0664→4 \u0665→5 \u0666→6 \u0667→7 \u0668→8 "
                                   "\u0669→9 \u0660→0"))),
        row(textRow(QStringLiteral("\u0636 \u0635 \u062B \u0642 \u0641 \u063A \u0639 \u0647 \u062E \u062D"))),
        indented(textRow(QStringLiteral("\u0634 \u0633 \u064A→\u0626 \u0628 \u0644→\u0644\u0627 \u0627→\u0621 "
                                        "\u062A \u0646 \u0645 \u0643"))),
        row(join(join({capsLock()}, textRow(QStringLiteral("\u0630 \u062C \u0631 \u0632 \u0648→\u0624 "
                                                           "\u0629→\u0649 \u062F \u0637→\u0638"))),
                 {backspace()})),
        row({modeKey(QStringLiteral("?123"), n::symbols), modeKey(QStringLiteral("EN"), n::english), space(),
             text(QStringLiteral(".")), enter()}),
    }, 0};

    // Every text key here except space has a secondary, so caps lock works as a second page of
    // symbols. The mode key leads to English even when the user came from Arabic.
    l.modes[n::symbols] = {{
        row(textRow(QStringLiteral("1→~ 2→` 3→| 4→\u2022 5→\u221A 6→\u03C0 7→\u00F7 8→\u00D7 9→\u00A7 0→\u2206"))),
        row(textRow(QStringLiteral("@→\u00A3 #→\u00A2 $→\u20AC _→\u00A5 &→^ -→\u00B0 +→= (→{ )→} /→\\"))),
        row(join(join({capsLock()}, textRow(QStringLiteral("*→% \"→\u00A9 '→\u00AE :→\u2122 ;→\u2713 !→[ ?→]"))),
                 {backspace()})),
        row({modeKey(QStringLiteral("ABC"), n::english), text(QStringLiteral(","), QStringLiteral("<")), space(),
             text(QStringLiteral("."), QStringLiteral(">")), enter()}),
    }, 20};

    // No mode key leads into or out of this mode, so it has to be chosen with setMode() from
    // outside the layout.
    l.modes[n::numeric] = {{
        row(textRow(QStringLiteral("1 2 3"))),
        row(textRow(QStringLiteral("4 5 6"))),
        row(textRow(QStringLiteral("7 8 9"))),
        row({backspace(), text(QStringLiteral("0")), enter()}),
    }, 0};
    return l;
}

} // namespace

const OnscreenKeyboardLayout& bilingualKeyboardLayout()
{
    // Every call returns this same object, so a pointer obtained from mode() stays valid after the
    // call.
    static const OnscreenKeyboardLayout layout = build();
    return layout;
}

// Both possible results are keys of the shared layout's modes, so looking one up there finds a
// mode.
QString onscreenKeyboardModeFor(const QLocale& locale)
{
    // QLocale already maps deprecated language codes to their current ones.
    return locale.language() == QLocale::Arabic ? n::arabic : n::english;
}

OnscreenKeyboardTheme onscreenKeyboardThemeFor(Brightness b)
{
    // Fields not set below keep the struct's defaults. In both branches an active action key takes
    // the background of a text key.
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
        // fromRgba() keeps the alpha byte, which the plain QRgb constructor of QColor ignores:
        // 0x55 is 85 of 255, a third opaque. Dark mode leaves the shadow unset.
        t.textKeyShadow = OnscreenKeyShadow{QColor::fromRgba(0x55000000), QPointF(0, 1), 0};
        t.actionKeyBackground = QColor::fromRgba(0xFFADB1BA);
        t.actionKeyForeground = Qt::black;
        t.actionKeyActiveBackground = Qt::white;
    }
    // Must follow the branches, since it copies the background they chose.
    t.secondSurface = t.background;
    return t;
}

BoolNotifier& onscreenKeyboardVisibilityListener()
{
    // Allocated once and never deleted, so the reference stays usable during shutdown, after
    // static objects start to go.
    static BoolNotifier* notifier = new BoolNotifier;
    return *notifier;
}

// The two formulas meet at the limit: 840 / 3 + 80 is 360, so the estimate doesn't jump there. A
// width of 600 gives 280.
double estimatedOnscreenKeyboardHeight(double width) { return width >= 840 ? 360 : width / 3 + 80; }

double estimatedOnscreenKeyboardHeight(const QWidget* context)
{
    return estimatedOnscreenKeyboardHeight(windowWidth(context));
}

} // namespace tavrin::ui
