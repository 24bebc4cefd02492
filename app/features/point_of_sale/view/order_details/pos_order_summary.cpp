/*
 * Builds the two parts of an order's detail view: a summary with three cards, and a table of the
 * order's lines with totals under it. The summary composes its cards from info lines and passes
 * presses on the print entry and the link to the callbacks in its parameters. The table turns the
 * lines into grid rows, then keeps a row of plain labels below the grid in step with the grid's
 * columns, rows and scrolling. Both are filled once, in their constructors, from the values given
 * to them; they watch no data.
 */
#include "features/point_of_sale/view/order_details/pos_order_summary.h"

#include "core/l10n/bidi_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/common/elided_text.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::pos::order_details {


namespace {

class Glyph : public QWidget {
public:
    Glyph(sheet::SheetIcon icon, QColor color, int size, QWidget* parent) : QWidget(parent), m_icon(icon), m_color(color)
    {
        setFixedSize(size, size);
    }
    // When set, this draws in place of the icon. Setting it does not repaint by itself, so it
    // belongs before the first paint.
    std::function<void(QPainter&, const QRectF&)> custom;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (custom)
            custom(p, QRectF(rect()));
        else
            sheet::paintSheetIcon(p, m_icon, QRectF(rect()), m_color);
    }

private:
    sheet::SheetIcon m_icon;
    QColor m_color;
};

class MenuDots : public QAbstractButton {
public:
    explicit MenuDots(QWidget* parent) : QAbstractButton(parent)
    {
        // 2.6% of the window height plus 8, and at least 20: a height of 800 gives 20 + 8 = 28.
        const int s = std::max(20, int(ui::windowHeight(parent) * 0.026) + 8);
        setFixedSize(s, s);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::Ctx::colorScheme(this).onSurface);
        // At a width of 28 the dots have a radius of 2 and centres at heights 7, 14 and 21.
        const double r = width() / 14.0;
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(width() / 2.0, height() / 2.0 + i * width() / 4.0), r, r);
    }
};

// A label that acts on a left release and emits no signal of its own; its action is the function
// it was given, and an empty one does nothing.
class Link : public QLabel {
public:
    Link(const QString& text, std::function<void()> onTap, QWidget* parent) : QLabel(parent), m_onTap(std::move(onTap))
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        ui::setLabelColor(this, ui::themeOf(parent ? parent : this).scheme.onSurface);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

PosInfoLine::PosInfoLine(sheet::SheetIcon icon, bool isPrice, const QString& text, std::optional<QColor> iconColor, QWidget* parent)
    : QWidget(parent), m_text(text)
{
    setObjectName(QStringLiteral("posInfoLine"));
    const QWidget* c = parent ? parent : this;
    const auto& s = ui::Ctx::colorScheme(c);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(int(15 * till::widthRatio(c)));
    // The icon must be the first item of the row: PosOrderSummarySection fetches it from position
    // 0 to turn the status icon into a dot.
    row->addWidget(new Glyph(icon, iconColor.value_or(s.outline), 18, this));
    if (isPrice) {
        ui::TextStyle st = ui::Ctx::textTheme(c)[ui::TextRole::bodyMedium].withColor(s.onSurface);
        row->addWidget(new ui::SarPrice(text, st, this), 1, Qt::AlignLeading);
    } else {
        auto* t = new ui::ElidedText({.maxLines = 1}, this);
        t->setFont(till::font(c, 13.5, 500));
        t->setColor(s.onSurface);
        t->setText(text);
        row->addWidget(t, 1);
    }
}

// Takes over the widgets given to it: children and action get the card as parent, whoever was
// their parent before, and are deleted with it. The action may be null; the title then has the
// whole head row.
PosMetricCard::PosMetricCard(const QString& title, QList<QWidget*> children, QWidget* action, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("posMetricCard"));
    const QWidget* c = parent ? parent : this;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 8);
    col->setSpacing(0);
    auto* head = new QHBoxLayout;
    auto* t = new QLabel(title, this);
    t->setTextFormat(Qt::PlainText);
    t->setFont(till::font(c, 14.5, 700));
    ui::setLabelColor(t, ui::Ctx::colorScheme(c).primary);
    head->addWidget(t, 1);
    if (action) {
        action->setParent(this);
        head->addWidget(action);
    }
    col->addLayout(head);
    col->addSpacing(int(8 * till::heightRatio(c)));
    for (QWidget* w : children) {
        w->setParent(this);
        col->addWidget(w);
    }
    col->addStretch(1);
}

void PosMetricCard::paintEvent(QPaintEvent*)
{
    const auto& s = ui::Ctx::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::withOpacity(s.outline, 0.3), 1));
    p.setBrush(till::cardFill(this));
    // A 1 px pen is centred on its path, so the half pixel inset keeps the border inside the
    // widget: 100 px of width are drawn from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// Matches without regard to case or outer spaces, so " In_Progress " is known. A status it does
// not know comes back exactly as stored, spaces and case included.
QString PosOrderSummarySection::localizedOrderStatus(const QWidget* w, const QString& status)
{
    const QString s = status.trimmed().toLower();
    if (s == QLatin1String("completed"))
        return ui::tx(w, "Completed", "مكتمل");
    if (s == QLatin1String("in progress") || s == QLatin1String("in_progress") || s == QLatin1String("on process"))
        return ui::tx(w, "In Progress", "قيد التنفيذ");
    return status;
}

// Without tenders the order's own payment method stands in. Otherwise the names are trimmed,
// blanks skipped and repeats dropped in order of first appearance: Cash, Card, Cash gives "Cash,
// Card". The comparison minds case.
QString PosOrderSummarySection::uniqueMethods(const QWidget* w, const PosOrderEntity& order, const std::vector<TenderEntity>& tenders)
{
    if (tenders.empty())
        return order.paymentMethod && !order.paymentMethod->isEmpty() ? *order.paymentMethod : ui::tx(w, "Not Provided", "لايوجد");
    QStringList names;
    for (const auto& t : tenders) {
        const QString m = t.method.trimmed();
        if (!m.isEmpty() && !names.contains(m))
            names << m;
    }
    return names.join(QStringLiteral(", "));
}

PosOrderSummarySection::PosOrderSummarySection(Params p, QWidget* parent) : QWidget(parent), m_p(std::move(p))
{
    setObjectName(QStringLiteral("posOrderSummarySection"));
    const QWidget* c = parent ? parent : this;
    const auto& s = ui::Ctx::colorScheme(c);
    const bool dark = s.isDark();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(0);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(ui::tx(c, "Order Details", "تفاصيل الطلب"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(till::font(c, 20, 800));
    ui::setLabelColor(title, s.onSurface);
    head->addWidget(title, 1);
    auto* dots = new MenuDots(this);
    dots->setToolTip(ui::tx(c, "view more details", "عرض المزيد من التفاصيل"));
    dots->setAccessibleName(dots->toolTip());
    m_menu = new QMenu(this);
    const QColor iconColor = dark ? ui::withOpacity(Qt::white, 0.7) : s.primary;
    auto addEntry = [&](const QString& label, ui::Glyph g, std::function<void()> run) {
        QAction* a = m_menu->addAction(ui::glyphIcon(g, 18, iconColor), label);
        // run is copied into the connection, since the function passed to addEntry() is gone after
        // the call.
        connect(a, &QAction::triggered, this, [run] { run(); });
    };
    // The callback is looked at when the entry is chosen, so an unset one makes the entry do
    // nothing.
    addEntry(ui::tx(c, "Print Receipt", "طباعة إيصال"), ui::Glyph::printer, [this] {
        if (m_p.onPrintReceipt)
            m_p.onPrintReceipt();
    });
    const QString email = ui::tx(c, "Email Receipt", "إرسال إيصال بالبريد");
    const QString whatsapp = ui::tx(c, "WhatsApp Receipt", "إرسال عبر واتساب");
    // They only say what they are, in one neutral toast at a time.
    addEntry(email, ui::Glyph::info, [this, email] { ui::showNeutralToast(this, email, m_p.timers); });
    addEntry(whatsapp, ui::Glyph::info, [this, whatsapp] { ui::showNeutralToast(this, whatsapp, m_p.timers); });
    connect(dots, &QAbstractButton::clicked, this, [this, dots] { m_menu->popup(dots->mapToGlobal(QPoint(0, dots->height()))); });
    head->addWidget(dots);
    m_menuButton = dots;
    col->addLayout(head);
    col->addSpacing(int(12 * till::heightRatio(c)));

    const QString none = ui::tx(c, "Not Provided", "لايوجد");
    const auto& cu = m_p.order.customer;
    // A value of spaces alone counts as missing, but a real one is shown untrimmed.
    auto value = [&](const std::optional<QString>& v) { return v && !v->trimmed().isEmpty() ? *v : none; };
    auto line = [&](sheet::SheetIcon icon, const QString& label, const QString& v) {
        return new PosInfoLine(icon, false, label + QStringLiteral(": ") + v, std::nullopt, this);
    };
    // Only a real phone number goes through ltrRun(); the Not Provided text keeps the direction of
    // its language.
    auto* customerCard = new PosMetricCard(
        ui::tx(c, "  Customer Details", "بيانات العميل"),
        {line(sheet::SheetIcon::person, ui::tx(c, "Full name", "الاسم الكامل"), cu && !cu->fullName.trimmed().isEmpty() ? cu->fullName : none),
         line(sheet::SheetIcon::phone, ui::tx(c, "Phone No.", "الهاتف"), cu && cu->phoneNumber && !cu->phoneNumber->trimmed().isEmpty() ? ltrRun(*cu->phoneNumber) : none),
         line(sheet::SheetIcon::envelope, ui::tx(c, "Email", "الإيميل"), value(cu ? cu->email : std::nullopt))},
        nullptr, this);
    const QLocale locale(ui::Ctx::isAr(c) ? QLocale::Arabic : QLocale::English);
    // The clock has twelve hours: 15:05 local time reads 3:05 PM in English.
    const QDateTime local = m_p.order.createdAt.toLocalTime();
    const QString created = locale.toString(local.date(), ui::Ctx::isAr(c) ? QStringLiteral("d MMM yyyy") : QStringLiteral("MMM d, yyyy"))
                          + QLatin1Char(' ') + locale.toString(local.time(), QStringLiteral("h:mm AP"));
    auto* status = new PosInfoLine(sheet::SheetIcon::note, false,
                                   ui::tx(c, "Status", "الحالة") + QStringLiteral(": ") + localizedOrderStatus(c, m_p.order.status),
                                   QColor::fromRgba(m_p.order.setLabelColor()), this);
    // The status dot: a filled circle in the status colour.
    if (auto* g = static_cast<Glyph*>(status->layout()->itemAt(0)->widget())) {
        const QColor dot = QColor::fromRgba(m_p.order.setLabelColor());
        // In the 18 px icon the 3 px inset leaves a circle 12 px wide. The colour is captured by
        // value because painting happens after this block has ended.
        g->custom = [dot](QPainter& p, const QRectF& r) {
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            p.drawEllipse(r.adjusted(3, 3, -3, -3));
        };
        g->setProperty("statusColor", dot);
    }
    auto* orderCard = new PosMetricCard(
        ui::tx(c, "Order Information", "معلومات الطلب"),
        {line(sheet::SheetIcon::note, ui::tx(c, "Order ID", "رقم الطلب"), QString::number(m_p.order.id)), status,
         line(sheet::SheetIcon::note, ui::tx(c, "Creation Time", "وقت الإنشاء"), created)},
        nullptr, this);
    auto* link = new Link(ui::tx(c, "View Details", "عرض التفاصيل"), [this] {
        if (m_p.onViewTenders)
            m_p.onViewTenders();
    }, this);
    m_link = link;
    auto* paymentCard = new PosMetricCard(
        ui::tx(c, "Payment Breakdown", "تفاصيل الدفع"),
        {line(sheet::SheetIcon::note, ui::tx(c, "Items", "العناصر"), QString::number(m_p.itemsCount)),
         new PosInfoLine(sheet::SheetIcon::payments, true,
                         ui::tx(c, "Order Total", "إجمالي الطلب") + QStringLiteral(": ") + till::money(m_p.order.totalPrice), std::nullopt, this),
         new PosInfoLine(sheet::SheetIcon::payments, false, uniqueMethods(c, m_p.order, m_p.tenders), std::nullopt, this)},
        link, this);
    m_cards = {customerCard, orderCard, paymentCard};
    // Decided once at construction: from 920 px up the cards share one row in equal parts, below
    // that they are stacked.
    m_sideBySide = ui::windowWidth(c) >= 920;
    if (m_sideBySide) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(10 * till::widthRatio(c)));
        // AlignTop lets each card keep its own height instead of stretching to the tallest.
        for (auto* card : m_cards)
            row->addWidget(card, 1, Qt::AlignTop);
        col->addLayout(row);
    } else {
        for (auto* card : m_cards) {
            col->addWidget(card);
            col->addSpacing(int(8 * till::heightRatio(c)));
        }
    }
}

// Doubles, ints and long longs pass through; other types are read as text in the C locale. "12.5"
// gives 12.5, while "1,250.00", a word or a null value gives 0, so a bad cell adds nothing to a
// sum.
double PosOrderItemsTable::moneyValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? d : 0.0;
}

PosOrderItemsTable::PosOrderItemsTable(std::vector<PosOrderDetailsEntity> items, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("posOrderItemsTable"));
    const QWidget* c = parent ? parent : this;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // The table ends here for an empty order: m_grid and m_place stay unset, and footer() and
    // resizeEvent() test for that.
    if (items.empty()) {
        auto* l = new QLabel(ui::tx(c, "No order items found", "لا توجد عناصر في الطلب"), this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(till::font(c, 14, 500));
        ui::setLabelColor(l, ui::Ctx::colorScheme(c).outline);
        col->addWidget(l, 1);
        m_empty = l;
        return;
    }
    const QString lang = till::lang(c);
    const QString sar = QLatin1Char(' ') + ui::tx(c, "SAR", "ر.س");
    auto money = [sar](const QVariant& v, const ui::GridRow&) { return till::money(moneyValue(v)) + sar; };
    // Returns a function that adds up one column over the rows passed to it; field is copied into
    // it, as the footers run again after the constructor ends.
    auto sum = [](const QString& field) {
        return [field](const QList<ui::GridRow>& rows) {
            double total = 0;
            for (const auto& r : rows)
                total += moneyValue(r.value(field));
            return total;
        };
    };
    QList<ui::GridColumn> columns;
    ui::TextColumnOptions idOpts;
    idOpts.enableContextMenu = true;
    idOpts.enableFilterMenuItem = true;
    idOpts.enableSorting = true;
    idOpts.minWidth = 120;
    idOpts.width = 120;
    columns << ui::CustomPlutoColumn::createTextColumn(QStringLiteral("id"), ui::tx(c, "Item ID", "رقم المنتج"), idOpts);
    ui::TextColumnOptions nameOpts;
    nameOpts.enableContextMenu = true;
    nameOpts.enableDropToResize = true;
    nameOpts.minWidth = 350;
    nameOpts.width = 350;
    columns << ui::CustomPlutoColumn::createTextColumn(QStringLiteral("name"), ui::tx(c, "Item Name", "اسم المنتج"), nameOpts);
    // footer asks for a total under the column, and isMoney for two decimals and the currency. Tax
    // of 1.50 and 3.00 gives "4.50 SAR" in English; quantities of 2 and 3 give "5".
    auto number = [&](const QString& field, const QString& title, std::optional<QString> format, bool footer, bool isMoney) {
        ui::NumberColumnOptions o;
        o.enableContextMenu = true;
        o.minWidth = 100;
        o.width = 150;
        o.numberFormat = std::move(format);
        if (footer) {
            auto total = sum(field);
            // The two lambdas have different types, so one is named as std::function to give ?: a
            // common type.
            o.footerRenderer = isMoney ? std::function<QString(const QList<ui::GridRow>&)>(
                                             [total, sar](const QList<ui::GridRow>& rows) { return ui::formatNumber(total(rows), "#,##0.00") + sar; })
                                       : [total](const QList<ui::GridRow>& rows) { return ui::formatNumber(total(rows), "#,##0"); };
        }
        ui::GridColumn col = ui::CustomPlutoColumn::createNumberColumn(field, title, o);
        if (isMoney)
            col.renderer = money;
        return col;
    };
    columns << number(QStringLiteral("quantity"), ui::tx(c, "Quantity", "الكمية"), std::nullopt, true, false);
    // No total here, as a sum of unit prices means nothing.
    columns << number(QStringLiteral("unitPrice"), ui::tx(c, "Unit price", "سعر الوحدة"), QStringLiteral("#,##0.00"), false, true);
    columns << number(QStringLiteral("discountAmount"), ui::tx(c, "Discount Amount", "قيمة الخصم"), QStringLiteral("#,##0.00"), true, true);
    columns << number(QStringLiteral("taxAmount"), ui::tx(c, "Tax", "الضريبة"), QStringLiteral("#,##0.00"), true, true);
    columns << number(QStringLiteral("lineTotal"), ui::tx(c, "Total", "المجموع"), QStringLiteral("#,##0.00"), true, true);
    QList<ui::GridRow> rows;
    for (const auto& it : items) {
        ui::GridRow r;
        // _id is the line's id, id the item's; a line without an item id shows an empty cell.
        r[QStringLiteral("_id")] = it.id;
        r[QStringLiteral("id")] = it.itemId ? QString::number(*it.itemId) : QString();
        // The name is looked up in the current language, then in English, and ends as two dashes
        // if both are empty.
        QString name = it.name.value(lang).toString();
        if (name.isEmpty())
            name = it.name.value(QStringLiteral("en")).toString();
        r[QStringLiteral("name")] = name.isEmpty() ? QStringLiteral("--") : name;
        // The cells keep bare numbers so that the footers can add them; the renderers put in the
        // format and currency.
        r[QStringLiteral("quantity")] = it.quantity;
        r[QStringLiteral("unitPrice")] = it.price;
        r[QStringLiteral("discountAmount")] = it.discountAmount;
        r[QStringLiteral("taxAmount")] = it.taxAmount;
        r[QStringLiteral("lineTotal")] = it.rowTotalInclTax;
        rows << r;
    }
    ui::AppPlutoGrid::Params gp;
    gp.columns = columns;
    gp.rows = rows;
    m_grid = new ui::AppPlutoGrid(gp, this);
    m_grid->setObjectName(QStringLiteral("order_details_pluto_") + lang);
    col->addWidget(m_grid, 1);
    // The footers sit outside the grid, with no layout: placeFooters sets each label's geometry by
    // hand.
    auto* footerRow = new QWidget(this);
    footerRow->setObjectName(QStringLiteral("footerRow"));
    footerRow->setFixedHeight(36);
    col->addWidget(footerRow);
    // Footers under their columns, right-aligned in both languages, over the rows shown. The labels
    // are made once; the updates only move them and change their texts.
    auto labels = std::make_shared<std::vector<std::pair<int, QLabel*>>>();
    // The index is taken from the grid's own columns, because placeFooters uses it again on those
    // and on the header's sections.
    const auto cols = m_grid->columns();
    for (int i = 0; i < cols.size(); ++i) {
        if (!cols[i].footerRenderer)
            continue;
        auto* l = new QLabel(footerRow);
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(QStringLiteral("footer-") + cols[i].field);
        l->setFont(till::font(c, 12.5, 700));
        ui::setLabelColor(l, ui::themeOf(c).scheme.onSurface);
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        labels->emplace_back(i, l);
    }
    // Copied into six connections and m_place; labels is a shared pointer so that the copies work
    // on one list and the list outlives the constructor.
    auto placeFooters = [this, footerRow, labels] {
        const auto columns = m_grid->columns();
        QTableView* view = m_grid->view();
        QHeaderView* header = view->horizontalHeader();
        const QList<ui::GridRow> shown = m_grid->currentRows();
        for (auto& [i, l] : *labels) {
            l->setText(columns[i].footerRenderer(shown));
            // Where the column's header sits on screen, mirrored or scrolled as it is.
            const int pos = header->sectionViewportPosition(i);
            // Takes the header's position into the table, then into the footer row. A section of
            // 150 px gives a label of 142, which leaves 8 px free at the right.
            const QPoint at = header->viewport()->mapTo(footerRow->parentWidget(), QPoint(pos, 0));
            const QRect r(at.x() - footerRow->x(), 0, std::max(0, header->sectionSize(i) - 8), footerRow->height());
            l->setGeometry(r);
            // A column scrolled out of view takes its footer with it.
            l->setVisible(!view->isColumnHidden(i) && footerRow->rect().contains(r));
        }
    };
    // The grid and proxy signals mean that other rows may be shown, so the sums can change; the
    // header and scroll bar signals only move the labels. With footerRow as context, the
    // connections end when it is destroyed.
    connect(m_grid, &ui::AppPlutoGrid::stateChanged, footerRow, placeFooters);
    connect(m_grid->proxy(), &QAbstractItemModel::layoutChanged, footerRow, placeFooters);
    connect(m_grid->proxy(), &QAbstractItemModel::rowsRemoved, footerRow, placeFooters);
    connect(m_grid->proxy(), &QAbstractItemModel::modelReset, footerRow, placeFooters);
    connect(m_grid->view()->horizontalHeader(), &QHeaderView::sectionResized, footerRow, placeFooters);
    connect(m_grid->view()->horizontalScrollBar(), &QScrollBar::valueChanged, footerRow, placeFooters);
    m_place = placeFooters;
    placeFooters();
}

void PosOrderItemsTable::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Waits for the event loop, so that the labels are placed after this resize has been dealt
    // with. With this as context, the call is dropped if the table goes first.
    if (m_place)
        QTimer::singleShot(0, this, [this] { m_place(); });
}

// Worked out afresh from the rows shown, not read from the label. The result is empty for an
// unknown field, a column without a total or a table without lines.
QString PosOrderItemsTable::footer(const QString& field) const
{
    if (!m_grid)
        return {};
    for (const auto& c : m_grid->columns())
        if (c.field == field && c.footerRenderer)
            return c.footerRenderer(m_grid->currentRows());
    return {};
}

} // namespace tavrin::pos::order_details
