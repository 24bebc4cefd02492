/*
 * Implements the inputs of a filter form: captions, an outlined shell that reports taps, a select
 * field with a drop-down list, a text field and a date field. The select field keeps its choice in
 * m_value; after a change, rebuildClosed() redraws its closed face and rebuildList() the open
 * list. That list lives in a panel parented to the window, which places itself beside the field
 * and signals presses elsewhere. The date field asks a picker function for dates and redraws its
 * boxes from stored strings. User edits leave through callbacks given at construction.
 */
#include "core/dynamic_form/filter_fields.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tavrin::dynamic_form {

using namespace tavrin::kit;

// Chooses the side of the field on which a drop-down opens and how high it may grow. With a height
// of 800, no insets and a field 48 high at 700, below is 38 and above is 686, so it opens upward
// with a limit of 320. The same field at 100 has 638 below and opens downward.
DropDownPlacement placeDropDown(double screenHeight, double bottomInset, double topInset, double fieldTop, double fieldHeight)
{
    // The 6 is the gap reposition() leaves between field and panel; the 8 stays free at the far
    // edge.
    const double below = screenHeight - bottomInset - (fieldTop + fieldHeight) - 6 - 8;
    const double above = fieldTop - topInset - 6 - 8;
    DropDownPlacement p;
    // Opening downward is preferred: it flips only when less than 220 is left below and there is
    // more room above.
    p.upward = below < 220 && above > below;
    p.maxHeight = std::clamp(p.upward ? above : below, 120.0, 320.0);
    return p;
}

// ------------------------------------------------------------------ label, shell, chip

FilterFieldLabel::FilterFieldLabel(const QString& text, QWidget* parent) : QWidget(parent)
{
    KitEnvironment* env = kitEnv(parent);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 4);
    m_label = new QLabel(text, this);
    m_label->setFont(textFont(TextRole::titleSmall, env->isAr()));
    m_label->setStyleSheet(QStringLiteral("color:%1").arg(css(env->theme().onSurface)));
    l->addWidget(m_label);
}

QString FilterFieldLabel::text() const { return m_label->text(); }

// Puts the content in a host widget of its own, so that setChild() can swap it without moving the
// trailing control. A null child is allowed and leaves the frame empty until setChild() is called.
FilterFieldShell::FilterFieldShell(QWidget* child, std::function<void()> onTap, QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setMinimumHeight(32);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 6, 6);
    auto* host = new QWidget(this);
    m_content = new QVBoxLayout(host);
    m_content->setContentsMargins(0, 0, 0, 0);
    row->addWidget(host, 1);
    if (trailing) {
        // The shell takes ownership, so the trailing control can be created without a parent.
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    setChild(child);
}

// Takes ownership of the new child and disposes of the old one; null just empties the frame.
void FilterFieldShell::setChild(QWidget* child)
{
    if (m_child) {
        m_child->hide();
        // Leaving the widget tree at once matters to FilterSelectField::chip(), which searches the
        // shell for chips and would otherwise still find the old ones. Deletion is deferred
        // because a chip's remove button can trigger this swap from its own click.
        m_child->setParent(nullptr);
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        m_content->addWidget(child);
}

void FilterFieldShell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withOpacity(kitEnv(this)->theme().outlineVariant, 0.5), 1));
    p.setBrush(Qt::NoBrush);
    // A line of width 1 is centred on its path, so the rectangle is moved in by half a pixel to
    // keep it within the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// Plain labels in the content leave mouse events to their parent, so a tap on them lands here. A
// button accepts its own clicks, which is why the chevron of a select field needs its own
// connection and doesn't toggle twice.
void FilterFieldShell::mouseReleaseEvent(QMouseEvent* e)
{
    if (rect().contains(e->pos()) && m_onTap)
        m_onTap();
}

FilterValueChip::FilterValueChip(const QString& label, std::function<void()> onRemove, QWidget* parent) : QWidget(parent)
{
    KitEnvironment* env = kitEnv(parent);
    const KitTheme& t = env->theme();
    setObjectName(QStringLiteral("filterChip"));
    // A QWidget subclass doesn't paint a style sheet background by itself; this attribute turns
    // that on. The selector by object name keeps the border off the label and the button inside.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#filterChip{background:%1;border:1px solid %2;border-radius:12px;}")
                      .arg(css(withOpacity(t.primary, 0.08)), css(withOpacity(t.primary, 0.3))));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 4, 2);
    row->setSpacing(2);
    auto* l = new QLabel(this);
    l->setFont(textFont(TextRole::labelMedium, env->isAr()));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(css(t.primary)));
    l->setMaximumWidth(160);
    // QLabel would cut a long text without a sign, so it is shortened with an ellipsis to the same
    // 160 that limits the label's width.
    l->setText(QFontMetrics(l->font()).elidedText(label, Qt::ElideRight, 160));
    row->addWidget(l);
    m_remove = new KitIconButton(Glyph::close, this);
    KitIconButton::Look cl;
    cl.size = 20;
    cl.iconSize = 12;
    cl.icon = t.primary;
    m_remove->setLook(cl);
    // onRemove is called unchecked, so it has to be set. The chip doesn't remove itself; the owner
    // rebuilds the row.
    connect(m_remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
    row->addWidget(m_remove);
}

// ------------------------------------------------------------------ option list panel

OptionListPanel::OptionListPanel(QWidget* field, int defaultWidth)
    : QWidget(field->window()), m_field(field), m_defaultWidth(defaultWidth)
{
    setKitEnv(this, kitEnv(field));
    setObjectName(QStringLiteral("optionListPanel"));
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(6, 6, 6, 6);
    m_body->setSpacing(0);
    // The application-wide filter sees presses on other widgets, which the panel needs to notice a
    // tap outside itself.
    qApp->installEventFilter(this);
    field->window()->installEventFilter(this);
    show();
    raise();
}

OptionListPanel::~OptionListPanel() { qApp->removeEventFilter(this); }

// Measures the field and the content anew, so it has to run after each change of the rows as well
// as when the window changes.
void OptionListPanel::reposition()
{
    if (!m_field)
        return;
    QWidget* win = parentWidget();
    const QPoint top = m_field->mapTo(win, QPoint(0, 0));
    const int fieldH = m_field->height() > 0 ? m_field->height() : 48;
    // Positions are relative to the window, which takes the place of the screen here, so both
    // insets are 0.
    m_placement = placeDropDown(win->height(), 0, 0, top.y(), fieldH);
    const int w = m_field->width() > 0 ? m_field->width() : m_defaultWidth;
    // The height follows the content between 40 and the limit: with a limit of 320, content of 196
    // gives 196 and content of 500 gives 320.
    const int h = std::min(int(m_placement.maxHeight), std::max(40, m_body->sizeHint().height()));
    // Opening upward, the height is subtracted so that the bottom edge stays 6 above the field: a
    // field at 700 and a panel of 196 give y = 498. Downward, a field at 100 with height 48 gives
    // 154.
    const int y = m_placement.upward ? top.y() - 6 - h : top.y() + fieldH + 6;
    setGeometry(top.x(), y, w, h);
    setVisible(m_field->isVisible());
    raise();
}

bool OptionListPanel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint g = me->globalPosition().toPoint();
        const bool inPanel = rect().contains(mapFromGlobal(g));
        // A press on the field isn't outside: closing on the press would let the field's own
        // release handler find no panel and open it again.
        const bool inField = m_field && m_field->rect().contains(m_field->mapFromGlobal(g));
        // The same press also passes through the native window object, which is no widget; only
        // deliveries to widgets count.
        if (!inPanel && !inField && o->isWidgetType())
            Q_EMIT tappedOutside();
    }
    // A resize or new layout of the window can move the field, so the panel has to follow it.
    if (o == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest))
        reposition();
    return QWidget::eventFilter(o, e);
}

void OptionListPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitTheme& t = kitEnv(this)->theme();
    p.setPen(QPen(withOpacity(t.shadow, 0.15), 1));
    // A theme may leave the first colour unset; the plain surface colour is used then, so the
    // panel stays opaque over what it covers.
    p.setBrush(t.surfaceContainerLowest.isValid() ? t.surfaceContainerLowest : t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// ------------------------------------------------------------------ option row

OptionRow::OptionRow(const QString& label, bool multi, bool selected, std::function<void()> onTap,
                     std::optional<QString> subtitle, QWidget* parent)
    : QWidget(parent), m_label(label), m_subtitle(std::move(subtitle)), m_multi(multi), m_selected(selected),
      m_onTap(std::move(onTap))
{
    // The two heights match paintEvent(): a subtitle needs a second line, drawn from 26 to 42.
    setFixedHeight(m_subtitle ? 48 : 36);
    setCursor(Qt::PointingHandCursor);
}

void OptionRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitEnvironment* env = kitEnv(this);
    const KitTheme& t = env->theme();
    const bool rtl = env->isAr();
    QRectF text = QRectF(rect()).adjusted(10, 0, -10, 0);
    // The checkbox sits on the leading side and is drawn in both states. In a row 260 wide it
    // covers 10 to 28 and the text starts at 36; right to left it covers 232 to 250 and the text
    // ends at 224.
    if (m_multi) {
        const QRectF box(rtl ? width() - 10 - 18 : 10, (height() - 18) / 2.0, 18, 18);
        paintGlyph(p, m_selected ? Glyph::checkboxOn : Glyph::checkboxOff, box, m_selected ? t.primary : t.onSurfaceVariant);
        text.adjust(rtl ? 0 : 26, 0, rtl ? -26 : 0, 0);
    } else if (m_selected) {
        paintGlyph(p, Glyph::check, QRectF(rtl ? 10 : width() - 10 - 16, (height() - 16) / 2.0, 16, 16), t.primary);
        text.adjust(rtl ? 22 : 0, 0, rtl ? 0 : -22, 0);
    }
    QFont f = textFont(TextRole::bodyMedium, rtl);
    f.setBold(m_selected);
    p.setFont(f);
    p.setPen(t.onSurface);
    const Qt::Alignment al = rtl ? Qt::AlignRight : Qt::AlignLeft;
    // Measured with the same font that draws it, bold included, since bold text is usually wider
    // and would overrun a width measured in regular weight.
    const QString shown = QFontMetrics(f).elidedText(m_label, Qt::ElideRight, int(text.width()));
    if (m_subtitle) {
        p.drawText(QRectF(text.left(), 6, text.width(), 20), al | Qt::AlignVCenter, shown);
        p.setFont(textFont(TextRole::labelSmall, rtl));
        p.setPen(t.outline);
        p.drawText(QRectF(text.left(), 26, text.width(), 16), al | Qt::AlignVCenter, *m_subtitle);
    } else {
        p.drawText(text, al | Qt::AlignVCenter, shown);
    }
}

void OptionRow::mouseReleaseEvent(QMouseEvent* e)
{
    if (rect().contains(e->pos()))
        tap();
}

// ------------------------------------------------------------------ select field

FilterSelectField::FilterSelectField(DynamicFilterField field, QList<DynamicFilterOption> options, QVariant value,
                                     std::function<void(const QVariant&)> onChanged, QWidget* parent)
    : QWidget(parent), m_field(std::move(field)), m_options(std::move(options)), m_value(std::move(value)),
      m_onChanged(std::move(onChanged))
{
    setKitEnv(this, kitEnv(parent));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_chevron = new KitIconButton(Glyph::chevronDown);
    KitIconButton::Look cl;
    cl.size = 24;
    cl.iconSize = 16;
    cl.icon = kitEnv(this)->theme().onSurfaceVariant;
    m_chevron->setLook(cl);
    connect(m_chevron, &QAbstractButton::clicked, this, [this] { toggleOpen(); });
    // The shell starts empty; rebuildClosed() below supplies the first content.
    m_shell = new FilterFieldShell(nullptr, [this] { toggleOpen(); }, m_chevron, this);
    col->addWidget(m_shell);
    rebuildClosed();
}

// The panel belongs to the window, not to this field, so it would stay on screen after the field
// is gone unless it is deleted here.
FilterSelectField::~FilterSelectField()
{
    if (m_panel)
        delete m_panel;
}

// Shows a value set from outside without calling the owner back. An open list is rebuilt too, so
// its marks match the new value.
void FilterSelectField::setValue(const QVariant& value)
{
    m_value = value;
    rebuildClosed();
    if (m_panel)
        rebuildList();
}

// Uses the first option whose value matches. A value with no option, such as one stored before the
// options changed, shows as its own text instead of vanishing.
QString FilterSelectField::optLabel(const QVariant& v) const
{
    const bool ar = kitEnv(this)->isAr();
    for (const auto& o : m_options)
        if (o.value == v)
            return o.labelFor(ar);
    return v.toString();
}

// Gives only the first selected label; with several values the closed field shows chips instead.
QString FilterSelectField::displayText() const
{
    const QVariantList sel = selectedValues(m_value);
    if (sel.isEmpty())
        return kitEnv(this)->tr2(QStringLiteral("Select"), QStringLiteral("اختر"));
    return optLabel(sel.first());
}

QStringList FilterSelectField::chipLabels() const
{
    QStringList out;
    if (!m_field.multiple)
        return out;
    for (const QVariant& v : selectedValues(m_value))
        out << optLabel(v);
    return out;
}

// Chips are looked up in the shell rather than kept in a list, so no pointer goes stale after a
// rebuild. An index past the last chip gives null.
FilterValueChip* FilterSelectField::chip(int index) const
{
    const auto chips = m_shell->findChildren<FilterValueChip*>();
    return index < chips.size() ? chips[index] : nullptr;
}

// Builds the whole closed face again: chips when a multiple field has a selection, otherwise one
// label with the value or the prompt.
void FilterSelectField::rebuildClosed()
{
    KitEnvironment* env = kitEnv(this);
    const KitTheme& t = env->theme();
    const QVariantList sel = selectedValues(m_value);
    QWidget* display = new QWidget;
    if (m_field.multiple && !sel.isEmpty()) {
        auto* flow = new QHBoxLayout(display);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(6);
        for (const QVariant& v : sel) {
            // The chip reads the environment through its parent while it is being built, and
            // display isn't in this field's tree yet. It therefore starts under this field and is
            // moved into display afterwards.
            auto* chip = new FilterValueChip(optLabel(v), [this, v] {
                QVariantList rest = selectedValues(m_value);
                rest.removeAll(v);
                // An empty selection is stored as a null value, not as an empty list: removing a
                // from [a, b] leaves [b], and removing b as well leaves null.
                m_value = rest.isEmpty() ? QVariant() : QVariant(rest);
                if (m_onChanged)
                    m_onChanged(m_value);
                // Comes after the callback, so if the owner calls setValue() from there, the
                // rebuild shows that newer value.
                rebuildClosed();
            }, this);
            chip->setParent(display);
            flow->addWidget(chip);
        }
        flow->addStretch(1);
    } else {
        auto* row = new QHBoxLayout(display);
        row->setContentsMargins(0, 0, 0, 0);
        auto* l = new QLabel(displayText(), display);
        l->setObjectName(QStringLiteral("selectDisplay"));
        QFont f = textFont(TextRole::bodyMedium, env->isAr());
        f.setBold(!sel.isEmpty());
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:%1").arg(css(sel.isEmpty() ? t.outline : t.onSurface)));
        row->addWidget(l);
    }
    m_shell->setChild(display);
    m_chevron->setGlyph(m_panel ? Glyph::chevronUp : Glyph::chevronDown);
}

// Opens the list or closes it again. m_panel doubles as the open state, and it has to be set
// before rebuildList(), which positions the panel at its end.
void FilterSelectField::toggleOpen()
{
    if (m_panel) {
        close();
        return;
    }
    m_panel = new OptionListPanel(this, 260);
    connect(m_panel, &OptionListPanel::tappedOutside, this, [this] { close(); });
    KitEnvironment* env = kitEnv(this);
    // Eight options still show without a search bar; the ninth brings it in.
    if (m_options.size() > 8) {
        AppSearchBar::Options so;
        so.semanticLabel = env->tr2("Search…", "بحث…");
        so.hintText = so.semanticLabel;
        so.height = 40;
        so.autofocus = true;
        so.onChanged = [this](const QString& t) { setSearchText(t); };
        m_search = new AppSearchBar(so, nullptr, m_panel);
        m_panel->body()->addWidget(m_search);
    }
    // Rows get a container of their own, so rebuildList() can clear it without touching the search
    // bar and the text being typed.
    m_list = new QWidget(m_panel);
    new QVBoxLayout(m_list);
    m_list->layout()->setContentsMargins(0, 4, 0, 0);
    m_list->layout()->setSpacing(0);
    m_panel->body()->addWidget(m_list);
    rebuildList();
    m_chevron->setGlyph(Glyph::chevronUp);
}

// Repeated calls do nothing. That matters because the old panel keeps filtering events until it is
// deleted and may signal the same press again as it travels up through parent widgets.
void FilterSelectField::close()
{
    if (!m_panel)
        return;
    m_panel->hide();
    // Deletion is deferred since the call often comes from inside the panel, through a row tap or
    // its own signal.
    m_panel->deleteLater();
    m_panel = nullptr;
    // The search bar and the list are children of the panel and die with it, so their pointers are
    // cleared together with it.
    m_search = nullptr;
    m_list = nullptr;
    m_searchText.clear();
    m_chevron->setGlyph(Glyph::chevronDown);
}

// Also works on a closed field: the text is stored first, so the list that opens is already
// filtered.
void FilterSelectField::setSearchText(const QString& text)
{
    m_searchText = text;
    if (!m_panel)
        toggleOpen();
    rebuildList();
}

// Empty while the field is closed, since there is no list then.
QList<OptionRow*> FilterSelectField::visibleRows() const
{
    return m_list ? m_list->findChildren<OptionRow*>() : QList<OptionRow*>();
}

bool FilterSelectField::showsNoResults() const { return m_list && m_list->findChild<QLabel*>(QStringLiteral("noResults")); }

// Clears the container, adds a row for each option that passes the search and lets the panel adapt
// its height.
void FilterSelectField::rebuildList()
{
    if (!m_list)
        return;
    while (QLayoutItem* item = m_list->layout()->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // deleteLater() alone would leave the old rows attached until the event loop runs, and
    // visibleRows() and showsNoResults() would still find them. Detaching them takes them out of
    // the search at once.
    for (auto* c : m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        c->setParent(nullptr), c->deleteLater();
    KitEnvironment* env = kitEnv(this);
    const bool ar = env->isAr();
    const QVariantList sel = selectedValues(m_value);
    int shown = 0;
    for (const auto& o : m_options) {
        if (!m_searchText.isEmpty()) {
            // Either label may match, whatever language is shown. The first ignores case, so "CA"
            // finds "Cairo"; the Arabic one is compared as typed.
            const bool en = o.label.toLower().contains(m_searchText.toLower());
            const bool arHit = o.labelAr && o.labelAr->contains(m_searchText);
            if (!en && !arHit)
                continue;
        }
        // The row's callback keeps its own copy of the option, so a tap doesn't depend on
        // m_options staying unchanged.
        auto* row = new OptionRow(o.labelFor(ar), m_field.multiple, sel.contains(o.value), [this, o] { toggleOption(o); },
                                  std::nullopt, m_list);
        m_list->layout()->addWidget(row);
        ++shown;
    }
    // Covers a search without hits as well as a field that has no options.
    if (shown == 0) {
        auto* none = new QLabel(env->tr2("No results", "لا توجد نتائج"), m_list);
        none->setObjectName(QStringLiteral("noResults"));
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color:%1;padding:10px;").arg(css(env->theme().outline)));
        m_list->layout()->addWidget(none);
    }
    m_panel->reposition();
}

// The option passed in lives in the callback of the tapped row, and the list is rebuilt or closed
// before this returns. It stays valid because rows and panel are deleted later, not at once.
void FilterSelectField::toggleOption(const DynamicFilterOption& o)
{
    if (m_field.multiple) {
        // New values go to the end, so the order of taps is kept: from [a], tapping b gives [a,
        // b], tapping a then gives [b], and tapping b gives null.
        QVariantList sel = selectedValues(m_value);
        if (sel.contains(o.value))
            sel.removeAll(o.value);
        else
            sel.append(o.value);
        m_value = sel.isEmpty() ? QVariant() : QVariant(sel);
        if (m_onChanged)
            m_onChanged(m_value);
        // The full list returns after each choice and the focus goes back to the search bar, so
        // the next option can be typed straight away.
        m_searchText.clear();
        if (m_search) {
            m_search->editor()->clear();
            m_search->editor()->setFocus();
        }
        rebuildClosed();
        rebuildList();
        return;
    }
    // Read before m_value is overwritten: tapping the option that is already chosen clears the
    // selection.
    const bool wasChosen = selectedValues(m_value).contains(o.value);
    m_value = wasChosen ? QVariant() : o.value;
    if (m_onChanged)
        m_onChanged(m_value);
    // Closing first matters because rebuildClosed() picks the chevron by whether a panel exists.
    close();
    rebuildClosed();
}

// ------------------------------------------------------------------ text field

FilterTextField::FilterTextField(DynamicFilterField field, std::optional<QString> value,
                                 std::function<void(const std::optional<QString>&)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    KitEnvironment* env = kitEnv(parent);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_ctrl = new QLineEdit(value.value_or(QString()));
    m_ctrl->setFrame(false);
    m_ctrl->setPlaceholderText(env->tr2(QStringLiteral("Select"), QStringLiteral("اختر")));
    m_ctrl->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;}").arg(css(env->theme().onSurface)));
    if (field.datatype == QLatin1String("integer")) {
        // The pattern has to match the whole text, so signs, spaces and decimal points are
        // refused. An empty text passes, and leading zeros or a very long number do too.
        m_ctrl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ctrl));
        // Only a hint for on-screen keyboards; the validator does the actual filtering.
        m_ctrl->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    // textEdited fires for user input only, not when the program sets the text. Clearing the box
    // reports none rather than an empty string. onChanged is called unchecked, so it has to be
    // set.
    connect(m_ctrl, &QLineEdit::textEdited, this, [onChanged](const QString& t) {
        onChanged(t.isEmpty() ? std::nullopt : std::optional<QString>(t));
    });
    col->addWidget(new FilterFieldShell(m_ctrl, [this] { m_ctrl->setFocus(); }, nullptr, this));
}

// ------------------------------------------------------------------ date field

namespace {

// Returns a reference to the one shared picker, which is how setDefaultDatePicker() can replace
// it.
DatePickerFn& defaultPicker()
{
    // The kit's date picker: a dialog on wide windows, a sheet with a drag handle below 920.
    static DatePickerFn picker = [](QWidget* from, bool range, std::optional<QDate> start, std::optional<QDate> end,
                                    std::function<void(std::optional<DatePickerResult>)> done) {
        QWidget* window = from->window();
        const bool compact = isCompactWidth(window->width());
        auto toDateTime = [](std::optional<QDate> d) {
            return d ? std::optional<QDateTime>(QDateTime(*d, QTime(0, 0))) : std::nullopt;
        };
        auto* overlay = new KitOverlay(window, withOpacity(Qt::black, 0.3));
        auto* dialog = new ui::AppDatePickerDialog(range ? ui::AppDateMode::range : ui::AppDateMode::single, toDateTime(start),
                                                   toDateTime(end), compact);
        // A compact window gets a sheet at its bottom edge, at most 560 high: a height of 700 puts
        // its top at 140. A wide window gets a centred card of at most 620, whose top is then at
        // 40.
        overlay->setPanel(dialog, [compact](QSize s) {
            if (compact)
                return QRect(0, std::max(0, s.height() - 560), s.width(), std::min(560, s.height()));
            const int w = ui::AppDatePickerDialog::kCardWidth + 40, h = std::min(620, s.height());
            return QRect((s.width() - w) / 2, (s.height() - h) / 2, w, h);
        });
        // Both handlers below need this flag after the function has returned, hence the shared
        // pointer. Setting it before dismiss() keeps the closed handler from reporting a second
        // result.
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &ui::AppDatePickerDialog::finished, overlay,
                         [overlay, done, answered](std::optional<ui::DatePickerResult> r) {
                             *answered = true;
                             overlay->dismiss();
                             if (!r) {
                                 done(std::nullopt);
                                 return;
                             }
                             // This is the form's own result type with plain dates; the dialog's
                             // type of the same name carries a time, which is left behind.
                             DatePickerResult out;
                             if (r->start)
                                 out.start = r->start->date();
                             if (r->end)
                                 out.end = r->end->date();
                             done(out);
                         });
        QObject::connect(overlay, &KitOverlay::closed, overlay, [done, answered] {
            if (!*answered)
                done(std::nullopt); // dismissed by the barrier
        });
    };
    return picker;
}

} // namespace

// Affects date fields created afterwards; existing ones keep the copy they took when built. The
// picker must not be empty, as pick() calls it unchecked.
void setDefaultDatePicker(DatePickerFn picker) { defaultPicker() = std::move(picker); }

QString datePattern(const std::optional<QString>& format)
{
    QString p = format.value_or(QStringLiteral("YYYY-MM-DD"));
    p.replace(QLatin1Char('Y'), QLatin1Char('y'));
    // D has to be lowered because Qt reads days only from a small d, while M stays as it is: a
    // small m would mean minutes. "D.M.YYYY" becomes "d.M.yyyy".
    p.replace(QLatin1Char('D'), QLatin1Char('d'));
    return p;
}

std::optional<QDate> parseDate(const QString& text, const QString& pattern)
{
    const QDate d = QDate::fromString(text, pattern);
    return d.isValid() ? std::optional(d) : std::nullopt;
}

FilterDateRangeField::FilterDateRangeField(DynamicFilterField field, std::optional<QStringList> value,
                                           std::function<void(const QStringList&)> onChanged, QWidget* parent,
                                           DatePickerFn picker)
    : QWidget(parent), m_field(std::move(field)), m_value(std::move(value)), m_onChanged(std::move(onChanged)),
      m_picker(picker ? std::move(picker) : defaultPicker())
{
    setKitEnv(this, kitEnv(parent));
    // The stored value alone decides the first mode: ["2024-03-01"] starts as single, and a second
    // entry makes it a range.
    m_range = m_value && m_value->size() > 1;
    KitEnvironment* env = kitEnv(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    m_modeLabel = new QLabel(this);
    m_modeLabel->setFont(textFont(TextRole::titleSmall, env->isAr()));
    m_modeLabel->setStyleSheet(QStringLiteral("color:%1").arg(css(env->theme().onSurface)));
    header->addWidget(m_modeLabel, 1);
    m_toggle = new KitPillToggle({{false, env->tr2("Single", "تاريخ واحد"), std::nullopt}, {true, env->tr2("Range", "فترة"), std::nullopt}},
                                 m_range, [this](const QVariant& v) { setRangeMode(v.toBool()); }, 28, this);
    m_toggle->setMinimumWidth(160);
    header->addWidget(m_toggle);
    col->addLayout(header);
    m_boxes = new QWidget(this);
    new QHBoxLayout(m_boxes);
    m_boxes->layout()->setContentsMargins(0, 4, 0, 0);
    col->addWidget(m_boxes);
    rebuild();
}

QString FilterDateRangeField::modeLabel() const { return m_modeLabel->text(); }
QStringList FilterDateRangeField::boxTexts() const { return m_boxTexts; }

// Keeps the current mode and doesn't call the owner back, so an owner may call it from its own
// change callback without a loop.
void FilterDateRangeField::setValue(std::optional<QStringList> value)
{
    m_value = std::move(value);
    rebuild();
}

void FilterDateRangeField::setRangeMode(bool range)
{
    m_range = range;
    // Only the step from range to single changes the data: the first date stays, the rest is
    // dropped and the owner is told.
    if (!range && m_value && m_value->size() >= 2 && m_onChanged) {
        m_value = QStringList{m_value->first()};
        m_onChanged(*m_value);
    }
    rebuild();
}

void FilterDateRangeField::rebuild()
{
    KitEnvironment* env = kitEnv(this);
    const KitTheme& t = env->theme();
    m_modeLabel->setText(m_range ? env->tr2("Date Range", "نطاق التاريخ") : env->tr2("Single Date", "تاريخ واحد"));
    m_toggle->setSelected(m_range);
    QLayout* row = m_boxes->layout();
    // Layout items and their widgets are owned separately, so each needs its own release. The
    // widgets are deleted later, as the tapped box may still be handling its event.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    m_boxTexts.clear();
    auto box = [&](int i) {
        const std::optional<QString> text = m_value && m_value->size() > i ? std::optional(m_value->at(i)) : std::nullopt;
        // Holds the stored text without the prompt, so boxTexts() can tell an unset date (empty)
        // from a set one.
        m_boxTexts << text.value_or(QString());
        auto* content = new QWidget;
        auto* l = new QHBoxLayout(content);
        l->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(text.value_or(env->tr2("Select Date", "اختر التاريخ")), content);
        QFont f = textFont(TextRole::bodyMedium, env->isAr());
        f.setBold(text.has_value());
        label->setFont(f);
        label->setStyleSheet(QStringLiteral("color:%1").arg(css(text ? t.onSurface : t.outline)));
        l->addWidget(label, 1);
        auto* icon = new QLabel(content);
        icon->setPixmap(glyphPixmap(Glyph::calendar, 16, t.onSurfaceVariant));
        l->addWidget(icon);
        return new FilterFieldShell(content, [this] { pick(); }, nullptr, m_boxes);
    };
    row->addWidget(box(0));
    if (m_range) {
        auto* arrow = new QLabel(m_boxes);
        // The arrow points from start to end in reading direction, so it flips for Arabic, where
        // the boxes run right to left.
        arrow->setPixmap(glyphPixmap(env->isAr() ? Glyph::back : Glyph::arrowForward, 16, t.outline));
        row->addWidget(arrow);
        row->addWidget(box(1));
    }
}

void FilterDateRangeField::pick()
{
    const QString pattern = datePattern(m_field.format);
    // Missing or unreadable dates are passed as none and don't keep the picker from opening.
    const auto start = m_value && !m_value->isEmpty() ? parseDate(m_value->at(0), pattern) : std::nullopt;
    const auto end = m_value && m_value->size() > 1 ? parseDate(m_value->at(1), pattern) : std::nullopt;
    // The picker answers through a callback, possibly after this field is gone, so the lambda
    // holds a guarded pointer instead of relying on this.
    QPointer<FilterDateRangeField> self(this);
    const bool range = m_range;
    m_picker(this, range, start, end, [self, pattern, range](std::optional<DatePickerResult> r) {
        // A dismissed picker leaves the filter as it is; the owner isn't called.
        if (!self || !r)
            return;
        QStringList dates;
        if (r->start)
            dates << r->start->toString(pattern);
        // An end date counts only if the picker was opened for a range. A range answered with a
        // start alone gives a list of one entry.
        if (range && r->end)
            dates << r->end->toString(pattern);
        // The owner gets the dates in the field's own pattern. m_value isn't updated here, so the
        // boxes change once the owner calls setValue().
        if (self->m_onChanged)
            self->m_onChanged(dates);
    });
}

} // namespace tavrin::dynamic_form
