/*
 * Builds a search box around one line edit, and a scrolling row or column of placeholder cards.
 * Edits reach the box through two line edit signals: one fires on any text change and keeps the
 * clear button and the direction right, the other fires on typing alone and feeds the box's own
 * signals. Direction, insets and style each have an update method that recomputes the whole value
 * from current state, so setters and events can call them in any order.
 */
#include "core/common/search_field.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/layout/theme.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

namespace tavrin {

namespace {

QIcon paintedIcon(bool cross, const QColor& color)
{
    // With a ratio of 2 the 40 pixel pixmap is painted in 20 by 20 logical units, so the cross
    // from 5 to 15 sits centred with a margin of 5.
    QPixmap pm(40, 40);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (cross) {
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
    } else {
        p.drawEllipse(QPointF(8.5, 8.5), 5.5, 5.5);
        p.drawLine(QPointF(12.6, 12.6), QPointF(17, 17));
    }
    return QIcon(pm);
}

} // namespace

Qt::LayoutDirection searchTextDirection(const QString& text, bool appIsArabic)
{
    // One character from U+0600 to U+06FF anywhere decides, so "abc" followed by an Arabic letter
    // is right to left. Text without one, such as "123", is left to right even when the
    // application is Arabic.
    if (text.isEmpty())
        return appIsArabic ? Qt::RightToLeft : Qt::LeftToRight;
    for (QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return Qt::RightToLeft;
    return Qt::LeftToRight;
}

SearchField::SearchField(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    ui::markKitField(m_edit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    m_edit->setFixedHeight(m_height);
    const QColor outline = palette().color(QPalette::PlaceholderText);
    m_edit->addAction(paintedIcon(false, outline), QLineEdit::LeadingPosition);
    m_clear = m_edit->addAction(paintedIcon(true, outline), QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("searchClear"));
    // Hidden by hand, since the field starts empty and no text change has been signalled yet.
    m_clear->setVisible(false);
    connect(m_clear, &QAction::triggered, this, &SearchField::clearByButton);
    // Runs for typed and programmatic changes alike, so text set through the shared line edit also
    // updates the button and the direction.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_clear->setVisible(!t.isEmpty());
        updateDirection();
    });
    // Qt emits this for user edits only, so a caller setting the text gets no changed signal back.
    // Deleting the last character emits changed and then cleared.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        Q_EMIT changed(t);
        if (t.isEmpty())
            Q_EMIT cleared();
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(m_edit->text()); });
    // The application language matters while the field is empty, so the direction is worked out
    // again when the environment changes.
    connect(ui::kitEnv(this), &ui::KitEnvironment::changed, this, [this] { updateDirection(); });
    updateDirection();
    updateStyle();
}

void SearchField::setHintText(const QString& hint) { m_edit->setPlaceholderText(hint); }

void SearchField::setFillColor(const QColor& color)
{
    m_fill = color;
    updateStyle();
}

void SearchField::setBoxHeight(int height)
{
    m_height = height;
    m_edit->setFixedHeight(height);
}

void SearchField::setInsets(std::optional<QMargins> insets)
{
    m_insets = insets;
    updateInsets();
}

// Clearing the edit from code does not count as a user edit, so the signals are emitted here,
// after the text is already empty. Listeners get changed, submitted and cleared in that order.
void SearchField::clearByButton()
{
    m_edit->clear();
    Q_EMIT changed(QString());
    Q_EMIT submitted(QString());
    Q_EMIT cleared();
}

void SearchField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The default insets depend on the window's size, so its resizes have to be watched. The
    // window is looked up on show because the field may have been placed in another one since
    // construction; Qt keeps a filter once per object, so repeated shows don't stack it.
    if (window() != this)
        window()->installEventFilter(this);
    updateInsets();
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        updateInsets();
    // The event is only observed; the base result lets the window handle its resize as usual.
    return QWidget::eventFilter(watched, event);
}

void SearchField::updateDirection()
{
    m_edit->setLayoutDirection(searchTextDirection(m_edit->text(), ui::kitEnv(this)->isAr()));
}

void SearchField::updateInsets()
{
    QMargins m;
    if (m_insets) {
        m = *m_insets;
    } else {
        // A 1280 by 800 window gives 12.8, rounded to 13, at the sides and 16 at top and bottom.
        const QSize s = window()->size();
        const int h = qRound(s.width() * 0.01);
        const int v = qRound(s.height() * 0.02);
        m = QMargins(h, v, h, v);
    }
    layout()->setContentsMargins(m);
}

void SearchField::updateStyle()
{
    const QColor primary = palette().color(QPalette::Highlight);
    QColor focus = primary;
    focus.setAlphaF(0.5f);
    // An unset fill is an invalid colour and becomes transparent. The names include alpha, without
    // which the half-transparent focus border would turn opaque.
    const QString fill = m_fill.isValid() ? m_fill.name(QColor::HexArgb) : QStringLiteral("transparent");
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 0.5px solid %2; border-radius: 12px; }"
                                         "QLineEdit:focus { border: 1px solid %3; }")
                              .arg(fill, primary.name(QColor::HexArgb), focus.name(QColor::HexArgb)));
}

LoadingCards::LoadingCards(int itemExtent, ItemBuilder builder, int itemCount, Qt::Orientation axis, int gap,
                           QMargins insets, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* box = new QBoxLayout(axis == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, content);
    box->setContentsMargins(insets);
    box->setSpacing(0);
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0)
            box->addSpacing(gap);
        // Without a builder the cards are blank widgets. A builder has to return a widget for
        // every index, as the result is used at once; the layout then gives it to the content
        // widget, which owns it.
        QWidget* item = builder ? builder(i) : new QWidget;
        item->setObjectName(QStringLiteral("loadingCard"));
        // The extent is fixed along the scrolling axis only. Three cards of 80 with gaps of 10
        // take 260 plus the insets.
        if (axis == Qt::Vertical)
            item->setFixedHeight(itemExtent);
        else
            item->setFixedWidth(itemExtent);
        box->addWidget(item);
    }
    // Takes up the spare room, so a few cards stay together at the start.
    box->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

} // namespace tavrin
