/*
 * Draws a ticket's details as a column of captioned boxes, and its participants as a row of
 * overlapping initials. TicketDetails builds its boxes once, in the constructor, from its own copy
 * of the ticket, and afterwards only moves and resizes them: resizeEvent() and setWholeWidth()
 * lead to relayout(), which works out the sizes and calls arrange() when they differ from the last
 * ones. A changed ticket therefore needs a new widget. The collapse button only sends an event to
 * the shared bloc; the swap back to the list is left to whoever follows its state.
 */
#include "features/tickets/view/components/ticket_details.h"

#include "core/common/string_utils.h"
#include "features/tickets/view/components/ticket_text.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace tavrin::tickets {

// ---- AvatarStack

AvatarStack::AvatarStack(QStringList initials, int size, int overlap, QWidget* parent)
    : QWidget(parent), m_initials(std::move(initials)), m_size(size), m_overlap(overlap)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The last circle's start plus one whole circle: with size 22 and overlap 3 the circles start 19
// apart, so three need 2 * 19 + 22 = 60. An empty list is a case of its own, since circleStart(-1)
// + 22 would leave a width of 3.
QSize AvatarStack::sizeHint() const
{
    const int n = static_cast<int>(m_initials.size());
    return {n == 0 ? 0 : circleStart(n - 1) + m_size, m_size};
}

// Right to left, the same distance is taken from the right edge: in a width of 60 with size 22 and
// overlap 3, circle 0 gets x = 60 - 0 - 22 = 38 and circle 2 gets x = 0.
QRect AvatarStack::circleRect(int i) const
{
    const int start = circleStart(i);
    const int x = layoutDirection() == Qt::RightToLeft ? width() - start - m_size : start;
    return {x, 0, m_size, m_size};
}

void AvatarStack::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = ui::kitEnv(this)->isDark();
    QFont f = font();
    f.setBold(true);
    // 8.8 points go with a circle of 22 and the letters grow with it: a size of 44 gets 17.6
    // points.
    f.setPointSizeF(8.8 * m_size / 22.0);
    p.setFont(f);
    for (int i = 0; i < m_initials.size(); ++i) {
        const QRect r = circleRect(i);
        const QString& text = m_initials[i];
        const QColor fill = getRandomLightColor(StringUtils::getNameInitials(text), dark);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(r);
        // The dark look's circles are deep: light ink there, dark ink on the light ones.
        p.setPen(fill.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(0xFF1F2937));
        p.drawText(r, Qt::AlignCenter, text);
    }
}

// ---- TicketDetails

TicketDetails::TicketDetails(std::shared_ptr<TicketChatBloc> bloc, Ticket ticket, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_ticket(std::move(ticket))
{
    const auto& scheme = ui::kitEnv(this)->theme().scheme;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    scroll->setWidget(body);
    // Both fills go off after setWidget(), which turns the body's own fill on; switched off
    // earlier, the body's would come back and cover the surface behind.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* v = new QVBoxLayout(body);
    m_column = v;
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* collapse = new ui::KitIconButton(ui::Glyph::columns, body);
    collapse->setObjectName(QStringLiteral("collapseDetails"));
    connect(collapse, &QAbstractButton::clicked, this, [weak = std::weak_ptr(m_bloc)] {
        if (auto b = weak.lock())
            b->add(TicketChatEvent::TicketInfoShow{false});
    });
    m_collapse = collapse;
    header->addWidget(collapse);
    m_heading = plainText(ui::tx(this, "Ticket Details", "تفاصيل التذكرة") + QStringLiteral(" ( %1 )").arg(m_ticket.id),
                      ui::TextRole::labelLarge, scheme.primary, body);
    m_heading->setObjectName(QStringLiteral("detailsHeading"));
    m_heading->setWordWrap(true);
    header->addWidget(m_heading, 1);
    v->addLayout(header);

    // Shares of the top-level window's width, taken once here: a window of 1000 gives 200 and 90.
    // The floor of 60 counts in small windows, where a width of 500 would leave only 45 for a
    // small box.
    const int boxWidth = qRound(0.2 * window()->width());
    const int smallWidth = qRound(0.09 * window()->width());
    m_boxWidth = std::max(boxWidth, 60);
    m_smallWidth = std::max(smallWidth, 60);
    // Builds one captioned box and notes its parts in m_boxes and m_valueFrames, the lists
    // arrange() later walks to change widths and insets. The object names matter: boxUnder() and
    // valueUnder() find the box, the caption and the value by them.
    auto box = [&](const char* en, const char* ar, const QString& value, int width, bool fixed = false) {
        auto* host = new QWidget(body);
        host->setObjectName(QStringLiteral("detailBox"));
        auto* hv = new QVBoxLayout(host);
        hv->setContentsMargins(0, 0, 0, 0);
        hv->setSpacing(4);
        auto* caption = plainText(ui::tx(this, en, ar), ui::TextRole::labelMedium, scheme.onSurfaceVariant, host);
        caption->setObjectName(QStringLiteral("caption"));
        hv->addWidget(caption);
        auto* frame = new QWidget(host);
        frame->setObjectName(QStringLiteral("valueFrame"));
        frame->setAttribute(Qt::WA_StyledBackground);
        // The selector by name keeps the outline on the frame; a bare rule would reach the label
        // inside as well.
        frame->setStyleSheet(QStringLiteral("#valueFrame{border:1px solid %1;border-radius:8px;}")
                                 .arg(ui::css(ui::withOpacity(scheme.outline, 0.5))));
        auto* fl = new QHBoxLayout(frame);
        m_valueFrames << fl;
        // At the language's start edge, whatever the script of the value ("medium" in Arabic).
        auto* text = new ui::ThemedLabel(
            value, [](const ui::Theme& t) { return t.style(ui::TextRole::bodyMedium); },
            [](const ui::Theme& t) { return t.scheme.onSurface; }, frame);
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        text->setOpenExternalLinks(false);
        text->setObjectName(QStringLiteral("value"));
        text->setWordWrap(true);
        // An empty value still keeps its frame one line high.
        text->setMinimumHeight(text->fontMetrics().height());
        fl->addWidget(text);
        hv->addWidget(frame);
        // At most its share of the window, less in a narrow pane.
        host->setMaximumWidth(std::max(width, 60));
        // An explicit minimum takes the place of the one the box's layout works out, so a long
        // word cannot push the column wider than the pane.
        host->setMinimumWidth(1);
        m_boxes << host;
        if (fixed)
            host->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        return host;
    };
    const QString assigned = m_ticket.responsibleUser ? m_ticket.responsibleUser->name : QStringLiteral("--");
    v->addWidget(box(" Title", " العنوان", m_ticket.title, boxWidth));
    v->addWidget(box(" Description", " الوصف", m_ticket.description, boxWidth));
    v->addWidget(box("Assigned To", "تم التعيين لـ", assigned, boxWidth));
    v->addWidget(box(" Reporter", "منشئ التذكرة", m_ticket.createdForUser.name, boxWidth));
    auto* pair = new QHBoxLayout;
    m_pair = pair;
    m_pairBoxes = {box("  Priority", "درجة الأهمية", m_ticket.severity, smallWidth, true),
                   box("Ticket Status", "حالة التذكرة", m_ticket.status, smallWidth, true)};
    pair->addWidget(m_pairBoxes[0]);
    pair->addStretch(1);
    pair->addWidget(m_pairBoxes[1]);
    // The pair gets a host widget so that arrange() can take both boxes out of the column and put
    // them back elsewhere as one item.
    m_pairHost = new QWidget(body);
    m_pairHost->setLayout(pair);
    pair->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pairHost);
    v->addWidget(box("  Participants", "المشاركون في المحادثة", m_ticket.getParticipants(), boxWidth));
    v->addStretch(1);
    arrange(false, m_boxWidth, m_smallWidth);
}

void TicketDetails::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    relayout();
}

void TicketDetails::setWholeWidth(bool whole)
{
    if (whole == m_whole)
        return;
    m_whole = whole;
    relayout();
}

// Picks the widths, then decides whether priority and status fit side by side. With a small width
// of 90 a value may take 90 - 22 = 68 pixels; one of 69 stacks the two, as does a pane under
// kNarrowWidth. With whole width, a pane of 320 gives each box (320 - 24 - 10) / 2 = 143.
void TicketDetails::relayout()
{
    constexpr int kPairGap = 10;
    const int boxWidth = m_whole ? QWIDGETSIZE_MAX : m_boxWidth;
    const int inner = width() - 2 * 12;
    const int smallWidth = m_whole ? std::max(60, (inner - kPairGap) / 2) : m_smallWidth;
    // Side by side each box has its small width: too small for a value such as "processing",
    // they stack as in a narrow pane.
    const QFontMetrics fm(ui::themeOf(this).font(ui::TextRole::bodyMedium));
    const int values = std::max(fm.horizontalAdvance(m_ticket.severity), fm.horizontalAdvance(m_ticket.status));
    constexpr int kFrameChrome = 2 * 10 + 2; // the value's insets and the outline
    const bool narrow = width() < kNarrowWidth || smallWidth < values + kFrameChrome;
    // A resize that leads to the same arrangement stops here and leaves the layout untouched.
    if (std::tuple(narrow, boxWidth, smallWidth) != m_arranged)
        arrange(narrow, boxWidth, smallWidth);
}

void TicketDetails::arrange(bool narrow, int boxWidth, int smallWidth)
{
    // Noted before anything moves, so a resize caused by the changes below finds its arrangement
    // already recorded.
    m_arranged = {narrow, boxWidth, smallWidth};
    // A narrow pane has no room for the two side by side, and its long title and description
    // would push them below the fold: there they come first, one under the other, each whole.
    constexpr int kWideIndex = 5; // after the header, title, description, assignee and reporter
    // Taken out first, so both indexes count the column without the pair: at 5 it lands just
    // before the participants, at 1 right under the header.
    m_column->removeWidget(m_pairHost);
    m_column->insertWidget(narrow ? 1 : kWideIndex, m_pairHost);
    m_pair->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (QWidget* b : m_boxes)
        b->setMaximumWidth(m_pairBoxes.contains(b) && !narrow ? smallWidth : boxWidth);
    // Side by side, the host has to hold both boxes and the gap: with a box width of 100 and small
    // boxes of 60 it gets max(100, 130) = 130.
    m_pairHost->setMaximumWidth(narrow ? boxWidth : std::max(boxWidth, 2 * smallWidth + 10));
    // Tighter insets there leave a value such as "processing" its whole width.
    m_column->setContentsMargins(narrow ? 8 : 12, 10, narrow ? 8 : 12, 10);
    for (QLayout* l : m_valueFrames)
        l->setContentsMargins(narrow ? 6 : 10, 8, narrow ? 6 : 10, 8);
}

// The caption has to match to the letter, in the language shown and with its leading spaces:
// "Title" finds nothing, because the box was made with " Title".
QWidget* TicketDetails::boxUnder(const QString& caption) const
{
    for (QWidget* box : findChildren<QWidget*>(QStringLiteral("detailBox")))
        if (auto* c = box->findChild<QLabel*>(QStringLiteral("caption")); c && c->text() == caption)
            return box;
    return nullptr;
}

QString TicketDetails::heading() const { return m_heading->text(); }

QString TicketDetails::valueUnder(const QString& caption) const
{
    const QWidget* box = boxUnder(caption);
    // Only the box needs a check: the constructor gives every box a value label.
    return box ? box->findChild<QLabel*>(QStringLiteral("value"))->text() : QString();
}

} // namespace tavrin::tickets
