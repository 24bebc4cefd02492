/*
 * Builds the split modal's widgets from the SplitFlow fields: the item pool, the builder form, the
 * draft list and the footer. rebuild clears the old content and lays all of it out again, so the
 * widgets show a snapshot, and taps go back to the flow through calls such as toggleItem,
 * createDraft, removeDraft and sendAll. Only the two select fields outlive a rebuild: they are
 * moved out before the clearing, and buildBuilder puts them back. Widget pointers kept in members,
 * such as m_addButton and m_confirm, belong to the latest build.
 */
#include "features/orders/view/sub_orders/create_sub_orders_modal.h"

#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/paginated_select_field.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/buttons/app_remove_button.h"
#include "core/utils/widgets/buttons/app_tick_box.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::orders {

// The split modal's widgets: its layout for each width and the parts it is built from. The flow's
// state and what its controls do are in create_sub_orders_modal.cpp.

namespace {

QLabel* label(const QString& text, const ui::TextStyle& s, const QColor& c, bool wrap = false)
{
    QLabel* l = ui::makeLabel(text, s, c);
    // QLabel guesses the format by default; plain text makes an item name that contains markup
    // show as typed.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}

// One line of server or composed text, cut with an ellipsis where the room ends.
class OneLineText : public QWidget {
public:
    OneLineText(QString text, ui::TextStyle style, QColor color, bool italic = false)
        : m_text(std::move(text)), m_style(std::move(style)), m_color(color)
    {
        // The font is set on the widget itself so that sizeHint and paintEvent measure and draw
        // with the same one, italic included.
        QFont f = m_style.font();
        f.setItalic(italic);
        setFont(f);
        setAccessibleName(m_text);
        setToolTip(ui::plainToolTip(m_text));
        // Ignored lets the layout make the line narrower than its text, so a long name is cut and
        // doesn't widen the card. It also means the line needs a stretch in its row to get any
        // room.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(font());
        // Rounds up and adds 2 px, so a fraction of a pixel doesn't bring on the ellipsis: an
        // advance of 100.3 asks for 103. The height is the larger of the font's height and the
        // style's line height.
        return {int(std::ceil(fm.horizontalAdvance(m_text))) + 2, int(std::ceil(std::max(fm.height(), m_style.lineHeightPx())))};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(m_color);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The side is already chosen from the layout direction. AlignAbsolute stops Qt from
        // mirroring it a second time, which would put right-to-left text on the left.
        p.drawText(QRectF(rect()), int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter),
                   QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width()));
    }

private:
    QString m_text;
    ui::TextStyle m_style;
    QColor m_color;
};

// The flow's card surface: rounded, a thin outline.
class FlowCard : public QWidget {
public:
    explicit FlowCard(int padding = 14)
    {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(padding, padding, padding, padding);
        col->setSpacing(10);
    }
    // The cast relies on the constructor having installed a QVBoxLayout; giving a card another
    // kind of layout would break it.
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.scheme.outlineVariant, 1));
        p.setBrush(t.surfaces().card);
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole outline
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

// A pill with an optional icon and one line of text.
class Tag : public QWidget {
public:
    Tag(QString text, QColor fg, QColor bg, std::optional<ui::AppIcon> icon = std::nullopt)
        : m_text(std::move(text)), m_fg(fg), m_bg(bg), m_icon(icon)
    {
        setAccessibleName(m_text);
        // The text is painted without an ellipsis, so the pill must keep its full width. The fixed
        // policy and the equal minimum hint see to that.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFont f = ui::themeOf(this).font(ui::TextRole::labelSmall);
        // Adds 10 px of padding on each side, and 16 px for an icon of 12 px with a gap of 4. A
        // text 40 px wide takes 60 px alone and 76 px with an icon.
        const int w = int(std::ceil(QFontMetricsF(f).horizontalAdvance(m_text))) + 20 + (m_icon ? 16 : 0);
        return {w, 24};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_bg);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QRectF textRect = QRectF(rect()).adjusted(10, 0, -10, 0);
        // The icon sits at the leading edge and the text gives up 16 px on that side. In a 76 px
        // pill the icon covers 10 to 22 and the text 26 to 66; right to left, the icon covers 54
        // to 66 and the text 10 to 50.
        if (m_icon) {
            QRectF ir(rtl ? textRect.right() - 12 : textRect.left(), height() / 2.0 - 6, 12, 12);
            ui::paintIcon(p, *m_icon, ir, m_fg, 2.4);
            textRect = rtl ? textRect.adjusted(0, 0, -16, 0) : textRect.adjusted(16, 0, 0, 0);
        }
        p.setFont(ui::themeOf(this).font(ui::TextRole::labelSmall));
        p.setPen(m_fg);
        p.drawText(textRect, int(Qt::AlignCenter), m_text);
    }

private:
    QString m_text;
    QColor m_fg, m_bg;
    std::optional<ui::AppIcon> m_icon;
};

// The kit's tick box, unavailable to a drafted item and once the split is sent.
ui::AppTickBox* tickBox(bool ticked, bool enabled, std::function<void()> onTap)
{
    auto* box = new ui::AppTickBox(ticked, std::move(onTap));
    box->setEnabled(enabled);
    return box;
}

// The compact switch of the print choice.
class PrintSwitch : public QAbstractButton {
public:
    // The switch never changes m_on after construction. A click only reports the opposite value,
    // so the new position shows once the owner builds a new switch from its own state.
    PrintSwitch(bool on, bool enabled, std::function<void(bool)> onChanged)
    {
        m_on = on;
        setEnabled(enabled);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 20);
        connect(this, &QAbstractButton::clicked, this, [this, f = std::move(onChanged)] {
            if (f)
                f(!m_on);
        });
    }
    bool isOn() const { return m_on; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor track = m_on ? t.scheme.primary : t.scheme.outlineVariant;
        // Only the track fades when disabled; the knob keeps its colour.
        if (!isEnabled())
            track.setAlphaF(0.45);
        p.setPen(Qt::NoPen);
        p.setBrush(track);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // True means the right-hand side, whatever the direction: on is right in left-to-right and
        // left in right-to-left. At 36 px wide the 16 px knob starts at 18 or at 2, which leaves a
        // margin of 2 px either way.
        const bool atEnd = m_on != rtl;
        p.setBrush(m_on ? t.scheme.onPrimary : t.scheme.surface);
        p.drawEllipse(QRectF(atEnd ? width() - 18 : 2, 2, 16, 16));
    }

private:
    bool m_on = false;
};

// A row of the item pool; the whole row toggles. A row that was just ticked or unticked moves
// its tint over 200 ms.
class ItemRow : public QWidget {
public:
    // Without justChanged no tween is made, and paintEvent draws the row in its final state at
    // once.
    ItemRow(bool ticked, bool assigned, bool locked, bool justChanged, std::function<void()> onTap)
        : m_ticked(ticked), m_assigned(assigned), m_locked(locked), m_onTap(std::move(onTap))
    {
        setCursor(assigned || locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (justChanged) {
            m_tint = new ui::Tween(this, 200);
            m_tint->start();
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acts on release inside the row, so dragging off before letting go cancels the tap.
        // m_locked has to be tested here because buildPool disables only drafted rows, not the
        // others of a finished split.
        if (e->button() == Qt::LeftButton && rect().contains(e->pos()) && !m_assigned && !m_locked && m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent*) override
    {
        const double v = m_tint ? m_tint->value() : 1.0;
        // A ticked row fades in and an unticked one fades out. At a tween value of 0.25 the amount
        // is 0.25 for the first and 0.75 for the second; with no tween it is 1 or 0.
        const double amount = m_ticked ? v : 1.0 - v;
        if (amount <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = ui::themeOf(this).scheme.primary;
        tint.setAlphaF(0.06 * amount);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }

private:
    bool m_ticked, m_assigned, m_locked;
    std::function<void()> m_onTap;
    ui::Tween* m_tint = nullptr;
};

// Returns a widget without a parent; the layout the caller adds it to takes it over. The title has
// the row's only stretch, which pushes the trailing text to the far end.
QWidget* stepHeader(const ui::Theme& t, int step, const QString& title, QWidget* leading = nullptr,
                    const QString& trailing = {})
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QColor tint = t.scheme.primary;
    tint.setAlphaF(0.12);
    auto* badge = new Tag(QString::number(step), t.scheme.primary, tint);
    row->addWidget(badge);
    if (leading)
        row->addWidget(leading);
    row->addWidget(label(title, t.style(ui::TextRole::titleSmall).withWeight(600), t.scheme.onSurface), 1);
    if (!trailing.isEmpty())
        row->addWidget(label(trailing, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant));
    return w;
}

// The receiving location: a tinted box that cannot be edited.
class ReadOnlyField : public QWidget {
public:
    explicit ReadOnlyField(const QString& text) : m_text(text)
    {
        setMinimumHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(text);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override { return {240, 44}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::Theme& t = ui::themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = t.scheme.primary;
        fill.setAlphaF(0.04);
        p.setPen(QPen(t.scheme.outlineVariant, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Pin at the leading edge, lock at the trailing one. At 240 px wide they cover 12 to 30
        // and 210 to 226, or 208 to 226 and 12 to 28 when mirrored. The text keeps to 40 to 200,
        // so one rectangle clears both icons in either direction.
        const QRectF pin(rtl ? width() - 32 : 12, height() / 2.0 - 9, 18, 18);
        const QRectF lock(rtl ? 12 : width() - 30, height() / 2.0 - 8, 16, 16);
        ui::paintGlyph(p, ui::Glyph::pin, pin, t.scheme.primary);
        ui::paintGlyph(p, ui::Glyph::lock, lock, t.scheme.outline);
        const QRectF textRect(40, 0, width() - 80, height());
        const QFont f = t.font(ui::TextRole::bodyMedium);
        p.setFont(f);
        p.setPen(t.scheme.onSurface);
        p.drawText(textRect, int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter),
                   QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, textRect.width()));
    }

private:
    QString m_text;
};

} // namespace

// Reads the flow's fields and replaces the whole content and footer. The order matters: rescue the
// select fields, forget the old widget pointers, clear the layouts, build, and last empty
// m_justToggled.
void SplitFlow::rebuild()
{
    // Two separate breakpoints: the flow's own width decides whether pool and builder stand side
    // by side, and the window's width decides where the message and the print choice go.
    m_sideBySide = width() >= kSideBySideFrom;
    m_wideWindow = windowWide();
    // The select fields live across rebuilds (their pages and open panels stay).
    m_respSelect->setParent(this);
    // The new parent takes the field out of the old builder card, so clearing the content can't
    // take it along. Hidden, it doesn't show loose over the flow until buildBuilder places it.
    m_respSelect->hide();
    m_driverSelect->setParent(this);
    m_driverSelect->hide();
    // These point at widgets the clearing below removes, so they are emptied first. m_scrollHint
    // stays null when the window is wide; code that uses it has to allow for that.
    m_draftCards.clear();
    m_removeButtons.clear();
    m_scrollHint = nullptr;
    ui::clearLayout(m_contentCol);
    ui::clearLayout(m_footerCol);

    const ui::Theme& t = ui::themeOf(this);
    auto* top = new QWidget;
    QBoxLayout* row = m_sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(top)) : new QVBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    QWidget* pool = buildPool(m_sideBySide);
    QWidget* builder = buildBuilder();
    if (m_sideBySide) {
        // The shared minimum and the equal stretch keep the two cards the same size while one of
        // them has little content.
        pool->setMinimumHeight(350);
        builder->setMinimumHeight(350);
        row->addWidget(pool, 1);
        row->addWidget(builder, 1);
    } else {
        row->addWidget(pool);
        row->addWidget(builder);
    }
    m_contentCol->addWidget(top);
    m_contentCol->addWidget(buildDrafts());
    // In a narrow window a send error is shown here and not in the footer, and it wins over the
    // hint about undistributed items. The label is added even when its text is empty.
    if (!m_wideWindow) {
        QString text;
        QColor color = t.scheme.onSurfaceVariant;
        if (m_sendError) {
            text = *m_sendError;
            color = t.scheme.error;
        } else if (!allDistributed() && !m_done) {
            text = distributeHint();
        }
        m_scrollHint = label(text, t.style(ui::TextRole::bodySmall), color, true);
        // Room for two lines and 6 px to spare: a line height of 16 allows 38 px, and longer text
        // is cut off.
        m_scrollHint->setMaximumHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx() * 2 + 6));
        m_contentCol->addWidget(m_scrollHint);
    }
    m_contentCol->addStretch(1);
    m_footerCol->addWidget(buildFooter());
    // Emptied only after the pool rows have read it. Left filled, the next rebuild would play the
    // tint animation again for rows that didn't change.
    m_justToggled.clear();
}

// Lists every item of the order, drafted ones included. With expand set, as in the side-by-side
// layout, the list takes the card's spare height.
QWidget* SplitFlow::buildPool(bool expand)
{
    const ui::Theme& t = ui::themeOf(this);
    auto* card = new FlowCard;
    // False when each item is already in a draft, and also for an order without items; select-all
    // then has nothing to tick and is disabled.
    const bool anyFree = std::any_of(m_order->items.begin(), m_order->items.end(),
                                     [this](const OrderItemEntity& i) { return !m_assigned.contains(i.id); });
    auto* all = tickBox(allSelected(), !m_done && anyFree, [this] { toggleAll(); });
    all->setAccessibleName(ui::tx(this, "Select all", "تحديد الكل"));
    m_selectAll = all;
    QString trailing;
    // Shows the order's item count until something is ticked, then the number ticked. The Arabic
    // phrase puts the number last, so the two languages are composed separately.
    if (m_selected.isEmpty())
        trailing = QString::number(m_order->items.size()) + ui::tx(this, " items", " أصناف");
    else
        trailing = ui::kitEnv(this)->isAr() ? QStringLiteral("تم تحديد ") + QString::number(m_selected.size())
                                             : QString::number(m_selected.size()) + QStringLiteral(" selected");
    card->column()->addWidget(stepHeader(t, 1, ui::tx(this, "Order Items", "عناصر الطلب"), all, trailing));
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    // A plain child widget doesn't paint its background by itself; with this set, Qt fills it with
    // the palette's Window colour given below.
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, t.scheme.outlineVariant);
    divider->setPalette(dp);
    card->column()->addWidget(divider);

    auto* list = new QWidget;
    auto* lcol = new QVBoxLayout(list);
    lcol->setContentsMargins(0, 0, 0, 0);
    lcol->setSpacing(4);
    for (const OrderItemEntity& item : m_order->items) {
        // The draft's position counted from zero, or empty when the item is in no draft. Tests on
        // it ask whether a value is present, so position 0 counts as drafted.
        const std::optional<int> draft = draftOf(item.id);
        const bool ticked = m_selected.contains(item.id);
        // Copied so that the two callbacks hold the id itself and not a reference to the loop's
        // item. Both the row and its tick box call toggleItem with it.
        const qint64 id = item.id;
        auto* r = new ItemRow(ticked, draft.has_value(), m_done, m_justToggled.contains(id), [this, id] { toggleItem(id); });
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(8, 6, 8, 6);
        h->setSpacing(10);
        h->addWidget(tickBox(ticked, !draft && !m_done, [this, id] { toggleItem(id); }), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(label(QString::number(item.quantity) + QStringLiteral("× ") + itemName(item),
                               t.style(ui::TextRole::bodyMedium).withWeight(500), t.scheme.onSurface, true));
        // A type that is empty or only spaces adds no second line.
        if (!item.type.trimmed().isEmpty())
            texts->addWidget(
                label(itemTypeLabel(item.type, ui::kitEnv(this)->isAr()), t.style(ui::TextRole::labelSmall), t.scheme.onSurfaceVariant));
        h->addLayout(texts, 1);
        // A drafted row shows its sub order's tag in place of the price. The tag counts from one,
        // as the cards in buildDrafts do: position 0 reads "Sub order 1". Any other row shows a
        // price only when the item has a total.
        if (draft) {
            const ui::AppColors c = t.appColors();
            h->addWidget(new Tag(ui::tx(this, "Sub order ", "طلب فرعي ") + QString::number(*draft + 1),
                                 c.onSuccessContainer, c.successContainer, ui::AppIcon::check),
                         0, Qt::AlignVCenter);
            auto* fade = new QGraphicsOpacityEffect(r);
            fade->setOpacity(0.45);
            // The effect fades the row together with its children, and the widget takes ownership
            // of it. Disabling the row on the next line reaches the children too.
            r->setGraphicsEffect(fade);
            r->setEnabled(false);
        } else if (const std::optional<QString> total = item.totalFormatted()) {
            h->addWidget(new ui::SarPrice(*total, t.style(ui::TextRole::bodyMedium).withWeight(600).withColor(t.scheme.onSurface)), 0, Qt::AlignVCenter);
        }
        lcol->addWidget(r);
    }
    auto* scroll = new QScrollArea;
    // Makes the list follow the viewport's width, so long names wrap; with the horizontal bar off,
    // anything wider would be out of reach.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the list's background fill on. With both fills off,
    // the card's colour shows through.
    list->setAutoFillBackground(false);
    lcol->addStretch(1);
    // The minimum set below is capped at the same 460, so it never passes the maximum: a list hint
    // of 200 gives 224, and one of 600 gives 460 and the list scrolls.
    scroll->setMaximumHeight(460);
    // Wrapped names grow once laid out: room for that, the list still at the card's top.
    scroll->setMinimumHeight(std::min(460, list->sizeHint().height() + 24));
    card->column()->addWidget(scroll, expand ? 1 : 0);
    if (expand)
        card->column()->addStretch(0);
    return card;
}

// Lays out the form for the next sub order: responsible location, fixed receiving location,
// optional driver, and the button that calls createDraft.
QWidget* SplitFlow::buildBuilder()
{
    const ui::Theme& t = ui::themeOf(this);
    auto* card = new FlowCard;
    QVBoxLayout* col = card->column();
    col->addWidget(stepHeader(t, 2, ui::tx(this, "Responsible location", "الموقع المسؤول")));
    col->addWidget(label(ui::tx(this, "Where this sub order will be prepared", "القسم الذي سيُجهَّز فيه هذا الطلب الفرعي"),
                         t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true));
    // The field outlives rebuilds, so its value is written from the flow's state each time.
    // Without an id it gets an invalid QVariant, which also wipes a choice left from an earlier
    // draft.
    m_respSelect->setValue(m_responsibleId ? QVariant(*m_responsibleId) : QVariant());
    // Stops mouse input once the split is done without disabling the field. It is set on every
    // build, because the field would otherwise keep the value from the build before.
    m_respSelect->setAttribute(Qt::WA_TransparentForMouseEvents, m_done);
    col->addWidget(m_respSelect);
    // Undoes the hide in rebuild; a layout leaves out a widget that was hidden explicitly.
    m_respSelect->show();

    col->addWidget(stepHeader(t, 3, ui::tx(this, "Receiving location", "موقع الاستلام")));
    col->addWidget(new ReadOnlyField(receiverText()));

    auto* driverHead = new QWidget;
    auto* dh = new QHBoxLayout(driverHead);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->setSpacing(8);
    dh->addWidget(stepHeader(t, 4, ui::tx(this, "Assign Driver", "تعيين سائق")), 0);
    dh->addWidget(new Tag(ui::tx(this, "Optional", "اختياري"), t.scheme.onSurfaceVariant, t.scheme.surfaceContainerHighest));
    // Takes the spare width, so the optional tag stays next to the title.
    dh->addStretch(1);
    col->addWidget(driverHead);
    col->addWidget(label(ui::tx(this, "Who delivers this sub order — leave empty to assign later",
                                "من سيوصّل هذا الطلب الفرعي — اتركه فارغًا للتعيين لاحقًا"),
                         t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true));
    m_driverSelect->setValue(m_driverId ? QVariant(*m_driverId) : QVariant());
    m_driverSelect->setAttribute(Qt::WA_TransparentForMouseEvents, m_done);
    col->addWidget(m_driverSelect);
    m_driverSelect->show();

    QString add = ui::tx(this, "Add sub order", "إضافة طلب فرعي");
    // Adds the number of ticked items, as in "Add sub order (3)"; with none ticked the plain text
    // stands.
    if (!m_selected.isEmpty())
        add += QStringLiteral(" (") + QString::number(m_selected.size()) + QLatin1Char(')');
    m_addButton = new ui::AppActionButton(add);
    m_addButton->setButtonStyle(ui::AppButtonStyles::primary());
    m_addButton->setAppIcon(ui::AppIcon::plus);
    m_addButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only a finished split disables the button. It can be pressed with no items or no location
    // chosen, so createDraft must cope with an incomplete form.
    m_addButton->setEnabled(!m_done);
    m_addButton->setOnPressed([this] { createDraft(); });
    col->addStretch(1);
    col->addWidget(m_addButton);
    m_builderErrorLabel = label(m_builderError.value_or(QString()), t.style(ui::TextRole::bodySmall), t.scheme.error);
    // The label is there even without an error and its height is fixed, so a message that appears
    // doesn't move the button. A line height of 16 gives 22 px.
    m_builderErrorLabel->setFixedHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx()) + 6);
    col->addWidget(m_builderErrorLabel);
    return card;
}

// Builds one card per draft in the order of m_drafts. A draft's position there gives both the
// number on its card and the index passed to removeDraft.
QWidget* SplitFlow::buildDrafts()
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::AppColors c = t.appColors();
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* icon = new QLabel;
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(ui::glyphPixmap(ui::Glyph::columns, 18, t.scheme.primary));
    icon->setFixedSize(18, 18);
    // Fits the pixmap to the 18 px box whatever its own pixel size.
    icon->setScaledContents(true);
    head->addWidget(icon);
    head->addWidget(label(ui::tx(this, "Sub Orders", "الطلبات الفرعية"), t.style(ui::TextRole::titleSmall).withWeight(600),
                          t.scheme.onSurface));
    QColor tint = t.scheme.primary;
    tint.setAlphaF(0.12);
    head->addWidget(new Tag(QString::number(m_drafts.size()), t.scheme.primary, tint));
    head->addStretch(1);
    col->addLayout(head);

    // Returns early with a placeholder, which isn't added to m_draftCards; that list and
    // m_removeButtons stay empty.
    if (m_drafts.isEmpty()) {
        auto* box = new FlowCard(18);
        auto* l = label(ui::tx(this, "No sub orders yet — select items and add the first one",
                               "لا توجد طلبات فرعية بعد — حدد الأصناف ثم أضف أول طلب فرعي"),
                        t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true);
        l->setAlignment(Qt::AlignCenter);
        box->column()->addWidget(l);
        col->addWidget(box);
        return w;
    }
    // The drafts must not change while they are being sent or after that, so the cards then have
    // no remove button.
    const bool canRemove = !m_done && !m_sending;
    for (int i = 0; i < m_drafts.size(); ++i) {
        const SubOrderDraft& d = m_drafts[i];
        auto* card = new FlowCard(12);
        QVBoxLayout* cc = card->column();
        cc->setSpacing(6);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        titleRow->addWidget(new Tag(QString::number(i + 1), t.scheme.onPrimary, t.scheme.primary));
        titleRow->addWidget(new OneLineText(ui::tx(this, "Sub order ", "طلب فرعي ") + QString::number(i + 1) +
                                                QStringLiteral(" · ") + d.responsibleLabel,
                                            t.style(ui::TextRole::titleSmall).withWeight(600), t.scheme.onSurface),
                            1);
        if (m_done)
            titleRow->addWidget(new Tag(ui::tx(this, "Sent to preparation", "أُرسل للتجهيز"), c.onSuccessContainer,
                                        c.successContainer));
        else
            titleRow->addWidget(new Tag(ui::tx(this, "Draft", "مسودة"), c.onWarningContainer, c.warningContainer));
        if (canRemove) {
            auto* close = new ui::AppRemoveButton(24, 7, nullptr, ui::AppRemoveButton::Frame::tintedCircle);
            close->setAccessibleName(ui::tx(this, "Remove", "إزالة"));
            close->setToolTip(close->accessibleName());
            // The index is captured by value and holds only for this build. Once draft 0 is
            // removed, the old draft 1 sits at 0, so the cards have to be rebuilt before another
            // one is clicked.
            connect(close, &QAbstractButton::clicked, this, [this, i] { removeDraft(i); });
            titleRow->addWidget(close);
            // Filled for all cards or for none, so it either matches m_draftCards index by index
            // or is empty.
            m_removeButtons << close;
        }
        cc->addLayout(titleRow);

        // Walks the order's items and not the draft's ids, so the names keep the order's sequence
        // whatever order they were ticked in. An id the order doesn't hold is left out of the
        // count and the total.
        QList<OrderItemEntity> items;
        for (const OrderItemEntity& it : m_order->items)
            if (d.itemIds.contains(it.id))
                items << it;
        auto* recvRow = new QHBoxLayout;
        auto* pin = new QLabel;
        pin->setTextFormat(Qt::PlainText);
        pin->setPixmap(ui::glyphPixmap(ui::Glyph::pin, 16, t.scheme.onSurfaceVariant));
        pin->setFixedSize(16, 16);
        pin->setScaledContents(true);
        recvRow->addWidget(pin);
        recvRow->addWidget(new OneLineText(d.receiverLabel, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant), 1);
        OrderItemsPricingX pricing(items);
        // No price at all when the items carry no line pricing; a dash when they do but have no
        // sum. Otherwise two decimals, so 12.5 reads 12.50.
        if (pricing.hasLinePricing())
            recvRow->addWidget(new ui::SarPrice(pricing.totalInclTaxSum() ? QString::number(*pricing.totalInclTaxSum(), 'f', 2) : QStringLiteral("—"),
                                                t.style(ui::TextRole::bodyMedium).withWeight(600).withColor(t.scheme.onSurface)));
        cc->addLayout(recvRow);

        auto* drvRow = new QHBoxLayout;
        auto* person = new QLabel;
        person->setTextFormat(Qt::PlainText);
        person->setPixmap(ui::glyphPixmap(ui::Glyph::person, 16, t.scheme.onSurfaceVariant));
        person->setFixedSize(16, 16);
        person->setScaledContents(true);
        drvRow->addWidget(person);
        // The driver is optional. Without one, a line in italics says so, which sets it apart from
        // a real name.
        if (d.driverLabel)
            drvRow->addWidget(new OneLineText(*d.driverLabel, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant), 1);
        else
            drvRow->addWidget(new OneLineText(ui::tx(this, "No driver assigned", "لم يُعيَّن سائق"),
                                              t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant, true),
                              1);
        cc->addLayout(drvRow);

        QStringList names;
        for (const OrderItemEntity& it : items)
            names << itemName(it);
        // The count comes first, so it stays visible when the height limit below cuts off a long
        // list of names.
        QLabel* itemsLine = label(QString::number(items.size()) + ui::tx(this, " items", " أصناف") + QStringLiteral(" · ") +
                                      names.join(QStringLiteral("، ")),
                                  t.style(ui::TextRole::bodySmall), t.scheme.onSurface, true);
        itemsLine->setMaximumHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx() * 2 + 6));
        cc->addWidget(itemsLine);
        m_draftCards << card;
        col->addWidget(card);
    }
    return w;
}

// Puts together the print choice, the message and the confirm button. In a wide window they share
// one row; in a narrow one the print choice and the message go above the button.
QWidget* SplitFlow::buildFooter()
{
    const ui::Theme& t = ui::themeOf(this);
    const ui::AppColors c = t.appColors();
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // Stays null while there are no drafts, since the print row is built only when there is
    // something to print.
    m_printSwitch = nullptr;
    QWidget* printRow = nullptr;
    if (!m_drafts.isEmpty()) {
        // Holds the name shown in the tooltip when automatic printing isn't possible, and is empty
        // when it is.
        const std::optional<QString> blocked = autoPrintBlockedBy();
        const bool handler = !m_sending && !m_done;
        printRow = new QWidget;
        auto* pr = new QHBoxLayout(printRow);
        pr->setContentsMargins(0, 0, 0, 0);
        pr->setSpacing(8);
        // While blocked, the switch shows off and is disabled, but m_autoPrint keeps its value, so
        // an earlier choice to print shows again once the block is gone.
        auto* sw = new PrintSwitch(m_autoPrint && !blocked, !blocked && handler, [this](bool on) { setAutoPrint(on); });
        m_printSwitch = sw;
        pr->addWidget(sw);
        // Dimmed while blocked.
        QColor lc = blocked ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
        pr->addWidget(label(ui::tx(this, "Print on create", "طباعة عند الإنشاء"), t.style(ui::TextRole::bodySmall), lc));
        if (blocked)
            printRow->setToolTip(ui::kitEnv(this)->isAr()
                                     ? QStringLiteral("لا توجد طابعة لـ ") + *blocked +
                                           QStringLiteral(" بعد — اطبع أحد طلباته الفرعية مرة لتعيينها.")
                                     : *blocked + QStringLiteral(" has no printer yet — print one of its sub-orders once to set it."));
        else
            printRow->setToolTip(ui::tx(this, "Each section's document prints as soon as the sub-orders are created.",
                                        "تُطبع وثيقة كل قسم فور إنشاء الطلبات الفرعية."));
        sw->setToolTip(printRow->toolTip());
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    if (printRow) {
        if (m_wideWindow)
            row->addWidget(printRow);
        else
            col->addWidget(printRow);
    }
    QString message;
    QColor mc = t.scheme.onSurfaceVariant;
    QPixmap mark;
    // The error is shown here only in a wide window; rebuild puts it in the scrolling content
    // otherwise. A narrow footer can therefore still show the hint about undistributed items while
    // an error is set.
    if (m_sendError && m_wideWindow) {
        message = *m_sendError;
        mc = t.scheme.error;
        mark = ui::iconPixmap(ui::AppIcon::errorCircle, 16, mc, 2.0, 2.0);
    } else if (!allDistributed() && !m_done) {
        message = distributeHint();
        mark = ui::glyphPixmap(ui::Glyph::lock, 16, mc);
    }
    auto* messageRow = new QWidget;
    auto* mr = new QHBoxLayout(messageRow);
    mr->setContentsMargins(0, 0, 0, 0);
    mr->setSpacing(6);
    // The icon needs a message beside it, so an error with an empty text shows nothing.
    if (!mark.isNull() && !message.isEmpty()) {
        auto* icon = new QLabel;
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(mark);
        icon->setFixedSize(16, 16);
        icon->setScaledContents(true);
        mr->addWidget(icon, 0, Qt::AlignVCenter);
    }
    m_footerMessage = label(message, t.style(ui::TextRole::bodySmall), mc, true);
    m_footerMessage->setMaximumHeight(int(t.style(ui::TextRole::bodySmall).lineHeightPx() * 2 + 6));
    mr->addWidget(m_footerMessage, 1);
    // In a wide window the message row is added even when empty, because its stretch pushes the
    // confirm button to the far end. In a narrow one a plain stretch does that, and an empty
    // message takes no space.
    if (m_wideWindow) {
        row->addWidget(messageRow, 1);
    } else {
        if (!message.isEmpty())
            col->addWidget(messageRow);
        else
            messageRow->hide();
        row->addStretch(1);
    }

    if (m_done) {
        m_confirm = new ui::AppActionButton(ui::tx(this, "Sent", "تم الإرسال"));
        m_confirm->setAppIcon(ui::AppIcon::checkCircle);
        m_confirm->setButtonStyle(ui::AppButtonStyles::primary(c.successContainer, c.onSuccessContainer));
        // The button isn't disabled after sending, so an empty handler makes a press do nothing.
        m_confirm->setOnPressed([] {});
    } else {
        QString text = ui::tx(this, "Confirm & create sub orders", "تأكيد وإنشاء الطلبات الفرعية");
        // Adds the number of sub orders about to be created, as in "(2)".
        if (!m_drafts.isEmpty())
            text += QStringLiteral(" (") + QString::number(m_drafts.size()) + QLatin1Char(')');
        m_confirm = new ui::AppActionButton(text);
        m_confirm->setButtonStyle(ui::AppButtonStyles::primary());
        m_confirm->setBusy(m_sending);
        // Needs every item to be in a draft and nothing under way. m_awaiting disables the button
        // without the busy look, which follows m_sending alone.
        m_confirm->setEnabled(allDistributed() && !m_sending && !m_awaiting);
        m_confirm->setOnPressed([this] { sendAll(); });
    }
    row->addWidget(m_confirm);
    col->addLayout(row);
    return w;
}
} // namespace tavrin::orders
