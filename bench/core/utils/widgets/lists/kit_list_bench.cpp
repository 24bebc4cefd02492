// The kit's keyed list over a plain card row (an initials badge, a title and a wrapped line),
// beside a bare page of the same cards, through the shared list bench (bench/support).
#include "core/utils/widgets/lists/keyed_list_view.h"
#include "support/list_bench.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavrin;

namespace {

// Equality compares all four fields, so a card given a new version is unequal to its older self
// although its id, the list's key, stays the same.
struct Card {
    qint64 id = 0;
    QString title;
    QString body;
    int version = 0;
    bool operator==(const Card&) const = default;
};

// Titles repeat every 1000 cards while ids stay unique: cards 1 and 1001 are both "customer 1", so
// a search for that text finds several cards in a long list.
Card cardOf(int i, int version)
{
    return {i, QStringLiteral("customer %1").arg(i % 1000),
            QStringLiteral("Order %1, version %2: two lines of text about what the card shows, long enough to wrap at the list's width.")
                .arg(i)
                .arg(version),
            version};
}

class CardRow : public QFrame {
public:
    explicit CardRow(QWidget* parent) : QFrame(parent)
    {
        setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(this);
        m_badge = new QLabel(this);
        m_badge->setTextFormat(Qt::PlainText);
        m_badge->setFixedSize(36, 36);
        m_badge->setAlignment(Qt::AlignCenter);
        row->addWidget(m_badge, 0, Qt::AlignTop);
        auto* text = new QVBoxLayout;
        m_title = new QLabel(this);
        m_title->setTextFormat(Qt::PlainText);
        m_body = new QLabel(this);
        m_body->setTextFormat(Qt::PlainText);
        m_body->setWordWrap(true);
        text->addWidget(m_title);
        text->addWidget(m_body);
        row->addLayout(text, 1);
    }
    // Keeps the id and version beside the label texts, so main's checks can tell which card, and
    // which state of it, the row holds. For "customer 7" the badge reads "CU".
    void bind(const Card& c)
    {
        id = c.id;
        version = c.version;
        m_badge->setText(c.title.left(2).toUpper());
        m_title->setText(c.title);
        m_body->setText(c.body);
    }
    qint64 id = 0;
    int version = 0;

private:
    QLabel* m_badge;
    QLabel* m_title;
    QLabel* m_body;
};

using CardList = ui::KeyedListView<Card>;

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);

    QList<Card> all;
    CardList* list = nullptr;
    QString filter;
    const auto shown = [&] {
        if (filter.isEmpty())
            return all;
        QList<Card> out;
        for (const Card& c : all)
            if (c.title.contains(filter, Qt::CaseInsensitive))
                out << c;
        return out;
    };
    // The cast holds because the binding's create makes nothing but CardRow.
    const auto firstShownIs = [&](qint64 id) {
        const QList<QWidget*> rows = list->rowWidgets();
        return !rows.isEmpty() && static_cast<CardRow*>(rows.first())->id == id && rows.first()->isVisible();
    };

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        all.clear();
        for (int i = 1; i <= rows; ++i)
            all << cardOf(i, 0);
        // A filter left from an earlier opening would otherwise narrow the lists that later
        // changes set.
        filter.clear();
        CardList::Binding b;
        b.key = [](const Card& c) { return c.id; };
        b.create = [](int, QWidget* parent) { return new CardRow(parent); };
        b.bind = [](QWidget* w, const Card& c, const ui::ListRowState&) { static_cast<CardRow*>(w)->bind(c); };
        list = new CardList(b, {}, window);
        auto* l = new QVBoxLayout(window);
        l->addWidget(list);
        list->setEntries(all);
    };
    subject.opened = [&] { return firstShownIs(1); };
    // Each change is one of the first ten cards, the ones in view.
    subject.change = [&](int n) {
        // Version n + 1 makes even change 0 differ from the version 0 set at opening. Change 13
        // rewrites index 3, id 4, as version 14. At least ten cards must be loaded.
        const qsizetype at = n % 10;
        all[at] = cardOf(int(all[at].id), n + 1);
        list->setEntries(shown());
    };
    // Looks the row up by key and reports false while that card has no widget or its widget still
    // holds another version.
    subject.changed = [&](int n) {
        const auto* row = static_cast<CardRow*>(list->widgetFor(all[n % 10].id));
        return row && row->version == n + 1;
    };
    subject.type = [&](const QString& typed) {
        filter = typed;
        list->setEntries(shown());
    };
    // An empty result never counts as shown, so the typed text must match at least one title.
    subject.typedShown = [&](const QString&) {
        const QList<Card> s = list->entries();
        return !s.isEmpty() && firstShownIs(s.first().id);
    };
    subject.rowsMade = [&] { return list ? list->rowsMade() : 0; };
    // The list is a child of the window, so only the pointer is dropped here; rowsMade then
    // returns 0.
    subject.close = [&] { list = nullptr; };

    bench::BareRows bare;
    bare.make = [](QWidget* parent) { return new CardRow(parent); };
    // Indexes start at 0 and ids at 1, so index 0 shows card 1, as the list's first row does.
    bare.bind = [](QWidget* w, int index, int version) { static_cast<CardRow*>(w)->bind(cardOf(index + 1, version)); };

    return bench::runListBench({.name = QStringLiteral("kit_list_bench")}, subject, bare, argc, argv);
}
