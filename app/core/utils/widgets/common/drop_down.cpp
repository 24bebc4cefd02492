/*
 * Provides two selectors: a field that loads its choices asynchronously each time it opens, and a
 * labelled combo box over a fixed list. The first shows a spinner in a popup, awaits the loader,
 * then swaps in an error, an empty message or the rows; picking a row closes the popup and reports
 * the item. The second keeps its options beside the combo box and maps the activated index back to
 * a value. Both take their colours from the theme, with fallbacks where a scheme colour isn't set.
 */
#include "core/utils/widgets/common/drop_down.h"

#include "core/failures/rest_client_exception.h"
#include "core/logging/zone.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/layout/theme.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::ui {

// Rethrows the stored exception to find its type. A RestClientException gives its message in the
// widget's locale, another standard exception its what() text, and anything else, including a null
// pointer, the word "Error".
QString resolveLocalizedError(const std::exception_ptr& error, const QWidget* context)
{
    if (!error)
        return QStringLiteral("Error");
    try {
        std::rethrow_exception(error);
    } catch (const RestClientException& e) {
        return e.message().resolve(Ctx::locale(context));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error");
    }
}

DropDownCustom::DropDownCustom(DropDownOptions o, QWidget* parent) : QWidget(parent), m_o(std::move(o))
{
    // The label and the required message take the language of the place the field is built.
    m_selectText = Ctx::isAr(parent) ? QStringLiteral("اختر") : QStringLiteral("Select");
    setCursor(Qt::PointingHandCursor);
    // Only the form mode is a full-height field that stretches across; the custom mode stays a
    // small fixed trigger.
    setMinimumHeight(m_o.mode == DropDownMode::form ? 48 : 24);
    setSizePolicy(m_o.mode == DropDownMode::form ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString DropDownCustom::labelText() const { return m_selectText + QLatin1Char(' ') + m_o.title; }

// Returns the message to show, or nothing when the field passes. Custom mode passes in all cases,
// as does a field that isn't required.
std::optional<QString> DropDownCustom::validate() const
{
    if (m_o.mode == DropDownMode::form && m_o.required && !m_selected)
        return labelText();
    return std::nullopt;
}

void DropDownCustom::clearSelection()
{
    // The callback isn't called here; onChanged reports picks from the menu alone.
    m_selected.reset();
    update();
}

QSize DropDownCustom::sizeHint() const
{
    if (m_o.mode == DropDownMode::custom)
        return {24, 24};
    return {240, 48};
}

void DropDownCustom::paintEvent(QPaintEvent*)
{
    if (m_o.mode == DropDownMode::custom && m_o.dropdownBuilder)
        return; // the caller's trigger draws itself
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int align = Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    if (m_o.mode == DropDownMode::form) {
        p.setPen(QPen(hasFocus() ? s.primary : withOpacity(s.outline, 0.5), 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the 1-pixel pen on whole pixels and keeps the outline
        // within the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        // The chevron's side is kept free: the end side, the left in right-to-left layouts.
        const QRectF tr = rtl ? QRectF(rect()).adjusted(40, 0, -16, 0) : QRectF(rect()).adjusted(16, 0, -40, 0);
        if (m_selected)
            drawText(p, tr, m_o.itemLabel(*m_selected), t.style(TextRole::labelMedium),
                     s.onPrimaryContainer.isValid() ? s.onPrimaryContainer : s.onPrimary, align);
        else
            drawText(p, tr, labelText(), t.style(TextRole::labelMedium), s.outline, align);
        paintIcon(p, AppIcon::chevronDown, QRectF(rtl ? 14 : width() - 30, height() / 2.0 - 8, 16, 16), s.outline);
    } else if (m_selected) {
        drawText(p, rect(), m_o.itemLabel(*m_selected), t.style(TextRole::bodySmall), s.secondary, align);
    }
}

// The event handler can't await, so the coroutine is started detached and goes on after this
// returns.
void DropDownCustom::mouseReleaseEvent(QMouseEvent*) { runDetached(open()); }

// Shows the content in the popup, creating the frame on first use and reusing it afterwards. The
// layout takes over the content widget, and the next call deletes it, so callers must pass a fresh
// widget each time and not keep a pointer to it.
void DropDownCustom::showMenu(QWidget* content)
{
    if (!m_menu) {
        m_menu = new QFrame(this, Qt::Popup);
        // The frame has to outlive being closed, since m_menu is reused at the next opening.
        m_menu->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* l = new QVBoxLayout(m_menu);
        l->setContentsMargins(6, 6, 6, 6);
        const ColorScheme& s = themeOf(this).scheme;
        const QColor bg = s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface;
        m_menu->setStyleSheet(QStringLiteral("QFrame{background:%1;border-radius:15px;}").arg(bg.name()));
    }
    QLayout* l = m_menu->layout();
    // Taking an item out of a layout doesn't delete its widget, so both are deleted here;
    // otherwise the spinner would stay in the frame behind the loaded rows.
    while (QLayoutItem* it = l->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    l->addWidget(content);
    const double h = Ctx::deviceSizeHeight(this);
    // The added 12 is the frame's 6-pixel margin on both sides. A 240 wide field with 300 wide
    // content gives 312, and a maxWidth of 280 then cuts that to 280.
    int menuW = std::max(width(), content->sizeHint().width() + 12);
    if (m_o.maxWidth)
        menuW = std::min(menuW, int(*m_o.maxWidth));
    int menuH = content->sizeHint().height() + 12;
    if (m_o.mode == DropDownMode::custom)
        menuH = std::max(menuH, int(h * 0.09));
    // Applied last, so the maximum wins over the custom mode's minimum of 9% of the device height.
    if (m_o.maxHeight)
        menuH = std::min(menuH, int(*m_o.maxHeight));
    // Under the field, aligned to its bottom centre and moved by the margin.
    const QPoint below = mapToGlobal(QPoint(width() / 2 - menuW / 2 + m_o.margin.left(), height() + m_o.margin.top()));
    m_menu->setGeometry(QRect(below, QSize(menuW, menuH)));
    m_menu->show();
}

// Shows the loading content before the first suspension, so the popup appears at once. Each
// outcome then replaces that content through showMenu and records itself in m_menuState.
QCoro::Task<> DropDownCustom::open()
{
    // The widget may be destroyed while the loader is awaited. This guarded pointer turns null in
    // that case and must be checked before a member is touched again.
    QPointer<DropDownCustom> self = this;
    const double h = Ctx::deviceSizeHeight(this);
    auto* loading = new QWidget;
    loading->setMinimumHeight(int(h * 0.1));
    auto* ll = new QVBoxLayout(loading);
    ll->addWidget(new AppSpinner(24, 2.5), 0, Qt::AlignCenter);
    m_menuState = QStringLiteral("loading");
    showMenu(loading);
    ++m_loads;
    QVariantList items;
    std::exception_ptr error;
    try {
        items = co_await m_o.itemsLoader(); // asked again every time the menu opens
    } catch (...) {
        // Kept for later rather than handled here, so that the check on self comes first for
        // failures too.
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error) {
        auto* v = new ThemedLabel(resolveLocalizedError(error, this),
                                  [](const Theme& t) { return t.style(TextRole::labelMedium).withWeight(700); },
                                  [](const Theme& t) { return t.scheme.outline; });
        v->setAlignment(Qt::AlignCenter);
        v->setWordWrap(true);
        v->setMinimumHeight(int(h * 0.13));
        m_menuState = QStringLiteral("error: ") + v->text();
        showMenu(v);
        co_return;
    }
    if (items.isEmpty()) {
        // The caller's own empty text is used in form mode only; custom mode has a fixed one.
        const QString text = m_o.mode == DropDownMode::form ? m_o.emptyString : QStringLiteral("No data found");
        auto* v = new ThemedLabel(text, [](const Theme& t) { return t.style(TextRole::labelSmall); },
                                  [](const Theme& t) { return t.scheme.outline; });
        v->setAlignment(Qt::AlignCenter);
        v->setMinimumHeight(int(h * 0.1));
        m_menuState = QStringLiteral("empty");
        showMenu(v);
        co_return;
    }
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (const QVariant& item : items) {
        auto* row = new QPushButton(m_o.itemLabel(item));
        markKitButton(row);
        row->setFlat(true);
        // The colours are written into the style sheet as text, so a row keeps those of the moment
        // it was built; the next opening builds new rows.
        const ColorScheme& s = themeOf(this).scheme;
        row->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;text-align:%2;padding:6px 10px;"
                                          "min-height:0;border-radius:6px;}QPushButton:hover{background:%3;}")
                               .arg(s.secondary.name(), layoutDirection() == Qt::RightToLeft ? QStringLiteral("right")
                                                                                            : QStringLiteral("left"),
                                    withOpacity(s.primary, 0.08).name(QColor::HexArgb)));
        row->setFont(themeOf(this).font(TextRole::bodySmall));
        // The item is captured by copy because the loaded list ends with this coroutine, long
        // before a row is clicked.
        connect(row, &QPushButton::clicked, this, [this, item] { choose(item); });
        col->addWidget(row);
    }
    m_menuState = QStringLiteral("items");
    showMenu(list);
}

// Form mode remembers the item, which then satisfies validate() and is drawn in the field. Custom
// mode only passes it on. The state is updated and the menu hidden before the callback runs, so
// the callback sees the finished choice.
void DropDownCustom::choose(const QVariant& item)
{
    if (m_o.mode == DropDownMode::form)
        m_selected = item;
    if (m_menu)
        m_menu->hide();
    update();
    if (m_o.onChanged)
        m_o.onChanged(item);
}

// ---- AppLabeledDropdown ----

namespace {
// The closed button: the selected label at the start, the chevron at the end, mirrored in RTL.
class KitCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& t = themeOf(this);
        const ColorScheme& s = t.scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface);
        p.setPen(QPen(withOpacity(s.outline, 0.18), 0.6));
        // Inset by half of the 0.6 pen width, so the border isn't clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.3, 0.3, -0.3, -0.3), 8, 8);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Leaves 12 at the outer edge and 32 on the chevron's side. At a width of 200 the text
        // spans 12 to 168, or 32 to 188 when shifted by 20 for right-to-left; the chevron sits at
        // 172 to 188 or 12 to 28.
        const QRectF tr = QRectF(rect()).adjusted(12, 0, -12 - 20, 0).translated(rtl ? 20 : 0, 0);
        const TextStyle st = t.style(TextRole::bodyMedium).withWeight(600);
        drawText(p, tr, elided(currentText(), st, tr.width()), st, s.onSurface,
                 Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        paintIcon(p, AppIcon::chevronDown, QRectF(rtl ? 12 : width() - 28, height() / 2.0 - 8, 16, 16),
                  s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface);
    }
};
} // namespace

AppLabeledDropdown::AppLabeledDropdown(const QString& label, QVariant value, QVector<AppDropdownOption> options,
                                       std::function<void(QVariant)> onChanged, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_onChanged(std::move(onChanged))
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* caption = new ThemedLabel(label, [](const Theme& t) { return t.style(TextRole::labelSmall).withWeight(600); },
                                    [](const Theme& t) {
                                        return t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
                                    });
    caption->setVisible(!label.isEmpty()); // no label: the bare selector, its caption stands beside it
    col->addWidget(caption);
    m_box = new KitCombo;
    m_box->setFixedHeight(40);
    // Items are added in the order of m_options, so a combo index is also an index into that list.
    // The activated handler below relies on this; reordering or filtering one side alone would
    // report the wrong value.
    for (const auto& o : m_options)
        m_box->addItem(o.label, o.value);
    // If several options hold the value, the last one is selected. If none does, the combo box
    // stays on its first item, which Qt selects when an empty box gets one.
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options[i].value == value)
            m_box->setCurrentIndex(i);
    // The activated signal comes from user picks, not from setCurrentIndex, so setting the initial
    // value doesn't call back. It also fires when the current item is picked again.
    connect(m_box, &QComboBox::activated, this, [this](int i) {
        if (m_onChanged)
            m_onChanged(m_options[i].value); // a null value stands for no filter
    });
    col->addWidget(m_box);
    restyle();
}

QString AppLabeledDropdown::shownLabel() const { return m_box->currentText(); }

// Styles the popup list and sets the font. The closed button takes nothing from this sheet, as
// KitCombo paints it from the theme itself.
void AppLabeledDropdown::restyle()
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    const QColor fill = s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface;
    const QColor menu = s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface;
    const QColor border = withOpacity(s.outline, 0.18);
    Q_UNUSED(fill);
    Q_UNUSED(border);
    // The background is written with its alpha, so a translucent menu colour survives the
    // conversion to text.
    m_box->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView{background:%1;color:%2;padding:4px;}"
                                        "QComboBox QAbstractItemView::item{padding:8px 4px;}")
                             .arg(menu.name(QColor::HexArgb), s.onSurface.name()));
    m_box->setFont(t.style(TextRole::bodyMedium).withWeight(600).font());
}

bool AppLabeledDropdown::event(QEvent* e)
{
    // The sheet holds fixed colour values, so it has to be rebuilt when the palette changes;
    // polishing covers the first display. The event still goes on to QWidget.
    if (e->type() == QEvent::Polish || e->type() == QEvent::PaletteChange || e->type() == QEvent::LayoutDirectionChange)
        restyle();
    return QWidget::event(e);
}

} // namespace tavrin::ui
