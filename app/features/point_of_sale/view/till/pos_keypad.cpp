/*
 * Lays out the keypad's keys as buttons that paint themselves, and passes each click to the
 * owner's callback. PosKeypad creates one button per key of its layout and hands the active field
 * down to them; a button turns that field, its key's type and its press state into colours. The
 * active field is kept in the keypad as well as in the buttons, because build replaces the buttons
 * whenever the keys change.
 */
#include "features/point_of_sale/view/till/pos_keypad.h"

#include "core/l10n/bidi_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_motion.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/layout/app_tones.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavrin::pos::till {

PosKeypadButton::PosKeypadButton(KeypadKeyRef key, QWidget* parent) : QAbstractButton(parent), m_key(std::move(key))
{
    setText(m_key->label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus); // taps must not steal the focus of a text field
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(m_key->label);
    // The released signal also comes when the pointer slides off a held key, where no click
    // follows, so the shade fades then too. It is one minus the progress: at 0.25 the shade is
    // 0.75.
    connect(this, &QAbstractButton::released, this, [this] {
        ui::runMotion(this, QStringLiteral("pressFeedback"), kPressFeedbackMs, QEasingCurve::OutQuad, [this](double v) {
            m_shade = 1 - v;
            update();
        });
    });
}

void PosKeypadButton::setActiveField(std::optional<KeypadMode> field)
{
    if (m_active == field)
        return;
    m_active = field;
    update();
}

bool PosKeypadButton::highlighted() const
{
    if (m_key->type == KeypadKeyType::quickAdd)
        return true;
    // Testing m_active first keeps the field keys plain while no field is active.
    return m_key->type == KeypadKeyType::selectField && m_active && m_key->field == m_active;
}

QString PosKeypadButton::shownLabel() const
{
    // Right to left, "+30" would read "30+".
    if (m_key->type == KeypadKeyType::quickAdd || m_key->type == KeypadKeyType::toggleSign)
        return ltrRun(m_key->label);
    return m_key->label;
}

QSize PosKeypadButton::sizeHint() const
{
    // The height follows the window: 1000 high gives 53, while 400 would give 21 and is raised to
    // 32.
    return {60, std::max(32, int(std::lround(0.053 * ui::windowHeight(this))))};
}

void PosKeypadButton::paintEvent(QPaintEvent*)
{
    const auto& s = ui::Ctx::colorScheme(this);
    const bool dark = s.isDark();
    QColor fill = dark ? s.surfaceContainerLowest : QColor(Qt::white);
    QColor border = dark ? ui::withOpacity(s.outlineVariant, 0.3) : QColor(0xE0, 0xE0, 0xE0);
    // The key's role picks the base fill and border. The highlight and then the press shade are
    // applied on top, and that order lets an amber key darken while held.
    switch (m_key->type) {
    case KeypadKeyType::toggleSign:
        fill = dark ? QColor(0x4A, 0x3B, 0x10) : QColor(0xFF, 0xF8, 0xE1);
        border = ui::tones::keyAmberLight;
        break;
    case KeypadKeyType::dot:
        fill = dark ? QColor(0x4A, 0x2E, 0x08) : QColor(0xFF, 0xF3, 0xE0);
        border = QColor(0xFF, 0xCC, 0x80);
        break;
    case KeypadKeyType::backspace:
        fill = dark ? QColor(0x4A, 0x1C, 0x1C) : QColor(0xFF, 0xEB, 0xEE);
        border = QColor(0xEF, 0x9A, 0x9A);
        break;
    case KeypadKeyType::quickAdd:
        border = ui::tones::keyAmberLight;
        break;
    default: break;
    }
    // Replaces the fill alone; the border keeps the colour of the key's role.
    if (highlighted())
        fill = ui::tones::keyAmber;
    if (const double shade = pressShade(); shade > 0)
        fill = ui::lerpColor(fill, fill.darker(110), shade);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 8, 8);

    QColor label;
    // The tone gives the starting colour; the cases below override it where the fill is amber or
    // dark amber.
    switch (KeypadKey::resolveTextColor(dark, *m_key, m_active)) {
    case KeypadLabelTone::onPrimaryContainer: label = s.onPrimaryContainer; break;
    case KeypadLabelTone::onSurface: label = s.onSurface; break;
    case KeypadLabelTone::surfaceContainerLowest: label = s.surfaceContainerLowest; break;
    }
    if (highlighted())
        label = QColor(0x21, 0x21, 0x21); // dark on amber in both themes
    else if (dark && (m_key->type == KeypadKeyType::dot || m_key->type == KeypadKeyType::toggleSign))
        label = ui::tones::keyAmberLight; // light on their dark amber fills
    // A key with an icon ends here, so its label is never drawn and serves as its name for lookup
    // and accessibility.
    if (m_key->icon) {
        const QRectF box(r.center().x() - 9, r.center().y() - 9, 18, 18);
        paintTillIcon(p, TillIcon::backspace, box, QColor(0xD3, 0x2F, 0x2F));
        return;
    }
    // The dot is drawn at 30 px to be visible at all, and its box is then raised by a quarter of
    // that, 7.5 px.
    const double px = m_key->type == KeypadKeyType::dot ? 30 : m_key->type == KeypadKeyType::toggleSign ? 14 : 12;
    QFont f = till::font(this, px, 600);
    p.setFont(f);
    p.setPen(label);
    QRectF textBox = r;
    if (m_key->type == KeypadKeyType::dot)
        textBox.translate(0, -px * 0.25); // the dot sits mid-key, not on the baseline
    p.drawText(textBox, Qt::AlignCenter, shownLabel());
}

PosKeypad::PosKeypad(KeypadLayout keys, std::function<void(const KeypadKey&)> onKeyTap,
                     std::optional<KeypadMode> activeField, QWidget* parent)
    : QWidget(parent), m_keys(std::move(keys)), m_onKeyTap(std::move(onKeyTap)), m_active(activeField)
{
    setObjectName(QStringLiteral("posKeypad"));
    build();
}

void PosKeypad::setActiveField(std::optional<KeypadMode> field)
{
    // Stored as well as passed on, so buttons made by a later setKeys start with the right field.
    m_active = field;
    for (auto* b : m_buttons)
        b->setActiveField(field);
}

void PosKeypad::setKeys(KeypadLayout keys)
{
    m_keys = std::move(keys);
    build();
}

PosKeypadButton* PosKeypad::button(const QString& label) const
{
    // Searches in row order, so the first of two equal labels wins; an unknown label gives null.
    for (auto* b : m_buttons)
        if (b->key()->label == label)
            return b;
    return nullptr;
}

void PosKeypad::build()
{
    for (auto* b : m_buttons)
        delete b;
    m_buttons.clear();
    // A widget takes a new layout only when it has none, so the old one must go before the grid is
    // created.
    delete layout();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    int columns = 0;
    // Rows may differ in length: with rows of 4, 4 and 3 keys the grid has 4 columns and the last
    // row ends with an empty cell.
    for (const auto& row : m_keys)
        columns = std::max(columns, int(row.size()));
    for (int r = 0; r < int(m_keys.size()); ++r) {
        const auto& row = m_keys[size_t(r)];
        for (int c = 0; c < int(row.size()); ++c) {
            auto* b = new PosKeypadButton(row[size_t(c)], this);
            b->setActiveField(m_active);
            // The handler holds its own copy of the key reference instead of looking it up in
            // m_keys by position.
            connect(b, &QAbstractButton::clicked, this, [this, key = row[size_t(c)]] {
                if (m_onKeyTap)
                    m_onKeyTap(*key);
            });
            grid->addWidget(b, r, c);
            m_buttons.push_back(b);
        }
        // Equal stretch on rows, and on columns below, shares the space evenly between the keys.
        grid->setRowStretch(r, 1);
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
}

} // namespace tavrin::pos::till
