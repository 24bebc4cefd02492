/*
 * Builds the layout showcase: a page with a title bar and a tab widget, where one tab demonstrates
 * one part of the design system. The data lives in sections(), which returns title, description
 * and builder function per tab. The constructor walks that list once, runs each builder inside a
 * bordered card and puts the result in its own scroll area. Builders take colours, fonts and
 * window size from the widget they are given, so that widget must already hang in the page's tree.
 * Interactive demos keep their state in shared pointers captured by their callbacks, because the
 * builder has returned by the time a tap arrives.
 */
#include "features/design_system/view/layout_showcase_page.h"

#include "features/design_system/view/showcase_rows.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/cards/app_section_header.h"
#include "core/utils/widgets/cards/desktop_split_view.h"
#include "core/utils/widgets/cards/desktop_empty_pane.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/common/tenant_logo_loader.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/steppers/app_stepper.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "features/design_system/view/layout_examples.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavrin::design_system {

// The bare name of an enumeration value ("expanded", not "WindowSize.expanded").
template <class E>
static QString nameOf(E e)
{
    // With no dot in the text lastIndexOf gives -1, the start becomes 0 and the whole string is
    // returned. For "WindowSize.expanded" the dot is at 10, so the copy starts at 11.
    const QString s = ui::toString(e);
    return s.mid(s.lastIndexOf(QLatin1Char('.')) + 1);
}

using ui::Ctx;

// Keeps the newest entry first and at most six of them. One entry goes in per call, so dropping
// one is enough to hold the limit: the seventh call pushes out the very first entry.
void ShowcaseEventLog::log(const QString& entry)
{
    m_entries.prepend(entry);
    if (m_entries.size() > 6)
        m_entries.removeLast();
}

// Names appear in the order of the list, which for the chip demo is the order of selection.
// {"Active", "Low stock"} gives "Selected: Active, Low stock"; an empty list gives a dash, so the
// line never ends in a bare colon.
QString selectedStatusesLine(const QStringList& s)
{
    return QStringLiteral("Selected: ") + (s.isEmpty() ? QStringLiteral("—") : s.join(QStringLiteral(", ")));
}

// Returns the enumerator's own spelling, not the caption the dropdown shows ("inStock", not "In
// stock").
QString stockFilterName(DemoStockFilter f)
{
    // There is no default branch, so a compiler that checks switches can point out an enumerator
    // added later without a name.
    switch (f) {
    case DemoStockFilter::all: return QStringLiteral("all");
    case DemoStockFilter::inStock: return QStringLiteral("inStock");
    case DemoStockFilter::low: return QStringLiteral("low");
    case DemoStockFilter::out: return QStringLiteral("out");
    }
    // Reached just for a value outside the enumeration, such as a bad cast from an integer; the
    // name is then empty.
    return {};
}

// An empty optional stands for no type filter and prints as "(All)": low with no type gives
// "Selected → stock: low, type: (All)". Both values go into one arg call, so a percent sign
// followed by a digit inside the type text is not taken for a placeholder.
QString dropdownDemoLine(DemoStockFilter stock, const std::optional<QString>& type)
{
    return QStringLiteral("Selected → stock: %1, type: %2").arg(stockFilterName(stock), type.value_or(QStringLiteral("(All)")));
}

namespace {

// The common text factory of this page. Font and reading direction are looked up through parent,
// so parent must not be null and should already sit in the themed tree. An invalid color leaves
// the label's colour to the palette, and a weight of 0 or less keeps the weight of the text role.
QLabel* label(const QString& s, QWidget* parent, ui::TextRole role, QColor color = {}, int weight = -1)
{
    auto* l = new QLabel(s, parent);
    // Shows the text literally. Some headings here contain angle brackets, which Qt's automatic
    // detection could take for markup and swallow.
    l->setTextFormat(Qt::PlainText);
    QFont f = ui::themeOf(parent).font(role);
    if (weight > 0)
        f.setWeight(QFont::Weight(weight));
    // Set after the weight is applied, because setFont stores a copy and later changes to f would
    // not reach the label.
    l->setFont(f);
    // Lets long descriptions break over lines instead of forcing the tab wider; callers that need
    // a single line switch it off again.
    l->setWordWrap(true);
    // The texts are English, yet the page mirrors with an Arabic interface.
    l->setAlignment((Ctx::isAr(parent) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    // The style sheet belongs to the label as a whole. A caller that sets another one replaces
    // this text colour too and has to state the colour again, as the tiles and badges further down
    // do.
    if (color.isValid())
        l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ui::css(color)));
    return l;
}

// Picks the first usable colour, for theme slots that may be unset (a default QColor is invalid).
// The fallback b is returned unchecked, so it should be a slot the theme does fill.
QColor orElse(const QColor& a, const QColor& b) { return a.isValid() ? a : b; }

// Lays the pairs out as a two-column table in list order, names on the leading side. Both labels
// of a pair share a grid row, so a value that wraps makes its whole row taller and the name stays
// beside it.
QWidget* keyValueCard(QWidget* parent, const QList<std::pair<QString, QString>>& entries)
{
    const auto& s = Ctx::colorScheme(parent);
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int row = 0;
    for (const auto& [k, v] : entries) {
        auto* key = label(k, w, ui::TextRole::labelLarge, s.onSurfaceVariant);
        key->setObjectName(QStringLiteral("key"));
        auto* value = label(v, w, ui::TextRole::bodyMedium, s.onSurface);
        // The value label can be found by its key, for example "value:WindowSize". Keys within one
        // card should therefore differ; the name labels all share the object name "key".
        value->setObjectName(QStringLiteral("value:") + k);
        grid->addWidget(key, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    // Stretch 2 to 3 favours the value column, which holds the longer texts such as the navigation
    // rule.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    return w;
}

// Stacks widgets from top to bottom without outer margins. The items are reparented to the new
// widget, which from then on owns and deletes them, so an item can go into one column only and
// must not be null. Callers may create items under any parent, or none, beforehand.
QWidget* column(QWidget* parent, const QList<QWidget*>& items, int spacing = 12)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    for (QWidget* i : items) {
        i->setParent(w);
        col->addWidget(i);
    }
    return w;
}

QWidget* row(QWidget* parent, const QList<QWidget*>& items, int spacing = 12) { return widgetRow(parent, items, spacing); }

// A component name over a one-line explanation.
QWidget* classHeader(QWidget* parent, const QString& name, const QString& explanation)
{
    // Both lines are created under parent first; column() then moves them into the returned
    // widget.
    const auto& s = Ctx::colorScheme(parent);
    auto* mono = label(name, parent, ui::TextRole::titleSmall, s.onSurface, 800);
    // Starts from the font the label already has, so the role's size and the 800 weight survive
    // and just the family changes to monospace, with a generic family behind the named one.
    QFont f = mono->font();
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    mono->setFont(f);
    return column(parent, {mono, label(explanation, parent, ui::TextRole::bodySmall, orElse(s.onSurfaceVariant, s.onSurface))}, 2);
}

// A thin horizontal rule with its own breathing room: 26 pixels above, 1 for the line and 26 below
// make the fixed height of 53.
QWidget* classDivider(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setFixedHeight(53);
    auto* line = new QWidget(w);
    // The line is placed by hand, with no layout. It is far wider than the page needs, and since a
    // child is clipped to its parent it appears to span whatever width the divider gets, with no
    // resize handling.
    line->setGeometry(0, 26, 4000, 1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ui::css(Ctx::colorScheme(parent).outlineVariant)));
    return w;
}

// A component of the shared kit that this build does not carry yet: said plainly.
QWidget* notInBuild(QWidget* parent, const QString& component)
{
    const auto& s = Ctx::colorScheme(parent);
    auto* l = label(QStringLiteral("%1 — not available in this build yet.").arg(component), parent, ui::TextRole::bodyMedium,
                    s.outline);
    l->setObjectName(QStringLiteral("notInBuild"));
    return l;
}

// Fills a grid row by row with count labelled tiles. The height is for the whole grid, not per
// tile: at 320 with three rows and two gaps of 8, a row gets about 101. text receives the tile
// index from 0, and columns must be at least 1 because the index is divided by it.
QWidget* tileGrid(QWidget* parent, int count, int columns, int height, const std::function<QString(int)>& text, QColor bg)
{
    auto* w = new QWidget(parent);
    w->setFixedHeight(height);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (int i = 0; i < count; ++i) {
        auto* t = label(text(i), w, ui::TextRole::bodyMedium, QColor(0xFF37474F));
        // Replaces the leading alignment that label() chose, as a tile's caption sits in its
        // middle.
        t->setAlignment(Qt::AlignCenter);
        // This sheet replaces the one set by label(), so the text colour has to be given again.
        // The dark text is fixed, so bg should be a light colour.
        t->setStyleSheet(QStringLiteral("background:%1;color:#37474F;border-radius:8px;").arg(ui::css(bg)));
        // With 4 columns, tile 5 lands in row 1, column 1.
        grid->addWidget(t, i / columns, i % columns);
    }
    return w;
}

// Prints margins as (left, top, right, bottom) for the density table. The overload below prints
// logical margins with start and end in place of left and right, so its result reads the same in
// both reading directions.
QString insets(const QMarginsF& m)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}
QString insets(const ui::DirectionalInsets& m)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(m.start).arg(m.top).arg(m.end).arg(m.bottom);
}

// Section 20: three bars and their event log.
class SearchBarDemo : public QWidget {
public:
    // Stacks the bars first and the log box last. The callbacks capture this, which holds because
    // the bars are children of the demo and go down with it.
    explicit SearchBarDemo(QWidget* parent) : QWidget(parent)
    {
        const auto& s = Ctx::colorScheme(parent);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        // Adds a heading and a small gap straight to the column, so it has to be called just
        // before the bar it describes.
        auto caption = [&](const QString& t) {
            col->addWidget(label(t, this, ui::TextRole::labelLarge, s.onSurfaceVariant));
            col->addSpacing(4);
        };
        caption(QStringLiteral("Plain (immediate)"));
        ui::AppSearchBar::Options plain;
        plain.semanticLabel = QStringLiteral("Search plain");
        plain.hintText = QStringLiteral("Search…");
        // This bar sets no debounce, so its log can be compared with the second bar's. Changes,
        // submission and clearing are logged under separate names, which makes the order of the
        // events visible.
        plain.onChanged = [this](const QString& t) { log(QStringLiteral("plain.onChanged(\"%1\")").arg(t)); };
        plain.onSubmitted = [this](const QString& t) { log(QStringLiteral("plain.onSubmitted(\"%1\")").arg(t)); };
        plain.onCleared = [this] { log(QStringLiteral("plain.onCleared")); };
        m_plain = new ui::AppSearchBar(plain, nullptr, this);
        col->addWidget(m_plain);
        col->addSpacing(20);
        caption(QStringLiteral("Debounced (300 ms)"));
        ui::AppSearchBar::Options deb;
        deb.semanticLabel = QStringLiteral("Search debounced");
        deb.hintText = QStringLiteral("Type fast — only the last value fires");
        // The one option that sets this bar apart from the first in its behaviour: per its hint,
        // fast typing should leave one log line with the last value rather than one per key.
        deb.debounceMs = 300;
        deb.onChanged = [this](const QString& t) { log(QStringLiteral("debounced.onChanged(\"%1\")").arg(t)); };
        deb.onCleared = [this] { log(QStringLiteral("debounced.onCleared")); };
        col->addWidget(new ui::AppSearchBar(deb, nullptr, this));
        col->addSpacing(20);
        caption(QStringLiteral("With trailing filter button + ⌘K hint"));
        ui::AppSearchBar::Options fil;
        fil.semanticLabel = QStringLiteral("Search with filters");
        fil.hintText = QStringLiteral("Search…");
        fil.shortcutHint = QStringLiteral("⌘K");
        // The button sits inside the bar but reports through its own tap handler, so a tap is
        // logged separately from changes to the text.
        auto* filter = new ui::AppToolbarIconButton(ui::AppIcon::filterReset, QStringLiteral("Filter"), s.onSurfaceVariant);
        filter->setOnTap([this] { log(QStringLiteral("filter button tapped")); });
        fil.trailing = {filter};
        fil.onChanged = [this](const QString& t) { log(QStringLiteral("filtered.onChanged(\"%1\")").arg(t)); };
        col->addWidget(new ui::AppSearchBar(fil, nullptr, this));
        col->addSpacing(20);
        m_box = new QWidget(this);
        m_box->setObjectName(QStringLiteral("eventLog"));
        // The id selector keeps the background and the rounded corners on the box itself; without
        // it the labels inside would inherit both.
        m_box->setStyleSheet(QStringLiteral("#eventLog{background:%1;border-radius:8px;}").arg(ui::css(orElse(s.surfaceContainer, s.surface))));
        // A layout created with a widget as its parent installs itself on that widget, so render()
        // can fetch it through m_box->layout() and no pointer has to be kept.
        new QVBoxLayout(m_box);
        col->addWidget(m_box);
        // Draws the empty state. It has to come after m_box and its layout exist, since render()
        // uses both without a check.
        render();
    }
    [[nodiscard]] const ShowcaseEventLog& eventLog() const { return m_log; }
    [[nodiscard]] ui::AppSearchBar* plainBar() const { return m_plain; }

private:
    // Stores first and redraws second, so the box shows the entry that has just arrived.
    void log(const QString& e)
    {
        m_log.log(e);
        render();
    }
    // Rebuilds the box from the log each time instead of patching it. At most a heading and six
    // lines are created, so starting over is cheap and the labels cannot drift from the log.
    void render()
    {
        const auto& s = Ctx::colorScheme(this);
        QLayout* l = m_box->layout();
        l->setContentsMargins(12, 12, 12, 12);
        // takeAt hands the layout item to the caller, so the item is deleted here while its widget
        // is dealt with on its own. The loop ends when takeAt(0) returns null on the emptied
        // layout.
        while (QLayoutItem* item = l->takeAt(0)) {
            // Deletion is left to the event loop, because this runs inside callbacks fired from
            // input handling. Until then the old label is still a child of the box but no longer
            // takes part in its layout.
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        l->addWidget(label(QStringLiteral("Event log"), m_box, ui::TextRole::labelLarge, s.onSurface, 600));
        // Before the first event an italic hint stands in for the list, so the box does not look
        // broken. The loop below adds nothing in that case.
        if (m_log.entries().isEmpty()) {
            auto* e = label(QStringLiteral("(type into a search bar to see events)"), m_box, ui::TextRole::bodySmall, s.outline);
            QFont f = e->font();
            f.setItalic(true);
            e->setFont(f);
            l->addWidget(e);
        }
        // Entries come newest first from the log, so the latest event is directly under the
        // heading.
        for (const QString& entry : m_log.entries())
            l->addWidget(label(QStringLiteral("• ") + entry, m_box, ui::TextRole::bodySmall, s.onSurface));
    }
    // The one source of the text in the box; the labels are rebuilt from it and never read back.
    ShowcaseEventLog m_log;
    // Owned by the demo as a child widget. It is filled near the end of the constructor and stays
    // the same box afterwards, with just its contents changing.
    QWidget* m_box = nullptr;
    // Kept so that the first bar can be handed out by plainBar(); the other two bars are reachable
    // through the widget tree alone.
    ui::AppSearchBar* m_plain = nullptr;
};

// Builds one long column with a block per button type, each a heading, one or more sample rows and
// a divider. Nearly all samples have empty handlers; the segmented toggles are the exception and
// update a text line.
QWidget* buttonsSection(QWidget* ctx)
{
    const auto& s = Ctx::colorScheme(ctx);
    auto* w = new QWidget(ctx);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    // Appends at the end of the column, so the order of the calls below is the order on the page.
    auto add = [&](QWidget* x) { col->addWidget(x); };
    // Makes one sample pill button and returns it as a plain widget pointer, ready for a row. A
    // sample that needs more settings casts it back, as the busy ones do.
    auto action = [&](const QString& text, std::optional<ui::AppIcon> icon, bool filled, bool enabled,
                      std::optional<ui::ButtonStyleFn> style = std::nullopt) {
        auto* b = new ui::AppActionButton(text);
        b->setAppIcon(icon);
        b->setFilled(filled);
        // The flag takes effect just when a style is passed. Without one the expression is true
        // whatever enabled says, which is how the sample captioned "Disabled (taps fire)" is set
        // up: enabled false, no style, result true.
        b->setEnabled(enabled || !style);
        b->setButtonStyle(style);
        b->setOnPressed([] {});
        return static_cast<QWidget*>(b);
    };
    add(classHeader(w, QStringLiteral("AppActionButton"), QStringLiteral("Compact pill — filled or outlined. Header rows, dense toolbars.")));
    add(row(w, {action("Primary", ui::AppIcon::plus, true, true), action("Outlined", ui::AppIcon::calendar, false, true),
                action("Disabled (taps fire)", std::nullopt, false, false)}));
    add(classDivider(w));
    add(classHeader(w, QStringLiteral("AppCircleAction"), QStringLiteral("Bigger one-pane / mobile-friendly action — circle-avatar icon + label.")));
    auto* enabled = new ui::AppCircleAction(ui::AppIcon::plus, QStringLiteral("Enabled"));
    enabled->setOnTap([] {});
    auto* disabled = new ui::AppCircleAction(ui::AppIcon::trash, QStringLiteral("Disabled (taps fire)"));
    // Uses the action's own switch rather than the widget's enabled state, and the tap handler is
    // still installed on the next line, in keeping with the caption that taps fire.
    disabled->setActionEnabled(false);
    disabled->setOnTap([] {});
    add(row(w, {enabled, disabled}, 20));
    add(classDivider(w));
    add(classHeader(w, QStringLiteral("AppToolbarIconButton"),
                    QStringLiteral("Compact 36×36 icon button with optional numeric badge. Dense toolbars (filter, columns, …).")));
    auto* f1 = new ui::AppToolbarIconButton(ui::AppIcon::filterReset, QStringLiteral("Filter"), s.onSurfaceVariant);
    f1->setOnTap([] {});
    auto* f2 = new ui::AppToolbarIconButton(ui::AppIcon::filterReset, QStringLiteral("Filter (3 active)"), s.onSurfaceVariant);
    f2->setOnTap([] {});
    // The same button as the one before it but with a count, so the badge can be compared side by
    // side.
    f2->setCount(3);
    // This sample gets no tap handler, unlike its two neighbours.
    auto* f3 = new ui::AppToolbarIconButton(ui::AppIcon::filterReset, QStringLiteral("Disabled"), s.onSurfaceVariant);
    add(row(w, {f1, f2, f3}));
    add(classDivider(w));
    add(classHeader(w, QStringLiteral("AppCountBadge"),
                    QStringLiteral("Numeric count pill — filled (selected) or muted. Reusable in tabs, toggles, filter chips, anywhere a count sits next to a label.")));
    QList<QWidget*> counts;
    // Four numbers with their selected state, covering one, two and three digits and a zero, so
    // the pill's width and its zero case can both be seen.
    for (auto [n, on] : {std::pair{128, true}, {55, false}, {3, true}, {0, false}}) {
        auto* c = new ui::AppCountBadge(n, on);
        // Custom colours go to the unselected badges alone; the selected ones keep the defaults of
        // the component.
        if (!on)
            c->setColors(std::nullopt, std::nullopt, QColor(0xFF94A3B8), QColor(0xFFEEF2F8));
        counts << c;
    }
    add(row(w, counts));
    add(classDivider(w));
    {
        add(classHeader(w, QStringLiteral("AppSegmentedTextToggle"),
                        QStringLiteral("Bordered pill with N selectable text segments + optional count badges. Dataset toggles, category selectors, or any labelled segmented control.")));
        // The values of both text toggles, kept together so that either callback can print the
        // complete line. The defaults must match the initial values handed to the toggles and the
        // first text of the line.
        struct State { QString dataset = "all", period = "week"; };
        // Shared ownership keeps the state alive for the callbacks after this function returns; a
        // plain local would be gone by the first tap.
        auto st = std::make_shared<State>();
        auto* line = label(QStringLiteral("dataset: all, period: week"), w, ui::TextRole::labelSmall, s.onSurface);
        line->setObjectName(QStringLiteral("segmentedTextLine"));
        // A toggle's callback has to call back into that same toggle, whose address is not known
        // until its constructor has returned. The callback therefore captures an empty holder,
        // which is filled right after construction. The QPointer inside does not own the toggle
        // and turns null when the toggle is deleted.
        auto holder1 = std::make_shared<QPointer<ui::AppSegmentedTextToggle>>();
        auto holder2 = std::make_shared<QPointer<ui::AppSegmentedTextToggle>>();
        auto* datasets = new ui::AppSegmentedTextToggle({{"all", "All", 128}, {"sub", "Sub Orders", 109}, {"orders", "Orders", 19}}, "all",
                                                        [st, line, holder1](QVariant v) {
                                                            // State first, then the toggle, then the text.
                                                            // Tapping "Sub Orders" on a fresh page gives
                                                            // "dataset: sub, period: week": the stored key is
                                                            // shown, not the caption.
                                                            st->dataset = v.toString();
                                                            if (*holder1)
                                                                (*holder1)->setValue(v);
                                                            line->setText(QStringLiteral("dataset: %1, period: %2").arg(st->dataset, st->period));
                                                        });
        *holder1 = datasets;
        auto* periods = new ui::AppSegmentedTextToggle({{"day", "Day", std::nullopt}, {"week", "Week", std::nullopt},
                                                        {"month", "Month", std::nullopt}, {"year", "Year", std::nullopt}},
                                                       "week", [st, line, holder2](QVariant v) {
                                                           // Works like the dataset callback but through its
                                                           // own holder, so a tap here moves this toggle and
                                                           // leaves the other selection alone.
                                                           st->period = v.toString();
                                                           if (*holder2)
                                                               (*holder2)->setValue(v);
                                                           line->setText(QStringLiteral("dataset: %1, period: %2").arg(st->dataset, st->period));
                                                       });
        *holder2 = periods;
        add(label(QStringLiteral("With counts (dataset toggle):"), w, ui::TextRole::labelMedium, s.onSurfaceVariant));
        add(row(w, {datasets}));
        add(label(QStringLiteral("Without counts (plain labels):"), w, ui::TextRole::labelMedium, s.onSurfaceVariant));
        add(row(w, {periods}));
        add(line);
        add(classDivider(w));
        add(classHeader(w, QStringLiteral("AppSegmentedIconToggle"),
                        QStringLiteral("Bordered pill with N selectable icon segments. Used for view mode toggles (cards / table), layout switches, or any 2–4 icon segmented control.")));
        // One pair for two toggles: first is the cards or table choice, second the grid, list or
        // compact choice. Both start at 0, the value of the first segment in each.
        auto views = std::make_shared<std::pair<int, int>>(0, 0);
        auto* iconLine = label(QStringLiteral("view: 0, layout: 0"), w, ui::TextRole::labelSmall, s.onSurface);
        auto h3 = std::make_shared<QPointer<ui::AppSegmentedIconToggle>>();
        auto h4 = std::make_shared<QPointer<ui::AppSegmentedIconToggle>>();
        auto* two = new ui::AppSegmentedIconToggle({{0, ui::AppIcon::home, "Cards"}, {1, ui::AppIcon::menu, "Table"}}, 0,
                                                   [views, iconLine, h3](QVariant v) {
                                                       // Writes just its own half of the pair and prints
                                                       // both halves. Choosing "Table" on a fresh page
                                                       // gives "view: 1, layout: 0".
                                                       views->first = v.toInt();
                                                       if (*h3)
                                                           (*h3)->setValue(v);
                                                       iconLine->setText(QStringLiteral("view: %1, layout: %2").arg(views->first).arg(views->second));
                                                   });
        *h3 = two;
        auto* three = new ui::AppSegmentedIconToggle({{0, ui::AppIcon::home, "Grid"}, {1, ui::AppIcon::menu, "List"}, {2, ui::AppIcon::copy, "Compact"}}, 0,
                                                     [views, iconLine, h4](QVariant v) {
                                                         // The other half of the pair; choosing "Compact"
                                                         // after "Table" gives "view: 1, layout: 2".
                                                         views->second = v.toInt();
                                                         if (*h4)
                                                             (*h4)->setValue(v);
                                                         iconLine->setText(QStringLiteral("view: %1, layout: %2").arg(views->first).arg(views->second));
                                                     });
        *h4 = three;
        add(label(QStringLiteral("2-segment (cards / table):"), w, ui::TextRole::labelMedium, s.onSurfaceVariant));
        add(row(w, {two}));
        add(label(QStringLiteral("3-segment (grid / list / compact):"), w, ui::TextRole::labelMedium, s.onSurfaceVariant));
        add(row(w, {three}));
        add(iconLine);
        add(classDivider(w));
    }
    add(classHeader(w, QStringLiteral("AppButtonStyles"),
                    QStringLiteral("Shared primary and secondary styles locked to the standard control height, so they line up with inputs; the secondary one is a faint tinted fill with a border of the same colour and neutral text.")));
    // The same two styles appear twice, first with their default colours and then with a colour
    // passed in, to show what the optional argument changes.
    add(row(w, {action("Primary", std::nullopt, true, true, ui::AppButtonStyles::primary()),
                action("Secondary", std::nullopt, true, true, ui::AppButtonStyles::secondary()),
                action("Primary (custom color)", std::nullopt, true, true, ui::AppButtonStyles::primary(s.error)),
                action("Secondary (tinted)", std::nullopt, true, true, ui::AppButtonStyles::secondary(s.primary))}));
    add(classDivider(w));
    add(classHeader(w, QStringLiteral("AppButtonSpinner"),
                    QStringLiteral("Drop-in spinner for a button's child while busy — swap the label for it, no button change. Its color follows the button foreground, so it reads on primary and secondary alike.")));
    // The cast is valid because action() creates an AppActionButton on every call and merely
    // returns it under the base type. setBusy is not part of QWidget, hence the way back.
    auto* busy1 = static_cast<ui::AppActionButton*>(action("Primary", std::nullopt, true, true, ui::AppButtonStyles::primary()));
    busy1->setBusy(true);
    auto* busy2 = static_cast<ui::AppActionButton*>(action("Secondary", std::nullopt, true, true, ui::AppButtonStyles::secondary()));
    busy2->setBusy(true);
    add(row(w, {busy1, busy2}));
    add(classDivider(w));
    add(classHeader(w, QStringLiteral("AppTextLink"),
                    QStringLiteral("Tappable text-only action. Sidesteps Material button intrinsic-width issues — great for Row + Spacer layouts.")));
    // Creates a text link with an empty handler. An absent colour or icon is passed on as an empty
    // optional, leaving that choice to the link.
    auto link = [](const QString& text, std::optional<QColor> color, std::optional<ui::AppIcon> icon) {
        return static_cast<QWidget*>(new ui::AppTextLink(text, [] {}, color, icon, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick));
    };
    add(row(w, {link(QStringLiteral("View details"), std::nullopt, std::nullopt), link(QStringLiteral("Reset"), s.error, std::nullopt),
                link(QStringLiteral("Clear all"), s.error, ui::AppIcon::close)},
            20));
    return w;
}

// A pill toggle that stores the tapped value and redraws (the demo's state).
ui::AppPillToggle* demoToggle(QVector<ui::AppPillSegment> segs, QVariant initial, QWidget* parent)
{
    // The holder starts empty and is filled after construction, since the toggle's callback must
    // reach the toggle itself. The callback keeps the holder alive, but the QPointer in it is no
    // owner, so toggle and callback do not keep each other from being freed.
    auto holder = std::make_shared<QPointer<ui::AppPillToggle>>();
    auto* t = new ui::AppPillToggle(std::move(segs), std::move(initial), [holder](QVariant v) {
        if (*holder)
            (*holder)->setValue(v);
    }, 30, parent);
    *holder = t;
    return t;
}

} // namespace

// The order of this list is the order of the tabs. Nothing is built here: each entry carries a
// function that the constructor calls later with the card as its argument. What a builder needs
// from this call must be captured by value, as the tablet flag is for the form factor tab.
QList<LayoutShowcasePage::Section> LayoutShowcasePage::sections(bool tablet)
{
    using B = std::function<QWidget*(QWidget*)>;
    // Turns a component name into a builder that shows a plain notice. The name is copied into the
    // inner function, which runs after this helper has gone out of scope.
    auto missing = [](const QString& name) -> B { return [name](QWidget* c) { return notInBuild(c, name); }; };
    return {
        {"Grid", "Responsive.when<int>() picks columns per tier.", [](QWidget* c) {
             // Asked for once, when the tab is built; the grid keeps that number of columns until
             // the builder runs again.
             const int cols = ui::responsiveWhen<int>(c, 2, 3, 4, 1, 6);
             auto* g = tileGrid(c, 12, cols, 320, [](int i) { return QString::number(i); }, QColor(0xFFECEFF1));
             // Publishes the chosen column count on the widget, so it can be read without counting
             // tiles.
             g->setProperty("columns", cols);
             return g;
         }},
        {"Two-pane", "Master/detail: list + content side-by-side at ≥ 920dp, single-pane below. Resize the window to see it collapse.",
         [](QWidget* c) {
             // Sets a definite height, because the surrounding page scrolls vertically and gives
             // the two panes nothing to fill.
             auto* w = TwoPaneExample(c);
             w->setFixedHeight(420);
             return w;
         }},
        {"Padding", "HorizontalSpacing.forDevice / HorizontalPadding.", [](QWidget* c) { return PagePaddingExample(c); }},
        {"Spacing", "Semantic AppSpacing tokens with MaterialSpacer.", [](QWidget* c) { return SemanticSpacingExample(c); }},
        {"Centered", "ConstrainedWidth with AppContentWidth tokens.", [](QWidget* c) { return CenteredReadingExample(c); }},
        {"Text scale", "TextScale clamps at the app root.", [](QWidget* c) {
             // Size class and scale range are both derived from this one width, so the rows of the
             // table cannot disagree with each other.
             const double w = ui::windowWidth(c);
             const auto range = ui::textScaleForWidth(w);
             return keyValueCard(c, {{"WindowSize", nameOf(ui::windowSizeForWidth(w))},
                                     {"minScaleFactor", QString::number(range.minScale, 'f', 2)},
                                     {"maxScaleFactor", QString::number(range.maxScale, 'f', 2)},
                                     {"Current textScaler", QString::number(1.0, 'f', 2)}});
         }},
        {"AppBar", "AppBarHeight per window size.", [](QWidget* c) {
             // The same rule sizes the page's own toolbar, so the sample bar, the number in its
             // text and the real bar follow one source.
             const double h = AppBarHeight(c).value();
             const auto& s = Ctx::colorScheme(c);
             auto* bar = new QWidget(c);
             bar->setObjectName(QStringLiteral("sampleBar"));
             bar->setFixedHeight(int(h));
             // Fill and text colour fall back as a pair: the container colour goes with its own
             // text colour, and the plain primary with the text colour meant for primary. Changing
             // one of the two alone could make the text hard to read.
             bar->setStyleSheet(QStringLiteral("#sampleBar{background:%1;border-radius:12px;}").arg(ui::css(orElse(s.primaryContainer, s.primary))));
             auto* r = new QHBoxLayout(bar);
             r->setContentsMargins(16, 0, 16, 0);
             auto* icon = new QLabel(bar);
             icon->setTextFormat(Qt::PlainText);
             const QColor fg = orElse(s.onPrimaryContainer, s.onPrimary);
             icon->setPixmap(ui::glyphPixmap(ui::Glyph::menu, 22, fg));
             r->addWidget(icon);
             r->addSpacing(16);
             // Printed without decimals, so a height of 90 reads "Responsive AppBar (90dp)".
             auto* t = label(QStringLiteral("Responsive AppBar (%1dp)").arg(h, 0, 'f', 0), bar, ui::TextRole::titleMedium, fg);
             t->setObjectName(QStringLiteral("sampleBarText"));
             r->addWidget(t, 1);
             // The bar was created under c and is moved into the returned column here, below the
             // table of values.
             return column(c, {keyValueCard(c, {{"WindowSize", nameOf(ui::windowSizeOf(c))},
                                                {"AppBarHeight(context).value", QString::number(h, 'f', 0) + "dp"}}),
                               bar});
         }},
        {"Size vs Input", "DeviceClass (width) and InputKind (platform) are independent axes. Resize to change size; platform fixes input.",
         [](QWidget* c) { return HandheldAwareExample(c); }},
        {"M3 rules", "WindowSize for Material 3 navigation rules.", [](QWidget* c) {
             // The first and the last row both start from windowSizeOf(c), so the rule shown
             // always belongs to the size shown. The device class is a separate reading.
             return keyValueCard(c, {{"context.windowSize", nameOf(ui::windowSizeOf(c))},
                                     {"context.deviceClass", nameOf(ui::deviceClassWith(c))},
                                     {"Material 3 rule", material3Rule(ui::windowSizeOf(c))}});
         }},
        {"RTL", "AppSpacing.only(start:, end:) gives direction-aware insets that flip with the text direction.",
         [](QWidget* c) { return RtlPaddingExample(c); }},
        {"Composed", "Full settings-style screen combining all tokens.", [](QWidget* c) {
             const auto& s = Ctx::colorScheme(c);
             QList<QWidget*> items;
             // Builds one settings line: a leading icon, the text and a chevron that follows the
             // reading direction. It uses c and s by reference, which is fine as it is called just
             // while the tab is being built.
             auto rowItem = [&](const QString& t, ui::Glyph g) {
                 auto* r = new QWidget(c);
                 auto* l = new QHBoxLayout(r);
                 auto* icon = new QLabel(r);
                 icon->setTextFormat(Qt::PlainText);
                 icon->setPixmap(ui::glyphPixmap(g, 20, s.onSurfaceVariant));
                 l->addWidget(icon);
                 // The stretch gives the text all spare width and so pushes the chevron to the far
                 // edge.
                 l->addWidget(label(t, r, ui::TextRole::bodyLarge, s.onSurface), 1);
                 auto* chev = new QLabel(r);
                 chev->setTextFormat(Qt::PlainText);
                 // The arrow is picked by language because a pixmap is not mirrored by the layout;
                 // a fixed glyph would point back into the row in Arabic.
                 chev->setPixmap(ui::glyphPixmap(ui::endChevron(Ctx::isAr(c)), 16, s.onSurfaceVariant));
                 l->addWidget(chev);
                 return r;
             };
             // Headings and rows go into one flat list, in which a heading simply precedes its
             // rows. column() later stacks them in this order.
             items << label("Account", c, ui::TextRole::titleMedium, s.onSurface) << rowItem("Profile", ui::Glyph::person)
                   << rowItem("Password", ui::Glyph::lock) << label("Preferences", c, ui::TextRole::titleMedium, s.onSurface)
                   << rowItem("Language", ui::Glyph::language) << rowItem("Theme", ui::Glyph::palette);
             const int cols = ui::responsiveWhen<int>(c, 2, 3, 4);
             // The tiles are counted from zero, so the eight of them read "Action 0" to "Action
             // 7".
             items << tileGrid(c, 8, cols, 260, [](int i) { return QStringLiteral("Action %1").arg(i); }, orElse(s.surfaceContainerLow, s.surface));
             return column(c, items, 8);
         }},
        {"Skeletons", "AppSkeleton primitives + patterns. Shimmer honours reduce-motion & RTL; counts / columns scale per tier.",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             // Sets a caption above a sample with a small gap. The larger spacing of the outer
             // column then keeps each pair visibly together.
             auto demo = [&](const QString& caption, QWidget* w) {
                 return column(c, {label(caption, c, ui::TextRole::labelLarge, orElse(sc.onSurfaceVariant, sc.onSurface), 600), w}, 8);
             };
             // Composed by hand from single shapes to show the primitives: a circle, then two
             // lines of different length, then free space. It has no parent yet and is passed to
             // the wrap call below.
             auto* prim = new QWidget;
             auto* pr = new QHBoxLayout(prim);
             pr->setContentsMargins(0, 0, 0, 0);
             pr->addWidget(ui::AppSkeleton::circle());
             pr->addSpacing(12);
             auto* pc = new QVBoxLayout;
             pc->addWidget(ui::AppSkeleton::line(14, 180));
             pc->addSpacing(4);
             pc->addWidget(ui::AppSkeleton::box(12, 120));
             pr->addLayout(pc);
             // Takes up the spare width so that the shapes stay together at the leading edge.
             pr->addStretch(1);
             ui::SkeletonCardOptions card;
             card.withActions = true;
             ui::SkeletonListOptions list;
             // Three tiles at their natural height and without scrolling of their own, because the
             // sample already sits inside the tab's scroll area. The grid options below follow the
             // same pattern.
             list.itemCount = 3;
             list.shrinkWrap = true;
             list.physics = ui::SkeletonPhysics::never;
             ui::SkeletonGridOptions grid;
             grid.shrinkWrap = true;
             grid.physics = ui::SkeletonPhysics::never;
             auto* buttons = row(c, {ui::AppSkeleton::button(c), ui::AppSkeleton::chip(c, 72), ui::AppSkeleton::chip(c, 92)}, 8);
             return column(c, {demo("Primitives (box + circle + line) inside AppSkeleton.wrap", ui::AppSkeleton::wrap(c, prim)),
                               demo("Paragraph (3 lines, last line shortened)", ui::AppSkeleton::paragraph(c)),
                               demo("Avatar (withText: true)", ui::AppSkeleton::avatar(c)),
                               demo("Form field (with label)", ui::AppSkeleton::formField(c)),
                               demo("Button + Chips", buttons),
                               demo("List tile (leading + trailing + subtitle)", ui::AppSkeleton::listTile(c)),
                               demo("Stats row — count scales with DeviceClass", ui::AppSkeleton::statsRow(c)),
                               demo("Card — inner padding scales with DeviceClass", ui::AppSkeleton::card(c, card)),
                               demo("Profile card", ui::AppSkeleton::profileCard(c)),
                               demo("Table row — column count scales with DeviceClass", ui::AppSkeleton::tableRow(c)),
                               demo("List (3 tiles, non-scrolling)", ui::AppSkeleton::list(c, list)),
                               demo("Grid — columns scale with DeviceClass", ui::AppSkeleton::grid(c, grid))},
                           20);
         }},
        {"Density", "Density tokens size custom components. Toggle the density pill in Settings (compact / comfortable / spacious) and watch the card padding, button padding, list-tile spacing, tap target floor, and adjacent-tap gap all retile.",
         [](QWidget* c) {
             // Read from the theme when the tab is built. The table and the example under it use
             // the same widget as their starting point, so they describe the same density.
             const ui::AppDensity d = ui::themeOf(c).appDensity();
             // The padding entries may be physical or logical margins; the matching insets
             // overload is picked by type and prints both in the same form.
             return column(c, {keyValueCard(c, {{"cardPadding", insets(d.cardPadding)},
                                                {"listTileContentPadding", insets(d.listTileContentPadding)},
                                                {"buttonPadding", insets(d.buttonPadding)},
                                                {"inputContentPadding", insets(d.inputContentPadding)},
                                                {"minTapTarget", QString::number(d.minTapTarget, 'f', 0) + "dp"},
                                                {"tapSpacing", QString::number(d.tapSpacing, 'f', 0) + "dp"}}),
                               DensityTokensExample(c)},
                           20);
         }},
        {"Motion", "The four duration tokens (fast, short, medium, long) pass through AppMotion.fromContext, so animations collapse to zero when reduce-motion is on. Tap the tile to flip it.",
         [](QWidget* c) {
             // The four durations are fixed texts, so a change to the motion tokens has to be
             // repeated here. The reduce-motion row is read from the running application.
             return column(c, {keyValueCard(c, {{"AppMotion.fast", "120ms"}, {"AppMotion.short", "200ms"}, {"AppMotion.medium", "300ms"},
                                                {"AppMotion.long", "450ms"},
                                                {"reduceMotion", ui::AppMotion::animationsDisabled(c) ? "true" : "false"}}),
                               MotionTokensExample(c)},
                           20);
         }},
        {"Semantic colors", "AppColors: success, warning and info containers, the separators, the scrim and an eight-colour chart palette that stays distinguishable with colour-vision deficiencies.",
         [](QWidget* c) { return SemanticColorsExample(c); }},
        {"Contrast", "WcagContrast.ratio(fg, bg): a quick check of a foreground and background pair, for exploration only.",
         [](QWidget* c) { return ContrastCheckerExample(c); }},
        {"Tenant brand", "colorScheme.primary follows the active tenant brand, wired by MaterialContext.buildDynamicTheme reading the AppSession snapshot. Sign in to a tenant with a custom primary to see this surface flip color.",
         [](QWidget* c) { return TenantBrandExample(c); }},
        {"Form factor", "The device-type detector's handheld and tablet flags are set once at start from the window's logical size and choose the screen-scaling baseline.",
         [tablet](QWidget* c) { return FormFactorExample(c, tablet); }},
        {"AppInput", "The input follows the theme's input decoration and the density's input padding, detects right-to-left content and animates its clear and reveal toggles. Type to see them.",
         [](QWidget* c) {
             // The six controllers live with the demonstration.
             auto* holder = new QObject(c);
             // Makes a new controller under the holder on each call. It is called six times below,
             // once per input, so no two fields share their text.
             auto ctl = [holder] { return new ui::TextController({}, holder); };
             ui::AppInputOptions name;
             name.label = "Name";
             name.hint = "Walk-in";
             auto* notes = ui::AppInput::multiline(ctl(), QStringLiteral("Add a note for the kitchen…"), QStringLiteral("Notes"));
             // A small unit label for the quantity field. It is made without a parent and handed
             // to the input; the colour is set through the kit's helper instead of a style sheet.
             auto* qtyHint = new QLabel(QStringLiteral("pcs"));
             qtyHint->setTextFormat(Qt::PlainText);
             ui::setLabelColor(qtyHint, ui::themeOf(c).scheme.onSurfaceVariant);
             return column(c, {ui::AppInput::text(ctl(), "Customer name", name), ui::AppInput::email(ctl(), "Email", "Customer email"),
                               ui::AppInput::password(ctl(), "Password", "Password"), ui::AppInput::phone(ctl()),
                               ui::AppInput::number(ctl(), "Quantity", "Quantity", qtyHint), notes});
         }},
        {"AppSearchBar", "Unified search bar (replaces SearchField + CommonOrderSearchField). Built on AppInput.search with optional debounce, distinct onCleared, custom leading + trailing actions. Watch the event log react to typing.",
         [](QWidget* c) { return new SearchBarDemo(c); }},
        {"Buttons", "Every tappable action in one place. One rule for all: when disabled they look disabled but taps still fire, so the caller can explain why.",
         [](QWidget* c) { return buttonsSection(c); }},
        {"Pill toggle", "AppPillToggle<T>: a compact segmented pill with controllable height, radius and colours; the selected segment fills the full height, brand-tinted by default. It drives the sign-in language and theme toggles. Tap it.",
         [](QWidget* c) {
             // Shows the same toggle with two kinds of value: text keys with captions first, then
             // integers with icons and empty captions.
             auto* w = new QWidget(c);
             auto* col = new QVBoxLayout(w);
             col->setContentsMargins(0, 0, 0, 0);
             col->addWidget(classHeader(w, "AppPillToggle<String>", "Two-segment text toggle (the auth AR / EN pattern)."));
             // The second argument of demoToggle must equal the value of one of the segments for a
             // segment to start selected; here that is "en".
             auto* t1 = demoToggle({{QStringLiteral("ar"), "AR", std::nullopt}, {QStringLiteral("en"), "EN", std::nullopt}},
                                   QStringLiteral("en"), w);
             t1->setObjectName(QStringLiteral("langToggle"));
             // Aligned to the leading edge so the pill keeps its own width; without an alignment
             // the column would stretch it across the card.
             col->addWidget(t1, 0, Qt::AlignLeading);
             col->addWidget(classDivider(w));
             col->addWidget(classHeader(w, "AppPillToggle<int>", "Three-segment icon toggle — any number of segments, any T value type."));
             // The segments carry the values 0, 1 and 2, and the toggle starts at the first of
             // them.
             auto* t2 = demoToggle({{0, {}, ui::AppIcon::home}, {1, {}, ui::AppIcon::menu}, {2, {}, ui::AppIcon::image}}, 0, w);
             col->addWidget(t2, 0, Qt::AlignLeading);
             return w;
         }},
        {"Gradient bg", "AppGradientBackground — full-bleed top-to-bottom gradient backdrop. Defaults to the brand wash (light/dark aware); pass tenant colors (any count) / stops / begin / end to retint. Stops auto-distribute for custom palettes so it never throws.",
         [](QWidget* c) {
             const auto& s = Ctx::colorScheme(c);
             // Built without colours to show the default wash; the second one below passes three
             // from the theme. The fixed heights are needed because neither has any content that
             // would give it a size.
             auto* a = new ui::AppGradientBackground(c);
             a->setFixedHeight(150);
             auto* b = new ui::AppGradientBackground(c, {s.primary, orElse(s.tertiary, s.secondary), s.surface});
             b->setFixedHeight(150);
             return column(c, {classHeader(c, "AppGradientBackground", "Default brand wash — light/dark aware."), a, classDivider(c),
                               classHeader(c, "AppGradientBackground(colors: …)", "Retinted with tenant colors — three-color palette, stops auto-distribute."),
                               b});
         }},
        {"Flash message", "AppFlashMessage: status notices with a leading accent, tinted fill, heading, body and optional close, inline or stacked; AppFlash.show() floats one that dismisses itself.",
         [](QWidget* c) {
             const QString body = QStringLiteral("Lorem ipsum dolor sit amet, consec tetur adipiscing elit.");
             // Drives all three groups of this tab: inline notices, stacked notices and the
             // buttons for the floating one. A status added here appears in each of them.
             const QList<std::pair<ui::AppFlashStatus, QString>> statuses = {
                 {ui::AppFlashStatus::error, "error"}, {ui::AppFlashStatus::warning, "warning"}, {ui::AppFlashStatus::success, "success"},
                 {ui::AppFlashStatus::info, "info"}, {ui::AppFlashStatus::neutral, "neutral"}};
             QList<QWidget*> items{classHeader(c, "AppFlashMessage — inline", "Icon beside the heading; body below. Compact default.")};
             for (const auto& [st, name] : statuses)
                 items << new ui::AppFlashMessage(st, "Heading", body, [] {});
             items << classDivider(c) << classHeader(c, "AppFlashMessage — stacked", "Icon on top; heading + body stacked below.");
             for (const auto& [st, name] : statuses)
                 items << new ui::AppFlashMessage(st, "Heading", body, [] {}, std::nullopt, ui::AppFlashLayout::stacked);
             items << classDivider(c) << classHeader(c, "AppFlash.show() — floating overlay", "Slides in from the top and auto-dismisses. Tap to fire.");
             QList<QWidget*> buttons;
             // One button per status, each firing the floating notice of its own kind.
             for (const auto& [st, name] : statuses) {
                 auto* b = new ui::AppActionButton(name);
                 b->setButtonStyle(ui::AppButtonStyles::secondary());
                 // Guards the handler: the notice is shown relative to the button, and nothing
                 // happens if the button is gone.
                 QPointer<ui::AppActionButton> bp(b);
                 // A plain copy of the loop's binding. Before C++20 a structured binding cannot be
                 // captured by a lambda, so the handler takes this variable instead.
                 const ui::AppFlashStatus status = st;
                 b->setOnPressed([bp, status, body] {
                     if (bp)
                         ui::AppFlash::show(bp, status, "Heading", body, std::nullopt, true);
                 });
                 buttons << b;
             }
             items << row(c, buttons);
             return column(c, items);
         }},
        {"Chips", "The full chip family — AppFilterChip (selectable toggle with per-slot colour overrides), AppRemovableChip (label with trailing ×, accent overrideable), AppStatusChip (read-only semantic badge), AppChip (read-only base). Plain / with-icon / custom-tint blocks each.",
         [](QWidget* c) {
             const auto& s = Ctx::colorScheme(c);
             const auto colors = ui::themeOf(c).appColors();
             auto* w = new QWidget(c);
             auto* col = new QVBoxLayout(w);
             col->setContentsMargins(0, 0, 0, 0);
             // The names that are switched on, shared by the handlers of the four chips. It starts
             // with "Active", and both the first text line and the chips' initial state are taken
             // from it, so the three agree from the start.
             auto selected = std::make_shared<QStringList>(QStringList{"Active"});
             auto* line = label(selectedStatusesLine(*selected), w, ui::TextRole::labelSmall, s.onSurface);
             line->setObjectName(QStringLiteral("selectedLine"));
             col->addWidget(classHeader(w, "AppFilterChip", "Toggle chip with selected/unselected states. Multi-select via Wrap; supports a leading icon and per-slot colour overrides."));
             QList<QWidget*> chips;
             // Builds one chip per name. The loop variable is copied into the handler, so each
             // chip keeps toggling its own name.
             for (const QString& name : {QStringLiteral("Active"), QStringLiteral("Low stock"), QStringLiteral("Out of stock"), QStringLiteral("Archived")}) {
                 auto* chip = new ui::AppFilterChip(name, selected->contains(name), {});
                 QPointer<ui::AppFilterChip> cp(chip);
                 // The list changes first, then chip and line are updated from it. Tapping "Low
                 // stock" gives "Selected: Active, Low stock"; tapping "Active" next gives
                 // "Selected: Low stock". A name switched on again goes to the end of the line.
                 chip->setOnTap([selected, name, cp, line] {
                     if (selected->contains(name))
                         selected->removeAll(name);
                     else
                         selected->append(name);
                     if (cp)
                         cp->setSelected(selected->contains(name));
                     line->setText(selectedStatusesLine(*selected));
                 });
                 chips << chip;
             }
             // Has an empty callback and is not part of the selection, so it never shows up in the
             // line below.
             chips << new ui::AppFilterChip("Disabled", false, {});
             col->addWidget(row(w, chips, 8));
             col->addSpacing(12);
             col->addWidget(line);
             // A filter chip led by a glyph in the label's selected colour, or muted while off.
             const QColor muted = orElse(s.onSurfaceVariant, s.onSurface);
             // The chip does not own its on or off state. toggle changes the state wherever it is
             // kept and returns the new value, and the chip just displays that; this lets a set
             // and a plain boolean be used alike.
             auto glyphChip = [muted](const QString& name, ui::Glyph g, bool on, QColor onColor,
                                      std::optional<ui::AppFilterChip::Colors> tint, std::function<bool()> toggle) {
                 auto* chip = new ui::AppFilterChip(name, on, {});
                 // Without a tint the chip keeps its default colours and just the icon uses
                 // onColor.
                 if (tint)
                     chip->setColors(*tint);
                 auto* icon = new QLabel;
                 icon->setTextFormat(Qt::PlainText);
                 icon->setFixedSize(14, 14);
                 icon->setObjectName(QStringLiteral("leadingIcon"));
                 // Redraws the icon for a state: onColor when selected, muted otherwise. A glyph
                 // is a finished pixmap, so a change of colour means drawing a new one. The icon
                 // is held by plain pointer and must live as long as the chip's handler.
                 auto paint = [icon, g, onColor, muted](bool selected) {
                     icon->setPixmap(ui::glyphPixmap(g, 14, selected ? onColor : muted));
                 };
                 // The first drawing, from the same flag the chip was created with; without it the
                 // icon would stay blank until the first tap.
                 paint(on);
                 chip->setLeading(icon);
                 QPointer<ui::AppFilterChip> cp(chip);
                 // toggle runs exactly once per tap and its result feeds both the chip and the
                 // icon. Calling it a second time would flip the state back.
                 chip->setOnTap([cp, paint, toggle] {
                     const bool now = toggle();
                     if (cp)
                         cp->setSelected(now);
                     paint(now);
                 });
                 return static_cast<QWidget*>(chip);
             };
             // One set serves the three icon chips. A name in the set is on, so at the start
             // "Starred" is on and "Pinned" and "Hidden" are off.
             auto pinned = std::make_shared<QSet<QString>>(QSet<QString>{QStringLiteral("Starred")});
             // Produces the toggle function for one name, with the name copied in and the set
             // shared.
             auto flipIn = [pinned](const QString& name) {
                 return [pinned, name] {
                     // remove reports whether the name was there, so one call both tests and
                     // switches off. First tap on "Pinned": nothing to remove, it is inserted and
                     // the result is true. Second tap: it is removed and the result is false.
                     if (!pinned->remove(name))
                         pinned->insert(name);
                     return pinned->contains(name);
                 };
             };
             col->addSpacing(12);
             col->addWidget(label("With leading icons:", w, ui::TextRole::labelMedium, muted));
             col->addWidget(row(w, {glyphChip("Starred", ui::Glyph::star, pinned->contains("Starred"), s.primary, std::nullopt, flipIn("Starred")),
                                    glyphChip("Pinned", ui::Glyph::pin, pinned->contains("Pinned"), s.primary, std::nullopt, flipIn("Pinned")),
                                    glyphChip("Hidden", ui::Glyph::eyeOff, pinned->contains("Hidden"), s.primary, std::nullopt, flipIn("Hidden"))},
                                8));
             // Derives the selected look from one colour: a 12 % fill, a 40 % border and
             // full-strength text. The slots for the unselected state are left as they are, so an
             // inactive tinted chip looks like the others.
             auto tint = [](QColor c2) {
                 ui::AppFilterChip::Colors t;
                 t.selectedBackground = ui::withOpacity(c2, 0.12);
                 t.selectedBorder = ui::withOpacity(c2, 0.40);
                 t.selectedText = c2;
                 return t;
             };
             // Single on or off values need no set. They are shared pointers for the same reason
             // as the other states here: the handlers outlive this function.
             auto healthy = std::make_shared<bool>(true);
             auto errored = std::make_shared<bool>(false);
             col->addSpacing(12);
             col->addWidget(label("Custom success / danger tints (per-slot overrides):", w, ui::TextRole::labelMedium, muted));
             // The assignment in the toggle function yields the new value, which is what glyphChip
             // expects back. The chip starts on and its first tap returns false.
             col->addWidget(row(w, {glyphChip("Healthy", ui::Glyph::checkCircle, *healthy, colors.success, tint(colors.success),
                                              [healthy] { return *healthy = !*healthy; }),
                                    glyphChip("Errored", ui::Glyph::warning, *errored, s.error, tint(s.error),
                                              [errored] { return *errored = !*errored; })},
                                8));
             col->addWidget(classDivider(w));
             col->addWidget(classHeader(w, "AppRemovableChip", "Label + trailing ×. Active-filter chips, applied tags, recent-search tokens. Accent colour overrideable."));
             // The handlers are empty, so tapping the cross leaves the chip in place here;
             // removing it is up to the caller of the component.
             col->addWidget(row(w, {new ui::AppRemovableChip("Status: Active", [] {}), new ui::AppRemovableChip("Low stock", [] {}, colors.warning),
                                    new ui::AppRemovableChip("Errored", [] {}, s.error)}, 8));
             col->addWidget(classDivider(w));
             col->addWidget(classHeader(w, "AppStatusChip", "Read-only semantic badge — single-tone, accent colour over a tinted background. Paid / Pending / Failed / Shipped."));
             auto status = [](const QString& t, QColor c2) { ui::AppStatusChip::Options o; o.color = c2; return new ui::AppStatusChip(t, o); };
             // Makes a new icon label on each call, since a widget can sit in one place only.
             auto glyph = [](ui::Glyph g, QColor c2) {
                 auto* icon = new QLabel;
                 icon->setTextFormat(Qt::PlainText);
                 icon->setFixedSize(14, 14);
                 icon->setPixmap(ui::glyphPixmap(g, 14, c2));
                 return icon;
             };
             // Kept in a variable, unlike the other three, because it also receives a leading icon
             // before it goes into the row.
             auto* shipped = status("Shipped", colors.info);
             shipped->setLeading(glyph(ui::Glyph::truck, colors.info));
             col->addWidget(row(w, {status("Paid", colors.success), status("Pending", colors.warning), status("Failed", s.error), shipped}, 8));
             col->addWidget(classDivider(w));
             col->addWidget(classHeader(w, "AppChip", "Base read-only pill — the foundation the others compose on top of. Use directly for custom tags that don't fit Filter / Status / Removable."));
             // Chip captions must stay on one line, so the word wrap that label() turns on is
             // switched off again.
             auto chipText = [&](const QString& t) {
                 QLabel* l = label(t, w, ui::TextRole::labelSmall, s.onSurface);
                 l->setWordWrap(false);
                 return l;
             };
             auto* tag = new ui::AppChip(chipText("Custom tag"));
             tag->setLeading(glyph(ui::Glyph::tag, s.onSurfaceVariant));
             auto* beta = new ui::AppChip(chipText("Beta"));
             col->addWidget(row(w, {tag, beta}, 8));
             return w;
         }},
        {"Dropdowns", "AppLabeledDropdown pairs a label with an outlined dropdown, generic over its value type (enums, texts, entities, or a nullable type whose empty value stands for \"All\").",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             // The selection of both dropdowns. An empty type means no restriction, and the
             // defaults must match the initial values passed to the dropdowns below, as the first
             // text line is made from them.
             struct State { DemoStockFilter stock = DemoStockFilter::all; std::optional<QString> type; };
             auto state = std::make_shared<State>();
             auto* line = label(dropdownDemoLine(state->stock, state->type), c, ui::TextRole::labelSmall, sc.onSurface);
             line->setObjectName(QStringLiteral("dropdownLine"));
             // Enumerators travel as integers inside a QVariant, so values and initial choice are
             // cast the same way; mixing the two forms could keep an entry from matching.
             auto* stock = new ui::AppLabeledDropdown("Stock availability", int(DemoStockFilter::all),
                                                      {{int(DemoStockFilter::all), "All"}, {int(DemoStockFilter::inStock), "In stock"},
                                                       {int(DemoStockFilter::low), "Low"}, {int(DemoStockFilter::out), "Out of stock"}},
                                                      [state, line](QVariant v) {
                                                          // The cast back is sound as long as the entries
                                                          // offered above are made from the enumerators
                                                          // themselves.
                                                          state->stock = DemoStockFilter(v.toInt());
                                                          line->setText(dropdownDemoLine(state->stock, state->type));
                                                      });
             // An invalid QVariant is the value of the "All" entry and also the initial choice, so
             // the dropdown starts without a restriction.
             auto* type = new ui::AppLabeledDropdown("Type", QVariant(),
                                                     {{QVariant(), "All"}, {QStringLiteral("product"), "Product"}, {QStringLiteral("service"), "Service"}},
                                                     [state, line](QVariant v) {
                                                         // Translates the empty variant into an empty
                                                         // optional, which prints as "(All)". Choosing
                                                         // "Product" on a fresh page gives "Selected → stock:
                                                         // all, type: product": the key, not the caption.
                                                         state->type = v.isValid() && !v.isNull() ? std::optional(v.toString()) : std::nullopt;
                                                         line->setText(dropdownDemoLine(state->stock, state->type));
                                                     });
             return column(c, {label("Enum-backed (non-nullable T)", c, ui::TextRole::labelLarge, sc.onSurfaceVariant), stock,
                               label("Nullable T (null = \"All\")", c, ui::TextRole::labelLarge, sc.onSurfaceVariant), type, line});
         }},
        {"Divider", "AppDivider.hairline() (0.6, outline at 12 %) separates parts inside a card; AppDivider.standard() (1.0, outlineVariant) separates sections; both can be vertical, indented and recoloured.",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             auto* vertical = row(c, {label("hairline", c, ui::TextRole::labelMedium, sc.onSurface), ui::AppDivider::hairline(true),
                                      label("between", c, ui::TextRole::labelMedium, sc.onSurface), ui::AppDivider::standard(true),
                                      label("standard", c, ui::TextRole::labelMedium, sc.onSurface)},
                                  8);
             // A vertical divider takes its length from the row, so the row is given a definite
             // height to make the lines clearly visible.
             vertical->setFixedHeight(40);
             return column(c, {label("AppDivider.hairline()", c, ui::TextRole::labelLarge, sc.onSurfaceVariant), ui::AppDivider::hairline(),
                               label("AppDivider.standard()", c, ui::TextRole::labelLarge, sc.onSurfaceVariant), ui::AppDivider::standard(),
                               label("vertical", c, ui::TextRole::labelLarge, sc.onSurfaceVariant), vertical},
                           26);
         }},
        {"Section card", "AppSectionCard — rounded bordered card with an optional header (custom or AppSectionCard.titled with a count badge), a body, optional collapsible mode, and a tinted-shell variant. Compact mobile chrome resolves from width.",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             // Covers the three shapes of the card: a titled one with a count badge, one with its
             // own header widgets and one with just a body on a tinted shell. Bodies and header
             // parts are made first, because the card takes them when it is constructed.
             ui::SectionTitledOptions titled;
             titled.count = 5;
             titled.bodyPadding = QMarginsF(16, 16, 16, 16);
             auto* first = ui::AppSectionCard::titled("Order Items", label("Collapsible body — tap the header to toggle.", c,
                                                                           ui::TextRole::bodyMedium, sc.onSurface), titled);
             ui::SectionCardOptions custom;
             custom.headerStart = label("Custom header", c, ui::TextRole::titleSmall, sc.onSurface);
             auto* dots = new QLabel;
             dots->setTextFormat(Qt::PlainText);
             dots->setPixmap(ui::glyphPixmap(ui::Glyph::more, 18, sc.outline));
             // The trailing slot takes any widget; a bare icon without a handler is enough to show
             // where it goes.
             custom.headerTrailing = dots;
             custom.bodyPadding = QMarginsF(20, 14, 20, 14);
             auto* second = new ui::AppSectionCard(label("Body content.", c, ui::TextRole::bodyMedium, sc.onSurface), custom);
             ui::SectionCardOptions tinted;
             tinted.tinted = true;
             tinted.bodyPadding = QMarginsF(16, 16, 16, 16);
             auto* third = new ui::AppSectionCard(label("Body-only section card.", c, ui::TextRole::bodyMedium, sc.onSurface), tinted);
             return column(c, {classHeader(c, "AppSectionCard.titled", "Title + count badge header, collapsible body."), first,
                               classDivider(c), classHeader(c, "AppSectionCard — custom header", "headerStart + headerTrailing, non-collapsible."),
                               second, classDivider(c),
                               classHeader(c, "AppSectionCard — body only / tinted", "No header; tinted shell on wide screens."), third});
         }},
        {"Success sheet", "AppSuccessSheet — success bottom-sheet content (green check badge, title, optional message, full-width primary action). Shared by the device-setup bind and password-reset success flows. Open via AppModal.sheet.",
         [](QWidget* c) {
             auto* open = new ui::AppActionButton(QStringLiteral("Show success sheet"));
             open->setButtonStyle(ui::AppButtonStyles::secondary());
             // The handler refers to the button it belongs to through a guarded pointer, because
             // it needs the button's window when it is pressed.
             QPointer<ui::AppActionButton> op(open);
             // Each press builds a new overlay and a new sheet. The overlay comes first so that
             // the sheet's button can be given a way to dismiss it, and the sheet is attached
             // last.
             open->setOnPressed([op] {
                 if (!op)
                     return;
                 auto* overlay = new ui::KitOverlay(op->window(), ui::withOpacity(Qt::black, 0.3));
                 // The sheet's callback outlives this handler, so it checks through this pointer
                 // that the overlay still exists before dismissing it.
                 QPointer<ui::KitOverlay> ov(overlay);
                 auto* sheet = new ui::AppSuccessSheet(QStringLiteral("You're all set!"), QStringLiteral("Everything is configured and ready to go."),
                                                       QStringLiteral("Continue"), [ov] { if (ov) ov->dismiss(); });
                 sheet->setObjectName(QStringLiteral("successSheet"));
                 // The position is a function of the available size, so it can be worked out anew
                 // for another size. The sheet spans the full width and the lowest 360 pixels: in
                 // a 1280 by 800 window it starts at y 440.
                 overlay->setPanel(sheet, [](QSize s) { return QRect(0, s.height() - 360, s.width(), 360); });
             });
             return column(c, {classHeader(c, "AppSuccessSheet", "Bottom-sheet success content. Tap to present it."), row(c, {open})});
         }},
        {"Brand header", "AppBrandHeader — logo + locale toggle (optional theme toggle). The compact auth / setup header shown in place of the app bar on mobile.",
         missing(QStringLiteral("AppBrandHeader"))},
        {"Desktop panes", "DesktopSplitView — the full master/detail layout with topLevels strip, leftTitle, rightHeader, custom flex, and DesktopEmptyPane on the right side.",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             // Rows of a square and "Item n", hairlines between them; the selected one tinted and bold.
             auto list = [&](int n, int selected) {
                 // Rows are counted from 1, so 0 for the selected row means that no row is marked,
                 // as in the third example.
                 auto* w = new QWidget(c);
                 auto* col = new QVBoxLayout(w);
                 col->setContentsMargins(0, 8, 0, 8);
                 col->setSpacing(0);
                 for (int i = 1; i <= n; ++i) {
                     // The divider goes before each row but the first, so six rows get five lines
                     // and none is left hanging at either end.
                     if (i > 1)
                         col->addWidget(ui::AppDivider::hairline());
                     auto* r = new QWidget(w);
                     r->setObjectName(QStringLiteral("paneRow"));
                     // Makes Qt paint the background from the style sheet on this plain widget;
                     // the small square below relies on it too.
                     r->setAttribute(Qt::WA_StyledBackground);
                     // Just the selected row gets a sheet; the others let the pane show through.
                     if (i == selected)
                         r->setStyleSheet(QStringLiteral("#paneRow{background:%1;border-radius:8px;}").arg(ui::css(ui::withOpacity(sc.primary, 0.08))));
                     auto* rl = new QHBoxLayout(r);
                     rl->setContentsMargins(12, 8, 12, 8);
                     rl->setSpacing(8);
                     auto* square = new QWidget(r);
                     square->setObjectName(QStringLiteral("rowSquare"));
                     square->setAttribute(Qt::WA_StyledBackground);
                     square->setFixedSize(28, 28);
                     square->setStyleSheet(QStringLiteral("#rowSquare{background:%1;border-radius:6px;}").arg(ui::css(ui::withOpacity(sc.primary, 0.18))));
                     rl->addWidget(square);
                     // The stretch lets the text fill the row after the square. The weight of -1
                     // keeps the text role's own weight for the unselected rows.
                     rl->addWidget(label(QStringLiteral("Item %1").arg(i), r, ui::TextRole::bodyMedium, sc.onSurface, i == selected ? 700 : -1), 1);
                     col->addWidget(r);
                 }
                 // Gathers the rows at the top when the pane is taller than they are, instead of
                 // spreading them out.
                 col->addStretch(1);
                 return w;
             };
             auto caption = [&](const QString& t) { return label(t, c, ui::TextRole::labelLarge, orElse(sc.onSurfaceVariant, sc.onSurface), 600); };
             // First arrangement: a wide list beside a narrow detail pane, at 2 to 1. The strip of
             // filter chips and the hairline under it are passed in together as the top levels.
             ui::SplitViewOptions a;
             a.leftTitle = "Tasks";
             a.leftFlex = 2;
             a.rightFlex = 1;
             auto* strip = row(c, {new ui::AppFilterChip("All", true, [] {}), new ui::AppFilterChip("Open", false, [] {}),
                                   new ui::AppFilterChip("In progress", false, [] {}), new ui::AppFilterChip("Done", false, [] {})}, 8);
             // These margins are on the strip widget itself and come on top of whatever its layout
             // uses.
             strip->setContentsMargins(8, 8, 8, 8);
             a.topLevels = {strip, ui::AppDivider::hairline()};
             auto* detail = column(c, {label("Item 2", c, ui::TextRole::titleMedium, sc.onSurface, 700),
                                       label("Detail pane content goes here. In a real screen this is where the form, the read-only summary, or the editor lives.",
                                             c, ui::TextRole::bodyMedium, sc.onSurfaceVariant)});
             detail->setContentsMargins(20, 20, 20, 20);
             // column() always installs a vertical box layout, so the cast cannot fail here; it
             // would need a check if column() changed to another layout. The stretch keeps the
             // text at the top of the pane.
             qobject_cast<QVBoxLayout*>(detail->layout())->addStretch(1);
             auto* first = new ui::DesktopSplitView(list(6, 2), detail, a);
             first->setMinimumHeight(320); // grows to hold the six rows below the strip
             // Second arrangement: the detail side is the larger one at 3 against 2, and carries
             // its own header with a title and an action.
             ui::SplitViewOptions b;
             b.leftTitle = "Inbox";
             b.leftFlex = 2;
             b.rightFlex = 3;
             auto* header = new QWidget(c);
             auto* hl = new QHBoxLayout(header);
             ui::setLogicalMargins(hl, ui::DirectionalInsets{20, 12, 20, 8});
             // Takes the spare width, which moves the delete link to the far end of the header.
             hl->addWidget(label("Re: Quarterly forecast", header, ui::TextRole::titleMedium, sc.onSurface, 700), 1);
             auto* del = new ui::AppTextLink("Delete", [] {}, sc.error, ui::AppIcon::trash, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, header);
             del->setObjectName(QStringLiteral("deleteAction"));
             hl->addWidget(del);
             b.rightHeader = header;
             auto* reading = column(c, {label("Right-pane header carries the title + actions; the body keeps a clean content surface. Use this shape for thread / document reading flows.",
                                              c, ui::TextRole::bodyMedium, sc.onSurfaceVariant)});
             reading->setContentsMargins(20, 20, 20, 20);
             // Relies on column() returning a vertical box layout, as for the first detail pane.
             qobject_cast<QVBoxLayout*>(reading->layout())->addStretch(1);
             auto* second = new ui::DesktopSplitView(list(5, 3), reading, b);
             second->setMinimumHeight(280);
             // Third arrangement: nothing is selected in the list, which is why the right side
             // holds the empty pane instead of a detail.
             ui::SplitViewOptions e;
             e.leftTitle = "Customers";
             e.leftFlex = 2;
             e.rightFlex = 1;
             auto* third = new ui::DesktopSplitView(list(4, 0), new ui::DesktopEmptyPane("Nothing selected", "Pick an item from the list to see its details.",
                                                                                        ui::AppIcon::info), e);
             third->setMinimumHeight(260);
             // Binds a numbered caption closely to its split view; the wide spacing of the outer
             // column separates the three groups.
             auto group = [&](const QString& t, QWidget* view) { return column(c, {caption(t), view}, 8); };
             return column(c, {classHeader(c, "DesktopSplitView",
                                           "Master / detail layouts — three realistic configurations: default 2:1 with a topLevels strip, a detail-heavy 2:3 variant with a rightHeader, and an empty-state slot via DesktopEmptyPane."),
                               group("1. Master / detail · leftTitle · flex 2:1 · topLevels strip", first),
                               group("2. Detail-heavy · flex 2:3 · rightHeader", second), group("3. Empty state · DesktopEmptyPane", third)},
                           32);
         }},
        {"Stepper", "AppStepper — multi-step progress indicator, vertical (sidebar) or horizontal (compact top rail). Each step is an icon node; connectors are solid once the preceding step is done, dashed otherwise. Drives the device-setup wizard rails.",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             // One list of four steps feeds all three steppers, so they differ just in direction
             // and progress. The last one passes index 3, the end of the list, together with the
             // completed flag.
             const QVector<ui::AppStepItem> steps = {{ui::AppIcon::home, "Select tenant", "Step 1"}, {ui::AppIcon::settings, "Setup type", "Step 2"},
                                                     {ui::AppIcon::search, "Pick location", "Step 3"}, {ui::AppIcon::user, "Name device", "Step 4"}};
             return column(c, {label("Axis.vertical · currentIndex: 2", c, ui::TextRole::labelLarge, sc.onSurfaceVariant),
                               new ui::AppStepper(steps, 2, Qt::Vertical),
                               label("Axis.horizontal · currentIndex: 2", c, ui::TextRole::labelLarge, sc.onSurfaceVariant),
                               new ui::AppStepper(steps, 2, Qt::Horizontal),
                               label("allDone: true (completed)", c, ui::TextRole::labelLarge, sc.onSurfaceVariant),
                               new ui::AppStepper(steps, 3, Qt::Horizontal, true)},
                           16);
         }},
        {"Tenant logo", "TenantLogo shows the active tenant's square logo through the shared logo cache with fallbacks (the product logo, or a caller's monogram); the app bar, sidebar, settings and set-up cards use it. It differs from TenantLogoLoader, the spinning loading state.",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             const ui::KitEnvironment* env = ui::kitEnv(c);
             // Stays empty unless a tenant is active, and the live tiles then receive the same
             // empty value as the fallback tile beside them.
             std::optional<QString> live;
             // The session pointer is tested before it is asked for a tenant, and the path is read
             // just when both hold. The environment itself is used at once, so the page has to be
             // created where kitEnv() finds one.
             if (env->session() && env->session()->hasActiveTenant())
                 live = env->session()->logoSquarePath;
             auto tile = [&](QWidget* logo, const QString& caption) {
                 return column(c, {logo, label(caption, c, ui::TextRole::labelSmall, sc.onSurfaceVariant)}, 8);
             };
             // A text monogram that serves as the caller's own fallback in the third tile.
             auto* kav = label("KAV", c, ui::TextRole::labelSmall, sc.primary, 700);
             kav->setAlignment(Qt::AlignCenter);
             // Replaces the sheet from label(), so the text colour is stated again next to the
             // background.
             kav->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:8px;")
                                    .arg(ui::css(orElse(sc.primaryContainer, sc.primary)), ui::css(sc.primary)));
             // The first and last tile use the live logo and differ only in the final number, 8
             // against 12. The two in the middle pass no path on purpose, so that the default
             // fallback and the custom one can be seen even while a tenant is active.
             return column(c, {label("Active tenant logo (live)", c, ui::TextRole::labelLarge, sc.onSurfaceVariant),
                               row(c, {tile(new ui::TenantLogo(live, 64, 8), "live"), tile(new ui::TenantLogo(std::nullopt, 64, 8), "null → asset"),
                                       tile(new ui::TenantLogo(std::nullopt, 64, 8, kav), "custom fallback"),
                                       tile(new ui::TenantLogo(live, 64, 12), "rounded")},
                                   26)},
                           16);
         }},
        {"Section header", "AppSectionHeader — the shared brand accent-bar + title used across panels, filter sheets and landing sections, with an optional trailing slot (count badge, close button) and custom bar/text.",
         [](QWidget* c) {
             const auto& sc = Ctx::colorScheme(c);
             auto* count = label("4", c, ui::TextRole::labelMedium, sc.primary, 700);
             // The badge is an ordinary label turned into a pill by its sheet. The colour is
             // repeated because this sheet takes the place of the earlier one.
             count->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:12px;padding:4px 10px;")
                                      .arg(ui::css(sc.primary), ui::css(ui::withOpacity(sc.primary, 0.1))));
             auto* close = new QLabel;
             close->setTextFormat(Qt::PlainText);
             close->setPixmap(ui::glyphPixmap(ui::Glyph::close, 18, sc.outline));
             // The same header in four forms: plain, with a badge, with an icon and with its own
             // bar colour and sizes. The last one passes a null trailing widget because the
             // arguments after it are positional.
             return column(c, {label("AppSectionHeader(title:)", c, ui::TextRole::labelLarge, sc.onSurfaceVariant, 600),
                               new ui::AppSectionHeader("Select Your Module"),
                               label("trailing: count badge", c, ui::TextRole::labelLarge, sc.onSurfaceVariant, 600),
                               new ui::AppSectionHeader("Attention Required", count),
                               label("trailing: close action", c, ui::TextRole::labelLarge, sc.onSurfaceVariant, 600),
                               new ui::AppSectionHeader("Filters", close),
                               label("custom bar color / size + textStyle", c, ui::TextRole::labelLarge, sc.onSurfaceVariant, 600),
                               new ui::AppSectionHeader("Operations Hub", nullptr, orElse(sc.tertiary, sc.secondary), 4, 16)},
                           8);
         }},
    };
}

// Builds all tabs at once, so later tab changes just switch between finished pages. Colours,
// direction and size class are read here and written into the widgets; a page for another theme or
// language is made by constructing it again.
LayoutShowcasePage::LayoutShowcasePage(QWidget* parent, bool cachedIsTablet) : QWidget(parent), m_tablet(cachedIsTablet)
{
    const auto& s = Ctx::colorScheme(this);
    const bool rtl = Ctx::isAr(this);
    // Set on the page before the children are made; they inherit the direction, which mirrors the
    // layouts and the tab order.
    setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("showcaseBar"));
    m_bar->setStyleSheet(QStringLiteral("#showcaseBar{background:%1;}").arg(ui::css(s.surface)));
    auto* bl = new QVBoxLayout(m_bar);
    bl->setContentsMargins(16, 0, 16, 0);
    bl->addWidget(label(QStringLiteral("Design System — Layout Showcase"), m_bar, ui::TextRole::titleLarge, s.onSurface));
    col->addWidget(m_bar);
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    // The stretch gives the tabs all height left over by the title bar.
    col->addWidget(m_tabs, 1);
    // Runs once per section, wrapping its content from the inside out: card, width limit, body
    // with title and description, scroll area, tab.
    for (const Section& sec : sections(cachedIsTablet)) {
        auto* scroll = new QScrollArea(m_tabs);
        // Lets the body follow the width of the viewport. Together with the hidden horizontal bar
        // this makes texts wrap instead of running out of view.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* body = new QWidget(scroll);
        body->setObjectName(QStringLiteral("showcaseBody"));
        // The scroll area fills its content in the style's own window colour, light in either theme.
        body->setStyleSheet(QStringLiteral("#showcaseBody{background:%1;}").arg(ui::css(s.surface)));
        auto* bc = new QVBoxLayout(body);
        // Side margins depend on the device class, which is the same for all tabs since it is read
        // from the page.
        const QMarginsF pad = ui::horizontalSpacingForDevice(ui::deviceClassWith(this), 20);
        bc->setContentsMargins(pad.toMargins());
        bc->setSpacing(0);
        bc->addWidget(label(sec.title, body, ui::TextRole::headlineSmall, s.onSurface, 700));
        bc->addSpacing(4);
        bc->addWidget(label(sec.description, body, ui::TextRole::bodyMedium, orElse(s.onSurfaceVariant, s.onSurface)));
        bc->addSpacing(20);
        auto* card = new QWidget(body);
        card->setObjectName(QStringLiteral("showcaseCard"));
        // The id selector confines border and radius to the card; a bare rule would draw them
        // around the widgets inside as well.
        card->setStyleSheet(QStringLiteral("#showcaseCard{border:1px solid %1;border-radius:16px;}")
                                .arg(ui::css(ui::withOpacity(s.outlineVariant, 0.6))));
        auto* cc = new QVBoxLayout(card);
        cc->setContentsMargins(16, 16, 16, 16);
        // The card is already linked through body, scroll area and tabs up to the page, so a
        // builder that asks for theme, direction or window width gets the answers of the real
        // window. Building before this chain exists could give other values.
        cc->addWidget(sec.build(card));
        // Hands the finished card to the width limiter, which becomes its place in the body; 1280
        // is the limit passed for every section.
        bc->addWidget(new ui::ConstrainedWidth(card, 1280, body));
        bc->addSpacing(32);
        // Keeps short sections at the top of the tab rather than spread over its height.
        bc->addStretch(1);
        // Comes after the body's layout is set up, as QScrollArea requires: a layout added later
        // would leave the content invisible. The scroll area owns the body from here on.
        scroll->setWidget(body);
        m_tabs->addTab(scroll, sec.title);
    }
    // Phones and handhelds scroll the tab bar; wider tiers share the width.
    const auto tier = ui::deviceClassWith(this);
    // Handheld and mobile count as narrow. Their tabs keep full captions and are reached by scroll
    // buttons; on the other tiers the tabs expand over the width and long captions are cut at the
    // end.
    const bool scrolls = tier == ui::DeviceClass::handheld || tier == ui::DeviceClass::mobile;
    m_tabs->tabBar()->setUsesScrollButtons(scrolls);
    m_tabs->tabBar()->setExpanding(!scrolls);
    m_tabs->tabBar()->setElideMode(scrolls ? Qt::ElideNone : Qt::ElideRight);
    m_tabs->setCurrentIndex(0);
    // Title bar and tab strip together make up the toolbar height, so the strip's share is taken
    // off: with a toolbar of 90 and a strip of 34 the bar gets 56. This has to come after the tabs
    // are added and configured, because both affect the strip's size hint.
    m_bar->setFixedHeight(toolbarHeight() - m_tabs->tabBar()->sizeHint().height());
}

// Reads the captions back from the tab widget, so the result reflects the tabs as they are and in
// their order, not the list they were made from.
QStringList LayoutShowcasePage::tabTitles() const
{
    QStringList out;
    for (int i = 0; i < m_tabs->count(); ++i)
        out << m_tabs->tabText(i);
    return out;
}

// Worked out from the current window width on each call, so the result can change after a resize.
// The conversion to int cuts off a fraction.
int LayoutShowcasePage::toolbarHeight() const { return int(AppBarHeight(this).value()); }

// QTabWidget ignores an index outside its range, so a wrong value leaves the current tab showing.
void LayoutShowcasePage::showTab(int index) { m_tabs->setCurrentIndex(index); }

void LayoutShowcasePage::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }

} // namespace tavrin::design_system
