#include "main_window.h"

#include "core/helpers/window_frame.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextLayout>
#include <gtest/gtest.h>

using tavrin::host::MainWindow;

TEST(MainWindow, OpensWithinTheScreensAvailableArea)
{
    MainWindow window;
    const QRect available = window.screen()->availableGeometry();
    EXPECT_EQ(window.size(), MainWindow::kPreferredSize.boundedTo(available.size()));
    EXPECT_TRUE(available.contains(window.geometry())) << "the whole window is on the screen";

    struct Case {
        const char* name;
        QRect available;
        QRect frame;
    };
    const std::vector<Case> cases{
        {"a large screen: the preferred size, centred", QRect(0, 0, 1920, 1080), QRect(260, 65, 1400, 950)},
        {"1440 x 900 under a top panel", QRect(0, 32, 1440, 868), QRect(20, 32, 1400, 868)},
        {"a narrower screen to the right", QRect(1920, 0, 1280, 1024), QRect(1920, 37, 1280, 950)},
        {"no screen known", QRect(), QRect(0, 0, 1400, 950)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tavrin::fittedFrame(MainWindow::kPreferredSize, c.available), c.frame);
    }
}

// The application switches its language by the direction it gives the window; the menu follows,
// an item added later (Check for Updates…) included.
TEST(MainWindow, TheMenuFollowsTheLanguageTheWindowIsGiven)
{
    const auto texts = [](MainWindow& w) {
        QStringList out{w.menuBar()->actions().first()->menu()->title()};
        for (QAction* a : w.menuBar()->actions().first()->menu()->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    };
    const QString check = QStringLiteral("checkForUpdates");
    MainWindow window(QStringLiteral("en"));
    QMenu* appMenu = window.menuBar()->actions().first()->menu();
    auto* early = new QAction(QStringLiteral("Check for Updates\u2026"), appMenu);
    early->setObjectName(check);
    appMenu->insertAction(window.quitAction(), early);
    window.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(window.language(), QStringLiteral("ar"));
    EXPECT_EQ(texts(window), (QStringList{QStringLiteral("Tavrin"), QStringLiteral("حول Tavrin"),
                                          QStringLiteral("التحقق من وجود تحديثات\u2026"), QStringLiteral("إنهاء Tavrin")}));
    // One added while the menu speaks Arabic is given the Arabic text, whatever it came with.
    delete early;
    auto* late = new QAction(QStringLiteral("Check for Updates\u2026"), appMenu);
    late->setObjectName(check);
    appMenu->insertAction(window.quitAction(), late);
    EXPECT_EQ(late->text(), QStringLiteral("التحقق من وجود تحديثات\u2026"));
    window.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(window.language(), QStringLiteral("en"));
    EXPECT_EQ(texts(window), (QStringList{QStringLiteral("Tavrin"), QStringLiteral("About Tavrin"),
                                          QStringLiteral("Check for Updates\u2026"), QStringLiteral("Quit Tavrin")}));

    // Built unnamed, it speaks the application's direction's language: the first frame's.
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    MainWindow unnamed;
    EXPECT_EQ(unnamed.language(), QStringLiteral("ar"));
    EXPECT_EQ(unnamed.aboutAction()->text(), QStringLiteral("حول Tavrin"));
    QApplication::setLayoutDirection(before);
}

namespace {

// Where a menu item's last character lands against its first, laid out in the menu's direction.
bool lastCharacterLeadsLeft(const QMenu& menu, const QString& text)
{
    QTextLayout layout(text, menu.font());
    QTextOption option;
    option.setTextDirection(menu.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    return line.cursorToX(text.size() - 1) < line.cursorToX(0);
}

} // namespace

// The application switches its language for the whole program (its direction); the window was
// given a language of its own at the start and still follows, its menu popup laid out the same way.
TEST(MainWindow, TheMenuSpeaksTheApplicationsLanguageWhateverTheWindowStartedIn)
{
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    struct Case {
        const char* start;
        Qt::LayoutDirection app;
        const char* about;
        const char* check;
    };
    const std::vector<Case> cases{
        {"ar", Qt::LeftToRight, "About Tavrin", "Check for Updates\u2026"},
        {"en", Qt::RightToLeft, "حول Tavrin", "التحقق من وجود تحديثات\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        QApplication::setLayoutDirection(c.app == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
        MainWindow window(QString::fromLatin1(c.start));
        QMenu* appMenu = window.menuBar()->actions().first()->menu();
        auto* check = new QAction(QString(), appMenu);
        check->setObjectName(QStringLiteral("checkForUpdates"));
        appMenu->insertAction(window.quitAction(), check);
        QApplication::setLayoutDirection(c.app);
        EXPECT_EQ(window.aboutAction()->text(), QString::fromUtf8(c.about));
        EXPECT_EQ(check->text(), QString::fromUtf8(c.check));
        EXPECT_EQ(window.layoutDirection(), c.app);
        EXPECT_EQ(appMenu->layoutDirection(), c.app) << "the popup reads the way its texts do";
        // "…" at the end of the text: on the left in Arabic, on the right in English.
        EXPECT_EQ(lastCharacterLeadsLeft(*appMenu, check->text()), c.app == Qt::RightToLeft);
    }
    QApplication::setLayoutDirection(before);
}

// The window told a direction on its own (as the application's root does) lays its popup out so too.
TEST(MainWindow, TheMenuPopupTakesTheDirectionTheWindowIsGiven)
{
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    MainWindow window(QStringLiteral("en"));
    QMenu* appMenu = window.menuBar()->actions().first()->menu();
    window.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(appMenu->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(lastCharacterLeadsLeft(*appMenu, window.quitAction()->text() + QStringLiteral("\u2026")));
    window.setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(appMenu->layoutDirection(), Qt::LeftToRight);
    QApplication::setLayoutDirection(before);
}

TEST(MainWindow, TheAppMenuEndsWithQuitOnThePlatformsKeys)
{
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        MainWindow window(QString::fromLatin1(language));
        QMenu* appMenu = window.menuBar()->actions().first()->menu();
        ASSERT_NE(appMenu, nullptr);
        QAction* quit = window.quitAction();
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(appMenu->actions().last(), quit);
        EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
        // The platform's keys; a platform without any (the test platform) gets the desktops' Ctrl+Q.
        const QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Quit);
        EXPECT_EQ(quit->shortcuts(), platform.isEmpty() ? QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Q"))} : platform);
        EXPECT_EQ(quit->shortcutContext(), Qt::ApplicationShortcut);
        EXPECT_EQ(quit->text(), QString::fromLatin1(language) == QLatin1String("ar") ? QStringLiteral("إنهاء Tavrin")
                                                                                    : QStringLiteral("Quit Tavrin"));
        window.show();
        ASSERT_TRUE(window.isVisible());
        quit->trigger();
        EXPECT_FALSE(window.isVisible()) << "Quit closes the window";
    }
}
