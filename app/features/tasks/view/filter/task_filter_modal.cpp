/*
 * Shows the task filter of one tab and sends the chosen filter to the bloc. The page edits its own
 * copy of the tab's filter: chips and, on the leader tab, the member picker change that copy, and
 * the bloc hears of it only through Apply or Reset, after which the page closes itself shortly.
 * m_counter follows the number of choices and decides with the last applied count whether Apply is
 * on. The options come from the bloc's dropdown lists, with skeleton chips in their place until
 * they are loaded. After a change the affected widgets are rebuilt from the filter rather than
 * adjusted.
 */
#include "features/tasks/view/filter/task_filter_modal.h"
#include "features/tasks/view/page/task_list_scroll.h"

#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/layout/wrap_layout.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

namespace tavrin::tasks {

namespace {

constexpr int kPickerHeight = 48;
constexpr int kRowHeight = 52;
// Six rows of 52 make 312 and fit; from the seventh on the list scrolls.
constexpr int kMenuMaxHeight = 320;

// The rounded, outlined box of the picker; a click opens or closes its list.
class PickerBox : public QWidget {
public:
    PickerBox(std::function<void()> onClick, QWidget* parent) : QWidget(parent), m_onClick(std::move(onClick))
    {
        setFixedHeight(kPickerHeight);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("memberPickerBox"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        p.setPen(QPen(s.outline, 1));
        p.setBrush(s.surface);
        // Moved in by half a pixel so that the outline, 1 wide and centred on its path, lies
        // wholly inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Only a left release inside the box counts, and an empty callback is passed over because
        // calling it would throw.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// One member of the open list: a check box and the name, bold when ticked.
class MemberRow : public QWidget {
public:
    MemberRow(const User& member, bool ticked, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        setFixedHeight(kRowHeight);
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("memberRow"));
        const ui::Theme& t = ui::themeOf(parent);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(12, 0, 12, 0);
        h->setSpacing(10);
        auto* box = new QLabel(this);
        box->setTextFormat(Qt::PlainText);
        // A ticked row gets its mark from the icon; for the other the label carries the `none`
        // icon and paintEvent() draws the box behind it.
        box->setPixmap(ui::iconPixmap(ticked ? ui::AppIcon::checkCircle : ui::AppIcon::none, 20,
                                      ticked ? t.scheme.primary : t.scheme.outline, 2.0, devicePixelRatioF()));
        box->setFixedSize(20, 20);
        m_box = box;
        h->addWidget(box);
        QString name = member.name.trimmed();
        // The blank case comes first because name[0] needs at least one character. Only the shown
        // text changes: "anna lee" is drawn as "Anna lee" while the member keeps its name.
        if (name.isEmpty())
            name = QStringLiteral("-");
        else
            name[0] = name[0].toUpper();
        ui::TextStyle style = t.style(ui::TextRole::bodyMedium);
        if (ticked)
            style.weight = 700;
        QLabel* label = ui::makeLabel(name, style, t.scheme.onSurface, this);
        label->setTextFormat(Qt::PlainText);
        h->addWidget(label, 1);
        m_ticked = ticked;
    }
    [[nodiscard]] bool ticked() const { return m_ticked; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_ticked)
            return;
        // An empty box where no tick stands.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::themeOf(this).scheme.outline, 1.5));
        // Two pixels in on each side leave a box of 16 within the label's 20.
        p.drawRoundedRect(QRectF(m_box->geometry()).adjusted(2, 2, -2, -2), 4, 4);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    QWidget* m_box = nullptr;
    bool m_ticked = false;
};

// Wraps a titled group in a card. `ctx` only supplies the theme; the layout takes over `content`,
// and an empty subtitle adds no line.
QWidget* section(const QString& title, const QString& subtitle, QWidget* content, QWidget* ctx)
{
    const ui::Theme& t = ui::themeOf(ctx);
    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(ui::makeLabel(title, t.style(ui::TextRole::titleSmall), t.scheme.onSurface));
    if (!subtitle.isEmpty())
        v->addWidget(ui::makeLabel(subtitle, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant));
    v->addWidget(content);
    ui::SectionCardOptions o;
    o.bodyPadding = QMarginsF(14, 12, 14, 14);
    o.decoration = ui::BoxDecoration{t.scheme.surfaceContainerLow, t.scheme.outlineVariant, 1, 12};
    return new ui::AppSectionCard(body, o);
}

} // namespace

// Names up to two members and counts the others: Ann, Bob, Cem and Dia give "Ann, Bob +2". Blank
// names are left out of both the text and the count, so a choice made only of them shows the
// prompt.
QString memberPickerLabel(const QList<User>& chosen, bool arabic)
{
    QStringList names;
    for (const User& u : chosen)
        if (!u.name.trimmed().isEmpty())
            names << u.name.trimmed();
    if (names.isEmpty())
        return arabic ? QStringLiteral("اختر عميل") : QStringLiteral("Select Employee");
    if (names.size() <= 2)
        return names.join(QStringLiteral(", "));
    return names.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral(" +") + QString::number(names.size() - 2);
}

// Matches a part of the name or of the id's digits: "12" finds the member with id 3124. A blank
// search matches everyone, and a member without an id can be found by name only.
bool memberMatches(const User& member, const QString& search)
{
    const QString q = search.trimmed();
    if (q.isEmpty())
        return true;
    return (member.id && QString::number(*member.id).contains(q, Qt::CaseInsensitive))
           || member.name.contains(q, Qt::CaseInsensitive);
}

// ---- picker

MemberPicker::MemberPicker(QList<User> members, QList<User> chosen, std::function<void(const User&)> onToggle,
                           QWidget* parent)
    : QWidget(parent), m_members(std::move(members)), m_chosen(std::move(chosen)), m_onToggle(std::move(onToggle))
{
    setObjectName(QStringLiteral("memberPicker"));
    const ui::Theme& t = ui::themeOf(parent);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    // The box only asks for the switch; whether the list is open is kept by the panel's hidden
    // flag, see isOpen().
    m_box = new PickerBox([this] { setOpen(!isOpen()); }, this);
    auto* boxRow = new QHBoxLayout(m_box);
    boxRow->setContentsMargins(14, 0, 12, 0);
    QLabel* text = ui::makeLabel(QString(), t.style(ui::TextRole::bodyMedium), t.scheme.onSurface, m_box);
    text->setObjectName(QStringLiteral("memberPickerLabel"));
    text->setTextFormat(Qt::PlainText);
    // The label's own width is ignored in the layout, so long names cannot widen the picker.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    boxRow->addWidget(text, 1);
    auto* chevron = new QLabel(m_box);
    chevron->setTextFormat(Qt::PlainText);
    chevron->setPixmap(ui::iconPixmap(ui::AppIcon::chevronDown, 18, t.scheme.onSurfaceVariant, 2.0, devicePixelRatioF()));
    boxRow->addWidget(chevron);
    v->addWidget(m_box);

    // The list is part of this widget's layout and not a popup, so opening it pushes what follows
    // further down.
    m_panel = new QWidget(this);
    auto* pv = new QVBoxLayout(m_panel);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(4);
    m_searchText = new ui::TextController(QString(), this);
    ui::AppInputOptions so;
    so.hint = ui::tx(this, "search", "بحث");
    auto* glass = new QLabel;
    glass->setTextFormat(Qt::PlainText);
    glass->setPixmap(ui::iconPixmap(ui::AppIcon::search, 16, t.scheme.onSurfaceVariant, 2.0, devicePixelRatioF()));
    so.prefix = glass;
    so.action = ui::TextInputAction::none;
    auto* input = new ui::AppInput(m_searchText, so, m_panel);
    input->setObjectName(QStringLiteral("memberSearch"));
    // Kept so that setOpen() can move the keyboard focus into and out of the field.
    m_search = input->lineEdit();
    connect(m_searchText, &ui::TextController::changed, this, [this] { refreshRows(); });
    pv->addWidget(input);
    QScrollArea* scroll = verticalListArea(m_rows, QMargins(), 0, m_panel);
    scroll->setMaximumHeight(kMenuMaxHeight);
    // One row's height at least and the cap at most: no members give 52, three give 156, and seven
    // would need 364 and get 320.
    scroll->setMinimumHeight(std::min(kMenuMaxHeight, kRowHeight * int(std::max<qsizetype>(1, m_members.size()))));
    pv->addWidget(scroll);
    v->addWidget(m_panel);
    m_panel->hide();
    // Needs the label, the search text and the rows' layout, so it runs once all three exist.
    refreshRows();
}

// Label and rows take their colours from the theme when they are built, so they are built again
// once the picker is shown in its window.
void MemberPicker::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    refreshRows();
}

// Reads the panel's own flag; isVisible() would also be false while the page around it is not
// shown.
bool MemberPicker::isOpen() const { return !m_panel->isHidden(); }

void MemberPicker::setOpen(bool open)
{
    if (!open) {
        // Closed: the search starts over next time.
        m_searchText->setText(QString());
        if (m_search)
            m_search->clearFocus();
    }
    // The panel is shown before its field asks for the focus, as a hidden field cannot hold the
    // keyboard.
    m_panel->setVisible(open);
    if (open && m_search)
        m_search->setFocus();
}

QString MemberPicker::label() const { return memberPickerLabel(m_chosen, ui::kitEnv(this)->isAr()); }

// The rows that pass the search. m_rowWidgets holds a row for each member, and those that do not
// match are merely hidden.
QList<QWidget*> MemberPicker::visibleRows() const
{
    QList<QWidget*> out;
    for (QWidget* r : m_rowWidgets)
        if (!r->isHidden())
            out << r;
    return out;
}

// Rebuilds the label and all rows from m_chosen and the search text. Called on each keystroke, on
// each tick and when the picker is shown.
void MemberPicker::refreshRows()
{
    if (auto* text = m_box->findChild<QLabel*>(QStringLiteral("memberPickerLabel"))) {
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        text->setText(label());
        // At the start edge whatever the names' script.
        text->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                           | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        ui::setLabelColor(text, m_chosen.isEmpty() ? s.onSurfaceVariant : s.onSurface);
    }
    // Deleted later and not at once, because a tap on a row leads here while that row is still
    // handling its mouse event.
    for (QWidget* r : m_rowWidgets)
        r->deleteLater();
    m_rowWidgets.clear();
    // takeAt() hands over the layout item, and deleting it leaves the widget alone; the rows
    // themselves are dealt with above.
    while (QLayoutItem* i = m_rows->takeAt(0))
        delete i;
    const QString q = m_searchText->text();
    for (const User& m : m_members) {
        const bool ticked = m_chosen.contains(m);
        // The closure holds its own copy of the member. The picker changes its choice first and
        // redraws, and only then tells the owner, which keeps a list of its own.
        auto* row = new MemberRow(m, ticked, [this, m] {
            if (m_chosen.contains(m))
                m_chosen.removeAll(m);
            else
                m_chosen << m;
            // Copied before refreshRows() retires the row that owns this closure and its `m`.
            const User member = m;
            refreshRows();
            if (m_onToggle)
                m_onToggle(member);
        }, m_rows->parentWidget());
        row->setHidden(!memberMatches(m, q));
        m_rows->addWidget(row);
        m_rowWidgets << row;
    }
    m_rows->addStretch(1);
}

// ---- page

TaskFilterPage::TaskFilterPage(std::shared_ptr<TasksBloc> bloc, TaskTab tab, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_tab(tab), m_isLeader(tab == TaskTab::leader),
      m_filter(m_bloc->filterOf(tab)), m_counter(m_filter.counter()), m_closeTimer(ui::kitEnv(parent)->timers().create())
{
    // The initialisers above read m_bloc because `bloc` has been moved from. Members are set in
    // the order of their declaration, so m_bloc has to be declared before m_filter, and m_filter
    // before m_counter.
    setObjectName(QStringLiteral("taskFilterPage"));
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer.get(), &Timer::timeout, this, [this] { ui::closeModalOf(this); });
    // Comes before the widgets, since the picker takes its members from m_lists and the groups ask
    // m_listsLoaded.
    readLists();

    auto* body = new QWidget;
    m_body = body;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    // Choosing members belongs to the leader tab; on the other tabs m_picker is not created here
    // and the team is not counted.
    if (m_isLeader) {
        m_picker = new MemberPicker(m_lists.departmentMembers, m_filter.team(), [this](const User& u) { toggleMember(u); }, this);
        v->addWidget(section(ui::tx(this, "Assign to", "مُسند إلى"), ui::tx(this, "Select Employee", "اختر عميل"), m_picker, this));
    }
    auto* groups = new QWidget;
    m_groups = new QVBoxLayout(groups);
    m_groups->setContentsMargins(0, 0, 0, 0);
    m_groups->setSpacing(16);
    v->addWidget(groups);
    v->addStretch(1);

    m_reset = new ui::AppActionButton(ui::tx(this, "Reset", "إعادة تعيين"));
    m_reset->setObjectName(QStringLiteral("taskFilterReset"));
    m_reset->setButtonStyle(ui::AppButtonStyles::secondary(std::nullopt, ui::themeOf(parent).scheme.onSurface));
    m_reset->setOnPressed([this] { reset(); });
    m_apply = new ui::AppActionButton(ui::tx(this, "Apply", "تطبيق"));
    m_apply->setObjectName(QStringLiteral("taskFilterApply"));
    m_apply->setOnPressed([this] { apply(); });
    auto* actions = new QWidget;
    auto* ah = new QHBoxLayout(actions);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->setSpacing(12);
    // Reset one share, Apply two.
    m_reset->setMinimumWidth(110);
    m_apply->setMinimumWidth(220);
    ah->addWidget(m_reset, 1);
    ah->addWidget(m_apply, 2);

    // An empty holder that refreshHeader() fills again and again, so the shell can be given it
    // once.
    m_trailing = new QWidget;
    new QHBoxLayout(m_trailing);
    m_trailing->layout()->setContentsMargins(0, 0, 0, 0);

    ui::ModalShellOptions o;
    o.title = ui::tx(this, "Filter", "تصفية");
    if (tab == TaskTab::leader)
        o.subtitle = ui::tx(this, "Team Tasks", "مهام القسم");
    else if (tab == TaskTab::reporter)
        o.subtitle = ui::tx(this, "Reporter View", "مهام للمتابعة");
    else
        o.subtitle = ui::tx(this, "My Tasks", "مهامي");
    o.trailing = m_trailing;
    // The page puts a close button of its own into the trailing holder while no filter is chosen.
    o.showClose = false;
    o.actions = {actions};
    o.scrollable = true;
    o.expand = true;
    auto* shell = new ui::AppModalShell(body, o, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(shell);

    // While the lists are loading a request is already on its way, and once loaded they are
    // reused, so only a fresh or failed state asks for them.
    if (m_bloc->state().taskDropdowns.isInitial() || m_bloc->state().taskDropdowns.isError())
        addEvent(*m_bloc, TasksEvent::GetDropdownValues{});
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        if (!m_bloc->state().taskDropdowns.isLoaded())
            return;
        // The bloc signals every change of its state, so the old flag and lists are saved before
        // readLists() overwrites them. The groups are rebuilt on the first arrival, even of empty
        // lists, because the skeletons must go, and later only if the lists differ.
        const bool had = m_listsLoaded;
        const DropdownsLists before = m_lists;
        readLists();
        if (had && before == m_lists)
            return;
        rebuildGroups();
    });
    rebuildGroups();
    refreshHeader();
}

TaskFilterPage::~TaskFilterPage()
{
    // Dropped here because the children still exist; they are destroyed after this body, in the
    // base class.
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void TaskFilterPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Drawn again in the theme of the window it landed in.
    rebuildGroups();
    refreshHeader();
}

// The chips wrap into more lines on a narrow page, so the height depends on the width: at 400 the
// body is measured at 352, and if it needs 600 there the answer is 800.
int TaskFilterPage::heightForWidth(int w) const
{
    // The shell's header and action bar around the sections.
    constexpr int kChrome = 200;
    constexpr int kPadding = 48;
    const int inner = std::max(0, w - kPadding);
    const int body = m_body->hasHeightForWidth() ? m_body->heightForWidth(inner) : m_body->sizeHint().height();
    return body + kChrome;
}

// Takes the loaded flag and the lists together, so that the two describe the same state.
void TaskFilterPage::readLists()
{
    m_listsLoaded = m_bloc->state().taskDropdowns.isLoaded();
    m_lists = m_bloc->state().dropdownsLists();
}

// Counts what is chosen now, for the badge in the header. It is taken from the filter's lists and
// not from m_counter, which canApply() compares with the last applied count.
int TaskFilterPage::activeCount() const
{
    int n = int(m_filter.priorityFilter().size() + m_filter.statusFilter().size() + m_filter.typesFilter().size());
    if (m_isLeader)
        n += int(m_filter.team().size());
    return n;
}

bool TaskFilterPage::canApply() const
{
    // Nothing chosen now nor when last applied: nothing to apply, except on the team tab.
    if (m_counter < 1 && m_counter == m_filter.counter())
        return m_isLeader;
    return true;
}

// Adds the value to its group or takes it out, then redraws chips and header. `value` is the
// English one, whatever the chip shows.
void TaskFilterPage::toggle(Kind kind, const QString& value)
{
    QStringList set = kind == Kind::priority ? m_filter.priorityFilter()
                      : kind == Kind::status ? m_filter.statusFilter()
                                             : m_filter.typesFilter();
    const qsizetype before = set.size();
    if (set.contains(value))
        set.removeAll(value);
    else
        set << value;
    // Follows the real change in size: adding gives +1, and removeAll() subtracts as many entries
    // as it found.
    m_counter += int(set.size() - before);
    // The order is types, priorities, statuses, team, and nullopt stands for a group that is not
    // touched. An empty list is still a value here, so taking off the last chip does clear its
    // group.
    m_filter = m_filter.copyWith(kind == Kind::type ? std::optional(set) : std::nullopt,
                                 kind == Kind::priority ? std::optional(set) : std::nullopt,
                                 kind == Kind::status ? std::optional(set) : std::nullopt, std::nullopt);
    rebuildGroups();
    refreshHeader();
}

// Called by the picker after it has redrawn its own rows, so only the count and the header remain
// to be done.
void TaskFilterPage::toggleMember(const User& member)
{
    QList<User> team = m_filter.team();
    const qsizetype before = team.size();
    if (team.contains(member))
        team.removeAll(member);
    else
        team << member;
    m_counter += int(team.size() - before);
    m_filter = m_filter.copyWith(std::nullopt, std::nullopt, std::nullopt, team);
    refreshHeader();
}

void TaskFilterPage::apply()
{
    if (!canApply())
        return;
    // Done before the event is built, so that the bloc receives the filter in its applied form.
    m_filter = m_filter.applyFilters();
    // The two flags tell the bloc which tab is meant; both are false for the user's own tasks.
    addEvent(*m_bloc, TasksEvent::UpdateFilter{m_filter, m_isLeader, m_tab == TaskTab::reporter});
    closeSoon();
}

// Takes effect at once, without Apply and without asking canApply(). Chips and header are redrawn
// as well, since the page stays visible until the timer closes it.
void TaskFilterPage::reset()
{
    m_filter = TaskFilter::resetFilters();
    addEvent(*m_bloc, TasksEvent::UpdateFilter{m_filter, m_isLeader, m_tab == TaskTab::reporter});
    m_counter = 0;
    rebuildGroups();
    refreshHeader();
    closeSoon();
}

// Closes after 100 ms. The timer fires once and a new start begins the wait again, so pressing
// twice in that time closes the page only once.
void TaskFilterPage::closeSoon() { m_closeTimer->start(100); }

void TaskFilterPage::rebuildGroups()
{
    ui::clearLayout(m_groups);
    const QString lang = ui::kitEnv(this)->languageCode();
    // Captures by reference because it is used only within this method; the closures given to the
    // chips outlive it and therefore copy `kind` and `value`.
    auto group = [&](const QString& title, const QJsonArray& options, Kind kind) {
        auto* host = new QWidget;
        // Three placeholder chips stand in for each group until its options are known.
        if (!m_listsLoaded) {
            auto* row = new QHBoxLayout(host);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            for (int i = 0; i < 3; ++i)
                row->addWidget(ui::AppSkeleton::chip(host, 88, 36));
            row->addStretch(1);
        } else {
            auto* wrap = new ui::WrapLayout(host, 8);
            const QStringList& chosen = kind == Kind::priority ? m_filter.priorityFilter()
                                        : kind == Kind::status ? m_filter.statusFilter()
                                                               : m_filter.typesFilter();
            for (const QJsonValue& entry : options) {
                const QJsonObject o = entry.toObject();
                const QString value = o.value(QStringLiteral("en")).toString();
                // An option without text in the window's language is shown with its English value.
                QString label = o.value(lang).toString();
                if (label.isEmpty())
                    label = value;
                auto* chip = new ui::AppFilterChip(label, chosen.contains(value), [this, kind, value] { toggle(kind, value); }, host);
                // Carries the language-independent value, so a chip can be told apart whatever its
                // label says.
                chip->setProperty("filterValue", value);
                wrap->addWidget(chip);
            }
        }
        // Only here does `host` get a place in the page; the chips were made before that.
        m_groups->addWidget(section(title, QString(), host, this));
        // Styled again where they now stand: they were polished before reaching the window.
        for (auto* chip : host->findChildren<ui::AppFilterChip*>())
            chip->setSelected(chip->isSelected());
    };
    group(ui::tx(this, "  Priority", "درجة الأهمية"), m_lists.priorities, Kind::priority);
    group(ui::tx(this, "Status", "الحالة"), m_lists.statuses, Kind::status);
    group(ui::tx(this, "Task Type", "نوع المهمة"), m_lists.types, Kind::type);
}

// Brings the Apply button and the trailing corner in line with the filter: a count such as "3
// Filter" while something is chosen, else the close button.
void TaskFilterPage::refreshHeader()
{
    m_apply->setEnabled(canApply());
    QLayout* l = m_trailing->layout();
    ui::clearLayout(l);
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    const int n = activeCount();
    if (n > 0) {
        ui::AppStatusChip::Options o;
        o.color = s.primary;
        auto* badge = new ui::AppStatusChip(QString::number(n) + QLatin1Char(' ') + ui::tx(this, "Filter", "تصفية"), o);
        badge->setObjectName(QStringLiteral("taskFilterCount"));
        l->addWidget(badge);
    } else {
        auto* close = new ui::AppToolbarIconButton(ui::AppIcon::close, ui::tx(this, "Close", "إغلاق"), s.onSurfaceVariant);
        close->setObjectName(QStringLiteral("taskFilterClose"));
        close->setOnTap([this] { ui::closeModalOf(this); });
        l->addWidget(close);
    }
}

ui::ModalRoute* showTaskFilterModal(QWidget* context, std::shared_ptr<TasksBloc> bloc, TaskTab tab)
{
    // The page gets `context` as its parent because its constructor reads the theme and the timers
    // from there.
    auto* page = new TaskFilterPage(std::move(bloc), tab, context);
    ui::AdaptiveOptions o;
    o.expanded = context->window()->width() >= 920;
    o.desktop = ui::ModalShape::sideSheet;
    o.widthFraction = 1.0 / 3.0;
    // Far beyond real window widths, so the sheet's width is in effect the third of the window
    // alone.
    o.maxWidth = 100000;
    o.showDragHandle = true;
    o.barrierColor = ui::withOpacity(ui::themeOf(context).scheme.outline, 0.3);
    o.semanticLabel = QStringLiteral("Task filters");
    return ui::AppModal::adaptive(context, page, o);
}

} // namespace tavrin::tasks
