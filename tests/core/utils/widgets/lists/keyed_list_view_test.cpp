/*
 * Tests KeyedListView from the outside: which rows have widgets, how many were made or bound
 * again, and where they stand. KeyedListTest::open() builds a window with a list of notes, set()
 * replaces the entries, and settle() runs the event loop until layout and deletions are done. A
 * typical test notes rowsMade() and rowsRebound(), makes one change and compares the differences.
 * Some also build a second list straight from the final entries and require it to look the same.
 * Delays run on a fake clock that moves only when a test advances it.
 */
#include "core/utils/widgets/lists/keyed_list_view.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/pagination/app_pagination_scroll_controller.h"
#include "support/fake_time.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace tavrin;
using namespace tavrin::ui;

namespace {

// The defaulted comparison covers all three fields. An entry with the same id but another text or
// day is therefore a changed entry, not the same one.
struct Note {
    qint64 id = 0;
    QString text;
    QString day;
    bool operator==(const Note&) const = default;
};

// A card as the slices' cards are: a frame whose wrapped text makes it taller when narrower.
class NoteCard : public QFrame {
public:
    explicit NoteCard(QWidget* parent) : QFrame(parent)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(4, 4, 4, 4);
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        // Word wrap makes the card's height depend on its width, which the tests on resizing and
        // on growing rows need.
        label->setWordWrap(true);
        l->addWidget(label);
    }
    // Stores all that a card shows, because a reused card held another note before. The copies of
    // id and selection let a test ask the widget itself what it was last bound to, apart from what
    // the list believes.
    void showNote(const Note& n, const ListRowState& s)
    {
        id = n.id;
        selected = s.selected;
        label->setText(n.text);
    }
    qint64 id = 0;
    bool selected = false;
    QLabel* label;
};

// Not a NoteCard, and that is how the helpers tell dividers from cards: a dynamic_cast to NoteCard
// gives null for it.
class DayDivider : public QLabel {
public:
    DayDivider(const QString& day, QWidget* parent) : QLabel(day, parent)
    {
        setTextFormat(Qt::PlainText);
        setFixedHeight(20);
    }
};

// Both ends are included: notes(1, 3) gives "note 1", "note 2" and "note 3". The day stays empty,
// and a `from` above `to` gives an empty list.
QList<Note> notes(int from, int to, const QString& text = QStringLiteral("note"))
{
    QList<Note> out;
    for (int i = from; i <= to; ++i)
        out << Note{i, text + QLatin1Char(' ') + QString::number(i), {}};
    return out;
}

// Wraps over more lines in a window 200 wide than in one 400 wide; joined to itself it makes a
// card taller still.
const QString kLong = QStringLiteral(
    "a line long enough to wrap over more lines when the list grows narrower than it is now, and more");

// Chooses which half of the binding open() fills in. With `reused` a changed entry is bound again
// to the widget it has; with `madeFromData` it gets a new widget.
enum class Rows { reused, madeFromData };

using NoteList = KeyedListView<Note>;

// The fixture behind the tests. `section` and `firstDivider` are read by open(), so a test must
// set them before it calls open(). The counters and the recorded keys are not reset by open(),
// which is why tests compare differences.
class KeyedListTest : public ::testing::Test {
protected:
    // With the fake clock in the environment, a delay passes only when a test calls advance().
    void SetUp() override { env.setTimeSource(&fakeTime, &fakeTime); }

    // May be called again within a test. The new window replaces the old one, which is destroyed
    // together with its list, so widget pointers taken earlier are dead after the call; whatever
    // has to be compared later must be copied out first.
    NoteList* open(Rows rows = Rows::reused, RowListView::Options o = {}, QSize size = {400, 400},
                   Qt::LayoutDirection dir = Qt::LeftToRight)
    {
        window = std::make_unique<QWidget>();
        setKitEnv(window.get(), &env);
        window->setLayoutDirection(dir);
        auto* l = new QVBoxLayout(window.get());
        // Without margins the list fills the window, so the sizes given to open() are the sizes
        // the list has.
        l->setContentsMargins(0, 0, 0, 0);
        NoteList::Binding b;
        b.key = [](const Note& n) { return n.id; };
        if (rows == Rows::reused) {
            b.create = [](int, QWidget* parent) { return new NoteCard(parent); };
            // Counts the calls on the test's side, as a check on the list's own rowsRebound().
            b.bind = [this](QWidget* w, const Note& n, const ListRowState& s) {
                ++binds;
                static_cast<NoteCard*>(w)->showNote(n, s);
            };
        } else {
            b.make = [](const Note& n, const ListRowState& s, QWidget* parent) {
                auto* c = new NoteCard(parent);
                c->showNote(n, s);
                return c;
            };
        }
        // An empty function means a list without sections, and then no divider maker is set
        // either.
        b.section = section;
        b.firstDivider = firstDivider;
        if (section)
            b.makeDivider = [](const QString& day, QWidget* parent) { return new DayDivider(day, parent); };
        b.onSelect = [this](const Note& n) { selectedAsked << n.id; };
        b.onActivate = [this](const Note& n) { activated << n.id; };
        list = new NoteList(b, o, window.get());
        l->addWidget(list);
        window->resize(size);
        window->show();
        // Lets the window get its size before the first entries arrive, so the rows are laid out
        // for the real view.
        settle();
        return list;
    }
    // Settles after the change, so the counters and positions a test reads next are those of the
    // finished layout.
    void set(const QList<Note>& entries)
    {
        list->setEntries(entries);
        settle();
    }
    void settle()
    {
        // Handling one event may post others, such as a layout request after a resize, hence
        // several rounds. processEvents() leaves deferred deletions alone, so these are sent by
        // hand; otherwise widgets that were let go would still be there.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Null for a key whose row has no widget at present, for example one scrolled out of view; a
    // static_cast of null stays null.
    NoteCard* card(qint64 id) const { return static_cast<NoteCard*>(list->widgetFor(id)); }
    // The top of an entry's row in the viewport.
    int topOf(qint64 id) const { return list->rowRect(list->rowOf(id)).top(); }
    // What the rows with widgets show, cards and dividers, in order.
    QStringList rowTexts() const
    {
        QStringList out;
        for (QWidget* w : list->rowWidgets())
            out << (dynamic_cast<NoteCard*>(w) ? static_cast<NoteCard*>(w)->label->text() : static_cast<QLabel*>(w)->text());
        return out;
    }
    QHash<qint64, QWidget*> widgetsByKey() const
    {
        // The key is taken from the card, not asked of the list, so a card bound to the wrong note
        // shows up as a wrong key. Dividers are passed over.
        QHash<qint64, QWidget*> out;
        for (QWidget* w : list->rowWidgets())
            if (auto* c = dynamic_cast<NoteCard*>(w))
                out.insert(c->id, c);
        return out;
    }

    // Members are destroyed in reverse order, so the window and its list go while the clock and
    // the environment they use still stand.
    tavrin::testing::FakeTime fakeTime;
    KitEnvironment env;
    std::unique_ptr<QWidget> window;
    // Owned by the window through its parent, so it is replaced, not deleted, when open() runs
    // again.
    NoteList* list = nullptr;
    std::function<QString(const Note&)> section;
    bool firstDivider = true;
    int binds = 0;
    QList<qint64> selectedAsked;
    QList<qint64> activated;
};

} // namespace

TEST_F(KeyedListTest, TenThousandEntriesMakeRowsOnlyForTheViewAndItsMargin)
{
    // The view and its margins cover 600 pixels. At about 30 for a card and 8 between two, that is
    // some 16 rows, well inside the bounds of 5 and 40 whatever the font.
    open(Rows::reused, {.margin = 100});
    set(notes(1, 10000));
    const int made = list->rowsMade();
    // A 400-pixel view with 100 pixels either side: a card is about 30 pixels high.
    EXPECT_GT(made, 5);
    EXPECT_LT(made, 40);
    // Each widget made belongs to a row, so none was built and then put aside.
    EXPECT_EQ(list->rowWidgets().size(), made);
    EXPECT_EQ(card(1)->label->text(), QStringLiteral("note 1"));
    EXPECT_EQ(topOf(1), 0);

    // Scrolling on reuses the widgets: once the margins either side are held, scrolling through
    // thousands of pixels more makes none.
    const auto scroll = [&](int steps) {
        // Settling after each step lets the list take rows out at one end before it needs them at
        // the other, as it would under a real reader.
        for (int i = 0; i < steps; ++i) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 120);
            settle();
        }
    };
    // The first row has no margin above it, so the top of the list needs fewer widgets than the
    // middle. Ten steps, 1200 pixels, bring the count up to what both margins take before it is
    // noted.
    scroll(10);
    const int held = list->rowsMade();
    EXPECT_LT(held, 40);
    scroll(60);
    EXPECT_EQ(list->rowsMade(), held);
    // The first note is far above the margin by now, so its widget has gone to another note.
    EXPECT_EQ(card(1), nullptr);
    const QList<QWidget*> shown = list->rowWidgets();
    ASSERT_FALSE(shown.isEmpty());
    // What is shown is what the rows hold, in their order and without gaps.
    for (qsizetype i = 1; i < shown.size(); ++i) {
        const auto* a = static_cast<NoteCard*>(shown[i - 1]);
        const auto* b = static_cast<NoteCard*>(shown[i]);
        EXPECT_EQ(b->id, a->id + 1);
        // QRect::bottom() is the last pixel inside, so the 1 leads to the edge and the 8 is the
        // gap between rows: a card of 30 at top 0 has its bottom at 29, and the next one starts at
        // 38.
        EXPECT_EQ(b->geometry().top(), a->geometry().bottom() + 1 + 8);
        EXPECT_EQ(b->label->text(), QStringLiteral("note %1").arg(b->id));
    }
}

TEST_F(KeyedListTest, OneLiveChangeRebindsOrRemakesOneRowInPlace)
{
    struct Case {
        Rows rows;
        int made;
        int rebound;
    };
    // The same change costs one binding in one kind of list and one new widget in the other, never
    // both.
    for (const Case c : {Case{Rows::reused, 0, 1}, Case{Rows::madeFromData, 1, 0}}) {
        SCOPED_TRACE(c.rows == Rows::reused ? "reused" : "made from data");
        open(c.rows);
        QList<Note> all = notes(1, 1000);
        set(all);
        const QHash<qint64, QWidget*> before = widgetsByKey();
        const int made = list->rowsMade();
        const int rebound = list->rowsRebound();
        const int boundBefore = binds;

        // Index 2 is note 3, which is in view; a change to a row without a widget would cost
        // nothing and prove nothing.
        all[2].text = QStringLiteral("changed");
        set(all);
        EXPECT_EQ(list->rowsMade() - made, c.made);
        EXPECT_EQ(list->rowsRebound() - rebound, c.rebound);
        EXPECT_EQ(binds - boundBefore, c.rebound);
        EXPECT_EQ(card(3)->label->text(), QStringLiteral("changed"));
        const QHash<qint64, QWidget*> after = widgetsByKey();
        EXPECT_EQ(after.keys().size(), before.keys().size());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key() != 3) {
                EXPECT_EQ(after.value(it.key()), it.value()) << it.key();
            }
        // The widget must be the same one when rows are reused, and a different one when rows are
        // made from their data.
        EXPECT_EQ(after.value(3) == before.value(3), c.rows == Rows::reused);

        // The same list again (a state change elsewhere) touches nothing.
        set(QList<Note>(all));
        EXPECT_EQ(list->rowsMade() - made, c.made);
        EXPECT_EQ(list->rowsRebound() - rebound, c.rebound);
    }
}

TEST_F(KeyedListTest, OneLiveChangeInsertAddsOneRowAndARemovalTakesOneInPlace)
{
    // Rows made from their data cannot take over a widget let go by another note, so rowsMade()
    // shows each new row.
    open(Rows::madeFromData);
    QList<Note> all = notes(1, 1000);
    set(all);
    const QHash<qint64, QWidget*> before = widgetsByKey();
    int made = list->rowsMade();

    all.insert(2, Note{5000, QStringLiteral("new"), {}});
    set(all);
    EXPECT_EQ(list->rowsMade() - made, 1);
    EXPECT_EQ(card(5000)->label->text(), QStringLiteral("new"));
    // Only keys that still have a widget are compared: the insertion pushes the rows below it
    // down, and the last one may leave the margin.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (QWidget* w = list->widgetFor(it.key())) {
            EXPECT_EQ(w, it.value()) << it.key();
        }
    EXPECT_EQ(topOf(3), topOf(5000) + card(5000)->height() + 8);

    made = list->rowsMade();
    all.removeAt(1); // note 2
    set(all);
    EXPECT_EQ(list->widgetFor(2), nullptr);
    EXPECT_EQ(list->rowOf(2), -1);
    // With note 2 gone, the inserted note follows directly after note 1.
    EXPECT_EQ(topOf(5000), topOf(1) + card(1)->height() + 8);
    // The row that came into the margin at the bottom is the only one made.
    EXPECT_LE(list->rowsMade() - made, 1);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (QWidget* w = list->widgetFor(it.key())) {
            EXPECT_EQ(w, it.value()) << it.key();
        }
}

// A run of entries inserted or removed between unchanged ones (the common live change) takes
// the list's shortcut; a key that moved or is given twice takes the whole comparison. Either way
// every key finds its row, every row shows its entry, kept entries keep their widgets and the
// selection follows its key.
TEST_F(KeyedListTest, OneLiveChangeSplicingEntriesKeepsEveryOtherRowInPlace)
{
    // The text follows from the id, so the same id always gives an equal entry. The cases below
    // differ in order and membership, never in what a kept note says.
    const auto ids = [](std::initializer_list<qint64> list) {
        QList<Note> out;
        for (const qint64 id : list)
            out << Note{id, QStringLiteral("note %1").arg(id), {}};
        return out;
    };
    struct Case {
        const char* name;
        QList<Note> after;
        int made; // new entries without a widget let go by a removed one
    };
    // A removed note frees its widget for a new one. In "two replaced by one" notes 3 and 4 go and
    // 9 comes, so nothing is made; "inserted with a move" frees none, so 9 needs a new widget. A
    // repeated key needs a second widget, since both of its rows are shown.
    const Case cases[] = {
        {"appended", ids({1, 2, 3, 4, 5, 6, 7, 8, 9}), 1},
        {"prepended", ids({10, 11, 1, 2, 3, 4, 5, 6, 7, 8}), 2},
        {"inserted", ids({1, 2, 3, 9, 4, 5, 6, 7, 8}), 1},
        {"removed", ids({1, 2, 4, 5, 6, 7, 8}), 0},
        {"first and last removed", ids({2, 3, 4, 5, 6, 7}), 0},
        {"two replaced by one", ids({1, 2, 9, 5, 6, 7, 8}), 0},
        {"the selected one removed", ids({1, 2, 3, 4, 5, 7, 8}), 0},
        {"inserted with a move", ids({1, 9, 3, 2, 4, 5, 6, 7, 8}), 1},
        {"an inserted key given twice", ids({1, 2, 9, 3, 9, 4, 5, 6, 7, 8}), 2},
        {"an inserted key already listed", ids({1, 2, 3, 4, 5, 6, 7, 8, 2}), 1},
        {"all replaced", ids({20, 21}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No margin and a view of 600, tall enough for all eight cards, as the ASSERT on `before`
        // confirms. Each row then has a widget that can be followed.
        open(Rows::reused, {.margin = 0}, {400, 600});
        set(ids({1, 2, 3, 4, 5, 6, 7, 8}));
        list->setSelectedKey(6);
        settle();
        const QHash<qint64, QWidget*> before = widgetsByKey();
        ASSERT_EQ(before.size(), 8);
        const int made = list->rowsMade();

        set(c.after);
        EXPECT_EQ(list->rowsMade() - made, c.made);
        ASSERT_EQ(list->count(), c.after.size());
        // Keys met so far on the way down, so the lookup and the widget are checked for a repeated
        // key only at its first row.
        QSet<qint64> seen;
        for (int row = 0; row < c.after.size(); ++row) {
            const Note& n = c.after[row];
            auto* w = static_cast<NoteCard*>(list->widgetAt(row));
            ASSERT_NE(w, nullptr) << row;
            EXPECT_EQ(w->label->text(), n.text) << row;
            if (!seen.contains(n.id)) {
                // A key given twice is known by its first place.
                EXPECT_EQ(list->rowOf(n.id), row) << n.id;
                if (before.contains(n.id)) {
                    EXPECT_EQ(w, before.value(n.id)) << n.id;
                }
            }
            seen.insert(n.id);
            if (row > 0) {
                EXPECT_EQ(w->geometry().top(), list->widgetAt(row - 1)->geometry().bottom() + 1 + 8) << row;
            }
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!seen.contains(it.key())) {
                EXPECT_EQ(list->rowOf(it.key()), -1) << it.key();
            }
        // This holds for a removed selection too: rowOf() gives -1 for a key that is gone, and the
        // selected row must be -1 as well.
        EXPECT_EQ(list->selectedRow(), list->rowOf(6));
        if (seen.contains(6)) {
            EXPECT_TRUE(card(6)->selected);
        }

        // And the next change finds every key where it now stands.
        QList<Note> next = c.after;
        // The second change adds at the end and alters the first entry, so it goes wrong if the
        // first change left the rows or their index out of step.
        next << Note{99, QStringLiteral("note 99"), {}};
        next[0].text = QStringLiteral("changed");
        set(next);
        EXPECT_EQ(list->rowOf(99), next.size() - 1);
        EXPECT_EQ(static_cast<NoteCard*>(list->widgetAt(0))->label->text(), QStringLiteral("changed"));
        EXPECT_EQ(static_cast<NoteCard*>(list->widgetAt(int(next.size()) - 1))->label->text(), QStringLiteral("note 99"));
    }
}

TEST_F(KeyedListTest, OneLiveChangeMovingAnEntryKeepsItsRowInPlace)
{
    open(Rows::reused);
    QList<Note> all = notes(1, 200);
    set(all);
    QWidget* five = card(5);
    const int made = list->rowsMade();
    const int rebound = list->rowsRebound();

    // Note 5 goes from row 4 to row 0. Its entry is equal to the old one, so neither a new widget
    // nor a new binding is due.
    all.move(4, 0);
    set(all);
    EXPECT_EQ(list->rowsMade(), made);
    EXPECT_EQ(list->rowsRebound(), rebound);
    EXPECT_EQ(card(5), five);
    EXPECT_EQ(topOf(5), 0);
    EXPECT_EQ(topOf(1), five->height() + 8);
}

// One run of entries that moved past the others (a changed entry going first) turns the rows
// between its two places only: every other row keeps its widget, its place and its binding, and
// the list ends as one built from the new entries would be.
TEST_F(KeyedListTest, OneLiveChangeMovingARunRotatesOnlyTheRowsBetweenInPlace)
{
    // The listed ids come first and the others follow in ascending order: ids(8, {5, 1, 2, 3, 4})
    // is 5 1 2 3 4 6 7 8.
    const auto ids = [](int count, std::initializer_list<qint64> order) {
        QList<Note> out;
        for (const qint64 id : order)
            out << Note{id, QStringLiteral("note %1").arg(id), {}};
        // The rest follow in their order.
        const QSet<qint64> listed(order.begin(), order.end());
        for (qint64 id = 1; id <= count; ++id)
            if (!listed.contains(id))
                out << Note{id, QStringLiteral("note %1").arg(id), {}};
        return out;
    };
    struct Case {
        const char* name;
        int count;
        QList<Note> after;
        // `last` is one past the end. Note 3 moved to the bottom of eight goes from row 2 to row
        // 7, so rows 2 to 7 may change place, written as 2 and 8.
        int first, last; // the rows that may change place; -1: any (the whole comparison)
    };
    // Note 4 moves and changes at once. It is the one case where a binding is expected, counted by
    // changedCount below.
    QList<Note> changedFirst = ids(8, {4, 1, 2, 3});
    changedFirst[0].text = QStringLiteral("changed");
    const Case cases[] = {
        {"one moved to the top", 8, ids(8, {5, 1, 2, 3, 4}), 0, 5},
        {"one moved to the top and changed", 8, changedFirst, 0, 4},
        {"one moved to the bottom", 8, ids(8, {1, 2, 4, 5, 6, 7, 8, 3}), 2, 8},
        {"one step down", 8, ids(8, {1, 2, 4, 3}), 2, 4},
        {"from the top to the end", 8, ids(8, {2, 3, 4, 5, 6, 7, 8, 1}), 0, 8},
        {"from the end to the top", 8, ids(8, {8, 1, 2, 3, 4, 5, 6, 7}), 0, 8},
        {"a run of two moved up", 8, ids(8, {1, 6, 7, 2, 3, 4, 5}), 1, 7},
        {"one without a widget to the top", 60, ids(60, {50}), 0, 50},
        {"two moved apart", 8, ids(8, {2, 1, 4, 3}), -1, -1},
        {"a run moved and another swapped", 8, ids(8, {1, 5, 2, 3, 4, 7, 6}), -1, -1},
    };
    // Holds what can be seen of a row and not its widget's address, so that two separate lists can
    // be compared.
    struct Shown {
        qint64 id;
        QString text;
        bool selected;
        int top;
        bool operator==(const Shown&) const = default;
    };
    const auto shown = [&] {
        std::vector<Shown> out;
        // Rows without a widget are left out, which matters only in the list of 60.
        for (int row = 0; row < list->count(); ++row)
            if (auto* w = static_cast<NoteCard*>(list->widgetAt(row)))
                out.push_back({w->id, w->label->text(), w->selected, w->geometry().top()});
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(Rows::reused, {.margin = 0}, {400, 600});
        const QList<Note> was = notes(1, c.count);
        set(was);
        list->setSelectedKey(3);
        settle();
        const QHash<qint64, QWidget*> before = widgetsByKey();
        QHash<qint64, int> topBefore;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            topBefore.insert(it.key(), it.value()->geometry().top());
        const int bindsBefore = binds;
        // The number of notes whose text is not the one their id gives: 1 for the changed case,
        // otherwise 0.
        int changedCount = 0;
        for (const Note& n : c.after)
            changedCount += n.text != QStringLiteral("note %1").arg(n.id) ? 1 : 0;

        set(c.after);
        ASSERT_EQ(list->count(), c.after.size());
        for (int row = 0; row < c.after.size(); ++row) {
            const Note& n = c.after[row];
            EXPECT_EQ(list->rowOf(n.id), row) << n.id;
            auto* w = static_cast<NoteCard*>(list->widgetAt(row));
            if (!w)
                continue;
            EXPECT_EQ(w->id, n.id) << row;
            EXPECT_EQ(w->label->text(), n.text) << row;
            if (before.contains(n.id)) {
                EXPECT_EQ(w, before.value(n.id)) << n.id;
            }
            // Outside the two places a row stands where it stood, bound as it was.
            if (c.first >= 0 && (row < c.first || row >= c.last) && before.contains(n.id)) {
                // Above and below the range the order did not change either, so the row held the
                // same note before the move.
                EXPECT_EQ(was[row].id, n.id) << row;
                EXPECT_EQ(w->geometry().top(), topBefore.value(n.id)) << n.id;
            }
        }
        // In the list of 60, note 50 comes from outside the view and has to be bound to a widget,
        // so the count says something only where each row had a widget from the start.
        if (c.count == 8) {
            // Only a changed entry is bound again; every moved row kept its widget.
            EXPECT_EQ(binds - bindsBefore, changedCount);
        }
        EXPECT_EQ(list->selectedRow(), list->rowOf(3));
        const std::vector<Shown> moved = shown();

        // And the next changes find every key where it now stands.
        QList<Note> next = c.after;
        // The second change combines a move, an addition and a changed text, and it starts from
        // the row index the first change left behind.
        next.move(next.size() - 1, 1);
        next << Note{99, QStringLiteral("note 99"), {}};
        next[0].text = QStringLiteral("again");
        set(next);
        for (int row = 0; row < next.size(); ++row)
            EXPECT_EQ(list->rowOf(next[row].id), row) << next[row].id;
        const std::vector<Shown> movedAgain = shown();

        // From here on a new list is given the final entries directly. It must show the same ids,
        // texts, selection and positions as the list that got there step by step. `moved` and
        // `movedAgain` are copies, so they outlive the first list.
        open(Rows::reused, {.margin = 0}, {400, 600});
        set(c.after);
        list->setSelectedKey(3);
        settle();
        EXPECT_EQ(shown(), moved);
        set(next);
        EXPECT_EQ(shown(), movedAgain);
    }
}

TEST_F(KeyedListTest, OneLiveChangeKeysOnlyTheEntriesThatChangedInPlace)
{
    // Equal entries are the same entry: a change compares a long list without computing the key
    // of every entry again, and gives what a list built from the new entries gives.
    window = std::make_unique<QWidget>();
    setKitEnv(window.get(), &env);
    auto* l = new QVBoxLayout(window.get());
    // Counts the calls of the key function. The binding made by open() does not count them, so
    // this test sets up its own window and list.
    int keyed = 0;
    NoteList::Binding b;
    b.key = [&keyed](const Note& n) {
        ++keyed;
        return n.id;
    };
    b.create = [](int, QWidget* parent) { return new NoteCard(parent); };
    b.bind = [](QWidget* w, const Note& n, const ListRowState& s) { static_cast<NoteCard*>(w)->showNote(n, s); };
    list = new NoteList(b, {}, window.get());
    l->addWidget(list);
    window->resize(400, 400);
    window->show();
    QList<Note> entries = notes(1, 2000);
    set(entries);
    struct Case {
        const char* name;
        std::function<void(QList<Note>&)> change;
    } cases[] = {
        {"one changed where it stands", [](QList<Note>& e) { e[10].text = QStringLiteral("changed"); }},
        {"one changed and moved first", [](QList<Note>& e) {
             // Takes a note from far down, changes it and puts it first, so one entry is both
             // moved and altered.
             Note n = e.takeAt(1500);
             n.text = QStringLiteral("moved");
             e.prepend(n);
         }},
        {"one added", [](QList<Note>& e) { e.insert(3, Note{5000, QStringLiteral("new"), {}}); }},
        {"one taken out", [](QList<Note>& e) { e.removeAt(700); }},
    };
    // The cases build on one another: each starts from the entries the one before it left.
    for (const Case& c : cases) {
        c.change(entries);
        keyed = 0;
        set(entries);
        // Room for a few lookups around the change, but far from the 2000 that keying the whole
        // list would take.
        EXPECT_LE(keyed, 8) << c.name;
        ASSERT_EQ(list->entries(), entries) << c.name;
        // The first and last rows and those at or next to the places of the changes, where a row
        // index that is off by one would show.
        for (qsizetype i : {qsizetype(0), qsizetype(3), qsizetype(699), qsizetype(700), entries.size() - 1})
            EXPECT_EQ(list->rowOf(entries.at(i).id), int(i)) << c.name;
        const auto* first = card(entries.first().id);
        ASSERT_TRUE(first) << c.name;
        EXPECT_EQ(first->label->text(), entries.first().text) << c.name;
    }
}

TEST_F(KeyedListTest, OneLiveChangeNextPageMakesOnlyItsOwnRowsInPlace)
{
    // Tall enough to show both pages whole: each of the next page's rows is seen.
    open(Rows::reused, {.margin = 0}, {400, 1600});
    QList<Note> all = notes(1, 20);
    list->setPaging(true, false);
    set(all);
    const QHash<qint64, QWidget*> before = widgetsByKey();
    ASSERT_EQ(before.size(), 20);
    const int made = list->rowsMade();
    const int rebound = list->rowsRebound();

    all += notes(21, 30);
    list->setPaging(true, false);
    set(all);
    // Only the ten new notes get widgets. The twenty on show keep theirs and are not bound again.
    EXPECT_EQ(list->rowsMade() - made, 10);
    EXPECT_EQ(list->rowsRebound(), rebound);
    EXPECT_EQ(widgetsByKey().size(), 30);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(list->widgetFor(it.key()), it.value()) << it.key();

    // In a short view only the part of the page that comes into view gets widgets.
    open(Rows::reused, {.margin = 0}, {400, 300});
    all = notes(1, 20);
    set(all);
    // The reader stands at the old end with a full view and no margin, so the forty notes added
    // below need no widget yet.
    list->scrollToEnd();
    settle();
    const int shown = list->rowsMade();
    all += notes(21, 60);
    set(all);
    EXPECT_EQ(list->rowsMade(), shown);
}

TEST_F(KeyedListTest, OneLiveChangeOfWidthRelaysOutWithNoNewRowInPlace)
{
    open(Rows::reused);
    QList<Note> all;
    for (int i = 1; i <= 500; ++i)
        all << Note{i, kLong, {}};
    set(all);
    const int made = list->rowsMade();
    const int rebound = list->rowsRebound();
    const int wide = card(1)->height();

    // At half the width the cards grow taller, so fewer fit in the view and the widgets already
    // made are enough.
    window->resize(200, 400);
    settle();
    EXPECT_EQ(list->rowsMade(), made);
    EXPECT_EQ(list->rowsRebound(), rebound);
    EXPECT_GT(card(1)->height(), wide);
    // The card must have exactly the height its wrapped text needs at the new width: less would
    // cut the text, more would leave a gap.
    EXPECT_EQ(card(1)->height(), card(1)->heightForWidth(card(1)->width()));
    EXPECT_EQ(topOf(2), card(1)->height() + 8);

    // Back at the old width the same rows are needed as at the start, and the widgets held since
    // then serve again.
    window->resize(400, 400);
    settle();
    EXPECT_EQ(card(1)->height(), wide);
    EXPECT_EQ(list->rowsMade(), made);
}

TEST_F(KeyedListTest, TheReaderKeepsTheirPlaceWhenRowsChangeAboveThem)
{
    open(Rows::reused);
    QList<Note> all = notes(1, 1000);
    set(all);
    list->verticalScrollBar()->setValue(3000);
    settle();
    const QList<QWidget*> shown = list->rowWidgets();
    // The first row in view and where it stands.
    NoteCard* reading = nullptr;
    // Rows in the margin above the view have widgets too, but their bottom is negative; the first
    // with a bottom of 0 or more is the one the reader sees on top.
    for (QWidget* w : shown)
        if (w->geometry().bottom() >= 0 && !reading)
            reading = static_cast<NoteCard*>(w);
    ASSERT_NE(reading, nullptr);
    const qint64 id = reading->id;
    const int top = topOf(id);

    all.insert(0, Note{9001, QStringLiteral("new on top"), {}});
    all.insert(0, Note{9002, kLong + kLong, {}});
    // After the two insertions index 10 is note 9, and after its removal index 20 is note 20. With
    // some 38 pixels to a row, both lie far above the scroll position of 3000.
    all.removeAt(10);
    all[20].text = kLong; // taller
    set(all);
    // The heights above changed in three ways, by insertion, removal and growth, and the note
    // being read must not move by a pixel.
    EXPECT_EQ(topOf(id), top);
    EXPECT_EQ(card(id)->label->text(), QStringLiteral("note %1").arg(id));

    // At the top, the reader sees what comes in on top.
    list->scrollToStart();
    settle();
    all.insert(0, Note{9003, QStringLiteral("newest"), {}});
    set(all);
    EXPECT_EQ(topOf(9003), 0);
    EXPECT_TRUE(list->atStart());
}

TEST_F(KeyedListTest, AChatOpensAtItsEndAndPrependingOlderRowsKeepsTheReadersPlaceInPlace)
{
    open(Rows::reused, {.flow = RowListView::Flow::bottomUp});
    QList<Note> all = notes(100, 150);
    set(all);
    // In the bottom-up flow the first entries leave the view at the last row, without a call to
    // scroll there.
    EXPECT_TRUE(list->atEnd());
    EXPECT_EQ(list->rowRect(list->rowOf(150)).bottom(), list->viewport()->height() - 1);

    // A new message at the end while the reader is there: still at the end.
    all << Note{151, QStringLiteral("newest"), {}};
    set(all);
    EXPECT_TRUE(list->atEnd());
    EXPECT_EQ(list->rowRect(list->rowOf(151)).bottom(), list->viewport()->height() - 1);

    list->scrollToStart();
    settle();
    EXPECT_EQ(topOf(100), 0);
    // Noted after scrolling to the start, so the difference covers only what the older page costs.
    const int made = list->rowsMade();
    QList<Note> older = notes(50, 99);
    set(older + all);
    EXPECT_EQ(topOf(100), 0);
    // The note stands where it stood, but fifty rows now lie above it, so the list is no longer at
    // its start.
    EXPECT_FALSE(list->atStart());
    EXPECT_LE(list->rowsMade() - made, 2);

    // Away from the end, a new message does not move the reader.
    all = older + all;
    // The reader is still at note 100 and not at the end, so unlike the message before it this one
    // must not pull the view down.
    all << Note{152, QStringLiteral("later"), {}};
    set(all);
    EXPECT_EQ(topOf(100), 0);
}

TEST_F(KeyedListTest, AShortChatSitsAtTheBottom)
{
    open(Rows::reused, {.flow = RowListView::Flow::bottomUp});
    set(notes(1, 2));
    EXPECT_EQ(list->rowRect(list->rowOf(2)).bottom(), list->viewport()->height() - 1);
    // Two short cards take some 70 of the 400 pixels, so the empty space has to be above them.
    EXPECT_GT(topOf(1), 100);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
}

TEST_F(KeyedListTest, RowsMirrorTheirInsetsAndDirectionInRightToLeftInPlace)
{
    for (const Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        open(Rows::reused, {.padding = QMargins(10, 0, 30, 0)}, {400, 400}, dir);
        set(notes(1, 100));
        NoteCard* c = card(1);
        const int viewW = list->viewport()->width();
        // The insets of 10 and 30 leave 40 less than the viewport. The left value counts as the
        // inset at the start side, so from right to left the 30 is on the left and x becomes 30.
        EXPECT_EQ(c->width(), viewW - 40);
        EXPECT_EQ(c->x(), dir == Qt::RightToLeft ? 30 : 10);
        EXPECT_EQ(c->layoutDirection(), dir);
        // The scroll bar stands at the end side of the rows.
        const int bar = list->verticalScrollBar()->mapTo(list, QPoint(0, 0)).x();
        ASSERT_TRUE(list->verticalScrollBar()->isVisible());
        if (dir == Qt::RightToLeft) {
            EXPECT_LT(bar, list->viewport()->geometry().left());
        } else {
            EXPECT_GE(bar, list->viewport()->geometry().right());
        }
        const int made = list->rowsMade();
        // Turns the direction of a list that is already shown. The card has to move to the other
        // inset, and since no row is made, `c` is still the same widget.
        window->setLayoutDirection(dir == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
        settle();
        EXPECT_EQ(c->x(), dir == Qt::RightToLeft ? 10 : 30);
        EXPECT_EQ(list->rowsMade(), made);
    }
}

TEST_F(KeyedListTest, SelectionFollowsItsKeyTheArrowKeysAndEnter)
{
    open(Rows::reused, {.selectable = true});
    QList<Note> all = notes(1, 100);
    set(all);
    list->setSelectedKey(3);
    settle();
    EXPECT_TRUE(card(3)->selected);
    EXPECT_FALSE(card(2)->selected);

    // The key keeps its selection wherever its entry goes.
    all.move(2, 0);
    set(all);
    EXPECT_EQ(list->selectedRow(), 0);
    EXPECT_TRUE(card(3)->selected);

    const int rebound = list->rowsRebound();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Note 3 stands in row 0 after the move, so one step down reaches row 1, which is note 1.
    QApplication::sendEvent(list, &down);
    settle();
    // Only the key press was reported: the earlier setSelectedKey(3) did not call onSelect, or a 3
    // would come first.
    EXPECT_EQ(selectedAsked, QList<qint64>{1});
    EXPECT_TRUE(card(1)->selected);
    EXPECT_FALSE(card(3)->selected);
    // Two rows are bound again, the one that lost the selection and the one that got it.
    EXPECT_EQ(list->rowsRebound() - rebound, 2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    EXPECT_EQ(activated, QList<qint64>{1});

    // Down past the view scrolls the selected row into it.
    for (int i = 0; i < 30; ++i) {
        QKeyEvent d(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list, &d);
    }
    settle();
    // Thirty steps go well past what a view of 400 can show, and the whole row must be inside it,
    // not just an edge.
    const qint64 last = selectedAsked.last();
    const QRect r = list->rowRect(list->rowOf(last));
    EXPECT_TRUE(list->viewport()->rect().contains(r)) << r.top() << " " << r.bottom();
}

TEST_F(KeyedListTest, KeysAndTheWheelScrollTheRows)
{
    open(Rows::reused);
    set(notes(1, 500));
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(list, &end);
    settle();
    EXPECT_TRUE(list->atEnd());
    EXPECT_EQ(list->rowRect(list->rowOf(500)).bottom(), list->viewport()->height() - 1);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(list, &home);
    settle();
    EXPECT_EQ(topOf(1), 0);

    // An angle delta of -120 is one notch of a common wheel, turned towards the reader, which
    // scrolls down.
    QWheelEvent wheel(QPointF(50, 50), list->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    settle();
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    // Row 0 starts at 0 when the list is not scrolled, so afterwards it stands exactly as far
    // above the view as the bar has moved.
    EXPECT_EQ(topOf(1), -list->verticalScrollBar()->value());
}

TEST_F(KeyedListTest, DividersStandBeforeEachSectionAndFollowTheEntriesInPlace)
{
    section = [](const Note& n) { return n.day; };
    open(Rows::reused);
    QList<Note> all{{1, QStringLiteral("a"), QStringLiteral("Today")},
                    {2, QStringLiteral("b"), QStringLiteral("Today")},
                    {3, QStringLiteral("c"), QStringLiteral("Yesterday")}};
    set(all);
    const auto labels = [&] {
        QStringList out;
        for (QWidget* w : list->rowWidgets())
            out << (dynamic_cast<NoteCard*>(w) ? static_cast<NoteCard*>(w)->label->text() : static_cast<QLabel*>(w)->text());
        return out;
    };
    EXPECT_EQ(labels(), (QStringList{"Today", "a", "b", "Yesterday", "c"}));
    // Dividers count as rows made, so the numbers below cover cards and dividers together.
    const int made = list->rowsMade();

    // Note 3 joins the section above it. Its divider goes and its card is bound again, so nothing
    // new is made.
    all[2].day = QStringLiteral("Today");
    set(all);
    EXPECT_EQ(labels(), (QStringList{"Today", "a", "b", "c"}));
    EXPECT_EQ(list->rowsMade(), made);
    all << Note{4, QStringLiteral("d"), QStringLiteral("Monday")};
    set(all);
    EXPECT_EQ(labels(), (QStringList{"Today", "a", "b", "c", "Monday", "d"}));
    // A new day costs two widgets, its divider and its card.
    EXPECT_EQ(list->rowsMade(), made + 2);
}

TEST_F(KeyedListTest, WithoutAFirstDividerOnlyAChangeOfSectionIsDividedInPlace)
{
    section = [](const Note& n) { return n.day; };
    firstDivider = false;
    open(Rows::madeFromData);
    QList<Note> all{{1, QStringLiteral("a"), QStringLiteral("Today")},
                    {2, QStringLiteral("b"), QStringLiteral("Yesterday")},
                    {3, QStringLiteral("c"), QStringLiteral("Yesterday")}};
    set(all);
    EXPECT_EQ(rowTexts(), (QStringList{"a", "Yesterday", "b", "c"}));
    // count() includes the dividers: three cards and the one before "Yesterday".
    EXPECT_EQ(list->count(), 4);
    QWidget* b = list->widgetFor(2);
    const int made = list->rowsMade();

    // The first day gone: the day that now comes first loses its divider, its cards stay.
    all.removeFirst();
    set(all);
    EXPECT_EQ(rowTexts(), (QStringList{"b", "c"}));
    EXPECT_EQ(list->widgetFor(2), b);
    EXPECT_EQ(list->rowsMade(), made);

    // A newer day at the head: the old first day is divided again, with one new divider.
    all.prepend(Note{4, QStringLiteral("d"), QStringLiteral("Today")});
    set(all);
    EXPECT_EQ(rowTexts(), (QStringList{"d", "Yesterday", "b", "c"}));
    // One widget for card "d" and one for the divider that "Yesterday" needs again. The new first
    // day gets none, as firstDivider is off.
    EXPECT_EQ(list->rowsMade(), made + 2);
}

TEST_F(KeyedListTest, ARegionStandsInPlaceOfTheRowsAndTheRowsComeBackInPlace)
{
    open(Rows::reused);
    set(notes(1, 100));
    const int made = list->rowsMade();
    auto* empty = new QLabel(QStringLiteral("No Tasks Available"));
    list->showRegion(empty);
    settle();
    EXPECT_EQ(empty->geometry(), list->viewport()->rect());
    EXPECT_TRUE(empty->isVisible());
    // While a region is shown no row reports a widget, and the scroll range falls to 0.
    EXPECT_TRUE(list->rowWidgets().isEmpty());
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);

    list->showRegion(nullptr);
    settle();
    // The count is unchanged, so the rows came back on the widgets they had instead of being built
    // a second time.
    EXPECT_EQ(list->rowsMade(), made);
    EXPECT_TRUE(card(1)->isVisible());
    EXPECT_EQ(topOf(1), 0);
}

TEST_F(KeyedListTest, AHeaderAFooterAndTheSpinnerWhileMorePagesRemain)
{
    for (const RowListView::Flow flow : {RowListView::Flow::topDown, RowListView::Flow::bottomUp}) {
        SCOPED_TRACE(flow == RowListView::Flow::topDown ? "top down" : "bottom up");
        // Tall enough for the header, all five rows, the spinner and the footer, so their order
        // can be read from their positions without scrolling.
        open(Rows::reused, {.flow = flow}, {400, 2000});
        auto* header = new QLabel(QStringLiteral("header"));
        header->setFixedHeight(30);
        auto* footer = new QLabel(QStringLiteral("footer"));
        footer->setFixedHeight(40);
        list->setHeader(header);
        list->setFooter(footer);
        list->setPaging(true, false);
        set(notes(1, 5));
        EXPECT_TRUE(list->spinnerShown());
        const auto* spinner = list->viewport()->findChild<QWidget*>(QStringLiteral("listMoreSpinner"));
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->isVisible());
        const QRect first = list->rowRect(0);
        const QRect last = list->rowRect(4);
        EXPECT_LT(header->geometry().bottom(), first.top());
        EXPECT_GT(footer->geometry().top(), last.bottom());
        // The spinner stands where the next page will come in: after the last row when the list
        // runs down, before the first one in a chat, whose older page arrives at the top.
        if (flow == RowListView::Flow::topDown) {
            EXPECT_GT(spinner->geometry().top(), last.bottom());
            EXPECT_LT(spinner->geometry().bottom(), footer->geometry().top());
        } else {
            EXPECT_GT(spinner->geometry().top(), header->geometry().bottom());
            EXPECT_LT(spinner->geometry().bottom(), first.top());
        }
        list->setPaging(false, false);
        settle();
        EXPECT_FALSE(spinner->isVisible());
        // `last` was measured while the spinner was shown. With the spinner gone the footer must
        // follow that same edge after the usual gap of 8.
        EXPECT_EQ(footer->geometry().top(), last.bottom() + 1 + 8);
    }
}

TEST_F(KeyedListTest, AFirstPageThatFitsItsViewAsksForTheNextPage)
{
    open(Rows::reused, {}, {400, 600});
    int asked = 0;
    list->setOnLoadMore([&] { ++asked; });
    list->setPaging(true, false);
    set(notes(1, 5));
    // Five short cards leave a view of 600 partly empty, so the reader could never scroll towards
    // the end; the list has to ask by itself, and it does so without the clock being advanced.
    EXPECT_EQ(asked, 1);
    // Once per page: a layout of the same rows asks no more, nor while the page loads.
    list->setPaging(true, true);
    // The new width forces a layout while the page is marked as loading, and a layout alone must
    // not ask again.
    window->resize(420, 600);
    settle();
    EXPECT_EQ(asked, 1);
    list->setPaging(true, false);
    set(notes(1, 10));
    EXPECT_EQ(asked, 2);
    // A page that failed, or brought nothing, is not asked for again on its own (that would
    // ask on and on).
    list->setPaging(true, true);
    settle();
    list->setPaging(true, false);
    settle();
    EXPECT_EQ(asked, 2);
    // The last page asks for nothing.
    list->setPaging(false, false);
    set(notes(1, 15));
    EXPECT_EQ(asked, 2);

    // A list taller than its view waits for the reader to come near its end.
    open(Rows::reused, {}, {400, 600});
    asked = 0;
    list->setOnLoadMore([&] { ++asked; });
    list->setPaging(true, false);
    set(notes(1, 100));
    // Gives a delayed request the time to fire; with a hundred notes and the reader at the top
    // there must be none.
    fakeTime.advance(1000);
    EXPECT_EQ(asked, 0);
    list->scrollToEnd();
    settle();
    // Near the end the request comes only after the scroll controller's delay, so the clock has to
    // be moved by that much.
    fakeTime.advance(AppPaginationScrollController::kDelayMs);
    EXPECT_EQ(asked, 1);
}

TEST_F(KeyedListTest, AChatAsksForItsOlderPageNearItsTop)
{
    open(Rows::reused, {.flow = RowListView::Flow::bottomUp}, {400, 400});
    int asked = 0;
    list->setOnLoadMore([&] { ++asked; });
    list->setPaging(true, false);
    set(notes(1, 100));
    fakeTime.advance(1000);
    EXPECT_EQ(asked, 0);
    // The bottom-up list opens at its end, and older pages belong at its top, so here the start is
    // the edge that asks.
    list->scrollToStart();
    settle();
    fakeTime.advance(AppPaginationScrollController::kDelayMs);
    EXPECT_EQ(asked, 1);
}

TEST_F(KeyedListTest, ARowThatGrowsOnItsOwnPushesTheRowsBelowIt)
{
    open(Rows::reused);
    set(notes(1, 50));
    const int before = topOf(2);
    // The text is set on the label directly, without a new list of entries, so the list can learn
    // of the new height only from the widget itself.
    card(1)->label->setText(kLong + kLong + kLong);
    settle();
    EXPECT_GT(topOf(2), before);
    EXPECT_EQ(topOf(2), card(1)->geometry().bottom() + 1 + 8);
}

TEST_F(KeyedListTest, OneLiveChangeWithSectionsReadsOnlyTheChangedEntriesAndMatchesAFreshListInPlace)
{
    // Without a text the note gets the one its id implies, so two notes built for the same id and
    // day are equal.
    const auto day = [](qint64 id, const char* d, const char* text = nullptr) {
        return Note{id, text ? QString::fromLatin1(text) : QStringLiteral("note %1").arg(id), QString::fromLatin1(d)};
    };
    const QList<Note> was{day(1, "A"), day(2, "A"), day(3, "B"), day(4, "B"), day(5, "C")};
    struct Case {
        const char* name;
        QList<Note> after;
        int reads; // section texts read by the change
    };
    // An inserted or changed entry is read once and a removal reads nothing, as the sections of
    // the neighbours are already known. A move reads each entry between its two places: note 4
    // from row 3 to the top spans rows 0 to 3, so 4 reads, and note 1 going down to row 2 spans 3.
    const Case cases[] = {
        {"insert into a section", {day(1, "A"), day(2, "A"), day(6, "A"), day(3, "B"), day(4, "B"), day(5, "C")}, 1},
        {"insert starting a new section", {day(1, "A"), day(2, "A"), day(6, "D"), day(3, "B"), day(4, "B"), day(5, "C")}, 1},
        {"insert at the top into the first section", {day(6, "A"), day(1, "A"), day(2, "A"), day(3, "B"), day(4, "B"), day(5, "C")}, 1},
        {"insert at the top starting a section", {day(6, "Z"), day(1, "A"), day(2, "A"), day(3, "B"), day(4, "B"), day(5, "C")}, 1},
        {"append to the last section", {day(1, "A"), day(2, "A"), day(3, "B"), day(4, "B"), day(5, "C"), day(6, "C")}, 1},
        {"insert between two sections into the later", {day(1, "A"), day(2, "A"), day(6, "B"), day(3, "B"), day(4, "B"), day(5, "C")}, 1},
        {"remove inside a section", {day(1, "A"), day(3, "B"), day(4, "B"), day(5, "C")}, 0},
        {"remove the last of a section", {day(1, "A"), day(2, "A"), day(3, "B"), day(4, "B")}, 0},
        {"remove a whole middle section", {day(1, "A"), day(2, "A"), day(5, "C")}, 0},
        {"remove the first section", {day(3, "B"), day(4, "B"), day(5, "C")}, 0},
        {"one changed within its section", {day(1, "A"), day(2, "A", "changed"), day(3, "B"), day(4, "B"), day(5, "C")}, 1},
        {"one changed into another section", {day(1, "A"), day(2, "A"), day(3, "C", "changed"), day(4, "B"), day(5, "C")}, 1},
        {"move across sections, changed, to the top", {day(5, "A", "changed"), day(1, "A"), day(2, "A"), day(3, "B"), day(4, "B")}, 5},
        {"move to the top, keeping its section", {day(4, "B"), day(1, "A"), day(2, "A"), day(3, "B"), day(5, "C")}, 4},
        {"move down across a section", {day(2, "A"), day(3, "B"), day(1, "A"), day(4, "B"), day(5, "C")}, 3},
        {"everything gone", {}, 0},
    };
    int reads = 0;
    section = [&reads](const Note& n) {
        ++reads;
        return n.day;
    };
    struct Row {
        QString text;
        int top;
        bool operator==(const Row&) const = default;
    };
    const auto shown = [&] {
        std::vector<Row> out;
        for (int r = 0; r < list->count(); ++r) {
            QWidget* w = list->widgetAt(r);
            if (!w) {
                out.push_back({QStringLiteral("(none)"), 0});
                continue;
            }
            auto* c = dynamic_cast<NoteCard*>(w);
            // The bar in front marks a divider, so a divider and a card with the same text do not
            // compare as equal.
            out.push_back({c ? c->label->text() : QStringLiteral("| ") + static_cast<QLabel*>(w)->text(), w->geometry().top()});
        }
        // The lookups are added to the picture, so two lists that look alike but find a key in
        // different rows still differ.
        for (const Note& n : list->entries())
            out.push_back({QStringLiteral("key %1 at %2").arg(n.id).arg(list->rowOf(n.id)), 0});
        return out;
    };
    // The next change finds every key and section where the first one left them.
    const auto next = [&](QList<Note> l) {
        if (!l.isEmpty())
            l.removeLast();
        l.prepend(day(9, "Y"));
        // The index never passes the end, since one entry was just put in front. Five notes become
        // four, then five, and the new one goes to index 3; an empty list becomes one entry, and
        // the new one goes to index 1, after it.
        l.insert(l.size() / 2 + 1, day(8, l.size() > 1 ? "A" : "Q"));
        return l;
    };
    for (const bool first : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (first ? ", first divider" : ", no first divider"));
            firstDivider = first;
            // 900 pixels hold all the rows and dividers of any case, so no widget is missing for
            // reasons of space.
            open(Rows::madeFromData, {.margin = 0}, {400, 900});
            set(was);
            const QHash<qint64, QWidget*> before = widgetsByKey();
            // Reset after the first entries are in, so only the reads of the change are counted.
            reads = 0;
            set(c.after);
            EXPECT_EQ(reads, c.reads);
            // A card whose entry did not change keeps its widget wherever it went.
            for (const Note& n : c.after)
                if (was.contains(n)) {
                    EXPECT_EQ(list->widgetFor(n.id), before.value(n.id)) << n.id;
                }
            const std::vector<Row> changed = shown();
            set(next(c.after));
            const std::vector<Row> changedAgain = shown();

            // A fresh list, given the same two steps of entries, is the measure for the one that
            // was changed in place.
            open(Rows::madeFromData, {.margin = 0}, {400, 900});
            set(c.after);
            EXPECT_EQ(changed, shown());
            set(next(c.after));
            EXPECT_EQ(changedAgain, shown());
        }
    }
}

TEST_F(KeyedListTest, SectionsThatMayReadOtherwiseAreAllReadAgainOnTheNextChange)
{
    QString today = QStringLiteral("Now");
    // The section depends on `today` as well as on the entry, so it can change while the entries
    // stay equal. The list cannot see that by comparing entries.
    section = [&today](const Note& n) { return n.day.isEmpty() ? today : n.day; };
    firstDivider = false;
    open(Rows::madeFromData);
    const QList<Note> all{{1, QStringLiteral("a"), {}}, {2, QStringLiteral("b"), QStringLiteral("Yesterday")}};
    set(all);
    today = QStringLiteral("Yesterday");
    set(all);
    // The entries are equal, so the sections read earlier are kept and the divider stays, although
    // both notes would now read "Yesterday".
    EXPECT_EQ(rowTexts(), (QStringList{"a", "Yesterday", "b"}));
    // Makes the list read the sections again at the next setEntries(), so the set() after it is
    // needed. Both notes are then in one section, and with firstDivider off no divider is left.
    list->sectionsChanged();
    set(all);
    EXPECT_EQ(rowTexts(), (QStringList{"a", "b"}));
}
