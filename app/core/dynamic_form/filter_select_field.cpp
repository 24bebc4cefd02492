/*
 * Shows the current selection as a line of text or as chips, and opens a floating list in which
 * options are searched and toggled. m_value is the shared state: the closed display and the list
 * rows are rebuilt from it rather than edited in place. Taps on rows and chips update m_value,
 * report it through m_onChanged and then rebuild. The list exists just while m_panel is set, and
 * m_list and m_search are set and cleared with it.
 */
#include "core/dynamic_form/filter_select_field.h"

#include "core/dynamic_form/filter_field_shell.h"
#include "core/dynamic_form/filter_value_chip.h"
#include "core/dynamic_form/option_list_panel.h"
#include "core/dynamic_form/option_row.h"

#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {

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
    cl.icon = kitEnv(this)->theme().scheme.onSurfaceVariant;
    m_chevron->setLook(cl);
    connect(m_chevron, &QAbstractButton::clicked, this, [this] { toggleOpen(); });
    m_shell = new FilterFieldShell(nullptr, [this] { toggleOpen(); }, m_chevron, this);
    col->addWidget(m_shell);
    rebuildClosed();
}

FilterSelectField::~FilterSelectField()
{
    // The panel is a child of the window, not of this field, so Qt would not delete it along with
    // the field. If the window has destroyed it first, the QPointer reads null.
    if (m_panel)
        delete m_panel;
}

// Does not call m_onChanged, so a caller can push state back in without a feedback loop.
void FilterSelectField::setValue(const QVariant& value)
{
    m_value = value;
    rebuildClosed();
    if (m_panel)
        rebuildList();
}

QString FilterSelectField::optLabel(const QVariant& v) const
{
    const bool ar = kitEnv(this)->isAr();
    for (const auto& o : m_options)
        if (o.value == v)
            return o.labelFor(ar);
    // A value that matches no option still shows, in its string form.
    return v.toString();
}

QString FilterSelectField::displayText() const
{
    const QVariantList sel = selectedValues(m_value);
    if (sel.isEmpty())
        return kitEnv(this)->tx(QStringLiteral("Select"), QStringLiteral("اختر"));
    // Names just the first value; a multiple field with a selection shows chips instead of this
    // text.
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

FilterValueChip* FilterSelectField::chip(int index) const
{
    const auto chips = m_shell->findChildren<FilterValueChip*>();
    return index < chips.size() ? chips[index] : nullptr;
}

void FilterSelectField::rebuildClosed()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const QVariantList sel = selectedValues(m_value);
    QWidget* display = new QWidget;
    if (m_field.multiple && !sel.isEmpty()) {
        auto* flow = new QHBoxLayout(display);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(6);
        for (const QVariant& v : sel) {
            auto* chip = new FilterValueChip(optLabel(v), [this, v] {
                QVariantList rest = selectedValues(m_value);
                rest.removeAll(v);
                // An empty selection is stored as an invalid QVariant, not as an empty list:
                // removing b from [a, b] reports [a], removing a from [a] reports no value.
                m_value = rest.isEmpty() ? QVariant() : QVariant(rest);
                if (m_onChanged)
                    m_onChanged(m_value);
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
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(QStringLiteral("selectDisplay"));
        QFont f = textFont(TextRole::bodyMedium, env->isAr());
        f.setBold(!sel.isEmpty());
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:%1").arg(css(sel.isEmpty() ? t.scheme.outline : t.scheme.onSurface)));
        row->addWidget(l);
    }
    m_shell->setChild(display);
    m_chevron->setGlyph(m_panel ? Glyph::chevronUp : Glyph::chevronDown);
}

void FilterSelectField::toggleOpen()
{
    if (m_panel) {
        close();
        return;
    }
    m_panel = new OptionListPanel(this, 260);
    connect(m_panel, &OptionListPanel::tappedOutside, this, [this] { close(); });
    // Nine options get a search bar, eight do not. It goes into the body ahead of m_list, so it
    // sits on top and survives when rebuildList empties m_list.
    if (m_options.size() > 8)
        m_search = m_panel->addSearchBar([this](const QString& t) { setSearchText(t); });
    m_list = new QWidget(m_panel);
    new QVBoxLayout(m_list);
    m_list->layout()->setContentsMargins(0, 4, 0, 0);
    m_list->layout()->setSpacing(0);
    m_panel->body()->addWidget(m_list);
    rebuildList();
    m_chevron->setGlyph(Glyph::chevronUp);
}

void FilterSelectField::close()
{
    if (!m_panel)
        return;
    // This can run inside an event of the panel or of one of its rows, so deletion waits for the
    // event loop. Clearing the pointers now makes isOpen false at once and lets toggleOpen build a
    // new panel meanwhile.
    m_panel->hide();
    m_panel->deleteLater();
    m_panel = nullptr;
    m_search = nullptr;
    m_list = nullptr;
    m_searchText.clear();
    m_chevron->setGlyph(Glyph::chevronDown);
}

void FilterSelectField::setSearchText(const QString& text)
{
    // Stored before opening, because toggleOpen already builds the list with this filter.
    m_searchText = text;
    if (!m_panel)
        toggleOpen();
    rebuildList();
}

QList<OptionRow*> FilterSelectField::visibleRows() const
{
    return m_list ? m_list->findChildren<OptionRow*>() : QList<OptionRow*>();
}

bool FilterSelectField::showsNoResults() const { return m_list && m_list->findChild<QLabel*>(QStringLiteral("noResults")); }

void FilterSelectField::rebuildList()
{
    if (!m_list)
        return;
    while (QLayoutItem* item = m_list->layout()->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // deleteLater leaves old rows alive until the event loop runs; detaching them keeps
    // visibleRows and showsNoResults from finding them beside the new ones.
    for (auto* c : m_list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        c->setParent(nullptr), c->deleteLater();
    KitEnvironment* env = kitEnv(this);
    const bool ar = env->isAr();
    const QVariantList sel = selectedValues(m_value);
    int shown = 0;
    for (const auto& o : m_options) {
        if (!m_searchText.isEmpty()) {
            // Case is ignored for the main label, so "RED" finds "Dark red", while the Arabic
            // label is matched as typed. A hit in either is enough, whatever the current language.
            const bool en = o.label.toLower().contains(m_searchText.toLower());
            const bool arHit = o.labelAr && o.labelAr->contains(m_searchText);
            if (!en && !arHit)
                continue;
        }
        auto* row = new OptionRow(o.labelFor(ar), m_field.multiple, sel.contains(o.value), [this, o] { toggleOption(o); },
                                  std::nullopt, m_list);
        m_list->layout()->addWidget(row);
        ++shown;
    }
    if (shown == 0) {
        auto* none = new QLabel(env->tx("No results", "لا توجد نتائج"), m_list);
        none->setTextFormat(Qt::PlainText);
        none->setObjectName(QStringLiteral("noResults"));
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color:%1;padding:10px;").arg(css(env->theme().scheme.outline)));
        m_list->layout()->addWidget(none);
    }
    // The number of rows changes the height the body asks for, so the panel is measured and placed
    // again.
    m_panel->reposition();
}

void FilterSelectField::toggleOption(const DynamicFilterOption& o)
{
    if (m_field.multiple) {
        QVariantList sel = selectedValues(m_value);
        if (sel.contains(o.value))
            sel.removeAll(o.value);
        else
            sel.append(o.value);
        m_value = sel.isEmpty() ? QVariant() : QVariant(sel);
        if (m_onChanged)
            m_onChanged(m_value);
        // A pick in a multiple field ends the search but leaves the list open for the next pick.
        // The filter is emptied before rebuildList so that the full list returns.
        m_searchText.clear();
        if (m_search) {
            m_search->editor()->clear();
            m_search->editor()->setFocus();
        }
        rebuildClosed();
        rebuildList();
        return;
    }
    const bool wasChosen = selectedValues(m_value).contains(o.value);
    // Tapping the chosen option again clears the field: with a chosen, a tap on a gives no value
    // and a tap on b gives b.
    m_value = wasChosen ? QVariant() : o.value;
    if (m_onChanged)
        m_onChanged(m_value);
    close();
    rebuildClosed();
}

} // namespace tavrin::dynamic_form
