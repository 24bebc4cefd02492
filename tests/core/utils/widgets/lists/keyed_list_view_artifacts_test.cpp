/*
 * Draws a keyed list of forty order cards in each look of language, theme and window width, and
 * hands the pictures to the artifact writer. The list calls back through its Binding to create an
 * EntryCard, to fill it from an Entry and to make the day dividers. A fresh window, environment
 * and list are built for each look, so no state passes from one picture to the next.
 */
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/lists/keyed_list_view.h"
#include "../kit_visual.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {

struct Entry {
    qint64 id = 0;
    QString title;
    QString body;
    QString day;
    bool operator==(const Entry&) const = default;
};

class EntryCard : public QFrame {
public:
    explicit EntryCard(QWidget* parent) : QFrame(parent)
    {
        // The style sheet in bind() selects by this name; the two have to change together.
        setObjectName(QStringLiteral("entryCard"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(12, 10, 12, 10);
        m_title = new ThemedLabel(
            QString(), [](const Theme& t) { return t.style(TextRole::titleSmall); },
            [](const Theme& t) { return t.scheme.onSurface; }, this);
        m_title->setTextFormat(Qt::PlainText);
        m_body = new ThemedLabel(
            QString(), [](const Theme& t) { return t.style(TextRole::bodySmall); },
            [](const Theme& t) { return t.scheme.onSurfaceVariant; }, this);
        m_body->setTextFormat(Qt::PlainText);
        m_body->setWordWrap(true);
        v->addWidget(m_title);
        v->addWidget(m_body);
    }
    // A card can be bound again to another entry, so this sets everything that depends on the
    // entry or on the selection. The colours are read from the theme at the time of the call and
    // written into the style sheet as fixed values.
    void bind(const Entry& e, bool selected)
    {
        m_title->setText(e.title);
        m_body->setText(e.body);
        const Theme& t = themeOf(this);
        // The selector limits the background and the border to the frame. Without it the rule
        // would reach the labels inside and draw a border around each of them.
        setStyleSheet(QStringLiteral("#entryCard{background:%1;border:1px solid %2;border-radius:12px;}")
                          .arg(css(t.scheme.surfaceContainerLowest), css(selected ? t.scheme.primary : t.scheme.outlineVariant)));
    }

private:
    QLabel* m_title;
    QLabel* m_body;
};

} // namespace

// The kit's list as a slice shows one: cards of wrapped text under day dividers, the selected
// card, the spinner while more pages remain; in Arabic the rows and the scroll bar mirror.
TEST(KeyedListView, Snapshots)
{
    tavrin::testing::ArtifactOptions o = tavrin::testing::atHeight(420);
    // Rows run past the view's edges on purpose: only those in view and a margin exist.
    o.mayOverflow = [](const QWidget* w) {
        // The walk starts at the widget itself, so the viewport and whatever lies inside it are
        // exempt, while widgets outside it are not.
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (p->objectName() == QLatin1String("keyedListViewport"))
                return true;
        return false;
    };
    tavrin::testing::ArtifactWriter writer(QStringLiteral("keyed_list"), o);
    for (const auto& look : ui::testing::kLooks)
        ui::testing::snapshot(writer, look, [](QWidget* w, KitEnvironment& env) {
            const bool ar = env.isAr();
            KeyedListView<Entry>::Binding b;
            b.key = [](const Entry& e) { return e.id; };
            b.create = [](int, QWidget* parent) { return new EntryCard(parent); };
            // The cast holds because create() above makes EntryCards and nothing else.
            b.bind = [](QWidget* row, const Entry& e, const ListRowState& s) { static_cast<EntryCard*>(row)->bind(e, s.selected); };
            b.section = [](const Entry& e) { return e.day; };
            b.makeDivider = [](const QString& day, QWidget* parent) {
                auto* l = new ThemedLabel(
                    day, [](const Theme& t) { return t.style(TextRole::labelMedium); },
                    [](const Theme& t) { return t.scheme.onSurfaceVariant; }, parent);
                l->setTextFormat(Qt::PlainText);
                return l;
            };
            RowListView::Options opts;
            opts.padding = QMargins(16, 12, 16, 12);
            auto* list = new KeyedListView<Entry>(b, opts, w);
            // The mayOverflow test above recognises the list by this name.
            list->viewport()->setObjectName(QStringLiteral("keyedListViewport"));
            QList<Entry> entries;
            // The day changes between entries 2 and 3, so both sections start near the top, and
            // the selected card is the last one of the first day.
            for (int i = 1; i <= 40; ++i)
                entries << Entry{i,
                                 ar ? QStringLiteral("الطلب رقم %1").arg(i) : QStringLiteral("Order #%1").arg(i),
                                 ar ? QStringLiteral("ملاحظة طويلة بما يكفي لتلتف على سطرين عندما تكون القائمة ضيقة، ثم تتابع.")
                                    : QStringLiteral("A note long enough to wrap over two lines when the list is narrow, and then some."),
                                 i <= 2 ? (ar ? QStringLiteral("اليوم") : QStringLiteral("Today"))
                                        : (ar ? QStringLiteral("أمس") : QStringLiteral("Yesterday"))};
            list->setEntries(entries);
            list->setSelectedKey(2);
            // More pages remain, and none is being loaded at the moment.
            list->setPaging(true, false);
            list->layoutRows();
            return list;
        });
}
