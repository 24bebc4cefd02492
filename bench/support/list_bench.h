#pragma once

// What every list bench does, so a slice's bench only says how its list opens and changes:
//
//     int main(int argc, char** argv)
//     {
//         qputenv("QT_QPA_PLATFORM", "offscreen");
//         QApplication qapp(argc, argv);
//         ... the slice's fixture (its page through its page hook, a fake repository) ...
//         tavrin::bench::ListSubject list;
//         list.open = [&](QWidget* window, int rows) { ... };
//         list.opened = [&] { return ...; };
//         list.change = [&](int n) { ... };           // the n-th live change
//         list.changed = [&](int n) { return ...; };  // it shows
//         list.rowsMade = [&] { return page->list()->rowsMade(); };
//         return tavrin::bench::runListBench({.name = "tasks_board_bench"}, list, bareCards, argc, argv);
//     }
//
// Each step is timed on the list and on a bare page of the same row widgets (a plain scroll area
// holding as many of them as the list made, bound directly), in the same run, with a 1 ms timer
// on the UI thread recording the event loop's gaps: opening with each size, one live change, a
// storm of one change every 10 ms for 5 s, a filter typed key by key, a width change, and the
// process's resident memory before and after.

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace tavrin::bench {

// The event loop's gaps, from a 1 ms timer on the thread that runs it.
class GapProbe {
public:
    GapProbe();
    ~GapProbe();
    void start();
    void stop();
    [[nodiscard]] double max() const;
    [[nodiscard]] double p50() const;
    [[nodiscard]] double p99() const;
    [[nodiscard]] int over(double ms) const;

private:
    struct State;
    State* m;
};

// Turns the event loop until `done` or 20 s.
void spinUntil(const std::function<bool()>& done);
void spinFor(int ms);
// The process's resident memory in megabytes, and its thread count.
[[nodiscard]] double residentMb();
[[nodiscard]] int threadCount();

// The list under test, as the app shows it.
struct ListSubject {
    // Shows `rows` entries in `window` (shown, 1440 × 900); called once per run and size.
    std::function<void(QWidget* window, int rows)> open;
    std::function<bool()> opened;
    // The n-th live change (n from 0) and whether it shows yet.
    std::function<void(int n)> change;
    std::function<bool(int n)> changed;
    // The filter as typed so far (empty clears it) and whether the list shows it; leave both
    // empty for a list without a filter.
    std::function<void(const QString& typed)> type;
    std::function<bool(const QString& typed)> typedShown;
    // Row widgets the list has made so far.
    std::function<int()> rowsMade;
    // Lets the list go at the end of a run (optional; the window is deleted after it).
    std::function<void()> close;
};

// The bare page's rows: the same widget, shown for the i-th entry at its v-th version.
struct BareRows {
    std::function<QWidget*(QWidget* parent)> make;
    std::function<void(QWidget* row, int index, int version)> bind;
    // What the page shows above its rows (its bar, header and search), built and shown with them
    // so both sides open and paint the same widgets; none for a list that stands alone.
    std::function<QWidget*(QWidget* parent)> chrome;
};

struct ListBenchConfig {
    QString name;
    std::vector<int> sizes{1000, 10000};
    int runs = 3; // the program's first argument, when given, takes its place
    int stormMs = 5000;
    int stormEveryMs = 10;
    QString typed = QStringLiteral("customer 1"); // ten keys
    int keyEveryMs = 150;
    int narrowBy = 140;
};

// Runs every step for every size and run and prints the figures; returns the exit code.
int runListBench(const ListBenchConfig& config, const ListSubject& list, const BareRows& bare, int argc, char** argv);

} // namespace tavrin::bench
