/*
 * Draws a rounded search box around a frameless line editor and keeps its text in step with an
 * optional shared text controller. A change of text, from whatever source, goes through one
 * handler that updates the clear button, the writing direction and the controller. The change
 * callback runs only for the user's own typing or a press of the clear button, so text arriving
 * from the controller updates the field silently.
 */
#include "features/point_of_sale/view/till/till_search_field.h"
#include "core/utils/layout/kit_marks.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QEvent>
#include <QPainter>

namespace tavrin::pos::till {

namespace {

class ClearButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    // At this size the 6 pixel inset in the painting leaves a 16 by 16 cross.
    [[nodiscard]] QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ui::paintIcon(p, ui::AppIcon::close, QRectF(rect()).adjusted(6, 6, -6, -6),
                      ui::Ctx::colorScheme(this).onSurfaceVariant);
    }
};

// One character in the range is enough: "12 ع" counts as Arabic, "123" does not.
bool hasArabicLetter(const QString& t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

} // namespace

TillSearchField::TillSearchField(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    setObjectName(QStringLiteral("tillSearchField"));
    setFixedHeight(m_p.height);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    ui::markKitEditor(m_edit);
    m_edit->setPlaceholderText(m_p.hint);
    m_edit->setFont(till::font(this, 14));
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                              .arg(ui::Ctx::colorScheme(this).onSurface.name()));
    // Polished under its sheet before the hint colour is set, so the sheet's colour draws the hint.
    m_edit->ensurePolished();
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::PlaceholderText, ui::Ctx::colorScheme(this).onSurfaceVariant);
    m_edit->setPalette(pal);
    // Filled before the signals are connected, so the starting text is not reported back; the
    // button's visibility and the direction are therefore set by hand below.
    if (m_p.controller)
        m_edit->setText(m_p.controller->text());
    m_clear = new ClearButton(this);
    m_clear->setAccessibleName(QStringLiteral("clear"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setVisible(!m_edit->text().isEmpty());
    auto* row = new QHBoxLayout(this);
    m_row = row;
    row->addWidget(m_edit, 1);
    row->addWidget(m_clear);
    syncDirection();

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_clear->setVisible(!t.isEmpty());
        syncDirection();
        if (m_p.controller)
            m_p.controller->setText(t);
    });
    // Unlike textChanged, this signal stays quiet on setText() and clear(). Deleting the last
    // character by hand calls onChanged with an empty text, then onClear.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_p.onChanged)
            m_p.onChanged(t);
        if (t.isEmpty() && m_p.onClear)
            m_p.onClear();
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_p.onSubmitted)
            m_p.onSubmitted(m_edit->text());
    });
    connect(static_cast<QAbstractButton*>(m_clear), &QAbstractButton::clicked, this, &TillSearchField::pressClear);
    if (m_p.controller)
        connect(m_p.controller, &ui::TextController::changed, this, [this](const QString& t) {
            // The comparison ends the round trip: typing sets the controller, whose signal returns
            // here with the same text. Without it, setText() would also move the cursor to the end
            // during an edit in the middle.
            if (m_edit->text() != t)
                m_edit->setText(t); // the shell restored a tab's text: no events from here
        });
}

void TillSearchField::pressClear()
{
    // The controller is already empty when the callbacks run, since textChanged is handled inside
    // this call. textEdited is not sent, so onChanged and onClear are called here by hand.
    m_edit->clear();
    if (m_p.onChanged)
        m_p.onChanged(QString());
    if (m_p.onSubmitted)
        m_p.onSubmitted(QString());
    if (m_p.onClear)
        m_p.onClear();
}

void TillSearchField::syncDirection()
{
    // Layouts keep their margins as given: the magnifier's room goes on the start side by hand.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_row->setContentsMargins(rtl ? 8 : 40, 0, rtl ? 40 : 8, 0);
    const QString t = m_edit->text();
    // Typed text runs by its own script; an empty field follows the interface.
    const Qt::LayoutDirection d = t.isEmpty() ? layoutDirection()
                                  : hasArabicLetter(t) ? Qt::RightToLeft
                                                       : Qt::LeftToRight;
    m_edit->setLayoutDirection(d);
    // Keeps the text beside the magnifier whatever its script. Arabic in a left-to-right interface
    // makes the editor right-to-left, where trailing means left.
    m_edit->setAlignment(Qt::AlignVCenter | (d == layoutDirection() ? Qt::AlignLeading : Qt::AlignTrailing));
}

void TillSearchField::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The editor has a direction set explicitly and no longer inherits the field's, so both it and
    // the margins must be worked out again.
    if (e->type() == QEvent::LayoutDirectionChange)
        syncDirection();
}

void TillSearchField::paintEvent(QPaintEvent*)
{
    const auto& s = ui::Ctx::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 pixel outline sharp and inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(s.isDark() ? s.outlineVariant : QColor(0xE3, 0xE6, 0xEA), 1));
    p.setBrush(cardFill(this));
    p.drawRoundedRect(r, r.height() / 2.6, r.height() / 2.6);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double icon = 20;
    // Left to right, the icon spans 14.5 to 34.5, within the 40 pixel margin kept by
    // syncDirection(); change them together.
    const double x = rtl ? r.right() - 14 - icon : r.left() + 14;
    ui::paintIcon(p, ui::AppIcon::search, QRectF(x, r.center().y() - icon / 2, icon, icon), s.onSurfaceVariant);
}

} // namespace tavrin::pos::till
