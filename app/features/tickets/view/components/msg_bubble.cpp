/*
 * Lays out and paints one chat message as a row that can be reused for another message.
 * MsgBubble::setData fills the labels and the bubble, then place() positions them from
 * geometryFor, the same calculation that answers heightForWidth, so the reported height and the
 * real layout agree. BubbleBody measures its text at the widest size allowed, shrinks to the
 * longest line, and lays the text out again at its final width when painting. Visibility has to be
 * set before the geometry is worked out, because hidden parts take no room.
 */
#include "features/tickets/view/components/msg_bubble.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tickets/view/components/ticket_icons.h"
#include "features/tickets/view/components/ticket_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QtMath>

namespace tavrin::tickets {

namespace {

// sizeFor and paintEvent both derive the room around the text from these: 2 * 12 + 6 = 30 px, or
// 50 px with tick marks. The two sums must stay equal, or the text would wrap differently when
// painted than when measured.
constexpr int kPadH = 12;
constexpr int kPadV = 8;
constexpr int kTail = 6;
constexpr int kTickW = 20;
constexpr double kRadius = 14;

// The bubble itself: its fill with the tail, the text at its line height and the tick marks.
class BubbleBody : public QWidget {
public:
    explicit BubbleBody(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("bubble")); }

    // `marks` is 0 for none, 1 for sent and 2 for delivered. Unchanged content returns early and
    // keeps the finished layout; a change sets m_laidAt to -1, which forces a new one. The
    // bubble's size is left to the caller, which places it again.
    void set(const QString& text, bool own, int marks)
    {
        if (text == m_text && own == m_own && marks == m_marks)
            return;
        m_text = text;
        m_own = own;
        m_marks = marks;
        m_laidAt = -1;
        setAccessibleName(text);
        update();
    }
    [[nodiscard]] const QString& text() const { return m_text; }

    // The bubble's size when it may take `maxWidth`.
    [[nodiscard]] QSize sizeFor(int maxWidth) const
    {
        // Example with ticks and maxWidth 280: the text may use 280 - 50 = 230 px. If its longest
        // line takes 119 px, the bubble is 119 + 50 = 169 px wide. Two lines at a step of 23.8 px
        // need 47.6, rounded up to 48, plus 16 of padding: 64 px high.
        const int chrome = 2 * kPadH + kTail + (m_marks ? kTickW : 0);
        const int lines = layOut(std::max(20, maxWidth - chrome));
        return {m_used + chrome, qCeil(lines * step()) + 2 * kPadV};
    }
    [[nodiscard]] double step() const { return ui::themeOf(this).style(ui::TextRole::bodyMedium).size * MsgBubble::kLineHeight; }
    [[nodiscard]] int lineCount() const { return m_layout.lineCount(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& theme = ui::themeOf(this);
        const auto& scheme = theme.scheme;
        const QColor fill = m_own ? QColor(0xFF1565C0) : QColor(0xFFECEFF1);
        // The fills are fixed here and do not follow the theme. The ink on another person's
        // message does, with black when the theme has no valid scrim colour.
        const QColor ink = m_own ? QColor(Qt::white) : (scheme.scrim.isValid() ? scheme.scrim : QColor(Qt::black));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tail hangs from the bottom corner on the sender's side.
        const QRectF body = m_own ? QRectF(rect()).adjusted(0, 0, -kTail, 0) : QRectF(rect()).adjusted(kTail, 0, 0, 0);
        QPainterPath path;
        path.addRoundedRect(body, kRadius, kRadius);
        QPainterPath tail;
        if (m_own) {
            tail.moveTo(body.right() - kRadius, body.bottom());
            tail.lineTo(body.right() + kTail, body.bottom());
            tail.lineTo(body.right(), body.bottom() - kRadius);
        } else {
            tail.moveTo(body.left() + kRadius, body.bottom());
            tail.lineTo(body.left() - kTail, body.bottom());
            tail.lineTo(body.left(), body.bottom() - kRadius);
        }
        tail.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // The tail overlaps the rounded corner; joining the two paths fills them as one shape,
        // with no seam between them.
        p.drawPath(path.united(tail));

        const int chrome = 2 * kPadH + kTail + (m_marks ? kTickW : 0);
        layOut(width() - chrome, true);
        p.setPen(ink);
        p.setFont(theme.font(ui::TextRole::bodyMedium));
        m_layout.draw(&p, QPointF(body.left() + kPadH, body.top() + kPadV));
        if (m_marks) {
            // The ticks sit in the strip kept free at the right of the text. In a bubble of one's
            // own, 169 px wide, the body ends at 163, the text runs from 12 to 131 and the ticks
            // from 141 to 157.
            const QRectF marks(body.right() - kPadH / 2.0 - kTickW + 4, body.bottom() - kPadV - 12, kTickW - 4, 10);
            paintTicks(p, marks, ink, m_marks == 2);
        }
    }

private:
    // Lays the text out in lines `width` wide, each one step below the last; the widest line's
    // width is kept. `exact`: at the bubble's own width, for painting.
    int layOut(int width, bool exact = false) const
    {
        // The mode is part of the test as well as the width, because only a measuring pass writes
        // m_used. A painting pass leaves it alone, so the measured width survives repaints.
        if (m_laidAt == width && m_exact == exact)
            return m_layout.lineCount();
        const ui::TextStyle style = ui::themeOf(this).style(ui::TextRole::bodyMedium);
        const QFont font = style.font();
        const bool rtl = m_text.isRightToLeft();
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Right-aligned lines are why painting needs its own pass: a 119 px line measured in 230
        // px starts at 111, which would fall outside the shrunken bubble.
        option.setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
        m_layout.setText(m_text);
        m_layout.setFont(font);
        m_layout.setTextOption(option);
        const QFontMetricsF fm(font);
        const double lineStep = style.size * MsgBubble::kLineHeight;
        // Half the leading above each line, half below.
        const double lead = (lineStep - fm.ascent() - fm.descent()) / 2;
        double used = 0;
        int n = 0;
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine(), ++n) {
            // Qt needs a positive line width, and a very narrow bubble can leave zero or less
            // after its padding.
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, n * lineStep + lead));
            used = std::max(used, line.naturalTextWidth());
        }
        m_layout.endLayout();
        m_laidAt = width;
        m_exact = exact;
        if (!exact)
            m_used = std::min(width, qCeil(used));
        return n;
    }

    QString m_text;
    bool m_own = false;
    int m_marks = 0;
    mutable QTextLayout m_layout;
    mutable int m_laidAt = -1;
    mutable bool m_exact = false;
    mutable int m_used = 0;
};

// A plain widget that runs an action when pressed.
class ResendLink : public QWidget {
public:
    explicit ResendLink(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }
    std::function<void()> onTap;

protected:
    // The action runs on release, and only inside the link, so a press can be called off by moving
    // away before letting go.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap)
            onTap();
    }
};

// The header knows the bubble only as a QWidget, since BubbleBody is local to this source. The
// cast holds because the constructor creates m_bubble as a BubbleBody and nothing replaces it.
BubbleBody* bodyOf(QWidget* w) { return static_cast<BubbleBody*>(w); }

} // namespace

MsgBubble::MsgBubble(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("msgBubble"));
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    m_name = plainText(QString(), ui::TextRole::labelMedium, scheme.secondary, this);
    m_name->setObjectName(QStringLiteral("senderName"));
    m_time = plainText(QString(), ui::TextRole::labelSmall, scheme.onSurfaceVariant, this);
    // The time reads left to right even when the app runs in Arabic.
    m_time->setLayoutDirection(Qt::LeftToRight);
    m_bubble = new BubbleBody(this);

    m_status = new QWidget(this);
    m_status->setLayoutDirection(ui::kitEnv(this)->isAr() ? Qt::RightToLeft : Qt::LeftToRight);
    auto* sl = new QHBoxLayout(m_status);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(6);
    m_sending = plainText(ui::tx(this, "sending ...", "جاري الإرسال ..."), ui::TextRole::labelSmall, scheme.onSurfaceVariant,
                          m_status);
    sl->addWidget(m_sending);
    m_error = plainText(QString(), ui::TextRole::labelSmall, scheme.error, m_status);
    sl->addWidget(m_error);
    auto* resend = new ResendLink(m_status);
    resend->setObjectName(QStringLiteral("resend"));
    auto* rl = new QHBoxLayout(resend);
    rl->setContentsMargins(0, 0, 0, 0);
    QLabel* link = plainText(ui::tx(this, "Resend", "إعادة الإرسال"), ui::TextRole::labelMedium, scheme.primary, resend);
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    rl->addWidget(link);
    sl->addWidget(resend);
    m_resend = resend;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

MsgBubble::MsgBubble(Data data, QWidget* parent) : MsgBubble(parent) { setData(std::move(data)); }

// A reused row still holds the previous message, so each part is set again, the hidden ones
// included.
void MsgBubble::setData(Data data, int topGap)
{
    m_data = std::move(data);
    m_topGap = topGap;
    m_name->setVisible(!m_data.isSender);
    m_name->setText(m_data.senderName);
    m_time->setText(m_data.time);
    // Delivered outranks sent: a message with both flags gets 2, one with only `sent` gets 1.
    bodyOf(m_bubble)->set(m_data.message, m_data.isSender, m_data.delivered ? 2 : m_data.sent ? 1 : 0);
    // A message being sent again may still carry its old failure; it shows "sending ..." and not
    // the error or the link.
    const bool failed = m_data.failure && !m_data.isSending;
    m_sending->setVisible(m_data.isSending);
    m_error->setVisible(failed);
    m_error->setText(m_data.error);
    m_resend->setVisible(failed);
    // Replaced each time, so the link of a reused row cannot resend the message it showed before.
    static_cast<ResendLink*>(m_resend)->onTap = m_data.onTap;
    m_status->setVisible(m_data.isSending || failed);
    m_status->adjustSize();
    // The new content may need another height, so the parent layout is told. place() follows at
    // once because a row that keeps its size gets no resize event.
    updateGeometry();
    place();
}

// isVisibleTo asks whether the link would show if the row did, so the answer holds before the
// window is open. geometryFor tests the status line in the same way.
QWidget* MsgBubble::resendLink() const { return m_resend->isVisibleTo(this) ? m_resend : nullptr; }

double MsgBubble::lineStep() const { return bodyOf(m_bubble)->step(); }

int MsgBubble::textLineCount() const { return bodyOf(m_bubble)->lineCount(); }

// Stacks the parts from the top, with y as the running edge. For an own message at width 400 with
// a 30 x 14 time and a 169 x 64 bubble, the time stands at x 370, y 0 and the bubble at x 231, y
// 16. That ends at 80, so the height is 82, or 102 with a 16 px status line under its 4 px gap.
MsgBubble::Geometry MsgBubble::geometryFor(int width) const
{
    Geometry g;
    int y = m_topGap;
    // Captures y by reference, so each call places its part at the edge reached by then.
    const auto side = [&](QSize s) { return QRect(m_data.isSender ? width - s.width() : 0, y, s.width(), s.height()); };
    if (!m_data.isSender) {
        const QSize s = m_name->sizeHint();
        g.name = QRect(0, y, std::min(width, s.width()), s.height());
        y += s.height() + 2;
    }
    const QSize t = m_time->sizeHint();
    g.time = side({std::min(width, t.width()), t.height()});
    y += t.height() + 2;
    // The 80 px floor matters below a width of about 115: at 100 the share would be 70. The
    // rectangle is then capped at the row's own width.
    const QSize b = bodyOf(m_bubble)->sizeFor(std::max(80, int(kMaxShare * width)));
    g.bubble = side({std::min(width, b.width()), b.height()});
    y += b.height();
    if (m_status->isVisibleTo(this)) {
        y += 4;
        const QSize s = m_status->sizeHint();
        // Under the bubble at the right, in either language.
        g.status = QRect(width - std::min(width, s.width()), y, std::min(width, s.width()), s.height());
        y += s.height();
    }
    g.height = y + 2;
    return g;
}

int MsgBubble::heightForWidth(int width) const { return geometryFor(width).height; }

QSize MsgBubble::sizeHint() const
{
    // Before the first layout the row has no width, so 400 stands in to give a usable height.
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

void MsgBubble::place()
{
    const Geometry g = geometryFor(width());
    m_name->setGeometry(g.name);
    m_time->setGeometry(g.time);
    m_bubble->setGeometry(g.bubble);
    // The rectangle stays empty while the status line is hidden, and the hidden widget is then
    // left where it was.
    if (!g.status.isEmpty())
        m_status->setGeometry(g.status);
    m_bubble->update();
}

void MsgBubble::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

void MsgBubble::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A change of direction brings no resize of its own, so the parts are placed again here.
    if (e->type() == QEvent::LayoutDirectionChange)
        place();
}

} // namespace tavrin::tickets
