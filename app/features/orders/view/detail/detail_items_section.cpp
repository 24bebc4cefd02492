/*
 * Shows an order's items as a table or as stacked cards, lets the user tick items and change
 * quantities, and turns such a choice into an availability verdict. The section keeps the choice
 * in two lists parallel to its items: a change is written there first, then the rows are rebuilt
 * from it and the owner's callback receives the new selection. confirmItemAvailability() takes a
 * selection of that kind and sends it to the bloc as an event. Results come back as state, which
 * OperationFeedbackWatch compares with its last snapshot to decide whether a sheet or a flash is
 * due.
 */
#include "features/orders/view/detail/detail_items_section.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_tick_box.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/cards/app_section_collapse_scope.h"
#include "core/utils/widgets/common/app_copyable_text.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_icon.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/steppers/app_stepper.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::orders {

// --- the verdict

ConfirmAvailabilityParams availabilityParams(const OrderEntity& order, const QList<ItemAvailability>& selection)
{
    ConfirmAvailabilityParams p;
    p.orderId = order.id;
    // Nothing selected means the whole order is refused: the verdict goes out without an item
    // list.
    if (selection.isEmpty()) {
        p.availability = QStringLiteral("not_available");
        return p;
    }
    // Full needs every item at no less than its ordered quantity. For an order of 2 and 3 units, a
    // selection of 2 and 3 is full; 2 and 1 is partial through the loop, and the first item alone
    // is partial because the sizes 1 and 2 differ.
    bool full = selection.size() == order.items.size();
    for (const ItemAvailability& a : selection)
        if (a.quantity < a.item.quantity)
            full = false;
    p.availability = full ? QStringLiteral("full_available") : QStringLiteral("partial_available");
    // The chosen quantities are listed for a full verdict as well as a partial one.
    for (const ItemAvailability& a : selection)
        p.items.append(QJsonObject{{QStringLiteral("item_id"), a.item.id}, {QStringLiteral("quantity"), a.quantity}});
    return p;
}

void confirmItemAvailability(OrdersBloc& bloc, const OrderEntity& order, const QList<ItemAvailability>& selection)
{
    addEvent(bloc, OrdersEvent::ConfirmAvailability{availabilityParams(order, selection), order.status});
}

// --- operation feedback

namespace {

// Text in the wanted language, or in the other one when that is blank. The result is empty when
// there is no text or both sides are blank, so callers bring their own last resort.
QString localized(const std::optional<L10nText>& t, bool arabic)
{
    if (!t)
        return {};
    const QString first = arabic ? t->ar : t->en;
    if (!first.trimmed().isEmpty())
        return first;
    return arabic ? t->en : t->ar;
}

} // namespace

OperationSuccessCopy operationSuccessCopy(const std::optional<QString>& action,
                                          const std::optional<ApiResponse>& message, bool arabic)
{
    // The literals are UTF-8 bytes, hence fromUtf8; reading them as Latin-1 would garble the
    // Arabic.
    const auto T = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
    // An absent action compares unequal to both names and so ends in the generic copy below.
    if (action == QLatin1String("check_availability"))
        return {T("Order Confirmed Successfully", "تم تأكيد الطلب بنجاح"),
                T("Order has been confirmed and is now being processed.", "تم تأكيد الطلب وجاري معالجته الآن.")};
    if (action == QLatin1String("complete"))
        return {T("Order Successfully Completed", "تم إكمال الطلب بنجاح"),
                T("Your order has been completed successfully.", "تم إكمال طلبك بنجاح.")};
    // The server's message is used only for actions without a fixed text here. When it is blank
    // the copy has a title and no message, rather than an empty second line.
    const QString server = message ? localized(message->message, arabic) : QString();
    return {T("Done", "تم"), server.isEmpty() ? std::nullopt : std::optional<QString>(server)};
}

// Starts from the flow as it stands, so a result that was already there when the watch was made is
// not announced again.
OperationFeedbackWatch::OperationFeedbackWatch(const OrdersState& state)
    : m_dataset(state.activeDataset), m_flow(state.scope().action)
{
}

bool OperationFeedbackWatch::update(QWidget* context, const OrdersState& state)
{
    const OperationFlow& flow = state.scope().action;
    // Each dataset has its own scope and flow. After a switch the flow may differ just because
    // another scope is now read, so the snapshot is renewed without any feedback.
    const bool sameDataset = state.activeDataset == m_dataset;
    const bool changed = !(flow == m_flow);
    // Both snapshots are stored before the feedback is shown, so a nested call with the same state
    // finds no change and shows nothing twice. The return value reports a changed flow even when a
    // dataset switch kept it silent.
    m_dataset = state.activeDataset;
    m_flow = flow;
    if (sameDataset && changed)
        showOrderOperationFeedback(context, flow);
    return changed;
}

void showOrderOperationFeedback(QWidget* context, const OperationFlow& flow)
{
    const bool arabic = ui::kitEnv(context)->isAr();
    // Only a loaded or a failed flow says anything; in any other phase the function falls through
    // without a message.
    if (flow.isLoaded()) {
        const OperationSuccessCopy copy = operationSuccessCopy(flow.action(), flow.message(), arabic);
        const bool compact = !ui::ResponsiveInfo::of(context).isWide();
        // On a narrow layout every success but "complete" gets the sheet, including one without an
        // action. "complete", and every success on a wide layout, gets a flash and the page stays
        // open.
        if (compact && flow.action() != QLatin1String("complete")) {
            QPointer<QWidget> from = context;
            // The button callback needs the sheet it belongs to, which does not exist until the
            // constructor returns. The shared holder is captured empty and filled right after, and
            // its QPointer reads null if the sheet is deleted first.
            auto sheetRef = std::make_shared<QPointer<QWidget>>();
            auto* sheet = new ui::AppSuccessSheet(
                copy.title, copy.message, arabic ? QStringLiteral("العودة لصفحة الطلبات") : QStringLiteral("Back to Orders"),
                [sheetRef, from] {
                    // The sheet, then the page under it: back to the list.
                    if (*sheetRef)
                        if (auto* nav = ui::ModalNavigator::of(sheetRef->data()))
                            nav->pop();
                    if (from)
                        ui::kitEnv(from)->popPage(from);
                },
                QStringLiteral("assets/icons/doodle_success.json"));
            *sheetRef = sheet;
            ui::SheetOptions o;
            // With dismissing and dragging turned off, the sheet is meant to be left by its
            // button, whose callback also closes the page beneath.
            o.isDismissible = false;
            o.enableDrag = false;
            o.showDragHandle = false;
            ui::AppModal::sheet(context, sheet, o);
            return;
        }
        ui::AppFlash::show(context, ui::AppFlashStatus::success, copy.title, copy.message.value_or(QString()));
        return;
    }
    if (flow.isFailure()) {
        // Three steps lead to a text: the failure's message in the wanted language, the same in
        // the other one through localized(), then the generic sentence. A flow that failed without
        // a failure object goes straight to the last.
        QString text;
        if (flow.failure())
            text = localized(flow.failure()->exception.message(), arabic);
        if (text.trimmed().isEmpty())
            text = arabic ? QStringLiteral("حدث خطأ ما !") : QStringLiteral("Something went wrong!");
        ui::AppFlash::show(context, ui::AppFlashStatus::error, text);
    }
}

// --- quantity editor

QuantityEditor::QuantityEditor(int value, int max, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), m_value(value), m_max(std::max(1, max)), m_onChanged(std::move(onChanged)),
      m_field(new QLineEdit(this)), m_chevron(new QToolButton(this))
{
    setObjectName(QStringLiteral("quantityEditor"));
    auto* h = new QHBoxLayout(this);
    // Inside the frame: the field from the start, the chevron at the end (mirrored in Arabic by the layout).
    h->setContentsMargins(8, 3, 3, 3);
    h->setSpacing(0);
    m_field->setText(QString::number(m_value));
    // Limits the digits, not the number: a max of 12 allows two digits, so 99 can still be typed
    // and is turned down in commit().
    m_field->setMaxLength(int(QString::number(m_max).size()));
    // Empty text must pass the validator. QLineEdit holds back editingFinished while its text is
    // not acceptable, and then commit() could not put the old number back into an emptied field.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setFixedWidth(36);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFrame(false);
    m_chevron->setAutoRaise(true);
    m_chevron->setCursor(Qt::PointingHandCursor);
    h->addWidget(m_field);
    h->addWidget(m_chevron);
    restyle();
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::returnPressed, this, &QuantityEditor::commit);
    connect(m_field, &QLineEdit::editingFinished, this, &QuantityEditor::commit);
    connect(m_chevron, &QToolButton::clicked, this, &QuantityEditor::openMenu);
}

bool QuantityEditor::event(QEvent* e)
{
    // The theme is known once the editor sits in its window: rows are built, and may be polished,
    // before they are put there.
    if (e->type() == QEvent::Polish || e->type() == QEvent::Show)
        restyle();
    return QWidget::event(e);
}

bool QuantityEditor::eventFilter(QObject* watched, QEvent* e)
{
    // The frame shows where typing goes.
    if (watched == m_field && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, e);
}

void QuantityEditor::restyle()
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    // The field draws no box of its own: the editor's frame is its box, in either theme.
    m_field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;padding:0;}"));
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::Text, s.onSurface);
    pal.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    m_field->setPalette(pal);
    m_field->setFont(ui::themeOf(this).style(ui::TextRole::labelMedium).font());
    m_chevron->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:2px;}"));
    m_chevron->setIcon(QIcon(ui::iconPixmap(ui::AppIcon::chevronDown, 14, s.onSurfaceVariant, 2.0, devicePixelRatioF())));
}

void QuantityEditor::paintEvent(QPaintEvent*)
{
    // The kit's outlined field look, small: its fill and border, and its radius.
    const ui::InputDecoration d = ui::outlinedInputDecoration(this);
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor border = m_field->hasFocus() ? s.primary : ui::withOpacity(s.outline, 0.45);
    p.setPen(QPen(border, 1));
    p.setBrush(d.fillColor.value_or(s.surface));
    // A 1 px pen is centred on its path; moving the rectangle in by half a pixel keeps the whole
    // stroke inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// Sets the number from outside without calling m_onChanged, so an owner can write a value back
// without starting another round of changes.
void QuantityEditor::setValue(int value)
{
    m_value = value;
    m_field->setText(QString::number(value));
}

void QuantityEditor::commit()
{
    bool ok = false;
    const int v = m_field->text().toInt(&ok);
    // With value 3 and max 5, "4" is reported to the owner, "3" changes nothing, and "0", "9" or
    // an empty field return to "3". m_value is left alone on success: the owner decides, and the
    // section answers by building a new editor with the new quantity.
    if (ok && v >= 1 && v <= m_max) {
        if (v != m_value && m_onChanged)
            m_onChanged(v);
        return;
    }
    m_field->setText(QString::number(m_value));
}

QStringList QuantityEditor::menuEntries() const
{
    QStringList out;
    for (int i = 1; i <= m_max; ++i)
        out << QString::number(i);
    return out;
}

void QuantityEditor::choose(int value)
{
    // Unlike commit(), this reports a value equal to the current one too, so picking the bold
    // entry still reaches the owner.
    if (value >= 1 && value <= m_max && m_onChanged)
        m_onChanged(value);
}

void QuantityEditor::openMenu()
{
    // The menu is a child of the editor, so it goes with the editor if a rebuild deletes that
    // while the menu is open; otherwise it deletes itself on closing.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMaximumHeight(220);
    for (int i = 1; i <= m_max; ++i) {
        QAction* a = menu->addAction(QString::number(i));
        if (i == m_value) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
        // The editor is the connection's context object, so no choice is delivered to an editor
        // that no longer exists. The number is captured by value because the loop variable moves
        // on.
        connect(a, &QAction::triggered, this, [this, i] { choose(i); });
    }
    menu->popup(mapToGlobal(QPoint(0, height())));
}

// --- avatar

QColor itemAvatarColor(const QString& label)
{
    if (label.isEmpty())
        return QColor(0xC8, 0xCC, 0xD6);
    // Only the first UTF-16 unit counts, so labels with the same first letter share a colour. "A"
    // is 65: 65 * 137.508 = 8938.02, which leaves a hue of about 298 after whole turns of 360; "B"
    // gives about 75.5. The remainder stays below 360, so the fraction passed to fromHslF is
    // within its range.
    const double hue = std::fmod(double(label.at(0).unicode()) * 137.508, 360.0);
    return QColor::fromHslF(float(hue / 360.0), 0.35f, 0.72f);
}

namespace {

class ItemAvatar : public QWidget {
public:
    ItemAvatar(QColor base, int size) : m_base(base)
    {
        setObjectName(QStringLiteral("itemAvatar"));
        setFixedSize(size, size);
    }
    QColor base() const { return m_base; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, m_base);
        g.setColorAt(1, QColor(0xEE, 0xF1, 0xF6));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 6, 6);
    }

private:
    QColor m_base;
};

QWidget* itemImage(const OrderItemEntity& item, int size)
{
    // imageViewUrl is taken whenever it has a value, image only otherwise. With no address, or an
    // empty one, the grey avatar fills the same square, so the card's layout does not shift.
    const std::optional<QString> address = item.imageViewUrl ? item.imageViewUrl : item.image;
    if (!address || address->isEmpty())
        return new ItemAvatar(itemAvatarColor(QString()), size);
    return new ui::ImageThumb(address, item.id, size, size, 6.0);
}

QString itemName(const OrderItemEntity& item, const DetailContext& ctx)
{
    return item.name.value(ctx.fmt.arabic ? QStringLiteral("ar") : QStringLiteral("en")).toString();
}

QWidget* typeChip(const OrderItemEntity& item, const DetailContext& ctx)
{
    return new OrderChip(itemTypeLabel(item.type, ctx.fmt.arabic), itemTypeColors(item.type));
}

// A row that reacts to a left-button release when onTap is set; rows that are only read leave it
// empty. A release that a child does not handle, as with a plain QLabel, travels up to the row. It
// stops here, since the base handler, which would pass it on to the parent, is not called.
class ClickRow : public QWidget {
public:
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (onTap && e->button() == Qt::LeftButton)
            onTap();
    }
};

// An item card of the compact list: a rounded card in its fill and border.
class ItemCardFrame : public ClickRow {
public:
    ItemCardFrame(QColor fill, QColor border, double borderWidth) : m_fill(fill), m_border(border), m_borderWidth(borderWidth) {}
    [[nodiscard]] QColor fill() const { return m_fill; }
    [[nodiscard]] QColor border() const { return m_border; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_border, m_borderWidth));
        p.setBrush(m_fill);
        // Half the border width goes in on each side, 0.75 for a border of 1.5, so the stroke is
        // not cut off at the widget's edge.
        const double inset = m_borderWidth / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 10, 10);
    }

private:
    QColor m_fill;
    QColor m_border;
    double m_borderWidth;
};

// The kit's tick box inside a larger tap target.
ui::AppTickBox* itemCheckbox(bool value, std::function<void()> onToggle)
{
    auto* box = new ui::AppTickBox(value, std::move(onToggle), 32);
    box->setObjectName(QStringLiteral("itemCheckbox"));
    return box;
}

// Matches the 32 that itemCheckbox() hands to the tick box; change the two together, since the
// table gives this column a fixed width.
constexpr int kTickColumn = 32;

QWidget* revertLink(const DetailContext& ctx, std::function<void()> onCancel)
{
    auto* link = new ui::AppTextLink(ctx.tx(QStringLiteral("Cancel"), QStringLiteral("إلغاء")), std::move(onCancel),
                                     std::nullopt, ui::AppIcon::reload, ui::AppTextLinkSize::small,
                                     ui::AppTextLinkWeight::thick);
    link->setObjectName(QStringLiteral("revertLink"));
    return link;
}

} // namespace

// --- the section

DetailItemsSection::DetailItemsSection(QList<OrderItemEntity> items, bool selectable,
                                       std::function<void(QList<ItemAvailability>)> onSelectionChanged,
                                       std::function<void()> onCancel, const DetailContext& ctx, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_selectable(selectable),
      m_onSelectionChanged(std::move(onSelectionChanged)), m_onCancel(std::move(onCancel)), m_ctx(ctx)
{
    setObjectName(QStringLiteral("detailItemsSection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // The order matters: the rows index m_checked and m_quantities without a range check, so both
    // lists must match m_items before rebuild(). The layout has to exist by then too, as rebuild()
    // adds the content to it.
    resetSelection();
    rebuild();
    emitAfterFrame();
}

void DetailItemsSection::setInputs(QList<OrderItemEntity> items, bool selectable)
{
    // Ticks and quantities belong to positions in the list. They survive new items of the same
    // count in the same mode and start afresh when the count or the mode changes, which is also
    // when the owner is told.
    const bool reset = items.size() != m_items.size() || selectable != m_selectable;
    m_items = std::move(items);
    m_selectable = selectable;
    if (reset) {
        resetSelection();
        emitAfterFrame();
    }
    rebuild();
}

void DetailItemsSection::setContext(const DetailContext& ctx)
{
    // A new language, theme or width changes only the look. The choice lives in the section and
    // not in its rows, so it carries over between the table and the cards.
    m_ctx = ctx;
    rebuild();
}

void DetailItemsSection::resetSelection()
{
    // The starting point is everything ticked at its ordered quantity, in reading mode as well.
    // Sent unchanged, that selection makes availabilityParams() answer "full_available".
    m_checked = QList<bool>(m_items.size(), true);
    m_quantities.clear();
    for (const auto& item : m_items)
        m_quantities << int(item.quantity);
}

// The ticked items in list order, each paired with its chosen quantity rather than the ordered
// one. With quantities 2 and 3 and the second item unticked, the result is the first item with 2.
QList<ItemAvailability> DetailItemsSection::selectedItems() const
{
    QList<ItemAvailability> out;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_checked.value(i))
            out << ItemAvailability{m_items[i], m_quantities.value(i)};
    return out;
}

bool DetailItemsSection::allSelected() const
{
    // True for an empty list as well, since it holds no unticked entry.
    return !m_checked.contains(false);
}

void DetailItemsSection::emitSelection()
{
    if (m_onSelectionChanged)
        m_onSelectionChanged(selectedItems());
}

void DetailItemsSection::emitAfterFrame()
{
    // After the build that made the section: a section gone by then reports nothing.
    QTimer::singleShot(0, this, [this] { emitSelection(); });
}

void DetailItemsSection::toggle(int index)
{
    if (index < 0 || index >= m_checked.size())
        return;
    // The quantity is left as it was, so an item that is unticked and ticked again comes back with
    // the number chosen before.
    m_checked[index] = !m_checked[index];
    rebuild();
    emitSelection();
}

void DetailItemsSection::toggleAll()
{
    // One unticked item is enough to make this tick everything: ticked, unticked, ticked becomes
    // all ticked, and the next tap clears all. The owner then receives an empty list, which stands
    // for "not_available".
    const bool value = !allSelected();
    for (auto& c : m_checked)
        c = value;
    rebuild();
    emitSelection();
}

void DetailItemsSection::setQuantity(int index, int quantity)
{
    // Old rows live on until their deferred deletion and may still report, possibly with a
    // position that a shorter list no longer has.
    if (index < 0 || index >= m_quantities.size())
        return;
    m_quantities[index] = quantity;
    rebuild();
    emitSelection();
}

void DetailItemsSection::rebuild()
{
    // Hiding the old rows can commit a quantity being typed, which asks for a rebuild of its own.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    if (m_content) {
        // Hiding comes before building: a quantity committed by it is written to m_quantities
        // while the nested rebuild() returns at once, and the new rows then show it. Taking the
        // parent away also takes the old content out of the layout.
        m_content->hide();
        m_content->setParent(nullptr);
        // Deletion waits for the event loop because a rebuild often starts inside a signal or tap
        // handler of one of these very rows; deleting at once would destroy the widget whose
        // handler is still running.
        m_content->deleteLater();
    }
    m_content = m_ctx.wide ? buildWide() : buildCompact();
    layout()->addWidget(m_content);
    m_rebuilding = false;
}

QWidget* DetailItemsSection::buildWide()
{
    const auto T = [this](const char* en, const char* ar) { return m_ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("itemsTable"));
    auto* v = new QVBoxLayout(table);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Tick, name, SKU, type, quantity, unit price (only when reading), total.
    QList<TableColumns::Column> shape;
    if (m_selectable)
        shape << TableColumns::Column{0, kTickColumn};
    shape << TableColumns::Column{3} << TableColumns::Column{2} << TableColumns::Column{2}
          << TableColumns::Column{m_selectable ? 2 : 1};
    if (!m_selectable)
        shape << TableColumns::Column{2};
    shape << TableColumns::Column{2};
    TableColumns columns(shape);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("itemsHeader"));
    auto* hh = new QHBoxLayout(header);
    hh->setContentsMargins(12, 8, 12, 8);
    hh->setSpacing(8);
    QList<QWidget*> titles;
    const auto title = [&](const QString& text, bool atEnd = false) {
        auto* l = plainLabel(text, ui::TextRole::labelSmall, m_ctx, m_ctx.muted);
        if (atEnd)
            l->setAlignment(endAlignment(m_ctx));
        titles << l;
    };
    if (m_selectable)
        titles << itemCheckbox(allSelected(), [this] { toggleAll(); });
    title(T("Item Name", "اسم المنتج"));
    title(T("SKU", "رمز المنتج"));
    title(T("Type", "النوع"));
    title(T("Qty", "الكمية"));
    if (!m_selectable)
        title(T("Unit price", "سعر الوحدة"));
    title(T("Total Price", "السعر الإجمالي"), true);
    columns.addRow(hh, titles);
    v->addWidget(header);
    for (int i = 0; i < m_items.size(); ++i)
        v->addWidget(itemRow(i, columns));
    // Has to follow the last row: the minimum widths come from the widest cell of each column,
    // header included.
    columns.finish();

    ui::SectionTitledOptions o;
    o.count = int(m_items.size());
    o.tinted = true;
    o.showHeaderDivider = false;
    // Collapsible only where the context asks for it, and never while selecting, so the ticks and
    // quantities stay in view. A context without a value counts as no.
    o.collapsible = m_ctx.collapseScope.value_or(false) && !m_selectable;
    if (m_selectable && m_onCancel)
        o.trailing = revertLink(m_ctx, m_onCancel);
    o.bodyPadding = QMarginsF(0, 0, 0, 8);
    auto* card = ui::AppSectionCard::titled(T("Order Items", "عناصر الطلب"), table, o);
    // Its own scope keeps it open where the enclosing one collapses the other sections.
    return new ui::AppSectionCollapseScope(false, card);
}

QWidget* DetailItemsSection::itemRow(int index, TableColumns& columns)
{
    const OrderItemEntity& item = m_items[index];
    auto* row = new ClickRow;
    row->setObjectName(QStringLiteral("itemRow"));
    // Every second row, starting with the second, is striped. Without autoFillBackground a plain
    // child widget would not paint its Window colour.
    if (index % 2 == 1) {
        row->setAutoFillBackground(true);
        QPalette pal = row->palette();
        pal.setColor(QPalette::Window, m_ctx.stripe);
        row->setPalette(pal);
    }
    // The whole row toggles the item, through the same call as its tick box. The captured position
    // stays right because each new list or change of choice builds new rows.
    if (m_selectable)
        row->onTap = [this, index] { toggle(index); };
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(12, 8, 12, 8);
    h->setSpacing(8);
    QList<QWidget*> cells;
    if (m_selectable)
        cells << itemCheckbox(m_checked[index], [this, index] { toggle(index); });
    auto* nameBox = new QWidget;
    auto* nb = new QHBoxLayout(nameBox);
    nb->setContentsMargins(0, 0, 0, 0);
    nb->setSpacing(8);
    nb->addWidget(new ItemAvatar(itemAvatarColor(item.type), 28));
    auto* name = plainLabel(itemName(item, m_ctx), ui::TextRole::labelMedium, m_ctx);
    name->setObjectName(QStringLiteral("itemName"));
    nb->addWidget(name, 1);
    cells << nameBox;
    const QString sku = item.sku.value_or(QString()).trimmed();
    // A blank code is shown as a dash in a plain label, so there is nothing to copy.
    if (sku.isEmpty()) {
        cells << plainLabel(QStringLiteral("—"), ui::TextRole::labelMedium, m_ctx);
    } else {
        // The code reads left to right; in Arabic it still starts at the column's start edge.
        auto* skuBox = new QWidget;
        auto* sb = new QHBoxLayout(skuBox);
        sb->setContentsMargins(0, 0, 0, 0);
        auto* text = new ui::AppCopyableText(sku, std::nullopt, false, {}, m_ctx.host);
        text->setLayoutDirection(Qt::LeftToRight);
        sb->addWidget(text);
        sb->addStretch(1);
        cells << skuBox;
    }
    // The box is added even for an item without a type, since a missing cell would shift the ones
    // after it into the wrong columns. The stretch keeps the chip at the start of the column.
    auto* chipBox = new QWidget;
    auto* cb = new QHBoxLayout(chipBox);
    cb->setContentsMargins(0, 0, 0, 0);
    if (!item.type.isEmpty())
        cb->addWidget(typeChip(item, m_ctx));
    cb->addStretch(1);
    cells << chipBox;
    if (m_selectable) {
        auto* editorBox = new QWidget;
        auto* eb = new QHBoxLayout(editorBox);
        eb->setContentsMargins(0, 0, 0, 0);
        // The editor starts at the chosen quantity and is limited by the ordered one: for 5
        // ordered and 3 chosen, the menu runs from 1 to 5 with 3 in bold.
        eb->addWidget(new QuantityEditor(m_quantities[index], int(item.quantity), [this, index](int q) {
            setQuantity(index, q);
        }));
        eb->addStretch(1);
        cells << editorBox;
    } else {
        auto* qty = plainLabel(QString::number(item.quantity), ui::TextRole::labelMedium, m_ctx);
        qty->setObjectName(QStringLiteral("itemQuantity"));
        cells << qty;
        cells << plainLabel(amountText(item.price, QString()), ui::TextRole::labelMedium, m_ctx);
    }
    // The total comes from the item alone, so a quantity edited in this row does not enter into
    // it.
    auto* total = plainLabel(item.totalFormatted().value_or(QString()), ui::TextRole::labelMedium, m_ctx);
    total->setAlignment(endAlignment(m_ctx));
    cells << total;
    columns.addRow(h, cells);
    return row;
}

QWidget* DetailItemsSection::buildCompact()
{
    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    // The line for ticking everything and reverting exists only while selecting; when reading, the
    // column holds nothing but the cards.
    if (m_selectable) {
        auto* top = new QWidget;
        auto* th = new QHBoxLayout(top);
        th->setContentsMargins(0, 0, 0, 0);
        th->addWidget(itemCheckbox(allSelected(), [this] { toggleAll(); }));
        th->addWidget(plainLabel(m_ctx.tx(QStringLiteral("Select all"), QStringLiteral("تحديد الكل")),
                                 ui::TextRole::labelMedium, m_ctx),
                      1);
        if (m_onCancel)
            th->addWidget(revertLink(m_ctx, m_onCancel));
        v->addWidget(top);
    }
    for (int i = 0; i < m_items.size(); ++i)
        v->addWidget(itemCard(i));
    return col;
}

QWidget* DetailItemsSection::itemCard(int index)
{
    const OrderItemEntity& item = m_items[index];
    // The mode has to be tested as well: in reading mode every entry of m_checked is true, and all
    // cards would otherwise be framed as chosen.
    const bool marked = m_selectable && m_checked[index];
    // A chosen item is framed in the primary colour over its light tint; any other in the neutral card look.
    auto* card = new ItemCardFrame(marked ? ui::withOpacity(m_ctx.primary, 0.08) : m_ctx.surfaceLow,
                                   marked ? m_ctx.primary : ui::withOpacity(m_ctx.outline, 0.25), marked ? 1.5 : 1.0);
    card->setObjectName(QStringLiteral("itemCard"));
    card->setProperty("marked", marked);
    // The card has no tick box of its own; a tap toggles the item, and the frame shows the result
    // after the rebuild.
    if (m_selectable)
        card->onTap = [this, index] { toggle(index); };
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(8);
    auto* first = new QWidget;
    auto* fh = new QHBoxLayout(first);
    fh->setContentsMargins(0, 0, 0, 0);
    fh->setSpacing(8);
    fh->addWidget(itemImage(item, 40));
    auto* texts = new QWidget;
    auto* tv = new QVBoxLayout(texts);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(2);
    auto* name = plainLabel(itemName(item, m_ctx), ui::TextRole::labelLarge, m_ctx);
    name->setObjectName(QStringLiteral("itemName"));
    tv->addWidget(name);
    const QString sku = item.sku.value_or(QString());
    tv->addWidget(new ui::AppCopyableText(sku,
                                          m_ctx.tx(QStringLiteral("SKU"), QStringLiteral("رمز المنتج")) +
                                              QStringLiteral(": ") + (sku.isEmpty() ? QStringLiteral("—") : sku),
                                          false, {}, m_ctx.host));
    // The texts take the spare width, which leaves the type chip at the end of the line, at the
    // top beside the name.
    fh->addWidget(texts, 1);
    if (!item.type.isEmpty())
        fh->addWidget(typeChip(item, m_ctx), 0, Qt::AlignTop);
    v->addWidget(first);
    auto* second = new QWidget;
    auto* sh = new QHBoxLayout(second);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(8);
    if (m_selectable) {
        // Same rule as the table's editor: the chosen quantity is the value, the ordered one the
        // upper limit, and changes go through setQuantity().
        sh->addWidget(new ui::QuantityStepper(m_quantities[index], int(item.quantity), [this, index](int q) {
            setQuantity(index, q);
        }, ui::QtyStepperSize::xs));
    } else {
        OrderChip::Options o;
        o.icon = OrderGlyph::box;
        sh->addWidget(new OrderChip(m_ctx.tx(QStringLiteral("Qty"), QStringLiteral("الكمية")) + QStringLiteral(": ") +
                                        QString::number(item.quantity),
                                    blueChip(), o));
    }
    OrderChip::Options po;
    po.icon = OrderGlyph::cash;
    sh->addWidget(new OrderChip(QStringLiteral(" ") + amountText(item.price, QStringLiteral("—")),
                                ChipColors{QColor(0x6D, 0x28, 0xD9), QColor(0xED, 0xE9, 0xFE)}, po));
    sh->addStretch(1);
    sh->addWidget(plainLabel(item.totalFormatted().value_or(QStringLiteral("--")), ui::TextRole::labelLarge, m_ctx));
    sh->addWidget(new ui::SarIcon(12));
    v->addWidget(second);
    return card;
}

// Built from the item and the context alone, without a section behind it: it shows the ordered
// quantity and knows no ticks. The caller places the returned widget, which has no parent yet.
QWidget* orderDetailItemCard(const OrderItemEntity& item, const DetailContext& ctx)
{
    // The neutral card look of the item cards, without taps.
    auto* card = new ItemCardFrame(ctx.surfaceLow, ui::withOpacity(ctx.outline, 0.25), 1.0);
    card->setObjectName(QStringLiteral("orderDetailItemCard"));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(8);
    auto* first = new QWidget;
    auto* fh = new QHBoxLayout(first);
    fh->setContentsMargins(0, 0, 0, 0);
    // The avatar takes the type chip's text colour at 30 % opacity, so it matches the chip on the
    // same card; the table derives its avatar colour from the type's first letter instead.
    QColor base = itemTypeColors(item.type).foreground;
    base.setAlphaF(0.3f);
    fh->addWidget(new ItemAvatar(base, 36));
    auto* texts = new QWidget;
    auto* tv = new QVBoxLayout(texts);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->addWidget(plainLabel(itemName(item, ctx), ui::TextRole::labelLarge, ctx));
    auto* skuRow = new QWidget;
    skuRow->setObjectName(QStringLiteral("itemSkuRow"));
    auto* sr = new QHBoxLayout(skuRow);
    sr->setContentsMargins(0, 0, 0, 0);
    sr->setSpacing(6);
    sr->addWidget(plainLabel(ctx.tx(QStringLiteral("SKU"), QStringLiteral("رمز المنتج")) + QStringLiteral(": ") +
                                 item.sku.value_or(QString()),
                             ui::TextRole::labelSmall, ctx, ctx.muted));
    // The copy mark of the other item cards, here only a mark: this card takes no taps.
    auto* copyMark = new ui::IconBox(ui::AppIcon::copy, 17, 13, [](const ui::Theme& t) { return t.scheme.outline; });
    copyMark->setObjectName(QStringLiteral("skuCopyIcon"));
    sr->addWidget(copyMark);
    sr->addStretch(1);
    tv->addWidget(skuRow);
    fh->addWidget(texts, 1);
    if (!item.type.isEmpty())
        fh->addWidget(typeChip(item, ctx), 0, Qt::AlignTop);
    v->addWidget(first);
    auto* second = new QWidget;
    auto* sh = new QHBoxLayout(second);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->addWidget(new OrderChip(ctx.tx(QStringLiteral("Qty"), QStringLiteral("الكمية")) + QStringLiteral(" :") +
                                    QString::number(item.quantity),
                                blueChip()));
    sh->addWidget(new OrderChip(ctx.tx(QStringLiteral("Unit price"), QStringLiteral("سعر الوحدة")) +
                                    QStringLiteral(" : ") + amountText(item.price, QString()) + QStringLiteral(" ") +
                                    ctx.tx(QStringLiteral("SAR"), QStringLiteral("ر.س")),
                                ChipColors{QColor(0x6D, 0x28, 0xD9), QColor(0xED, 0xE9, 0xFE)}));
    sh->addStretch(1);
    sh->addWidget(plainLabel(item.totalFormatted().value_or(QString()), ui::TextRole::labelLarge, ctx));
    sh->addWidget(new ui::SarIcon(12));
    v->addWidget(second);
    return card;
}

} // namespace tavrin::orders
