/*
 * Shows the active order as line tiles, totals, a keypad and a Continue button, either as a side
 * pane with its own header or inside a drawer without one. Control runs in a circle: taps and keys
 * add events to the shared orders bloc, its stateChanged signal calls rebuild, and rebuild draws
 * the pane again from the active tab. Handlers therefore don't touch the widgets themselves. The
 * selected line is scrolled into view after a rebuild, once the event loop has laid out the new
 * tiles.
 */
#include "features/point_of_sale/view/till/order_pane.h"

#include "core/utils/widgets/common/elided_text.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/sar_price.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "core/utils/layout/app_motion.h"
#include "features/point_of_sale/view/till/till_style.h"
#include "core/utils/layout/app_tones.h"
#include "core/utils/widgets/buttons/app_remove_button.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::pos::till {

namespace ev = orders_event;

namespace {

// Plain text is forced because names and notes come from data: QLabel would otherwise guess the
// format and could render markup in them.
QLabel* label(QWidget* parent, const QString& text, double px, int weight, const QColor& color)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(parent, px, weight));
    ui::setLabelColor(l, color);
    return l;
}

QString modeLabel(const QWidget* w, KeypadMode m)
{
    switch (m) {
    case KeypadMode::qty: return ui::tx(w, "Quantity", "الكمية");
    case KeypadMode::price: return ui::tx(w, "Price", "السعر");
    case KeypadMode::discount: return ui::tx(w, "%", "٪");
    }
    // Reached just for a value outside the enum. With no default case, compilers can warn when a
    // new mode is not handled above.
    return {};
}

} // namespace

// A tile is a snapshot of one cart line: rebuild replaces it instead of updating it. An empty
// onTap makes the tile inert, but onRemove is called without a check and must be set when
// removable is true.
OrderLineTile::OrderLineTile(const PosCartLineEntity& line, bool selected, bool removable, std::function<void()> onTap,
                             std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), m_itemId(line.itemId), m_selected(selected), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("orderLineTile"));
    const auto& s = ui::Ctx::colorScheme(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 6, 6);
    row->setSpacing(10);
    auto* thumb = new ui::ImageThumb(line.image, line.itemId, 50, 60, 8.0, this);
    thumb->setFixedSize(60, 50);
    row->addWidget(thumb, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    auto* name = new ui::ElidedText({.maxLines = 1}, this);
    name->setObjectName(QStringLiteral("lineName"));
    name->setFont(till::font(this, 13.5, selected ? 800 : 600));
    name->setColor(s.onSurface);
    name->setText(displayName(line.name, lang(this)));
    column->addWidget(name);
    if (line.discountPercent > 0) {
        // One decimal is always printed, so 10 shows as 10.0 and 12.5 as 12.5.
        const QString pct = QString::number(line.discountPercent, 'f', 1);
        column->addWidget(label(this, ui::Ctx::isAr(this) ? QStringLiteral("خصم ") + pct + QStringLiteral("%") : pct + QStringLiteral("% off"),
                                11.5, 600, s.error));
    }
    auto* qty = label(this, QString::number(line.quantity) + QStringLiteral(" × ") + money(line.unitPrice), 12, 500,
                      s.onSurfaceVariant);
    qty->setObjectName(QStringLiteral("lineQuantity"));
    column->addWidget(qty);
    if (line.note)
        column->addWidget(label(this, ui::tx(this, "Note", "ملاحظة") + QStringLiteral(": ") + *line.note, 11.5, 400, s.onSurfaceVariant));
    row->addLayout(column, 1);
    ui::TextStyle total = ui::Ctx::textTheme(this)[ui::TextRole::titleSmall].withWeight(700).withColor(s.onSurface);
    auto* price = new ui::SarPrice(money(line.lineTotal()), total, this);
    row->addWidget(price, 0, Qt::AlignVCenter);
    // A line that may not be removed gets no button at all, rather than a disabled one.
    if (removable) {
        auto* x = new ui::AppRemoveButton(26, 5, this);
        connect(x, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] { onRemove(); });
        m_remove = x;
        row->addWidget(x, 0, Qt::AlignVCenter);
    }
}

// Searches nested children too and collects text from the two widget kinds it recognises; other
// widgets add nothing.
QStringList OrderLineTile::texts() const
{
    QStringList out;
    for (auto* w : findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        else if (auto* e = qobject_cast<ui::ElidedText*>(w))
            out << e->text();
    }
    return out;
}

void OrderLineTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected ? ui::withOpacity(ui::Ctx::colorScheme(this).primary, 0.08) : Qt::transparent);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

void OrderLineTile::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing outside the tile cancels the tap, and a tile without a callback, as in the scanner
    // view, ignores it.
    const bool tap = e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap;
    QWidget::mouseReleaseEvent(e);
    // Selecting rebuilds the list, this tile included: the tap runs once the event is done with it.
    if (tap)
        QMetaObject::invokeMethod(this, m_onTap, Qt::QueuedConnection);
}

// Builds the fixed frame once; what depends on the order is filled in by rebuild. In a drawer the
// header, title and customer button are never created, so code that uses them has to test for null
// first.
OrderPane::OrderPane(std::shared_ptr<TillEnvironment> env, bool inDrawer, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_inDrawer(inDrawer)
{
    setObjectName(QStringLiteral("orderPane"));
    const auto& s = ui::Ctx::colorScheme(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, inDrawer ? 4 : 12, 12, 12);
    column->setSpacing(6);

    if (!inDrawer) {
        m_header = new QWidget(this);
        auto* h = new QHBoxLayout(m_header);
        h->setContentsMargins(4, 0, 0, 0);
        m_title = label(m_header, {}, 17, 700, s.onSurface);
        h->addWidget(m_title, 1);
        m_customer = new QPushButton(m_header);
        m_customer->setCursor(Qt::PointingHandCursor);
        m_customer->setFont(till::font(this, 12.5, 600));
        m_customer->setIcon(QIcon(QPixmap::fromImage([&] {
            QImage img(36, 36, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            paintTillIcon(p, TillIcon::person, QRectF(0, 0, 36, 36), s.primary);
            return img;
        }())));
        m_customer->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px; "
                                                 "padding: 5px 12px; }")
                                      .arg(ui::withOpacity(s.primary, 0.1).name(QColor::HexArgb), s.primary.name()));
        m_customer->setFont(till::font(this, 12.5, 600));
        connect(m_customer, &QPushButton::clicked, this, [this] {
            if (m_env->selectCustomer)
                m_env->selectCustomer(this);
        });
        h->addWidget(m_customer);
        column->addWidget(m_header);
        auto* divider = new QWidget(this);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(ui::withOpacity(s.outlineVariant, 0.6).name(QColor::HexArgb)));
        column->addWidget(divider);
    }

    // The notice is built whether or not it is needed, and rebuild shows it while the order has
    // locked payments.
    m_lock = new QWidget(this);
    {
        auto* l = new QHBoxLayout(m_lock);
        l->setContentsMargins(10, 6, 10, 6);
        auto* text = label(m_lock, ui::tx(this, "Card payment approved. You can only add new items.",
                                      "تمت الموافقة على الدفع بالبطاقة. يمكنك فقط إضافة عناصر جديدة."),
                           12, 600, ui::tones::keyAmberDark);
        text->setWordWrap(true);
        l->addWidget(text, 1);
        m_lock->setStyleSheet(QStringLiteral("background: #FFF8E1; border-radius: 8px;"));
    }
    column->addWidget(m_lock);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    m_lines = new QVBoxLayout(list);
    m_lines->setContentsMargins(0, 0, 0, 0);
    // The gap follows the window height with a floor of 2: a height of 1000 gives 3, and 600 gives
    // 1.8, rounded to 2.
    m_lines->setSpacing(std::max(2, int(std::lround(0.003 * ui::windowHeight(this)))));
    // This stretch stays the last item for the pane's whole life. It keeps a short list at the
    // top, and rebuild relies on it when it clears tiles and inserts new ones in front of it.
    m_lines->addStretch(1);
    // The scroll area takes ownership of the list, which was created without a parent.
    m_scroll->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turns it on
    column->addWidget(m_scroll, 1);

    m_totals = new QWidget(this);
    m_totalsLayout = new QVBoxLayout(m_totals);
    m_totalsLayout->setContentsMargins(4, 4, 4, 4);
    m_totalsLayout->setSpacing(3);
    column->addWidget(m_totals);

    m_modeRow = new QWidget(this);
    {
        auto* l = new QHBoxLayout(m_modeRow);
        l->setContentsMargins(4, 0, 4, 0);
        m_modeChip = label(m_modeRow, {}, 12, 700, QColor(0x21, 0x21, 0x21));
        m_modeChip->setStyleSheet(QStringLiteral("background: #FFC107; border-radius: 10px; padding: 3px 10px;"));
        l->addWidget(m_modeChip);
        m_buffer = label(m_modeRow, {}, 15, 600, s.onSurface);
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(15);
        m_buffer->setFont(mono);
        l->addWidget(m_buffer);
        l->addStretch(1);
    }
    column->addWidget(m_modeRow);

    m_keypad = new PosKeypad(KeypadKey::posKeypad(lang(this)), [this](const KeypadKey& k) { onKeyTap(k); }, KeypadMode::qty, this);
    // Grows with the window but not below a usable size: at a height of 800 it is 4 × 42 + 6 =
    // 174, and at 500 the floor of 32 applies, giving 134.
    m_keypad->setMinimumHeight(4 * std::max(32, int(std::lround(0.053 * ui::windowHeight(this)))) + 6);
    column->addWidget(m_keypad);

    m_continue = new QPushButton(ui::tx(this, "Continue", "المتابعة"), this);
    m_continue->setCursor(Qt::PointingHandCursor);
    m_continue->setFixedHeight(inDrawer ? 52 : 60);
    m_continue->setFont(till::font(this, 16, 700));
    m_continue->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px; }"
                                             "QPushButton:disabled { background: %3; color: %4; }")
                                  .arg(s.primary.name(), s.onPrimary.name(),
                                       ui::withOpacity(s.onSurface, 0.12).name(QColor::HexArgb),
                                       ui::withOpacity(s.onSurface, 0.38).name(QColor::HexArgb)));
    m_continue->setFont(till::font(this, 16, 700));
    // Only asks for the payment view; the switch itself is up to whoever handles the event.
    connect(m_continue, &QPushButton::clicked, this, [this] { m_env->orders->add(ev::SwitchView{PosViewMode::payment}); });
    column->addWidget(m_continue);

    connect(m_env->orders.get(), &BlocBase::stateChanged, this, &OrderPane::rebuild);
    // The signal reports later changes, so the current state has to be drawn once by hand.
    rebuild();
}

// Draws the pane from the active tab, treating a missing tab as an empty order. Tiles and totals
// are deleted and created again, so pointers obtained from tiles() must not be kept across a state
// change.
void OrderPane::rebuild()
{
    const auto& s = ui::Ctx::colorScheme(this);
    const PosOrdersState& st = m_env->orders->state();
    const SectionState* tab = st.hasTabs() ? &st.activeTab() : nullptr;
    // Gives the reference below something to bind to when there is no tab, so it has to live as
    // long as the function.
    const CartLines empty;
    const CartLines& lines = tab ? tab->order.items : empty;
    const bool hasSelection = tab && tab->order.selectedItem.has_value();
    // The fallback 0 is not a marker for "nothing selected"; hasSelection carries that, so an item
    // with the id 0 would still work.
    const int selectedId = hasSelection ? tab->order.selectedItem.value_or(0) : 0;
    // Stays -1 when nothing is selected or when the selected id is no longer among the lines.
    int position = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (hasSelection && lines[i].itemId == selectedId)
            position = int(i);
    const bool catalogShown = st.catalogView;
    const bool locked = tab && tab->hasLockedPayments();
    // With the catalogue hidden, the side pane shows just the selected line. The drawer keeps the
    // full list in either view.
    const bool scannerFocus = !catalogShown && !m_inDrawer && position >= 0;

    if (m_title) {
        m_title->setText(catalogShown ? ui::tx(this, "Order Details", "تفاصيل الطلب") : ui::tx(this, "Item Details", "تفاصيل العنصر"));
        const auto& customer = tab ? tab->order.selectedCustomer : std::nullopt;
        m_customer->setText(customer ? customer->fullName : ui::tx(this, "Select a customer", "اختر عميلاً"));
    }
    m_lock->setVisible(locked);

    // Stops at one item to spare the trailing stretch. takeAt merely detaches, so the widget and
    // its layout item are both deleted here.
    while (m_lines->count() > 1) {
        QLayoutItem* item = m_lines->takeAt(0);
        delete item->widget();
        delete item;
    }
    // The tile callbacks capture this shared pointer rather than the pane, so the bloc stays alive
    // for as long as a tile can call it.
    auto orders = m_env->orders;
    auto addTile = [&](const PosCartLineEntity& line, int index, bool selected) {
        // After a card approval, a line is locked only if the payment covers its item. Items added
        // later keep their remove button.
        const bool lineLocked = locked && tab->payment.lockedQuantity(line.itemId).has_value();
        std::function<void()> tap;
        if (!scannerFocus)
            tap = [orders, index] { orders->add(ev::SelectLine{index}); };
        auto* tile = new OrderLineTile(line, selected, !lineLocked, tap,
                                       [orders, id = line.itemId] { orders->add(ev::RemoveItem{id}); },
                                       m_scroll->widget());
        m_lines->insertWidget(m_lines->count() - 1, tile);
    };
    if (scannerFocus)
        addTile(lines[size_t(position)], 0, true);
    else
        for (size_t i = 0; i < lines.size(); ++i)
            addTile(lines[i], int(i), int(i) == position);

    // Totals.
    m_totals->setVisible(catalogShown || m_inDrawer);
    // Rows are nested layouts, but their labels and prices are children of m_totals, not of the
    // row. Deleting the row alone would leave them on screen, so its widgets are deleted first.
    // Stretches have no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_totalsLayout->takeAt(0)) {
        if (item->layout()) {
            while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    const double subtotal = tab ? tab->subtotal() : 0, discount = tab ? tab->discountTotal() : 0, tax = tab ? tab->taxTotal() : 0;
    auto totalRow = [&](const QString& name, double amount, bool heavy, const QString& prefix) {
        auto* row = new QHBoxLayout;
        row->addWidget(label(m_totals, name, heavy ? 15 : 13, heavy ? 800 : 500, heavy ? s.onSurface : s.onSurfaceVariant));
        row->addStretch(1);
        ui::TextStyle style = ui::Ctx::textTheme(this)[heavy ? ui::TextRole::titleMedium : ui::TextRole::bodyMedium]
                                  .withWeight(heavy ? 800 : 600)
                                  .withColor(s.onSurface);
        row->addWidget(new ui::SarPrice(prefix + money(amount), style, m_totals));
        m_totalsLayout->addLayout(row);
    };
    totalRow(ui::tx(this, "Subtotal", "المجموع الفرعي"), subtotal, false, {});
    // Remembered for discountRowShown, since the row itself is created afresh and no pointer to it
    // is kept.
    m_discountRow = discount > 0;
    if (m_discountRow)
        totalRow(ui::tx(this, "%", "٪"), discount, false, QStringLiteral("-"));
    totalRow(ui::tx(this, "Tax", "الضريبة"), tax, false, {});
    auto* divider = new QWidget(m_totals);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(ui::withOpacity(s.outlineVariant, 0.6).name(QColor::HexArgb)));
    m_totalsLayout->addWidget(divider);
    // The discount comes in as a positive amount and gets its minus sign from the prefix, so it is
    // subtracted here: 100 - 10 + 13.5 gives 103.5.
    totalRow(ui::tx(this, "Total", "الإجمالي"), subtotal - discount + tax, true, {});

    const KeypadMode field = tab ? tab->order.activeField : KeypadMode::qty;
    m_modeRow->setVisible(!lines.empty());
    m_modeChip->setText(modeLabel(this, field));
    const QString buffer = tab ? tab->order.input : QString();
    m_buffer->setText(buffer.isEmpty() ? QStringLiteral("—") : buffer);
    m_keypad->setActiveField(field);
    m_continue->setEnabled(!lines.empty());

    // In the scanner view the selected tile is the only one, so its place is 0 whatever its index
    // in the order.
    if (hasSelection && position >= 0)
        focusSelectedLine(selectedId, scannerFocus ? 0 : position);
}

// Scrolls when the item or its place differs from the last request. Rebuilds that leave both
// alone, such as a quantity change, thus don't pull the list back after the user has scrolled
// away.
void OrderPane::focusSelectedLine(int itemId, int position)
{
    const std::pair<int, int> request{itemId, position};
    if (m_lastFocus == request)
        return;
    m_lastFocus = request;
    // New tiles have no geometry until the event loop has run their layout, hence the delay. The
    // tile is looked up again by id because another rebuild may have replaced it by then, and a
    // captured pointer would dangle.
    QTimer::singleShot(0, this, [this, itemId] {
        for (auto* tile : tiles())
            if (tile->itemId() == itemId) {
                QScrollBar* bar = m_scroll->verticalScrollBar();
                // Leaves a tenth of the viewport above the tile: at y = 500 in a viewport 400 high
                // the target is 460. The clamp handles tiles near either end of the list.
                const int target = std::clamp(tile->y() - int(0.1 * m_scroll->viewport()->height()), 0, bar->maximum());
                const int from = bar->value();
                if (from == target)
                    return;
                QPointer<QScrollBar> guard(bar);
                // Moves in proportion to v: from 100 to 460, a v of 0.5 gives 280. The guard
                // covers a scroll bar destroyed during the motion.
                ui::runMotion(this, QStringLiteral("lineScroll"), kLineScrollMs, QEasingCurve::OutCubic, [guard, from, target](double v) {
                    if (guard)
                        guard->setValue(from + int(std::lround((target - from) * v)));
                });
                return;
            }
    });
}

std::vector<OrderLineTile*> OrderPane::tiles() const
{
    std::vector<OrderLineTile*> out;
    // The stretch has no widget, and qobject_cast on null gives null, so it is skipped. The result
    // is in display order.
    for (int i = 0; i < m_lines->count(); ++i)
        if (auto* t = qobject_cast<OrderLineTile*>(m_lines->itemAt(i)->widget()))
            out.push_back(t);
    return out;
}

QString OrderPane::titleText() const { return m_title ? m_title->text() : QString(); }
QString OrderPane::customerText() const { return m_customer ? m_customer->text() : QString(); }
// These ask isHidden, not isVisible, because a widget inside a closed drawer is not visible even
// when its own flag says shown.
bool OrderPane::totalsShown() const { return !m_totals->isHidden(); }
bool OrderPane::lockBannerShown() const { return !m_lock->isHidden(); }
bool OrderPane::discountRowShown() const { return m_discountRow; }
QString OrderPane::modeText() const { return m_modeRow->isHidden() ? QString() : m_modeChip->text(); }
QString OrderPane::bufferText() const { return m_buffer->text(); }

// Turns a key into events for one line. Most keys edit the input buffer first and then apply the
// parsed result, so typing 1 and 2 in quantity mode sets 1 and then 12. Nothing happens without a
// tab or with an empty cart.
void OrderPane::onKeyTap(const KeypadKey& key)
{
    auto& orders = *m_env->orders;
    const PosOrdersState& st = orders.state();
    if (!st.hasTabs())
        return;
    const SectionState& tab = st.activeTab();
    const auto& lines = tab.order.items;
    if (lines.empty())
        return;
    // Without a selected line that is still in the order, keys act on the last line.
    const PosCartLineEntity* line = tab.order.selectedItem ? tab.order.line(*tab.order.selectedItem) : nullptr;
    if (!line)
        line = &lines.back();
    const bool locked = tab.hasLockedPayments() && tab.payment.lockedQuantity(line->itemId).has_value();
    // Field, buffer and item id are copied because the references above point into the bloc's
    // state, which an added event may change. After the first event below, just these copies and
    // next are used.
    const KeypadMode field = tab.order.activeField;
    const QString buffer = tab.order.input;
    const int itemId = line->itemId;
    QString next;
    switch (key.type) {
    case KeypadKeyType::toggleSign:
    case KeypadKeyType::quickAdd: return;
    case KeypadKeyType::selectField:
        // A line covered by a locked payment can't switch to price or discount.
        if (!key.field || (locked && *key.field != KeypadMode::qty))
            return;
        orders.add(ev::SelectField{*key.field});
        return;
    case KeypadKeyType::backspace:
        // With nothing left to erase, backspace takes one piece off instead, in quantity mode
        // only. A locked amount is the floor: with 3 locked, 5 can drop to 4, but 3 stays at 3.
        if (buffer.isEmpty()) {
            if (field != KeypadMode::qty)
                return;
            const auto lockedQty = tab.payment.lockedQuantity(itemId);
            if (locked && lockedQty && line->quantity - 1 < *lockedQty)
                return;
            // The last piece takes the line out: the cart never holds a quantity below one.
            if (line->quantity <= 1)
                orders.add(ev::RemoveItem{itemId});
            else
                orders.add(ev::UpdateQuantity{itemId, line->quantity - 1, std::nullopt});
            return;
        }
        next = buffer.left(buffer.size() - 1);
        break;
    case KeypadKeyType::dot:
        // Quantities are whole numbers, and a second point would make the text unreadable as a
        // number.
        if (buffer.contains(QLatin1Char('.')) || field == KeypadMode::qty)
            return;
        next = buffer + QLatin1Char('.');
        break;
    case KeypadKeyType::number: next = buffer + key.label; break;
    }
    orders.add(ev::KeyInput{next});
    // Erasing the last character clears the buffer but leaves the line at the value applied
    // before.
    if (next.isEmpty())
        return;
    bool ok = false;
    switch (field) {
    case KeypadMode::qty: {
        // A zero, or a number too large for an int, stays in the buffer without reaching the line.
        const int q = next.toInt(&ok);
        if (ok && q >= 1)
            orders.add(ev::UpdateQuantity{itemId, q, std::nullopt});
        break;
    }
    case KeypadMode::price: {
        // Zero is accepted as a price, unlike for a quantity.
        const double p = next.toDouble(&ok);
        if (ok && p >= 0)
            orders.add(ev::UpdateUnitPrice{itemId, p});
        break;
    }
    case KeypadMode::discount: {
        const double d = next.toDouble(&ok);
        if (ok)
            orders.add(ev::ApplyLineDiscount{itemId, d});
        break;
    }
    }
}

} // namespace tavrin::pos::till
