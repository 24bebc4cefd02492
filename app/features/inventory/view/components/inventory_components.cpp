/*
 * Builds the widgets of the inventory screens: stock table with paginator, pills and cards, header
 * actions, scan banners, pop-up list and the filter sheet. Widgets read the language and theme
 * from their place in the widget tree while they are built, and end with followTheme, which
 * colours the plain Qt children. Data goes in through parameters and comes out through callbacks,
 * while the filter widgets talk to the bloc: the panel edits a draft that reaches it on apply, and
 * stateChanged makes them redraw.
 */
#include "features/inventory/view/components/inventory_components.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/dynamic_form/option_row.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace tavrin::inventory {

namespace {

// Goes by the class name in the meta-object. A subclass that has no Q_OBJECT of its own reports
// the name of its nearest base that has one.
bool plainQt(const QWidget* w) { return !QByteArray(w->metaObject()->className()).startsWith("tavrin::ui::"); }

// Whether a kit component draws this one: the kit keeps its own colours.
bool insideKit(const QWidget* w, const QWidget* root)
{
    // The climb ends at root without testing it, so a root that is itself a kit widget does not
    // shut out its own children.
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (QByteArray(p->metaObject()->className()).startsWith("tavrin::ui::"))
            return true;
    return false;
}

// Writes the theme's colours into the widget's palette. The theme is looked up from the widget
// itself, so the result depends on where it stands in the tree at that moment.
void applyThemeColors(QWidget* w)
{
    // setPalette sends change events while it runs; the flag makes a call that comes back in for
    // the same widget return at once instead of nesting.
    if (w->property("inventoryApplying").toBool())
        return;
    w->setProperty("inventoryApplying", true);
    const ui::Theme& t = ui::themeOf(w);
    QPalette p = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, t.scheme.onSurface);
    p.setColor(QPalette::Button, t.scheme.surfaceContainerHigh);
    p.setColor(QPalette::Base, t.scheme.surfaceContainer);
    p.setColor(QPalette::Window, t.scheme.surface);
    w->setPalette(p);
    w->setProperty("inventoryApplying", false);
}

// Colours a widget again whenever it is polished, shown or moved to another parent, since a widget
// built before it joined its window may have read a different theme. It returns false each time,
// so the widget still gets the event. It keeps no state, which is why one object can watch every
// widget.
class ThemeFollower : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto type = e->type();
        if (type == QEvent::Polish || type == QEvent::Show || type == QEvent::ParentChange)
            if (auto* w = qobject_cast<QWidget*>(o))
                applyThemeColors(w);
        return false;
    }
};

ThemeFollower* follower()
{
    // Made on first use and never deleted, so it outlives the widgets it is installed on.
    static auto* f = new ThemeFollower;
    return f;
}

} // namespace

// Works on the widgets that exist when it is called: those added later need another call, which is
// why rebuilding code ends with one. Repeating it is cheap, because handled widgets carry the
// inventoryThemed property and are passed over.
void followTheme(QWidget* root)
{
    // findChildren leaves out the widget it is called on, so root is put in by hand.
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        // Comes before the tests below, so every scroll area under root loses its frame and fill,
        // kit ones included, and the surface behind shows through.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            area->setFrameShape(QFrame::NoFrame);
            area->viewport()->setAutoFillBackground(false);
            if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget())
                scroll->widget()->setAutoFillBackground(false);
        }
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
        // Left alone are widgets that show no text, kit widgets, anything drawn inside a kit
        // widget, and widgets already marked. Code that gives a label its own colour sets the mark
        // itself to keep that colour.
        if (!text || !plainQt(w) || insideKit(w, root) || w->property("inventoryThemed").toBool())
            continue;
        w->setProperty("inventoryThemed", true);
        w->installEventFilter(follower());
        applyThemeColors(w);
    }
}

// For text over a dark picture: white at the given opacity. Call it before followTheme reaches the
// label. Once the follower is installed, the next show or change of parent writes the theme's
// palette over it, and setting the mark does not take the follower off.
void keepOnDark(QLabel* label, double opacity)
{
    label->setProperty("inventoryThemed", true);
    ui::setLabelColor(label, QColor::fromRgbF(1, 1, 1, float(opacity)));
}

QWidget* busyIndicator(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // In Qt an equal minimum and maximum of 0 turns the bar into a busy animation with no
    // percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    return bar;
}

// Puts ready-made rows into a scrolling column, with a busy bar at the end while more are to come.
// nearEnd is called on each scroll step inside the last stretch, not once, so the caller has to
// cope with repeated calls while a page is loading.
QWidget* endlessList(const QList<QWidget*>& rows, int spacing, bool more, std::function<void()> nearEnd, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* row : rows)
        column->addWidget(row);
    if (more)
        column->addWidget(busyIndicator(list));
    // Takes up the spare height, so a short list stays at the top instead of spreading its rows
    // apart.
    column->addStretch(1);
    scroll->setWidget(list);
    // With a maximum of 1000, every value from 800 on calls nearEnd; with a maximum under 200, any
    // movement does. The signal comes only when the value changes, so a list that fits without
    // scrolling never calls it.
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll, [scroll, nearEnd = std::move(nearEnd)](int value) {
        if (value >= scroll->verticalScrollBar()->maximum() - 200 && nearEnd)
            nearEnd();
    });
    return scroll;
}

// Without a kit environment around the widget the answer is English, so callers always get a
// usable code.
QString languageOf(const QWidget* w)
{
    const auto* env = ui::kitEnv(w);
    return env ? env->languageCode() : QStringLiteral("en");
}

// Always two decimals: 12.5 becomes 12.50 before the currency form is put around it.
QString priceText(double amount) { return ui::sarPriceText(QString::number(amount, 'f', 2)); }

namespace {

QString text(const QWidget* w, const L10nText& t) { return t.resolve(languageOf(w)); }

QLabel* plainLabel(const QString& s, QWidget* parent)
{
    auto* l = new QLabel(s, parent);
    // Server texts are shown as they are: no markup, no links.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// ---- paginator ----

InventoryTablePaginator::InventoryTablePaginator(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    m_range = new QLabel(text(this, rules::rangeText(m_params.currentPage, m_params.pageSize, m_params.total)), this);
    m_range->setTextFormat(Qt::PlainText);
    row->addWidget(m_range);
    row->addStretch(1);
    row->addWidget(ui::textLabel(ui::tx(this, "Per page", "لكل صفحة"), this));
    row->addSpacing(8);
    QVector<ui::AppDropdownOption> sizes;
    for (int s : rules::perPageOptions(m_params.pageSize))
        sizes.append({s, QString::number(s)});
    m_sizes = new ui::AppLabeledDropdown(QString(), m_params.pageSize, sizes, [this](const QVariant& v) {
        const int size = v.toInt();
        // Choosing the size already in use is not reported, so it causes no reload.
        if (size != m_params.pageSize && m_params.onPageSize)
            m_params.onPageSize(size);
    }, this);
    m_sizes->setObjectName(QStringLiteral("inventoryPerPage"));
    row->addWidget(m_sizes);
    row->addStretch(1);
    // A 0 in the page list stands for a gap: the list 1, 0, 5 gives the buttons 1, … and 5, and
    // the gap is disabled so it cannot be pressed.
    for (int p : rules::windowedPages(m_params.pageCount, m_params.currentPage)) {
        auto* b = new QPushButton(p == 0 ? QStringLiteral("…") : QString::number(p), this);
        b->setFlat(true);
        b->setMinimumSize(32, 32);
        b->setMaximumWidth(48);
        const bool current = p == m_params.currentPage;
        b->setEnabled(p != 0);
        b->setCheckable(true);
        b->setChecked(current);
        QFont f = b->font();
        f.setBold(current);
        b->setFont(f);
        // Only other pages get the navigating handler. The page number is captured by value, since
        // p changes with each turn of the loop.
        if (p > 0 && !current)
            connect(b, &QPushButton::clicked, this, [this, p] {
                if (m_params.onPage)
                    m_params.onPage(p);
            });
        // A checkable button toggles when pressed, so pressing the current page would take its
        // mark off; this puts it back.
        if (current)
            connect(b, &QPushButton::clicked, b, [b] { b->setChecked(true); });
        m_pages << b;
        row->addWidget(b);
    }
    row->addSpacing(4);
    // Towards the end of the line: the language decides, the direction may not be inherited yet.
    const bool rtl = ui::Ctx::isAr(this);
    m_next = new ui::AppToolbarIconButton(rtl ? ui::mirrored(ui::AppIcon::chevronRight) : ui::AppIcon::chevronRight,
                                          ui::tx(this, "Next page", "الصفحة التالية"), ui::themeOf(this).scheme.onSurfaceVariant, this);
    m_next->setObjectName(QStringLiteral("inventoryNextPage"));
    // Also covers an empty result: page 1 of 0 pages leaves the button disabled, and then no
    // handler is set at all.
    m_next->setEnabled(m_params.currentPage < m_params.pageCount);
    if (m_next->isEnabled())
        m_next->setOnTap([this] {
            if (m_params.onPage)
                m_params.onPage(m_params.currentPage + 1);
        });
    row->addWidget(m_next);
    followTheme(this);
}

QComboBox* InventoryTablePaginator::sizeChoice() const { return m_sizes->box(); }

QComboBox* InventoryFilterPanel::statusField() const { return m_status->box(); }

// ---- pill, chips, card ----

QColor stockToneColor(rules::StockLevel level, const QWidget* w)
{
    const ui::Theme& t = ui::themeOf(w);
    // There is no default label, so a compiler that checks switches can point here when a level is
    // added. In stock leaves the switch and takes the primary colour below.
    switch (level) {
    case rules::StockLevel::outOfStock:
        return t.scheme.error;
    case rules::StockLevel::low:
        return t.appColors().warning;
    case rules::StockLevel::inStock:
        break;
    }
    return t.scheme.primary;
}

// Two shapes share the class: the table form is a dot with the level beside it, the other a chip
// that also carries the quantity. With no minimum given, the stock rules decide the level by
// themselves. The level and tone are settled here once, so a changed quantity needs a new pill.
InventoryStockPill::InventoryStockPill(int quantity, std::optional<int> minimum, bool showDot, bool tableForm, QWidget* parent)
    : QWidget(parent), m_level(rules::stockLevel(quantity, minimum))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QString level = rules::stockLevelText(m_level).resolve(languageOf(this));
    const QColor tone = stockToneColor(m_level, this);
    // This branch returns early, and m_text holds the level alone, so text() has no quantity in
    // the table form.
    if (tableForm) {
        // A glowing dot and the level; the quantity has its own column.
        m_text = level;
        row->setSpacing(8);
        row->addWidget(new ui::AppPulseDot(tone, false, 8, true, this));
        auto* label = new QLabel(level, this);
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
        ui::setLabelColor(label, tone);
        row->addWidget(label);
        row->addStretch(1);
        return;
    }
    // For a quantity of 7 this is the level's name, a middle dot and 7; text() returns the same
    // string.
    m_text = level + QStringLiteral(" · ") + QString::number(quantity);
    ui::AppStatusChip::Options o;
    o.color = tone;
    if (showDot)
        o.background = QColor(Qt::transparent);
    auto* chip = new ui::AppStatusChip(m_text, o, this);
    if (showDot)
        chip->setLeading(new ui::AppPulseDot(tone, false, 5, false));
    row->addWidget(chip);
}

// An item without a quantity counts as 0 in stock. Unlike the card's pill, this one judges by the
// item's own minimum.
InventoryStockPill* InventoryStockPill::fromItem(const InventoryItemEntity& item, bool tableForm, QWidget* parent)
{
    return new InventoryStockPill(item.quantity.value_or(0), item.minimumQuantity, false, tableForm, parent);
}

QString InventoryStockPill::text() const { return m_text; }

InventoryIdentifierChips::InventoryIdentifierChips(const InventoryItemEntity& item, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // SKU first, then barcode. A missing value and one made only of spaces are both skipped, so an
    // item with neither leaves the widget empty. Two equal values are both shown.
    for (const auto& value : {item.sku, item.barcode}) {
        const QString trimmed = value.value_or(QString()).trimmed();
        if (trimmed.isEmpty())
            continue;
        m_texts << trimmed;
        column->addWidget(plainLabel(trimmed, this));
    }
}

// A snapshot of one item: names and pill on top, identifiers and price below. It keeps only the
// item's id, so changed data needs a new card.
InventoryItemCard::InventoryItemCard(const InventoryItemEntity& item, QWidget* parent) : QFrame(parent), m_itemId(item.itemId)
{
    setFrameShape(QFrame::StyledPanel);
    const QString lang = languageOf(this);
    auto* grid = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(plainLabel(item.name.valueFor(lang).value_or(QString()), this));
    const QString description = rules::localized(item.description, lang);
    if (!description.isEmpty()) {
        auto* d = plainLabel(description, this);
        d->setWordWrap(true);
        names->addWidget(d);
    }
    top->addLayout(names, 1);
    // The card's pill uses the default minimum, whatever the item's own.
    m_pill = new InventoryStockPill(item.quantity.value_or(0), std::nullopt, true, false, this);
    top->addWidget(m_pill);
    grid->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new InventoryIdentifierChips(item, this), 1);
    bottom->addWidget(ui::textLabel(priceText(item.priceInclTax), this));
    grid->addLayout(bottom);
    if (!item.isActive) {
        m_opacity = 0.6;
        // The effect fades the card with all its children, and the card takes ownership of it. The
        // value is kept in m_opacity as well.
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(m_opacity);
        setGraphicsEffect(effect);
    }
    followTheme(this);
}

// ---- header ----

QString InventoryHeaderRow::noPermissionText(const QWidget* w)
{
    return ui::tx(w, "You don't have permission to perform this action.", "ليس لديك صلاحية لتنفيذ هذا الإجراء.");
}

// Two layouts over the same two actions. Neither button is ever blocked by a missing permission:
// the press is accepted, and the gate below decides between acting and explaining.
InventoryHeaderRow::InventoryHeaderRow(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (m_params.wide) {
        auto* title = new QLabel(ui::tx(this, "Inventory", "المخزون"), this);
        title->setTextFormat(Qt::PlainText);
        QFont f = title->font();
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        title->setFont(f);
        row->addWidget(title, 1);
    }
    // An allowed press runs its action if one was given; a refused one sends the no-permission
    // text to notify, and does nothing when there is no notify. The text is resolved at the press,
    // in the language in force then.
    auto gate = [this](bool allowed, const std::function<void()>& action) {
        if (allowed) {
            if (action)
                action();
        } else if (m_params.notify) {
            m_params.notify(noPermissionText(this));
        }
    };
    // Add is gated by the moving-stock-order permission, Create order by add-location-stock.
    auto onAdd = [this, gate] { gate(m_params.mayAdd, m_params.onAdd); };
    auto onCreate = [this, gate] { gate(m_params.mayCreateOrder, m_params.onCreateOrder); };
    const QString addText = ui::tx(this, "Add item", "إضافة عنصر");
    const QString createText = ui::tx(this, "Create order", "إنشاء طلب");
    if (m_params.wide) {
        // Both pills look the same whether the permission is held or not.
        auto* add = new ui::AppActionButton(addText, this);
        add->setFilled(false);
        add->setAppIcon(ui::AppIcon::plus);
        add->setOnPressed(onAdd);
        auto* create = new ui::AppActionButton(createText, this);
        create->setAppIcon(ui::AppIcon::plus);
        create->setOnPressed(onCreate);
        m_add = add;
        m_create = create;
        row->addWidget(m_add);
        row->addWidget(m_create);
    } else {
        // Round actions, dimmed without their permission, still tappable to say why.
        auto* create = new ui::AppCircleAction(ui::AppIcon::plus, createText, this);
        create->setActionEnabled(m_params.mayCreateOrder);
        create->setOnTap(onCreate);
        auto* add = new ui::AppCircleAction(ui::AppIcon::plus, addText, this);
        add->setActionEnabled(m_params.mayAdd);
        add->setOnTap(onAdd);
        m_add = add;
        m_create = create;
        // Replaces the zero margins set at the top. The equal stretches before, between and after
        // share the free width, so the two circles stand evenly spaced, Create order first; the
        // wide row has Add first.
        row->setContentsMargins(12, 8, 12, 8);
        row->addStretch(1);
        row->addWidget(m_create);
        row->addStretch(1);
        row->addWidget(m_add);
        row->addStretch(1);
    }
    followTheme(this);
}

// ---- stock table ----

QList<ui::GridColumn> InventoryPlutoTable::columnsFor(const QString& lang, const StockFilterListsEntity* lists,
                                                      std::shared_ptr<QHash<int, InventoryItemEntity>> byId)
{
    (void)lists;
    // Matches by prefix, so region forms such as ar-EG count as Arabic too.
    const bool ar = lang.startsWith(QLatin1String("ar"));
    auto col = [&](const char* field, const char* en, const char* arTitle, double width, double minWidth, bool sort,
                   ui::GridColumnType type = ui::GridColumnType::text) {
        ui::GridColumn c;
        c.field = QLatin1String(field);
        c.title = ar ? QString::fromUtf8(arTitle) : QString::fromUtf8(en);
        c.width = width;
        c.minWidth = minWidth;
        c.enableSorting = sort;
        c.type = type;
        return c;
    };
    QList<ui::GridColumn> columns;
    // Hidden, but needed by the others: the stock and image painters read the row's _id and look
    // the full item up in byId.
    ui::GridColumn id = col("_id", "_id", "_id", 0, 0, false, ui::GridColumnType::number);
    id.hide = true;
    columns << id;
    columns << col("image", "Image", "صورة", 90, 70, false);
    columns << col("active", "Item Status", "حالة المنتج", 100, 80, true);
    columns << col("category", "Category", "الفئة", 180, 140, true);
    columns << col("type", "Type", "النوع", 130, 100, true);
    columns << col("name", "Item Name", "اسم المنتج", 260, 200, false);
    ui::GridColumn qty = col("quantity", "Quantity", "الكمية", 110, 90, true, ui::GridColumnType::number);
    qty.numberFormat = QStringLiteral("#,##0");
    columns << qty;
    ui::GridColumn stock = col("stock", "Stock", "المخزون", 130, 110, false);
    // The row's own stock value is an empty string; the text is worked out from the item here. A
    // row whose id is not in byId gives an empty text.
    stock.renderer = [byId, lang](const QVariant&, const ui::GridRow& row) {
        const auto it = byId->constFind(row.value(QStringLiteral("_id")).toInt());
        if (it == byId->constEnd())
            return QString();
        return QStringLiteral("● ") + rules::stockLevelText(rules::stockLevel(it->quantity.value_or(0), it->minimumQuantity)).resolve(lang);
    };
    // Serves two purposes: without a painter it only measures, with one it also draws, and both
    // return the width. Measuring and drawing share the same font and sums, so a column sized from
    // the answer fits what is drawn. A cell without a known item has width 0.
    stock.cellPainter = [byId, lang](QPainter* p, const ui::GridCell& cell) {
        const auto it = cell.row ? byId->constFind(cell.row->value(QStringLiteral("_id")).toInt()) : byId->constEnd();
        if (it == byId->constEnd())
            return 0;
        const auto level = rules::stockLevel(it->quantity.value_or(0), it->minimumQuantity);
        const QString text = rules::stockLevelText(level).resolve(lang);
        QFont font = cell.view ? cell.view->font() : QFont();
        font.setWeight(QFont::DemiBold);
        constexpr int kDot = 8, kGap = 8;
        // A text 60 wide gives 8 + 8 + 60 = 76.
        const int width = kDot + kGap + QFontMetrics(font).horizontalAdvance(text);
        if (!p)
            return width;
        const QColor tone = stockToneColor(level, cell.view);
        const bool rtl = cell.direction == Qt::RightToLeft;
        // QRect::right() is one short of the true edge, hence the + 1. A cell from 10 with width
        // 100 has right() 109, so right-to-left drawing starts at 110 and the dot's centre is at
        // 110 - 4 = 106.
        const int start = rtl ? cell.rect.right() + 1 : cell.rect.left();
        const int dir = rtl ? -1 : 1;
        const QPointF centre(start + dir * kDot / 2.0, cell.rect.center().y() + 0.5);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        QColor glow = tone;
        // Comes to an alpha of 0.2. The halo has a radius of 7 around a dot of radius 4 and is
        // drawn first, so the dot lies on top.
        glow.setAlphaF(0.4 * 0.5);
        p->setBrush(glow); // a soft halo around the dot
        p->drawEllipse(centre, kDot / 2.0 + 3, kDot / 2.0 + 3);
        p->setBrush(tone);
        p->drawEllipse(centre, kDot / 2.0, kDot / 2.0);
        p->setFont(font);
        p->setPen(tone);
        const int textWidth = width - kDot - kGap;
        // Going on with the right-to-left cell that starts at 110 and a text 60 wide: 110 - 8 - 8
        // - 60 = 34, so the text fills 34 to 94, the gap 94 to 102 and the dot 102 to 110.
        const int textX = rtl ? start - kDot - kGap - textWidth : start + kDot + kGap;
        p->drawText(QRect(textX, cell.rect.top(), textWidth, cell.rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        return width;
    };
    columns << stock;
    columns << col("sku", "SKU", "رمز المنتج", 120, 90, true);
    columns << col("barcode", "Barcode", "الباركود", 140, 120, true);
    ui::GridColumn price = col("price", "Price", "السعر", 130, 110, true, ui::GridColumnType::number);
    price.renderer = [](const QVariant& v, const ui::GridRow&) { return priceText(v.toDouble()); };
    price.cellAlignment = Qt::AlignLeading;
    columns << price;
    ui::GridColumn tax = col("tax", "Tax%", "الضريبة %", 100, 80, false, ui::GridColumnType::number);
    tax.numberFormat = QStringLiteral("#,##0");
    columns << tax;
    return columns;
}

ui::GridCellPainter InventoryPlutoTable::thumbPainter(std::shared_ptr<QHash<int, InventoryItemEntity>> byId)
{
    // One thumb per item, made when its cell is first drawn and kept by the table; it loads its
    // picture once and the grid draws it again when it arrives.
    auto thumbs = std::make_shared<QHash<int, QPointer<ui::ImageThumb>>>();
    // The painter is kept by the grid and may be called when the table is going away, so it holds
    // a guarded pointer and checks it before each use.
    QPointer<InventoryPlutoTable> self = this;
    return [self, byId, thumbs](QPainter* painter, const ui::GridCell& cell) {
        constexpr int kSide = 32;
        // With no painter, table or row there is nothing to draw, yet the answer is still the
        // thumb's side, so the column measures the same for every row.
        if (!painter || !self || !cell.row)
            return kSide;
        const int id = cell.row->value(QStringLiteral("_id")).toInt();
        const auto item = byId->constFind(id);
        if (item == byId->constEnd())
            return kSide;
        // Looking up an id not met before adds an empty entry, which the test below fills. A thumb
        // deleted elsewhere turns the pointer null and is made anew in the same way.
        QPointer<ui::ImageThumb>& thumb = (*thumbs)[id];
        if (!thumb) {
            thumb = new ui::ImageThumb(item->image, id, kSide, kSide, 6, self);
            // A child of the table, but never shown as a widget: it exists only to be rendered
            // into cells.
            thumb->hide();
            QPointer<QWidget> view = cell.view;
            // The picture may arrive after the cell was drawn, so its arrival asks the grid's view
            // to draw again. The view is guarded, as it may be gone by then.
            connect(thumb, &ui::ImageThumb::loaded, self, [view] {
                if (view)
                    view->update();
            });
        }
        const int x = cell.direction == Qt::RightToLeft ? cell.rect.right() + 1 - kSide : cell.rect.left();
        // Centres the thumb in the row: a row 48 high leaves 16 over, so it starts 8 below the
        // top.
        const QPoint at(x, cell.rect.top() + (cell.rect.height() - kSide) / 2);
        // The point is mapped by the painter's device transform, so the thumb lands in its cell
        // when the painter is shifted. Passing only DrawChildren leaves out the window background,
        // and the row's own colour stays visible around the picture.
        thumb->render(painter, painter->deviceTransform().map(at), QRegion(), QWidget::DrawChildren);
        return kSide;
    };
}

// The keys must be the field names used in columnsFor, since that is how the grid pairs values
// with columns. A new column needs an entry in both places.
ui::GridRow InventoryPlutoTable::rowFor(const InventoryItemEntity& item, const QString& lang, const StockFilterListsEntity* lists)
{
    const bool ar = lang.startsWith(QLatin1String("ar"));
    ui::GridRow row;
    row.insert(QStringLiteral("_id"), item.itemId);
    // Empty on purpose, like stock below: both cells are drawn from the item found by _id, not
    // from the row's value.
    row.insert(QStringLiteral("image"), QString());
    row.insert(QStringLiteral("active"), item.isActive ? (ar ? QStringLiteral("مفعل") : QStringLiteral("Active"))
                                                       : (ar ? QStringLiteral("غير مفعل") : QStringLiteral("Inactive")));
    const QString category = item.category ? item.category->name.valueFor(lang).value_or(QString()) : QString();
    row.insert(QStringLiteral("category"), category.isEmpty() ? QStringLiteral("—") : category);
    row.insert(QStringLiteral("type"), rules::typeLabel(item, lists, lang));
    row.insert(QStringLiteral("name"), item.name.valueFor(lang).value_or(QString()));
    row.insert(QStringLiteral("quantity"), item.quantity.value_or(0));
    row.insert(QStringLiteral("stock"), QString());
    // Only a missing SKU or barcode becomes a dash; an empty string stays empty. The category
    // above differs, as there an empty name gives the dash too.
    row.insert(QStringLiteral("sku"), item.sku ? *item.sku : QStringLiteral("—"));
    row.insert(QStringLiteral("barcode"), item.barcode ? *item.barcode : QStringLiteral("—"));
    row.insert(QStringLiteral("price"), item.priceInclTax);
    // The item holds a fraction and the column shows a percentage: 0.15 becomes 15. A missing rate
    // is shown as 0.
    row.insert(QStringLiteral("tax"), item.taxPercent.value_or(0) * 100);
    return row;
}

// Builds rows, columns, grid and paginator from one page of items. Nothing here updates
// afterwards: a new page means a new table, and the paginator only reports choices through the
// callbacks.
InventoryPlutoTable::InventoryPlutoTable(Params params, QWidget* parent) : QWidget(parent)
{
    const QString lang = languageOf(this);
    // Shared, because the renderers and painters made from it go on reading it long after this
    // constructor has returned.
    auto byId = std::make_shared<QHash<int, InventoryItemEntity>>();
    QList<ui::GridRow> rows;
    for (const auto& item : params.items) {
        // If two items had the same id, both rows would remain but the later item would supply the
        // stock and picture of both.
        byId->insert(item.itemId, item);
        rows << rowFor(item, lang, params.lists);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto columns = columnsFor(lang, params.lists, byId);
    // The image column gets its painter here, because the thumbs it makes belong to this table.
    for (auto& c : columns)
        if (c.field == QLatin1String("image"))
            c.cellPainter = thumbPainter(byId);
    m_grid = new ui::AppPlutoGrid(ui::AppPlutoGrid::Params{columns, rows, {}, nullptr, params.timers}, this);
    column->addWidget(m_grid, 1);
    const auto& p = params.pagination;
    // A page size below 1 would leave the size choice without a sensible value, so the number of
    // rows received takes its place: perPage 0 with 37 items shows 37. The current page is
    // likewise raised to at least 1.
    const int pageSize = p.perPage < 1 ? static_cast<int>(params.items.size()) : p.perPage;
    m_paginator = new InventoryTablePaginator({std::max(1, p.currentPageNumber), rules::pageCount(p.total, p.perPage), p.total, pageSize,
                                               params.onPage, params.onPageSize},
                                              this);
    column->addWidget(m_paginator);
    // Called from inside the constructor, once grid and paginator exist. The grid remains the
    // table's child, so the receiver must not use it after the table is gone.
    if (params.onGrid)
        params.onGrid(m_grid);
    followTheme(this);
}

// ---- banners ----

InventoryScanListeningBanner::InventoryScanListeningBanner(std::function<void()> onCancel, QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new ui::AppPulseDot(palette().color(QPalette::Highlight), true, 8, false, this));
    auto* label = new QLabel(ui::tx(this, "Scanner mode active — scan a barcode", "وضع الماسح مفعّل — قم بمسح الباركود"), this);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 1);
    m_cancel = new QPushButton(ui::tx(this, "Cancel", "إلغاء"), this);
    m_cancel->setFlat(true);
    // The handler owns the callback, which was moved in, and an empty one makes the press do
    // nothing.
    connect(m_cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
        if (onCancel)
            onCancel();
    });
    row->addWidget(m_cancel);
    followTheme(this);
}

ScanFeedbackBanner::ScanFeedbackBanner(Params params, QWidget* parent) : QFrame(parent), m_tone(params.tone)
{
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->addWidget(ui::textLabel(params.tone == ScanFeedbackTone::success ? QStringLiteral("✓") : QStringLiteral("!"), this));
    auto* texts = new QVBoxLayout;
    m_title = plainLabel(params.title, this);
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    texts->addWidget(m_title);
    m_message = plainLabel(params.message, this);
    // An empty message still has its label, only hidden, so the title stands alone without a blank
    // line under it.
    m_message->setVisible(!params.message.isEmpty());
    texts->addWidget(m_message);
    row->addLayout(texts, 1);
    // Without a callback there is no cross at all, so a banner that cannot be dismissed does not
    // look as if it could.
    if (params.onDismiss) {
        m_dismiss = new QToolButton(this);
        m_dismiss->setText(QStringLiteral("×"));
        m_dismiss->setToolTip(ui::tx(this, "Cancel", "إلغاء"));
        connect(m_dismiss, &QToolButton::clicked, this, params.onDismiss);
        row->addWidget(m_dismiss);
    }
    followTheme(this);
    if (params.overlay) {
        // Over the camera's picture: a card of its own, not the page's transparent row.
        setAutoFillBackground(true);
        QPalette card = palette();
        // Auto-fill paints with the palette's Window colour, so that is the role to change.
        card.setColor(QPalette::Window, ui::themeOf(this).scheme.surfaceContainerHigh);
        setPalette(card);
    }
}

// ---- pop-up list ----

namespace {

// The list's surface: the high container colour with rounded corners and a faint edge.
class InventoryMenuSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.6), 1));
        p.setBrush(s.surfaceContainerHigh);
        // The half-unit inset keeps a line of width 1 wholly inside the widget; drawn on the bare
        // rectangle, its outer half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

// Opens a list of choices next to the anchor as a route of the modal navigator. The result is null
// when nothing was opened: no anchor, a hidden one, or no entries. Picking a row closes the list
// before its action runs. With anchorWidth the list is as wide as the anchor, as a field's
// drop-down is; otherwise it is as wide as its longest text.
ui::ModalRoute* openInventoryMenu(QWidget* anchor, QList<InventoryMenuEntry> entries, bool anchorWidth)
{
    if (!anchor || !anchor->isVisible() || entries.isEmpty())
        return nullptr;
    auto* nav = ui::ModalNavigator::of(anchor);
    QWidget* window = nav->window();
    auto* menu = new InventoryMenuSurface;
    menu->setObjectName(QStringLiteral("inventoryMenu"));
    // The menu is not a child of the anchor and would not inherit its direction, so it is copied
    // over.
    menu->setLayoutDirection(anchor->layoutDirection());
    auto* outer = new QVBoxLayout(menu);
    outer->setContentsMargins(0, 6, 0, 6);
    auto* scroll = new QScrollArea(menu);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(0);
    int widest = 0;
    const QFontMetrics metrics(ui::themeOf(anchor).style(ui::TextRole::bodyMedium).font());
    for (auto& entry : entries) {
        QPointer<QWidget> held(menu);
        auto choose = std::move(entry.choose);
        // The first flag says whether the entry has a checked state at all, the second what it is,
        // so an entry with none differs from one that is unchecked.
        auto* row = new dynamic_form::OptionRow(entry.text, entry.checked.has_value(), entry.checked.value_or(false), [held, choose] {
            // Closed first: what the entry does may rebuild the field it opened from.
            if (held)
                ui::ModalNavigator::closeIfTop(held);
            if (choose)
                choose();
        }, std::nullopt, list);
        row->setFixedHeight(48);
        column->addWidget(row);
        // A text 150 wide with a check state needs 150 + 26 + 20 + 12 = 208; the same text without
        // one needs 182, which the minimum of 200 below then replaces.
        widest = std::max(widest, metrics.horizontalAdvance(entry.text) + (entry.checked ? 26 : 0) + 20 + 12);
    }
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    outer->addWidget(scroll);
    // Each row is fixed at 48, and the 12 is the outer layout's margin of 6 above and below: five
    // entries make 252.
    const int listHeight = int(entries.size()) * 48 + 12;
    const int wanted = anchorWidth ? anchor->width() : std::max(widest, 200);
    QPointer<QWidget> at(anchor);
    const bool rtl = anchor->layoutDirection() == Qt::RightToLeft;
    // The place is worked out from the anchor's position on every layout, not once at opening, so
    // the list follows an anchor that has moved. An anchor that has been deleted gives an empty
    // rectangle.
    ui::ModalRoute* route = nav->push(menu, [at, window, listHeight, wanted, anchorWidth, rtl](const QRect& win, const QWidget*) {
        if (!at)
            return QRect();
        const QRect a(at->mapTo(window, QPoint(0, 0)), at->size());
        // Width and height each leave at least 8 free on both sides of the window; a list cut
        // short by this scrolls.
        const int w = std::min(wanted, win.width() - 16);
        const int h = std::min(listHeight, win.height() - 16);
        int x = anchorWidth ? a.left() : (rtl ? a.right() + 1 - w : a.left());
        // In a window 400 wide a list of 200 may start anywhere from 8 to 192. The inner max keeps
        // the upper bound from falling below 8, as std::clamp requires.
        x = std::clamp(x, 8, std::max(8, win.width() - 8 - w));
        int y = a.bottom() + 1;
        // A list that would run past the bottom moves up just enough to fit. In a window 600 high,
        // a list of 252 starting at 500 would end at 752, beyond 592, so it starts at 600 - 8 -
        // 252 = 340 and may cover its anchor.
        if (y + h > win.height() - 8)
            y = std::max(8, win.height() - 8 - h);
        return QRect(x, y, w, h);
    });
    // The page behind is not dimmed, but the barrier is there and a click on it closes the list.
    route->setBarrierColor(Qt::transparent);
    route->setBarrierDismissible(true);
    route->relayout();
    return route;
}

// ---- filter button, sheet and chips ----

InventoryFilterButton::InventoryFilterButton(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent)
    : ui::AppToolbarIconButton(ui::AppIcon::filterReset, ui::tx(parent, "Filter", "تصفية"), ui::themeOf(parent).scheme.onSurfaceVariant, parent),
      m_bloc(std::move(bloc)), m_timers(timers)
{
    setObjectName(QStringLiteral("inventoryFilterButton"));
    setOnTap([this] { openSheet(); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { refresh(); });
    refresh();
}

// Runs on every state change of the bloc, so it stops at once when the number of active parts is
// the same. With none active the badge is taken away, not shown as 0.
void InventoryFilterButton::refresh()
{
    const int count = m_bloc->state().currentFilter.count();
    if (count == m_count)
        return;
    m_count = count;
    setCount(count >= 1 ? std::optional(count) : std::nullopt);
    paintTone();
}

void InventoryFilterButton::paintTone()
{
    // An active filter takes the primary tone; none leaves the funnel muted.
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    setColor(m_count >= 1 ? s.primary : s.onSurfaceVariant);
}

// The tone is a fixed colour read from the theme, so it has to be read again when the palette
// changes or the button moves to another parent. The base class handles the event first.
void InventoryFilterButton::changeEvent(QEvent* e)
{
    ui::AppToolbarIconButton::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ParentChange)
        paintTone();
}

void InventoryFilterButton::openSheet()
{
    // Made under the button so it reads the language and look where it opens.
    auto* panel = new InventoryFilterPanel(m_bloc, m_timers, this);
    ui::ModalShellOptions o;
    o.title = ui::tx(this, "Filters", "التصفية");
    // The kit's pills at the foot: Reset outlined on one share of the width, Apply filled on two.
    auto* reset = new ui::AppActionButton(ui::tx(this, "Reset", "إعادة تعيين"));
    reset->setObjectName(QStringLiteral("inventoryFilterReset"));
    reset->setFilled(false);
    reset->setOnPressed([panel] { panel->reset(); });
    auto* apply = new ui::AppActionButton(ui::tx(this, "Apply filters", "تطبيق التصفية"));
    apply->setObjectName(QStringLiteral("inventoryFilterApply"));
    // Apply and Reset stand in the sheet's foot, outside the panel, and act on it through these
    // calls; the panel then closes the sheet itself.
    apply->setOnPressed([panel] { panel->apply(); });
    auto* actions = new QWidget;
    auto* shares = new QHBoxLayout(actions);
    shares->setContentsMargins(0, 0, 0, 0);
    shares->setSpacing(8);
    // An ignored width hint and no minimum leave the width to the stretch factors alone, however
    // long the translated texts are: 308 less the spacing of 8 gives 100 for Reset and 200 for
    // Apply.
    for (auto* b : {reset, apply}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(0);
    }
    shares->addWidget(reset, 1);
    shares->addWidget(apply, 2);
    o.actions = {actions};
    o.actionsFill = true;
    // A side sheet from the end edge, a third of a window of 920 or wider; a bottom sheet below.
    ui::AdaptiveOptions modal;
    // Decided once, at opening; the shell's expand option below takes the same value, so the shape
    // and its content agree.
    modal.expanded = window()->width() >= 920;
    modal.desktop = ui::ModalShape::sideSheet;
    modal.widthFraction = 1.0 / 3.0;
    // Lifts the upper limit, so the fraction alone sets the side sheet's width: a window 1500 wide
    // gives 500.
    modal.maxWidth = std::numeric_limits<double>::max();
    modal.showDragHandle = true;
    modal.barrierColor = ui::withOpacity(ui::themeOf(this).scheme.outline, 0.3);
    modal.semanticLabel = ui::tx(this, "Filter", "تصفية");
    o.expand = *modal.expanded;
    ui::AppModal::adaptive(this, new ui::AppModalShell(panel, o, this), modal);
}

InventoryMultiSelectBox::InventoryMultiSelectBox(QWidget* parent) : QAbstractButton(parent)
{
    setMinimumHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_row = new QHBoxLayout(this);
    ui::setLogicalMargins(m_row, ui::DirectionalInsets{8, 6, 36, 6}); // the end keeps room for the chevron
    m_row->setSpacing(4);
}

// Replaces the whole content of the field. The number handed to remove is the position in chosen,
// so the caller must keep its own list in the same order. openable tells whether there is anything
// left to choose.
void InventoryMultiSelectBox::setChoices(const QStringList& chosen, std::function<void(int)> remove, const QString& placeholder, bool openable)
{
    m_chosen = chosen;
    m_openable = openable;
    // Disabled only when there is nothing to open and nothing to remove. With every choice taken
    // it has to stay enabled, because Qt disables children with their parent and the chips'
    // crosses would stop working.
    setEnabled(openable || !chosen.isEmpty());
    setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    while (auto* item = m_row->takeAt(0)) {
        // This may run from the click of a chip in this row, so the old chips are deleted later,
        // not while their handler is still running.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (chosen.isEmpty()) {
        auto* hint = new QLabel(placeholder, this);
        hint->setTextFormat(Qt::PlainText);
        ui::setLabelColor(hint, ui::themeOf(this).scheme.onSurfaceVariant);
        m_row->addWidget(hint);
    }
    for (int i = 0; i < chosen.size(); ++i)
        m_row->addWidget(new ui::AppRemovableChip(chosen[i], [remove, i] { remove(i); }, std::nullopt, this));
    m_row->addStretch(1);
    update();
}

void InventoryMultiSelectBox::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Themes that leave the low container colour unset get the plain surface instead.
    p.setBrush(s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface);
    p.setPen(QPen(ui::withOpacity(s.outline, 0.18), 0.6));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.3, 0.3, -0.3, -0.3), 8, 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Paler when no choice is left, the only sign that a press will open nothing while the chips
    // remain usable.
    const QColor chevron = m_openable ? s.onSurfaceVariant : ui::withOpacity(s.onSurfaceVariant, 0.4);
    // The icon is 16 wide and stands 12 from the end: in a box 300 wide it fills 272 to 288. The
    // layout's end margin of 36 keeps the chips 8 away from it.
    ui::paintIcon(p, ui::AppIcon::chevronDown, QRectF(rtl ? 12 : width() - 28, height() / 2.0 - 8, 16, 16), chevron);
}

// Edits a copy of the applied filter. Fields and chips change m_draft alone, and the stock list
// does not react until apply hands the draft to the bloc. The copy is read through m_bloc, since
// the parameter has already been moved from.
InventoryFilterPanel::InventoryFilterPanel(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_timers(timers), m_draft(m_bloc->state().currentFilter)
{
    auto* column = new QVBoxLayout(this);
    m_summary = new QWidget(this);
    auto* summaryRow = new QHBoxLayout(m_summary);
    m_summaryText = new QLabel(m_summary);
    m_summaryText->setTextFormat(Qt::PlainText);
    summaryRow->addWidget(m_summaryText, 1);
    m_clearAll = new QPushButton(ui::tx(this, "Clear all", "مسح الكل"), m_summary);
    m_clearAll->setFlat(true);
    // Empties the draft only; the applied filter stays until Apply is pressed.
    connect(m_clearAll, &QPushButton::clicked, this, [this] { setDraft(InventoryFilter::empty()); });
    summaryRow->addWidget(m_clearAll);
    column->addWidget(m_summary);
    // A layout of its own holds the status field's place, so a dropdown made again later returns
    // to the same spot.
    m_statusSlot = new QVBoxLayout;
    m_statusSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_statusSlot);
    column->addSpacing(20);
    auto caption = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setTextFormat(Qt::PlainText);
        QFont f = ui::themeOf(this).style(ui::TextRole::labelSmall).withWeight(600).font();
        l->setFont(f);
        ui::setLabelColor(l, ui::themeOf(this).scheme.onSurfaceVariant);
        return l;
    };
    column->addWidget(caption(ui::tx(this, "Type", "النوع")));
    m_types = new InventoryMultiSelectBox(this);
    m_types->setObjectName(QStringLiteral("inventoryTypeField"));
    column->addWidget(m_types);
    column->addSpacing(20);
    column->addWidget(caption(ui::tx(this, "Category", "الفئة")));
    m_categories = new InventoryMultiSelectBox(this);
    m_categories->setObjectName(QStringLiteral("inventoryCategoryField"));
    column->addWidget(m_categories);
    column->addStretch(1);
    // Each box opens the choices not taken yet, directly under it and as wide as it.
    QPointer<InventoryFilterPanel> self(this);
    // The entries are gathered at the click, from the lists and draft of that moment. While the
    // lists have not loaded there are no entries, and no menu opens.
    connect(m_types, &QAbstractButton::clicked, this, [this, self] {
        const auto* lists = m_bloc->state().filterLists.loadedLists();
        const QString lang = languageOf(this);
        QList<InventoryMenuEntry> entries;
        // A type already in the draft is left out, so toggling an offered one always adds it. The
        // label is the name in the current language, then the type's raw value, then nothing.
        for (const auto& t : lists ? lists->itemTypes : QList<ItemTypeEntity>{})
            if (!m_draft.types.contains(t))
                entries.append({t.name.valueFor(lang).value_or(t.value.value_or(QString())), std::nullopt, [self, t] {
                                    if (self)
                                        self->setDraft(self->m_draft.toggledType(t));
                                }});
        if (!entries.isEmpty())
            openInventoryMenu(m_types, entries, true);
    });
    // Works as the type field does, except that a category without a name in the language has no
    // raw value to fall back on.
    connect(m_categories, &QAbstractButton::clicked, this, [this, self] {
        const auto* lists = m_bloc->state().filterLists.loadedLists();
        const QString lang = languageOf(this);
        QList<InventoryMenuEntry> entries;
        for (const auto& c : lists ? lists->itemCategories : QList<InventoryCategoryEntity>{})
            if (!m_draft.categories.contains(c))
                entries.append({c.name.valueFor(lang).value_or(QString()), std::nullopt, [self, c] {
                                    if (self)
                                        self->setDraft(self->m_draft.toggledCategory(c));
                                }});
        if (!entries.isEmpty())
            openInventoryMenu(m_categories, entries, true);
    });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
    rebuild();
    // Asked for last, when the panel already listens and has drawn itself, so the lists are picked
    // up by the rebuild that follows their arrival.
    m_bloc->loadFilterLists();
}

// Every edit passes through here, so the draft and what the panel shows cannot drift apart.
void InventoryFilterPanel::setDraft(InventoryFilter draft)
{
    m_draft = std::move(draft);
    rebuild();
}

// Redraws from the draft and the bloc's lists. It also runs on any state change of the bloc, and
// then leaves the draft as it is, so edits not yet applied survive lists that arrive or stock that
// reloads.
void InventoryFilterPanel::rebuild()
{
    const auto* lists = m_bloc->state().filterLists.loadedLists();
    const QString lang = languageOf(this);
    const bool summary = !m_draft.isEmpty();
    // On the first run there is no earlier value, so this is false and no relayout is asked for.
    const bool summaryChanged = m_summaryShown && *m_summaryShown != summary;
    m_summaryShown = summary;
    m_summary->setVisible(summary);
    m_summaryText->setText(QStringLiteral("%1 %2").arg(m_draft.count()).arg(ui::tx(this, "Active filters", "التصفيات المفعلة").toLower()));
    // The kit's labelled dropdown holds fixed options: a new one only when the lists change them.
    const QList<InventoryActiveFilter> statuses = rules::statusOptions(lists);
    if (!m_status || statuses != m_statusOptions) {
        m_statusOptions = statuses;
        QVector<ui::AppDropdownOption> options;
        for (auto status : statuses)
            options.append({static_cast<int>(status), rules::statusText(status).resolve(lang)});
        // This can run inside the old dropdown's own change handler, through setDraft, so it must
        // not be deleted on the spot.
        if (m_status)
            m_status->deleteLater();
        m_status = new ui::AppLabeledDropdown(ui::tx(this, "Status", "الحالة"), static_cast<int>(m_draft.active), options,
                                              [this](const QVariant& v) { setDraft(m_draft.copyWith(static_cast<InventoryActiveFilter>(v.toInt()))); },
                                              this);
        m_status->setObjectName(QStringLiteral("inventoryStatusField"));
        m_statusSlot->addWidget(m_status);
    }
    // Brings a kept dropdown back in line with a draft changed elsewhere, for example by Clear
    // all. The lookup goes by stored value, because a status's position depends on which options
    // are offered; one that is not offered gives -1, which selects nothing.
    m_status->box()->setCurrentIndex(m_status->box()->findData(static_cast<int>(m_draft.active)));
    QStringList typeLabels;
    for (const auto& t : m_draft.types)
        typeLabels << t.name.valueFor(lang).value_or(t.value.value_or(QString()));
    QStringList categoryLabels;
    for (const auto& c : m_draft.categories)
        categoryLabels << c.name.valueFor(lang).value_or(QString());
    // Counts the choices not taken yet. The result decides whether the field can open, and without
    // loaded lists it is 0.
    const auto remainingTypes = lists ? std::count_if(lists->itemTypes.begin(), lists->itemTypes.end(),
                                                      [&](const auto& t) { return !m_draft.types.contains(t); })
                                      : 0;
    const auto remainingCategories = lists ? std::count_if(lists->itemCategories.begin(), lists->itemCategories.end(),
                                                           [&](const auto& c) { return !m_draft.categories.contains(c); })
                                           : 0;
    const QString all = ui::tx(this, "All", "الكل");
    // The labels were collected in the draft's order, so chip i is type i. The chips are rebuilt
    // after each removal, which keeps the numbers valid.
    m_types->setChoices(typeLabels, [this](int i) { setDraft(m_draft.withoutType(m_draft.types.value(i))); }, all, remainingTypes > 0);
    m_categories->setChoices(categoryLabels, [this](int i) { setDraft(m_draft.withoutCategory(m_draft.categories.value(i))); }, all,
                             remainingCategories > 0);
    followTheme(this);
    // A bottom sheet keeps the height its content had when it opened: it follows the summary line
    // coming and going once the layouts have taken it in.
    if (summaryChanged)
        QMetaObject::invokeMethod(this, [this] {
            if (auto* route = ui::ModalNavigator::routeOf(this))
                route->relayout();
        }, Qt::QueuedConnection);
}

// Closes the sheet a moment after the filter was sent, or at once when there is no timer factory.
// The panel may be closed by other means during the wait, so it is held by a guarded pointer and
// checked again.
void InventoryFilterPanel::closeLater()
{
    QPointer<InventoryFilterPanel> self(this);
    // Panel and timers are parameters, not captures, for a reason: the lambda object is gone as
    // soon as closeLater returns, while the waiting coroutine keeps its own copies of its
    // parameters.
    auto wait = [](QPointer<InventoryFilterPanel> panel, TimerFactory* timers) -> QCoro::Task<> {
        if (timers)
            co_await delay(*timers, 100);
        // Only a sheet still shown is closed.
        if (panel)
            ui::closeModalOf(panel);
    };
    runDetached(wait(self, m_timers));
}

void InventoryFilterPanel::apply()
{
    // Sent before the close begins, while the draft surely still exists.
    m_bloc->applyFilter(m_draft);
    closeLater();
}

// Clears the applied filter straight away, unlike Clear all in the panel, which only empties the
// draft. The draft itself is not touched.
void InventoryFilterPanel::reset()
{
    m_bloc->clearFilter();
    closeLater();
}

InventoryActiveFiltersBar::InventoryActiveFiltersBar(std::shared_ptr<InventoryBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 10, 0, 0);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

void InventoryActiveFiltersBar::removeChip(int index)
{
    if (index >= 0 && index < m_removers.size())
        m_removers[index]();
}

void InventoryActiveFiltersBar::rebuild()
{
    const InventoryFilter filter = m_bloc->state().currentFilter;
    // The first call always goes on, even for an empty filter, so that the visibility gets set;
    // later ones stop here when the filter has not changed.
    if (m_built && filter == m_shown && filter.toQuerySegments() == m_shown.toQuerySegments())
        return;
    m_built = true;
    m_shown = filter;
    auto* column = layout();
    while (auto* item = column->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_texts.clear();
    m_removers.clear();
    m_clearAll = nullptr;
    setVisible(!filter.isEmpty());
    if (filter.isEmpty())
        return;
    const QString lang = languageOf(this);
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(ui::textLabel(ui::tx(this, "Active filters", "التصفيات المفعلة"), header), 1);
    auto bloc = m_bloc;
    // Offered from two active parts on; for one, its chip does the same.
    if (filter.count() > 1) {
        m_clearAll = new QPushButton(ui::tx(this, "Clear all", "مسح الكل"), header);
        m_clearAll->setFlat(true);
        connect(m_clearAll, &QPushButton::clicked, this, [bloc] { bloc->clearFilter(); });
        headerRow->addWidget(m_clearAll);
    }
    column->addWidget(header);
    auto* chips = new QWidget(this);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 8, 0, 0);
    chipRow->setSpacing(4);
    // Label and remover are added together, so position i means the same chip in both lists.
    auto addChip = [&](const QString& label, std::function<void()> remove) {
        m_texts << label;
        m_removers << remove;
        chipRow->addWidget(new ui::AppRemovableChip(label, remove, std::nullopt, chips));
    };
    if (filter.active != InventoryActiveFilter::all)
        addChip(ui::tx(this, "Status", "الحالة") + QStringLiteral(": ") + rules::statusText(filter.active).resolve(lang), [bloc] {
            const InventoryFilter next = bloc->state().currentFilter.cleared(InventoryFilterSlot::active);
            if (next.isEmpty())
                bloc->clearFilter();
            else
                bloc->applyFilter(next);
        });
    // These removers start from the filter the chips were built for. Each change of the filter
    // builds new chips, so that copy matches what is on screen.
    for (const auto& t : filter.types)
        addChip(ui::tx(this, "Type", "النوع") + QStringLiteral(": ") + t.name.valueFor(lang).value_or(t.value.value_or(QString())),
                [bloc, filter, t] { bloc->applyFilter(filter.withoutType(t)); });
    for (const auto& c : filter.categories)
        addChip(ui::tx(this, "Category", "الفئة") + QStringLiteral(": ") + c.name.valueFor(lang).value_or(QString()),
                [bloc, filter, c] { bloc->applyFilter(filter.withoutCategory(c)); });
    // Keeps the chips together at the start of the line at their own width.
    chipRow->addStretch(1);
    column->addWidget(chips);
    followTheme(this);
}

} // namespace tavrin::inventory
