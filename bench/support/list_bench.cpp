/*
 * Compares a list under test with a bare scroll area of plain row widgets, driving both through an
 * open, a live change, a storm of changes, typed filter keys and a width change. For each run and
 * size the list goes first, and the number of rows it made on opening decides how many widgets the
 * bare side builds. Both sides turn the event loop by hand while one shared probe records how long
 * the loop was held up. Each side's times, gaps and memory are printed per run and then condensed
 * into medians per size.
 */
#include "list_bench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unistd.h>

namespace tavrin::bench {

// The clock counts in nanoseconds, the recorded gaps are in milliseconds.
struct GapProbe::State {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = -1;
    std::vector<double> gaps;
};

GapProbe::GapProbe() : m(new State)
{
    m->timer.setTimerType(Qt::PreciseTimer);
    m->timer.setInterval(1);
    // A blocked loop delivers the 1 ms timer late, so the distance between two ticks shows the
    // block: ticks at 3 ms and 20 ms record a gap of 17. The captured state owns the timer, so the
    // lambda cannot run after the state is gone.
    QObject::connect(&m->timer, &QTimer::timeout, [s = m] {
        const qint64 now = s->clock.nsecsElapsed();
        if (s->last >= 0)
            s->gaps.push_back(double(now - s->last) / 1e6);
        s->last = now;
    });
}

GapProbe::~GapProbe() { delete m; }

void GapProbe::start()
{
    m->gaps.clear();
    // Zero is the clock's own start, so the first tick records the wait since start(). An action
    // that blocks before any tick is therefore still seen.
    m->last = 0;
    m->clock.start();
    m->timer.start();
}

// The gaps stay readable until the next start(). Time since the last tick is not recorded, so
// callers turn the loop a little longer before they stop.
void GapProbe::stop() { m->timer.stop(); }

double GapProbe::max() const { return m->gaps.empty() ? 0 : *std::max_element(m->gaps.begin(), m->gaps.end()); }

namespace {
// Takes a copy because it sorts. The index is the size times q, rounded down and capped at the
// last element: 250 gaps at 0.99 give index 247, the third largest, and 4 gaps at 0.5 give index
// 2, the upper of the middle two.
double quantile(std::vector<double> g, double q)
{
    if (g.empty())
        return 0;
    std::sort(g.begin(), g.end());
    return g[std::min(g.size() - 1, size_t(double(g.size()) * q))];
}
} // namespace

double GapProbe::p50() const { return quantile(m->gaps, 0.5); }
double GapProbe::p99() const { return quantile(m->gaps, 0.99); }

int GapProbe::over(double ms) const
{
    return int(std::count_if(m->gaps.begin(), m->gaps.end(), [ms](double g) { return g > ms; }));
}

// Gives up after 20 seconds without telling the caller, so a step that never finishes shows up as
// a time of about 20,000 ms.
void spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // Without a running exec(), processEvents() leaves deleteLater() requests waiting, so they
        // are delivered explicitly; otherwise discarded widgets would pile up and distort the
        // memory figures.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With 0 ms it returns at once, without turning the loop.
void spinFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes make 100
    // MB. An unreadable file gives 0.
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

int threadCount() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

namespace {

struct Step {
    double ms = 0;
    double maxGap = 0;
    int made = 0;
};

// Here frames counts the changes sent, not paints.
struct Storm {
    int frames = 0;
    double p99 = 0, max = 0;
    int over16 = 0;
    int made = 0;
};

// The result of one run of either side. The key step stays zero for a list without a type
// function.
struct Side {
    Step open, change, key, width;
    Storm storm;
    double rssBefore = 0, rssAfter = 0;
};

// Runs `action`, turns the loop until `done` and twice more (the layout it asked for, then the
// paint that layout asks for: a page built at once, like the bare one, is shown only then), and
// takes the time and the longest gap of the loop meanwhile.
Step timed(GapProbe& probe, const std::function<void()>& action, const std::function<bool()>& done)
{
    probe.start();
    QElapsedTimer t;
    t.start();
    action();
    spinUntil(done);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Step s{double(t.nsecsElapsed()) / 1e6, 0, 0};
    // The time is already taken; these extra turns only let the probe tick once more, so that a
    // block at the very end of the step enters its gaps.
    spinFor(5);
    probe.stop();
    s.maxGap = probe.max();
    return s;
}

// Counts the paints of a window's widgets: the window itself gets none where opaque children
// cover it.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    [[nodiscard]] int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sits on the application and sees events of all objects, so the type test must
        // come before the cast. A frame may add several paints, one per widget, so callers can
        // only ask whether the count moved.
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == m_window)
            ++m_paints;
        return false;
    }

private:
    QWidget* m_window;
    int m_paints = 0;
};

// The open: `action` until `done` and the window's first paint after it, on either side alike.
// Turning the loop once more is not enough: a page made in the action is laid out in that turn
// and painted in a later one, so one side's paint fell inside the time and the other's outside.
Step timedToPaint(GapProbe& probe, QWidget* window, const std::function<void()>& action,
                  const std::function<bool()>& done)
{
    PaintCount count(window);
    probe.start();
    QElapsedTimer t;
    t.start();
    action();
    int before = count.paints();
    while (!done() && t.elapsed() < 20000) {
        // Holds the count from before the turn that makes done() true. If it was 4 and that turn
        // painted 3 widgets, the count is 7 and the wait below is skipped; if it is still 4, the
        // wait goes on until a paint arrives. Both loops share one limit of 20 seconds.
        before = count.paints();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Unless the turn that finished it painted too, its paint is still to come.
    while (count.paints() == before && t.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Step s{double(t.nsecsElapsed()) / 1e6, 0, 0};
    spinFor(5);
    probe.stop();
    s.maxGap = probe.max();
    return s;
}

Storm storm(GapProbe& probe, const ListBenchConfig& c, const std::function<void(int)>& frame)
{
    Storm out;
    QTimer sender;
    sender.setTimerType(Qt::PreciseTimer);
    // A QTimer does not make up for timeouts missed while the loop is blocked, so a slow side can
    // receive fewer changes than the duration divided by the interval.
    QObject::connect(&sender, &QTimer::timeout, [&] { frame(out.frames++); });
    probe.start();
    sender.start(c.stormEveryMs);
    spinFor(c.stormMs);
    sender.stop();
    // The sender is stopped first, so these turns only finish work left by the last changes, with
    // the probe still recording.
    spinFor(20);
    probe.stop();
    out.p99 = probe.p99();
    out.max = probe.max();
    out.over16 = probe.over(16);
    return out;
}

std::unique_ptr<QWidget> newWindow()
{
    auto w = std::make_unique<QWidget>();
    // Qt treats the window as shown, so its contents are laid out, but it does not appear on the
    // screen.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(1440, 900);
    w->show();
    return w;
}

Side runList(GapProbe& probe, const ListBenchConfig& c, const ListSubject& list, int rows)
{
    Side s;
    auto window = newWindow();
    spinFor(30);
    s.rssBefore = residentMb();
    // The counter is optional and is read as a running total: the open takes it whole, while later
    // steps take differences, so 40 before and 41 after a change means one row made.
    const auto made = [&] { return list.rowsMade ? list.rowsMade() : 0; };

    s.open = timedToPaint(probe, window.get(), [&] { list.open(window.get(), rows); }, list.opened);
    s.open.made = made();

    int n = 0;
    int before = made();
    // A fixed copy, so the change and the check for it use the same number. The storm goes on
    // counting from n, giving 1, 2 and so on after the single change's 0.
    const int first = n;
    s.change = timed(probe, [&] { list.change(first); }, [&] { return list.changed(first); });
    s.change.made = made() - before;
    ++n;

    before = made();
    s.storm = storm(probe, c, [&](int) { list.change(n++); });
    s.storm.made = made() - before;

    if (list.type) {
        before = made();
        for (qsizetype k = 1; k <= c.typed.size(); ++k) {
            // Types the text as a user would: "abc" gives "a", "ab" and "abc". The worst time and
            // the worst gap are kept separately and may come from different keys.
            const QString typed = c.typed.left(k);
            const Step key = timed(probe, [&] { list.type(typed); }, [&] { return list.typedShown(typed); });
            s.key.ms = std::max(s.key.ms, key.ms);
            s.key.maxGap = std::max(s.key.maxGap, key.maxGap);
            // Waits out the rest of the key interval: with 100 ms between keys, a key that took 30
            // ms is followed by 70 ms, one that took 130 ms by none.
            spinFor(std::max(0, c.keyEveryMs - int(key.ms)));
        }
        s.key.made = made() - before;
        // The filter is cleared before the width step, so that step meets the unfiltered list.
        // Rows made by clearing are not charged to the keys, whose count is already taken.
        list.type(QString());
        spinUntil([&] { return list.typedShown(QString()); });
        spinFor(20);
    }

    before = made();
    s.width = timed(probe, [&] { window->resize(1440 - c.narrowBy, 900); }, [] { return true; });
    s.width.made = made() - before;
    window->resize(1440, 900);
    spinFor(20);

    // Read while the list is still open, so its rows count towards the growth.
    s.rssAfter = residentMb();
    if (list.close)
        list.close();
    // The window goes only after the list's own close, and the turns that follow deliver pending
    // deletions before the next side starts.
    window.reset();
    spinFor(20);
    return s;
}

// Needs a count of at least 1, since the change step uses the first row and the storm divides by
// the number of rows. The row pointers are valid until the window is reset.
Side runBare(GapProbe& probe, const ListBenchConfig& c, const BareRows& bare, int count)
{
    Side s;
    auto window = newWindow();
    auto* scroll = new QScrollArea(window.get());
    scroll->setWidgetResizable(true);
    auto* page = new QVBoxLayout(window.get());
    page->addWidget(scroll);
    spinFor(30);
    // The scroll area and its layout already exist here, so the growth covers just the optional
    // chrome, the content and its rows.
    s.rssBefore = residentMb();
    std::vector<QWidget*> rows;
    s.open = timedToPaint(
        probe, window.get(),
        [&] {
            if (bare.chrome)
                page->insertWidget(0, bare.chrome(window.get()));
            auto* content = new QWidget(scroll);
            auto* v = new QVBoxLayout(content);
            for (int i = 0; i < count; ++i) {
                QWidget* w = bare.make(content);
                bare.bind(w, i, 0);
                v->addWidget(w);
                rows.push_back(w);
            }
            v->addStretch();
            // The content is handed over only when filled, so the scroll area does not have to
            // react to each added row.
            scroll->setWidget(content);
        },
        [] { return true; });
    s.open.made = count;

    // The build bound version 0, and each later step passes a higher one, so no step repeats a
    // binding the row already has.
    int version = 1;
    s.change = timed(probe, [&] { bare.bind(rows[0], 0, version++); }, [] { return true; });
    s.storm = storm(probe, c, [&](int n) { bare.bind(rows[size_t(n) % rows.size()], n % count, version++); });
    for (qsizetype k = 1; k <= c.typed.size(); ++k) {
        // A narrower list: every row in view shows another entry.
        const Step key = timed(
            probe,
            [&] {
                for (int i = 0; i < count; ++i)
                    bare.bind(rows[size_t(i)], (i + int(k)) % count, version);
                ++version;
            },
            [] { return true; });
        s.key.ms = std::max(s.key.ms, key.ms);
        s.key.maxGap = std::max(s.key.maxGap, key.maxGap);
        spinFor(std::max(0, c.keyEveryMs - int(key.ms)));
    }
    s.width = timed(probe, [&] { window->resize(1440 - c.narrowBy, 900); }, [] { return true; });
    s.rssAfter = residentMb();
    window.reset();
    spinFor(20);
    return s;
}

void printStep(const char* name, const Step& a, const Step& b)
{
    std::printf("  %-30s %9.2f %9.2f %6d   %9.2f %9.2f\n", name, a.ms, a.maxGap, a.made, b.ms, b.maxGap);
}

// An even count averages the middle two: 3, 1, 2 and 10 give 2.5. An empty list gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int runListBench(const ListBenchConfig& config, const ListSubject& list, const BareRows& bare, int argc, char** argv)
{
    // The first argument overrides the configured number of runs; text that is not a number is
    // read as 0 and raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : config.runs;
    GapProbe probe;
    // The idle loop of this run: what every gap compares with.
    probe.start();
    spinFor(500);
    probe.stop();
    std::printf("%s: idle loop gaps p50 %.2f ms, max %.2f ms; %d threads, %.1f MB resident\n", qPrintable(config.name),
                probe.p50(), probe.max(), threadCount(), residentMb());

    std::map<int, std::vector<std::pair<Side, Side>>> all;
    for (int run = 1; run <= runs; ++run) {
        for (const int rows : config.sizes) {
            const Side a = runList(probe, config, list, rows);
            // The bare side builds as many rows as the list made, not as many as it holds. Without
            // a row counter that number is 0, and the minimum of 1 keeps the bare side's indexing
            // valid.
            const Side b = runBare(probe, config, bare, std::max(1, a.open.made));
            all[rows].emplace_back(a, b);
            std::printf("\n%s, %d rows, run %d of %d\n", qPrintable(config.name), rows, run, runs);
            std::printf("  %-30s %9s %9s %6s   %9s %9s\n", "step", "list ms", "max gap", "made", "bare ms", "max gap");
            printStep("open", a.open, b.open);
            printStep("one live change", a.change, b.change);
            if (list.type)
                printStep("typed filter (worst of keys)", a.key, b.key);
            printStep("width change", a.width, b.width);
            std::printf("  storm, a change every %d ms for %d ms:\n", config.stormEveryMs, config.stormMs);
            std::printf("    list: %d changes, gaps p99 %.2f ms, max %.2f ms, over 16 ms %d, rows made %d\n", a.storm.frames,
                        a.storm.p99, a.storm.max, a.storm.over16, a.storm.made);
            std::printf("    bare: %d changes, gaps p99 %.2f ms, max %.2f ms, over 16 ms %d\n", b.storm.frames, b.storm.p99,
                        b.storm.max, b.storm.over16);
            std::printf("  resident: list %.1f -> %.1f MB, bare %.1f -> %.1f MB\n", a.rssBefore, a.rssAfter, b.rssBefore,
                        b.rssAfter);
        }
    }

    std::printf("\n%s, medians of %d runs (ratio: list over bare)\n", qPrintable(config.name), runs);
    std::printf("  %-7s %9s %7s %9s %9s %9s %9s %9s %9s %9s %7s\n", "rows", "open ms", "ratio", "change ms", "chg gap",
                "storm max", "bare max", "key gap", "width gap", "bare wgap", "RSS +MB");
    // Memory: the first run's growth (later runs reuse what the allocator kept).
    for (const auto& [rows, sides] : all) {
        std::vector<double> open, ratio, change, changeGap, stormMax, bareStormMax, keyGap, widthGap, bareWidthGap, rss;
        for (const auto& [a, b] : sides) {
            open.push_back(a.open.ms);
            // The ratio is formed per run and its median taken afterwards, which can differ from
            // the ratio of the medians: opens of 30/10, 20/10 and 50/25 ms give 2, while the
            // medians 30 and 10 would give 3.
            ratio.push_back(b.open.ms > 0 ? a.open.ms / b.open.ms : 0);
            change.push_back(a.change.ms);
            changeGap.push_back(a.change.maxGap);
            stormMax.push_back(a.storm.max);
            bareStormMax.push_back(b.storm.max);
            keyGap.push_back(a.key.maxGap);
            widthGap.push_back(a.width.maxGap);
            bareWidthGap.push_back(b.width.maxGap);
            rss.push_back(a.rssAfter - a.rssBefore);
        }
        // A size enters the map only together with a pair of results, so front() has an element
        // here.
        std::printf("  %-7d %9.2f %7.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %7.1f\n", rows, median(open), median(ratio),
                    median(change), median(changeGap), median(stormMax), median(bareStormMax), median(keyGap),
                    median(widthGap), median(bareWidthGap), rss.front());
    }
    return 0;
}

} // namespace tavrin::bench
