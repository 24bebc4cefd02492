/*
 * Checks how AppDelegate puts one "Check for Updates…" item into the first menu of a menu bar, and
 * where a click on it ends up. Most tests build a bare QMenuBar and hand the delegate a function
 * returning it, together with an updater that records its callers; the others run a whole
 * HostProgram and its bridge. Insertion after launch is deferred to the event loop, so those tests
 * drain events before looking at the menu, while a direct call to insertCheckForUpdatesItem takes
 * effect at once.
 */
#include "app_delegate.h"
#include "core/platform/host_bridge.h"
#include "host_program.h"
#include "support/test_dirs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::host;

namespace {

// Keeps the sender of each call in order, so a test can check both how often the updater was asked
// and by which item.
class RecordingUpdater final : public UpdaterController {
public:
    void checkForUpdates(QObject* sender) override { senders.append(sender); }
    QList<QObject*> senders;
};

// Global because a Qt message handler is a plain function pointer and cannot carry a capture.
QStringList messages;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); }

// While one is alive, Qt messages go to `messages` and not to the earlier handler, which the
// destructor puts back. Each new capture starts from an empty list.
struct LogCapture {
    LogCapture() { messages.clear(); m_previous = qInstallMessageHandler(recordMessage); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QtMessageHandler m_previous;
};

// Separators become "---", so one comparison covers texts, order and grouping.
QStringList titles(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out.append(a->isSeparator() ? QStringLiteral("---") : a->text());
    return out;
}

// The second pass picks up work that was posted while the first was running.
void drainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

const QString kCheck = QStringLiteral("Check for Updates\u2026");

} // namespace

TEST(AppDelegate, InsertsCheckForUpdatesOnceDirectlyBelowAbout)
{
    struct Case {
        const char* name;
        QStringList before; // "About" carries the About role
        QStringList after;
    };
    // The item goes right after the action with the About role, wherever that stands; with no such
    // action it goes to the top. So {"Services", "About", "Quit"} gets it at index 2, and an empty
    // menu gets it at index 0.
    const std::vector<Case> cases{
        {"about first", {"About", "Preferences", "Quit"}, {"About", kCheck, "Preferences", "Quit"}},
        {"about last", {"Services", "About"}, {"Services", "About", kCheck}},
        {"about in the middle", {"Services", "About", "Quit"}, {"Services", "About", kCheck, "Quit"}},
        {"no about", {"Preferences", "Quit"}, {kCheck, "Preferences", "Quit"}},
        {"empty app menu", {}, {kCheck}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMenuBar bar;
        QMenu* appMenu = bar.addMenu("Tavrin");
        bar.addMenu("Edit")->addAction("About"); // an About in another menu is not the app menu's
        for (const QString& t : c.before) {
            QAction* a = appMenu->addAction(t);
            if (t == "About")
                a->setMenuRole(QAction::AboutRole);
        }
        AppDelegate delegate(std::make_unique<RecordingUpdater>(), [&] { return &bar; }, "en");

        delegate.appDidFinishLaunching();
        EXPECT_FALSE(delegate.didInsertMenuItem()) << "the insertion waits for the event loop";
        drainEvents();
        // A second launch call must leave the menu alone: `after` holds the item only once.
        delegate.appDidFinishLaunching();
        drainEvents();

        EXPECT_TRUE(delegate.didInsertMenuItem());
        EXPECT_EQ(titles(appMenu), c.after);
        EXPECT_EQ(bar.actions()[1]->menu()->actions().size(), 1);
    }
}

TEST(AppDelegate, WithoutAnAppMenuLogsOnceAndNeverRetries)
{
    struct Case {
        const char* name;
        bool hasMenuBar;
        bool firstItemHasSubmenu;
    };
    for (const Case c : {Case{"no main menu", false, false}, Case{"empty main menu", true, false},
                         Case{"first item without submenu", true, true}}) {
        SCOPED_TRACE(c.name);
        QMenuBar bar;
        if (c.firstItemHasSubmenu)
            bar.addAction("Plain");
        // The delegate's lambda captures this pointer by reference, so the assignment further down
        // changes what the delegate would find if it looked again.
        QMenuBar* mainMenu = c.hasMenuBar ? &bar : nullptr;
        AppDelegate delegate(std::make_unique<RecordingUpdater>(), [&] { return mainMenu; }, "en");

        LogCapture log;
        delegate.appDidFinishLaunching();
        drainEvents();
        // A menu that appears later is not tried again.
        QMenu* late = bar.addMenu("Tavrin");
        mainMenu = &bar;
        delegate.appDidFinishLaunching();
        drainEvents();

        // The flag is true although nothing was inserted: it records that the attempt was made,
        // which is what stops a retry.
        EXPECT_TRUE(delegate.didInsertMenuItem());
        EXPECT_EQ(messages.count("Updater: Could not find app menu to insert Check for Updates\u2026"), 1);
        EXPECT_TRUE(late->actions().isEmpty());
    }
}

TEST(AppDelegate, ChoosingTheItemChecksWithTheItemAsSender)
{
    QMenuBar bar;
    QMenu* appMenu = bar.addMenu("Tavrin");
    appMenu->addAction("About")->setMenuRole(QAction::AboutRole);
    auto updater = std::make_unique<RecordingUpdater>();
    // Ownership moves to the delegate below, so this pointer is valid only while the delegate
    // lives.
    RecordingUpdater* recorded = updater.get();
    AppDelegate delegate(std::move(updater), [&] { return &bar; }, "en");
    delegate.insertCheckForUpdatesItem();

    // Index 1, as About is at 0.
    QAction* item = appMenu->actions().at(1);
    ASSERT_EQ(item->text(), kCheck);
    EXPECT_TRUE(item->shortcut().isEmpty());
    item->trigger();
    EXPECT_EQ(recorded->senders, QList<QObject*>{item});
}

TEST(AppDelegate, HostItemReachesTheApplicationsUpdaterThroughTheBridge)
{
    HostProgram program(QStringLiteral("en"));
    program.setUp();
    int checks = 0;
    // The bridge's callback is set after setUp() and is looked up on each click, which is why
    // clearing it below takes effect on the same item.
    program.bridge().onCheckForUpdates = [&] { ++checks; };
    program.delegate().appDidFinishLaunching();
    drainEvents();

    QMenu* appMenu = program.window().menuBar()->actions().first()->menu();
    ASSERT_EQ(titles(appMenu), (QStringList{"About Tavrin", kCheck, "---", "Quit Tavrin"}));
    appMenu->actions().at(1)->trigger();
    EXPECT_EQ(checks, 1);

    // Without an application updater the item does nothing rather than fail.
    program.bridge().onCheckForUpdates = nullptr;
    appMenu->actions().at(1)->trigger();
    EXPECT_EQ(checks, 1);
}

TEST(AppDelegate, ArabicSystemGetsArabicMenuMirrored)
{
    // A locale with a region, not just "ar", must still select the Arabic texts and the
    // right-to-left window.
    HostProgram program(QStringLiteral("ar_SA"));
    program.setUp();
    program.delegate().insertCheckForUpdatesItem();
    QMenu* appMenu = program.window().menuBar()->actions().first()->menu();
    EXPECT_EQ(titles(appMenu), (QStringList{"حول Tavrin", "التحقق من وجود تحديثات\u2026", "---", "إنهاء Tavrin"}));
    EXPECT_EQ(program.window().layoutDirection(), Qt::RightToLeft);
}
