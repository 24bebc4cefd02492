#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/components/database/src/tables/sync/dataset_sync_progress_table.h"
#include "core/settings/domain/app_theme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/view/state/catalog_tab_link.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/till_environment.h"
#include "support/look_window.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QImage>
#include <QLabel>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace tavrin::pos::till::testing {

// A catalogue kept in memory that answers the live queries the way the local database does:
// lists arrive from the event loop, again after every change, until the handle is dropped.
class MemoryCatalog final : public PosCatalogRepository {
public:
    struct Row {
        PosItemEntity item;
        std::set<int> categories;
    };
    std::vector<PosCategoryEntity> categories;
    std::vector<Row> rows;
    // A category whose list cannot be opened: asking for it throws, as a query that escapes.
    std::optional<int> unreadableCategory;

    void setItems(std::vector<Row> r)
    {
        rows = std::move(r);
        changed();
    }
    void setCategories(std::vector<PosCategoryEntity> c)
    {
        categories = std::move(c);
        changed();
    }
    void clear()
    {
        rows.clear();
        categories.clear();
        changed();
    }

    pos::WatchHandle watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink) override
    {
        return watchCategories(context, std::move(sink), std::nullopt);
    }
    pos::WatchHandle watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink) override
    {
        return watchCategories(context, std::move(sink), parentId);
    }
    pos::WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject* context, ItemListSink sink) override
    {
        if (categoryId && categoryId == unreadableCategory)
            throw std::runtime_error("the catalogue file is unreadable");
        return watchItems(context, std::move(sink), [categoryId](const Row& r) {
            return r.item.isActive && (!categoryId || r.categories.contains(*categoryId));
        }, -1);
    }
    pos::WatchHandle searchItems(const QString& query, QObject* context, ItemListSink sink) override
    {
        const QString q = query.toLower();
        return watchItems(context, std::move(sink), [q](const Row& r) { return r.item.isActive && r.item.name.toLower().contains(q); }, 50);
    }
    pos::WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject* context, ItemListSink sink) override
    {
        const QString q = query.toLower();
        return watchItems(context, std::move(sink), [q, categoryId](const Row& r) {
            return r.item.isActive && r.categories.contains(categoryId) && r.item.name.toLower().contains(q);
        }, -1);
    }
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString) override
    {
        co_return std::optional<PosItemEntity>{};
    }

private:
    struct Live {
        std::shared_ptr<db::detail::WatchEntry> entry;
        std::function<void()> run;
    };
    std::vector<Live> m_live;

    pos::WatchHandle add(QObject* context, std::function<void()> run)
    {
        auto entry = std::make_shared<db::detail::WatchEntry>();
        QPointer<QObject> target(context);
        std::weak_ptr<db::detail::WatchEntry> weak = entry;
        auto deliver = [target, weak, run] {
            QTimer::singleShot(0, target.data(), [weak, run] {
                if (auto e = weak.lock(); e && !e->cancelled)
                    run();
            });
        };
        m_live.push_back({entry, deliver});
        deliver();
        return pos::WatchHandle([entry] { entry->cancelled = true; });
    }
    void changed()
    {
        std::erase_if(m_live, [](const Live& l) { return l.entry.use_count() == 1 || l.entry->cancelled; });
        for (auto& l : m_live)
            l.run();
    }
    pos::WatchHandle watchCategories(QObject* context, ListSink<PosCategoryEntity> sink, std::optional<int> parent)
    {
        return add(context, [this, sink, parent] {
            std::vector<PosCategoryEntity> out;
            for (const auto& c : categories)
                if (c.isActive && c.parentId == parent)
                    out.push_back(c);
            sink(out);
        });
    }
    pos::WatchHandle watchItems(QObject* context, ItemListSink sink, std::function<bool(const Row&)> accept, int limit)
    {
        return add(context, [this, sink, accept, limit] {
            std::vector<PosItemEntity> out;
            for (const auto& r : rows)
                if (accept(r) && (limit < 0 || int(out.size()) < limit))
                    out.push_back(r.item);
            sink(out);
        });
    }
};

[[nodiscard]] inline PosItemEntity item(int id, const QString& name, double price = 10, std::optional<QString> description = {})
{
    PosItemEntity i;
    i.id = id;
    i.name = name;
    i.price = price;
    i.description = description;
    i.taxPercent = 15;
    return i;
}

[[nodiscard]] inline PosCategoryEntity category(int id, const QString& name, std::optional<int> parent = {})
{
    PosCategoryEntity c;
    c.id = id;
    c.name = name;
    c.parentId = parent;
    return c;
}

// A demo catalogue in both languages.
inline void fillDemo(MemoryCatalog& catalog)
{
    catalog.setCategories({category(1, R"({"en":"Drinks","ar":"مشروبات"})"), category(2, R"({"en":"Bakery","ar":"مخبوزات"})"),
                           category(3, R"({"en":"Snacks","ar":"وجبات خفيفة"})"),
                           category(11, R"({"en":"Hot","ar":"ساخنة"})", 1), category(12, R"({"en":"Cold","ar":"باردة"})", 1)});
    const char* names[][3] = {
        {"Arabic Coffee", "قهوة عربية", "Cardamom, freshly brewed"}, {"Green Tea", "شاي أخضر", ""},
        {"Orange Juice", "عصير برتقال", "Fresh, 300 ml"},           {"Croissant", "كرواسون", "Butter"},
        {"Date Cake", "كعكة التمر", "A slice with dates and walnuts from the house kitchen"},
        {"Water", "ماء", ""},                                        {"Chips", "شيبس", "Salted"},
        {"Cheese Manakish", "مناقيش جبنة", ""},
    };
    const std::set<int> cats[] = {{1, 11}, {1, 11}, {1, 12}, {2}, {2}, {1, 12}, {3}, {2}};
    std::vector<MemoryCatalog::Row> rows;
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral(R"({"en":"%1","ar":"%2"})").arg(QString::fromUtf8(names[i][0]), QString::fromUtf8(names[i][1]));
        std::optional<QString> desc;
        if (*names[i][2])
            desc = QString::fromUtf8(names[i][2]);
        rows.push_back({item(i + 1, name, 4.5 + i * 3.25, desc), cats[i]});
    }
    catalog.setItems(rows);
}

// The containers and services one till screen needs, on fake time.
struct TillWorld {
    tavrin::testing::FakeTime time;
    std::shared_ptr<MemoryCatalog> catalogue = std::make_shared<MemoryCatalog>();
    std::shared_ptr<PosOrdersBloc> orders = std::make_shared<PosOrdersBloc>();
    std::shared_ptr<PosCatalogBloc> catalog =
        std::make_shared<PosCatalogBloc>(std::make_shared<WatchCatalogUseCase>(catalogue));
    std::shared_ptr<TillEnvironment> env = std::make_shared<TillEnvironment>();
    QString phase = QStringLiteral("completed");
    std::vector<std::function<void(const QString&)>> phaseSinks;
    std::vector<db::DatasetSyncProgressData> progress;
    std::vector<std::function<void(const std::vector<db::DatasetSyncProgressData>&)>> progressSinks;
    int reloadCalls = 0;
    std::vector<std::optional<QString>> reloadAnswers; // popped per call; empty: success
    std::vector<QString> routes;

    TillWorld()
    {
        env->orders = orders;
        env->catalog = catalog;
        // The containers the environment holds when the page opens (a test may swap one in).
        env->linkCatalogToTabs = [this](QObject* page) { new CatalogTabLink(env->orders, env->catalog, page); };
        env->timers = &time;
        env->clock = &time;
        env->watchBootstrapPhase = [this](QObject*, std::function<void(const QString&)> sink) {
            sink(phase);
            phaseSinks.push_back(sink);
            return db::WatchHandle();
        };
        env->watchDatasetProgress = [this](QObject*, std::function<void(const std::vector<db::DatasetSyncProgressData>&)> sink) {
            sink(progress);
            progressSinks.push_back(sink);
            return db::WatchHandle();
        };
        env->reloadAll = [this]() -> QCoro::Task<std::optional<QString>> {
            ++reloadCalls;
            std::optional<QString> answer;
            if (!reloadAnswers.empty()) {
                answer = reloadAnswers.front();
                reloadAnswers.erase(reloadAnswers.begin());
            }
            co_return answer;
        };
        env->lastSequence = []() -> QCoro::Task<std::optional<int>> { co_return 0; };
        env->go = [this](AppRoute r) { routes.push_back(toString(r)); };
    }
    void setPhase(const QString& p)
    {
        phase = p;
        for (auto& s : phaseSinks)
            s(p);
    }
    void setProgress(std::vector<db::DatasetSyncProgressData> rows)
    {
        progress = std::move(rows);
        for (auto& s : progressSinks)
            s(progress);
    }
    void settle() { tavrin::testing::settle(); }
};

[[nodiscard]] inline db::DatasetSyncProgressData progressRow(const QString& name, qint64 downloaded, std::optional<qint64> total,
                                                             bool complete, std::optional<QDateTime> updated = {})
{
    db::DatasetSyncProgressData d;
    d.datasetName = name;
    d.downloadedRecords = downloaded;
    d.totalRecords = total;
    d.isComplete = complete;
    d.updatedAt = updated;
    return d;
}

// A window with the app's theme for a look and the language set for the kit.
struct Window {
    ui::KitEnvironment kit;
    QWidget window;
    Window(int width, bool dark = false, const QString& lang = "en", int height = 820)
    {
        tavrin::testing::dressForLook(window, kit, dark, lang);
        // Checks and pictures see end states; a test of an animation turns motion back on.
        kit.setReduceMotion(true);
        window.resize(width, height);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
};

// A list's or a scroll area's viewport behind the window's content, as the app's pages sit on: a label
// there draws in the text role, not the window-text one. Run `check` in the dark look over an
// application palette in the platform's light colours, so a label that took that palette's text
// colour instead of its own is seen.
inline void onAListBackground(Window& w)
{
    w.window.setBackgroundRole(QPalette::Base);
}

// The visible labels under `root` that were given a colour of their own but whose text is drawn
// in another, read from each label's picture: the most opaque ink of its glyphs.
[[nodiscard]] inline QStringList labelsInkedOffTheirColour(QWidget& root)
{
    QStringList out;
    for (QLabel* l : root.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().trimmed().isEmpty() || !l->pixmap().isNull()
            || !l->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
            continue;
        const QColor wanted = l->palette().color(QPalette::WindowText);
        QImage img(l->size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        l->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        // The commonest colour is what lies behind the text (nothing, or the label's own fill);
        // the ink is the opaque colour farthest from it.
        std::map<QRgb, int> counts;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ++counts[img.pixel(x, y)];
        const QColor behind = QColor::fromRgba(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                                   return a.second < b.second;
                                               })->first);
        auto distance = [&behind](const QColor& c) {
            return behind.alpha() < 128 ? c.alpha()
                                        : std::abs(c.red() - behind.red()) + std::abs(c.green() - behind.green())
                                              + std::abs(c.blue() - behind.blue());
        };
        QColor ink;
        int far = 0;
        for (const auto& [rgba, n] : counts)
            if (const QColor c = QColor::fromRgba(rgba); c.alpha() >= 200 && distance(c) > far) {
                far = distance(c);
                ink = c;
            }
        if (!ink.isValid())
            continue;
        const int off = std::max({std::abs(ink.red() - wanted.red()), std::abs(ink.green() - wanted.green()),
                                  std::abs(ink.blue() - wanted.blue())});
        if (off > 40)
            out << QStringLiteral("\"%1\" in %2, not %3").arg(l->text().left(30), ink.name(), wanted.name());
    }
    return out;
}

// The x of the cursor at each of `positions` when `text` is laid out as one right-to-left line,
// as a cell or a label of the Arabic screens lays it out.
inline std::vector<double> cursorXsInRtl(const QString& text, const std::vector<int>& positions)
{
    QTextLayout layout(text, QFont());
    QTextOption o;
    o.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(o);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(2000);
    layout.endLayout();
    std::vector<double> out;
    for (const int at : positions)
        out.push_back(line.cursorToX(at));
    return out;
}

// Whether `text`, laid out in a right-to-left paragraph, shows the characters of `run` in their
// written order from left to right: the cursors between them step rightwards.
inline bool runReadsLeftToRightInRtl(const QString& text, const QString& run)
{
    const int at = int(text.indexOf(run));
    if (at < 0 || run.size() < 3)
        return false;
    std::vector<int> between;
    for (int k = 1; k < run.size(); ++k)
        between.push_back(at + k);
    const std::vector<double> x = cursorXsInRtl(text, between);
    return std::adjacent_find(x.begin(), x.end(), [](double a, double b) { return b <= a; }) == x.end();
}

// Lays one widget over the whole of a window.
inline void fill(QWidget& window, QWidget* child)
{
    auto* l = new QVBoxLayout(&window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(child);
    tavrin::testing::settle();
}

// Holds an animation still and puts it at `ms`: frames are chosen by the test, not the wall clock.
inline void holdAt(QVariantAnimation* a, int ms)
{
    ASSERT_NE(a, nullptr);
    if (a->state() == QAbstractAnimation::Running)
        a->pause();
    a->setCurrentTime(ms);
}

} // namespace tavrin::pos::till::testing
