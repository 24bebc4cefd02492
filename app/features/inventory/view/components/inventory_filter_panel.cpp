/*
 * Edits a private copy of the bloc's current filter and passes it on only when asked. A user's
 * choice goes through setDraft, which replaces the copy and has rebuild redraw the controls from
 * the draft and the loaded lists. The bloc's state changes reach rebuild too, so newly loaded
 * lists show up, but they leave the draft as it is. The draft goes to the bloc in apply, while
 * reset clears the bloc's filter; both then let closeLater close the sheet after a short wait.
 */
#include "features/inventory/view/components/inventory_filter_panel.h"

#include "features/inventory/view/components/inventory_menu.h"
#include "features/inventory/view/components/inventory_multi_select_box.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_bloc.h"
#include "features/inventory/view/state/inventory_view_rules.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/layout/theme.h"

#include "core/utils/widgets/common/app_text_link.h"

#include <QComboBox>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin::inventory {

namespace {

class DraftSummaryStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The theme is read at paint time, so the tint needs no stored colour and is right at the next
    // repaint after a theme change.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(ui::themeOf(this).scheme.primary, 0.08));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

} // namespace

// The box belongs to the current dropdown, which rebuild replaces when the status options change,
// so ask again rather than keep the pointer.
QComboBox* InventoryFilterPanel::statusField() const { return m_status->box(); }

// The draft is read through m_bloc because the bloc parameter has already been moved from by then.
InventoryFilterPanel::InventoryFilterPanel(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_timers(timers), m_draft(m_bloc->state().currentFilter)
{
    auto* column = new QVBoxLayout(this);
    // A tinted strip: the tuning mark, the count of the draft's parts and its Clear all.
    m_summary = new DraftSummaryStrip(this);
    auto* summaryRow = new QHBoxLayout(m_summary);
    summaryRow->setContentsMargins(10, 6, 10, 6);
    summaryRow->setSpacing(8);
    summaryRow->addWidget(new ui::IconBox(ui::AppIcon::filterReset, 18, 16, [](const ui::Theme& t) { return t.scheme.primary; }, {}, -1, m_summary));
    m_summaryText = new QLabel(m_summary);
    m_summaryText->setTextFormat(Qt::PlainText);
    summaryRow->addWidget(m_summaryText, 1);
    // The link's callback holds a guarded pointer, so a call after the panel is gone does nothing.
    QPointer<InventoryFilterPanel> panel(this);
    m_clearAll = new ui::AppTextLink(ui::tx(this, "Clear all", "مسح الكل"), [panel] {
        if (panel)
            panel->setDraft(InventoryFilter::empty());
    }, ui::themeOf(this).scheme.error, std::nullopt, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, m_summary);
    m_clearAll->setObjectName(QStringLiteral("inventoryDraftClearAll"));
    summaryRow->addWidget(m_clearAll);
    column->addWidget(m_summary);
    // This slot holds the status dropdown's place above Type, so rebuild can swap in a new one
    // without disturbing the rest of the column.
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
    // The entries are gathered at each click, so they match the lists and draft of that moment.
    // With types A, B and C loaded and B in the draft, the menu offers A and C. If the lists
    // aren't loaded or everything is taken, no menu opens.
    connect(m_types, &QAbstractButton::clicked, this, [this, self] {
        const auto* lists = m_bloc->state().filterLists.loadedLists();
        const QString lang = languageOf(this);
        QList<InventoryMenuEntry> entries;
        // The conditional yields a list by value, which the loop keeps alive while it runs; null
        // lists give an empty one.
        for (const auto& t : lists ? lists->itemTypes : QList<ItemTypeEntity>{})
            if (!m_draft.types.contains(t))
                entries.append({t.name.valueFor(lang).value_or(t.value.value_or(QString())), std::nullopt, [self, t] {
                                    // The toggle starts from the draft as it is when the entry is
                                    // picked, not as it was when the menu opened.
                                    if (self)
                                        self->setDraft(self->m_draft.toggledType(t));
                                }});
        if (!entries.isEmpty())
            openInventoryMenu(m_types, entries, true);
    });
    // Works as the type box does, except that a category without a name has no second text to fall
    // back on and shows an empty label.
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
    // This has to follow the creation of the summary, slot and boxes, which rebuild uses without
    // null checks; it also makes the first status dropdown.
    rebuild();
    // Loading is asked for last, when the connection above is in place to turn the resulting state
    // changes into a rebuild.
    m_bloc->loadFilterLists();
}

// The draft comes by value, so callers can pass one derived from m_draft itself. The bloc isn't
// told; its filter changes only through apply or reset.
void InventoryFilterPanel::setDraft(InventoryFilter draft)
{
    m_draft = std::move(draft);
    rebuild();
}

void InventoryFilterPanel::rebuild()
{
    const auto* lists = m_bloc->state().filterLists.loadedLists();
    const QString lang = languageOf(this);
    const bool summary = !m_draft.isEmpty();
    // The first run has no earlier value and so never counts as a change. Going from no parts to
    // one does, while going from one to two leaves the strip visible and asks for no relayout.
    const bool summaryChanged = m_summaryShown && *m_summaryShown != summary;
    m_summaryShown = summary;
    m_summary->setVisible(summary);
    // With two parts and the English text this reads "2 active filters".
    m_summaryText->setText(QStringLiteral("%1 %2").arg(m_draft.count()).arg(ui::tx(this, "Active filters", "التصفيات المفعلة").toLower()));
    // The kit's labelled dropdown holds fixed options: a new one only when the lists change them.
    const QList<InventoryActiveFilter> statuses = rules::statusOptions(lists);
    if (!m_status || statuses != m_statusOptions) {
        m_statusOptions = statuses;
        QVector<ui::AppDropdownOption> options;
        for (auto status : statuses)
            options.append({static_cast<int>(status), rules::statusText(status).resolve(lang)});
        // Deletion is deferred because rebuild may be running inside this dropdown's own callback,
        // by way of setDraft; deleting it at once would destroy an object still in use.
        if (m_status)
            m_status->deleteLater();
        m_status = new ui::AppLabeledDropdown(ui::tx(this, "Status", "الحالة"), static_cast<int>(m_draft.active), options,
                                              [this](const QVariant& v) { setDraft(m_draft.copyWith(static_cast<InventoryActiveFilter>(v.toInt()))); },
                                              this);
        m_status->setObjectName(QStringLiteral("inventoryStatusField"));
        m_statusSlot->addWidget(m_status);
    }
    // The selection is set again on each rebuild, so it follows a draft changed elsewhere, such as
    // by Clear all. If the draft's status is not among the options, findData gives -1 and the box
    // shows no selection.
    m_status->box()->setCurrentIndex(m_status->box()->findData(static_cast<int>(m_draft.active)));
    // Labels keep the order of the draft's types, since the box's callback below turns an index
    // back into a type by position.
    QStringList typeLabels;
    for (const auto& t : m_draft.types)
        typeLabels << t.name.valueFor(lang).value_or(t.value.value_or(QString()));
    QStringList categoryLabels;
    for (const auto& c : m_draft.categories)
        categoryLabels << c.name.valueFor(lang).value_or(QString());
    // Counts the loaded types not yet in the draft: three loaded with one taken leaves two. Lists
    // that aren't loaded count as none, matching the click handler, which then opens no menu.
    const auto remainingTypes = lists ? std::count_if(lists->itemTypes.begin(), lists->itemTypes.end(),
                                                      [&](const auto& t) { return !m_draft.types.contains(t); })
                                      : 0;
    const auto remainingCategories = lists ? std::count_if(lists->itemCategories.begin(), lists->itemCategories.end(),
                                                           [&](const auto& c) { return !m_draft.categories.contains(c); })
                                           : 0;
    const QString all = ui::tx(this, "All", "الكل");
    // An index of 1 with labels A and B takes B out of the draft; setDraft then rebuilds the
    // labels, so positions and draft stay in step.
    m_types->setChoices(typeLabels, [this](int i) { setDraft(m_draft.withoutType(m_draft.types.value(i))); }, all, remainingTypes > 0);
    m_categories->setChoices(categoryLabels, [this](int i) { setDraft(m_draft.withoutCategory(m_draft.categories.value(i))); }, all,
                             remainingCategories > 0);
    followTheme(this);
    // A bottom sheet keeps the height its content had when it opened: it follows the summary line
    // coming and going once the layouts have taken it in.
    if (summaryChanged)
        QMetaObject::invokeMethod(this, [this] {
            // This runs from the event queue, and Qt drops the call if the panel is destroyed
            // first. A panel without a route needs no relayout.
            if (auto* route = ui::ModalNavigator::routeOf(this))
                route->relayout();
        }, Qt::QueuedConnection);
}

// Returns at once; the wait goes on in a detached coroutine that may outlive the panel, hence the
// guarded pointer.
void InventoryFilterPanel::closeLater()
{
    QPointer<InventoryFilterPanel> self(this);
    // Panel and timers are parameters, not captures: a coroutine copies its parameters into its
    // own frame, whereas captures would die with this lambda when closeLater returns.
    auto wait = [](QPointer<InventoryFilterPanel> panel, TimerFactory* timers) -> QCoro::Task<> {
        // Without a timer factory the delay is skipped and the close follows directly.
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
    m_bloc->applyFilter(m_draft);
    closeLater();
}

// Acts on the bloc's filter directly, unlike Clear all, which empties just the draft and leaves
// the applied filter alone until apply.
void InventoryFilterPanel::reset()
{
    m_bloc->clearFilter();
    closeLater();
}

} // namespace tavrin::inventory
