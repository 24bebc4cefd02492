/*
 * Checks the bilingual on-screen keyboard from its layout data to its reaction to focus. The
 * layout is one shared object of named modes, each holding rows of text and action keys, and the
 * tests read it through two small helpers. A locale picks the starting mode and the corner, and
 * the focus test records the calls that reach the keyboard port when a field gains or loses focus.
 * Port and visibility are shared by the whole process, so a test that changes them has to put them
 * back. The last test paints the modes to an image for a person to look at.
 */
#include "core/utils/layout/onscreen_keyboard.h"

#include <gtest/gtest.h>

using namespace tavrin::ui;

namespace {
// Collects what the text keys of a row type, with caps lock on or off. Action keys are skipped, so
// an index into the result counts text keys only and can differ from the index in r.keys.
QStringList typedRow(const KeyboardRow& r, bool caps)
{
    QStringList out;
    for (const auto& k : r.keys)
        if (auto* t = std::get_if<TextKey>(&k))
            out << t->typed(caps);
    return out;
}
// Names come out row by row in stored order, so comparing the whole list also pins where the
// action keys stand relative to each other.
QStringList actionNames(const KeyboardMode& m)
{
    QStringList out;
    for (const auto& r : m.rows)
        for (const auto& k : r.keys)
            if (auto* a = std::get_if<ActionKey>(&k))
                out << a->name;
    return out;
}
} // namespace

TEST(OnscreenKeyboardTest, ModesRowsAndSpacing)
{
    const KeyboardLayout& l = bilingualKeyboardLayout();
    // Comparing addresses, not contents, shows that both calls return the same object.
    EXPECT_EQ(&l, &bilingualKeyboardLayout()); // built once
    EXPECT_EQ(l.aspectRatio, 3);
    const std::tuple<const char*, int, double> modes[] = {{"english", 5, 0}, {"arabic", 5, 0}, {"symbols", 4, 20}, {"numeric", 4, 0}};
    for (auto [name, rows, spacing] : modes) {
        const KeyboardMode& m = l.modes.at(QString::fromLatin1(name));
        EXPECT_EQ(m.rows.size(), rows) << name;
        EXPECT_EQ(m.rowSpacing, spacing) << name;
    }
    EXPECT_EQ(l.modes.at(QStringLiteral("english")).rows[2].leadingSpacer, 10);
    EXPECT_EQ(l.modes.at(QStringLiteral("arabic")).rows[2].keys.size(), 10);
}

TEST(OnscreenKeyboardTest, CapsLockTypesTheSecondaryTexts)
{
    const KeyboardMode& en = bilingualKeyboardLayout().modes.at(QStringLiteral("english"));
    EXPECT_EQ(typedRow(en.rows[0], true).join(QString()), QStringLiteral("!@#$%^&*()"));
    EXPECT_EQ(typedRow(en.rows[0], false).join(QString()), QStringLiteral("1234567890"));
    EXPECT_EQ(typedRow(en.rows[1], true).join(QString()), QStringLiteral("qwertyuiop")); // letters have none here
    const KeyboardMode& ar = bilingualKeyboardLayout().modes.at(QStringLiteral("arabic"));
    EXPECT_EQ(typedRow(ar.rows[0], true).join(QString()), QStringLiteral("1234567890"));
    // One key can type more than one character: this single entry holds a two-letter sequence.
    EXPECT_EQ(typedRow(ar.rows[2], true)[4], QStringLiteral("لا"));
    const KeyboardMode& sym = bilingualKeyboardLayout().modes.at(QStringLiteral("symbols"));
    EXPECT_EQ(typedRow(sym.rows[1], true).last(), QStringLiteral("\\"));
}

TEST(OnscreenKeyboardTest, ModeKeysAndSpecialKeys)
{
    const KeyboardLayout& l = bilingualKeyboardLayout();
    EXPECT_EQ(actionNames(l.modes.at(QStringLiteral("english"))),
              (QStringList{QStringLiteral("capslock"), QStringLiteral("backspace"), QStringLiteral("mode_symbols"),
                           QStringLiteral("mode_arabic"), QStringLiteral("enter")}));
    // Symbols has no language key: "ABC" always returns to English.
    const QStringList sym = actionNames(l.modes.at(QStringLiteral("symbols")));
    EXPECT_TRUE(sym.contains(QStringLiteral("mode_english")));
    EXPECT_FALSE(sym.contains(QStringLiteral("mode_arabic")));
    EXPECT_EQ(actionNames(l.modes.at(QStringLiteral("numeric"))),
              (QStringList{QStringLiteral("backspace"), QStringLiteral("enter")}));
    const auto& row = l.modes.at(QStringLiteral("english")).rows[4].keys;
    // std::get throws if the key is of the other kind, so moving a key to another place in the row
    // fails the test instead of reading a wrong field.
    const auto& capsKey = std::get<ActionKey>(l.modes.at(QStringLiteral("english")).rows[3].keys[0]);
    EXPECT_TRUE(capsKey.toggle);
    // The target is the action name without its "mode_" prefix: "mode_arabic" leads to "arabic",
    // which is also the key used in modes.
    EXPECT_EQ(std::get<ActionKey>(row[1]).targetMode(), QStringLiteral("arabic"));
    EXPECT_EQ(std::get<ActionKey>(row[1]).label, QStringLiteral("ع"));
    EXPECT_EQ(std::get<TextKey>(row[2]).text, QStringLiteral(" "));
    EXPECT_EQ(std::get<TextKey>(row[2]).flex, 100);
}

TEST(OnscreenKeyboardTest, ModeForLocaleThemesAndHeight)
{
    // The language decides and the country does not. A language without a mode of its own, such as
    // French, gets the English one.
    EXPECT_EQ(onscreenKeyboardModeFor(QLocale(QLocale::Arabic, QLocale::Egypt)), QStringLiteral("arabic"));
    EXPECT_EQ(onscreenKeyboardModeFor(QLocale(QLocale::Arabic, QLocale::SaudiArabia)), QStringLiteral("arabic"));
    EXPECT_EQ(onscreenKeyboardModeFor(QLocale(QLocale::English)), QStringLiteral("english"));
    EXPECT_EQ(onscreenKeyboardModeFor(QLocale(QLocale::French)), QStringLiteral("english"));
    EXPECT_EQ(onscreenKeyboardPlacementFor(QLocale(QLocale::Arabic)).corner, KeyboardCorner::bottomRight);
    EXPECT_EQ(onscreenKeyboardPlacementFor(QLocale(QLocale::English)).corner, KeyboardCorner::bottomLeft);
    const auto light = onscreenKeyboardThemeFor(Brightness::light), dark = onscreenKeyboardThemeFor(Brightness::dark);
    EXPECT_EQ(light.background.rgba(), 0xFFD1D3D9u);
    EXPECT_EQ(dark.background.rgba(), 0xFF1C1C1Eu);
    EXPECT_EQ(light.secondSurface, light.background);
    EXPECT_TRUE(light.textKeyShadow.has_value());
    EXPECT_FALSE(dark.textKeyShadow.has_value());
    EXPECT_EQ(dark.actionKeyActiveBackground.rgba(), 0xFF6B6B6Eu);
    // Both results fit a third of the width plus 80: 840 gives 280 + 80 = 360, and 660 gives 220 +
    // 80 = 300.
    EXPECT_EQ(estimatedOnscreenKeyboardHeight(840), 360);
    EXPECT_EQ(estimatedOnscreenKeyboardHeight(660), 300);
    // The visibility object is shared, so this holds only if earlier tests in the same process
    // left the keyboard hidden.
    auto& v = OnscreenKeyboardVisibility::instance();
    EXPECT_FALSE(v.value());
}

#include "core/utils/layout/theme.h"

#include <QApplication>
#include <QLineEdit>

namespace {
// Writes each port call down as text in the order it arrives, so one list comparison checks the
// calls, their arguments and their order.
struct RecordingKeyboard : OnscreenKeyboardPort {
    QStringList calls;
    void open() override { calls << QStringLiteral("open"); }
    void close() override { calls << QStringLiteral("close"); }
    void setMode(const QString& m) override { calls << QStringLiteral("mode ") + m; }
    void moveTo(KeyboardCorner c) override
    {
        calls << (c == KeyboardCorner::bottomRight ? QStringLiteral("right") : QStringLiteral("left"));
    }
};
} // namespace

TEST(OnscreenKeyboardTest, FocusProtocol)
{
    // The port gets a plain pointer to this local object, so it has to be reset before the test
    // returns, or it would be left dangling.
    RecordingKeyboard kb;
    setOnscreenKeyboardPort(&kb);
    QWidget win;
    // The fields have no locale of their own and inherit this one from the window, which leads to
    // the right corner and the Arabic mode below.
    win.setLocale(QLocale(QLocale::Arabic));
    auto* field = new QLineEdit(&win);
    auto* desktop = new QLineEdit(&win);
    attachOnscreenKeyboard(field, true);
    attachOnscreenKeyboard(desktop, false); // desktop: nothing at all
    win.show();
    // Qt gives keyboard focus only to widgets in the active window, so without this the setFocus
    // calls would send no focus events.
    QApplication::setActiveWindow(&win);
    // Focus is parked on the other field first, so that field->setFocus() is a real change.
    // Clearing the list then drops whatever showing the window caused.
    desktop->setFocus();
    kb.calls.clear();
    EXPECT_FALSE(OnscreenKeyboardVisibility::instance().value());
    field->setFocus();
    EXPECT_TRUE(OnscreenKeyboardVisibility::instance().value());
    // Corner and mode are sent before open, so the keyboard is already in place and in the right
    // mode when it appears.
    EXPECT_EQ(kb.calls, (QStringList{QStringLiteral("right"), QStringLiteral("mode arabic"), QStringLiteral("open")}));
    desktop->setFocus();
    EXPECT_FALSE(OnscreenKeyboardVisibility::instance().value());
    EXPECT_EQ(kb.calls.last(), QStringLiteral("close"));
    setOnscreenKeyboardPort(nullptr);
}
#include "core/utils/widgets/common/paint_helpers.h"
#include "visual_sheet.h"

#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Draws one mode of the layout with the key theme, to look at the layouts.
class KeyboardPreview : public QWidget {
public:
    // The mode has to be a name present in the layout, because paintEvent looks it up with at().
    explicit KeyboardPreview(QString mode) : m_mode(std::move(mode)) { setMinimumHeight(170); }

protected:
    // Lays the rows out from top to bottom and shares each row's width among its keys by their
    // flex. For a key it paints the shadow, then the face, then the icon or label, as later
    // drawing covers earlier drawing.
    void paintEvent(QPaintEvent*) override
    {
        const Theme& th = themeOf(this);
        const OnscreenKeyboardTheme k = onscreenKeyboardThemeFor(th.isDark() ? Brightness::dark : Brightness::light);
        const KeyboardMode& m = bilingualKeyboardLayout().modes.at(m_mode);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), k.background);
        const QRectF area = QRectF(rect()).adjusted(k.padding.left(), k.padding.top(), -k.padding.right(), -k.padding.bottom());
        // Gaps lie between rows only, so n rows have n - 1 of them. The symbols mode has 4 rows
        // with spacing 20, so 60 comes off the height before it is divided by 4.
        const double rowH = (area.height() - m.rowSpacing * (m.rows.size() - 1)) / m.rows.size();
        double y = area.top();
        for (const auto& r : m.rows) {
            // Spacers are measured in the same flex units as keys, so they belong in the total.
            // With a total of 200 over 400 pixels a unit is 2, and a leading spacer of 10 shifts
            // the first key by 20 pixels.
            double total = r.leadingSpacer + r.trailingSpacer;
            for (const auto& key : r.keys)
                total += std::visit([](auto& kk) { return kk.flex; }, key);
            const double unit = area.width() / total;
            double x = area.left() + r.leadingSpacer * unit;
            for (const auto& key : r.keys) {
                const double w = std::visit([](auto& kk) { return kk.flex; }, key) * unit;
                // Half the margin goes on each side, which leaves a full margin between neighbours
                // and half of one at the edges of the row.
                const QRectF kr(x + k.keyMarginH / 2, y + k.keyMarginV / 2, w - k.keyMarginH, rowH - k.keyMarginV);
                const bool text = std::holds_alternative<TextKey>(key);
                // The shadow is optional, and the dark theme has none. It is the key's own shape
                // moved down by 1, so only a thin lower edge shows once the face covers it.
                if (text && k.textKeyShadow) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(*k.textKeyShadow);
                    p.drawRoundedRect(kr.translated(0, 1), k.keyRadius, k.keyRadius);
                }
                p.setPen(Qt::NoPen);
                p.setBrush(text ? k.textKeyBackground : k.actionKeyBackground);
                p.drawRoundedRect(kr, k.keyRadius, k.keyRadius);
                const QColor fg = text ? k.textKeyForeground : k.actionKeyForeground;
                // An icon takes precedence over the label. An action key with neither is drawn
                // with empty text.
                std::optional<AppIcon> icon = std::visit([](auto& kk) { return kk.icon; }, key);
                if (icon) {
                    paintIcon(p, *icon, QRectF(kr.center().x() - 9, kr.center().y() - 9, 18, 18), fg);
                } else {
                    const QString label = text ? std::get<TextKey>(key).text : std::get<ActionKey>(key).label.value_or(QString());
                    drawText(p, kr, label, th.style(TextRole::bodyMedium).withSize(15).withWeight(k.labelWeight), fg);
                }
                // Advances by the full share w, not by the drawn width, which has the margin
                // already taken off.
                x += w;
            }
            y += rowH + m.rowSpacing;
        }
    }

private:
    QString m_mode;
};
} // namespace

TEST(OnscreenKeyboardVisualTest, WritesTheLayoutSheet)
{
    const QString path = tavrin::ui::testing::writeVisualSheet(QStringLiteral("onscreen_keyboard_layouts"), [](QWidget* panel) {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // This first preview follows the panel's locale and shows Arabic or English; the two below
        // it are the same for any locale.
        col->addWidget(new KeyboardPreview(onscreenKeyboardModeFor(panel->locale())));
        col->addWidget(new KeyboardPreview(QStringLiteral("symbols")));
        auto* num = new KeyboardPreview(QStringLiteral("numeric"));
        num->setMaximumWidth(300);
        col->addWidget(num);
        return w;
    });
    // Only the file's existence is tested; judging the drawing is left to the person who opens it.
    EXPECT_TRUE(QFileInfo::exists(path));
}
