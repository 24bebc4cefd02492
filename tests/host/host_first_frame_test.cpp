#include "host_first_frame.h"
#include "host_program.h"

#include "core/helpers/window_frame.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {
FirstFrameLook look(QColor window, Qt::LayoutDirection direction)
{
    QFont font(QStringLiteral("Poppins"));
    font.setFamilies({QStringLiteral("Poppins"), QStringLiteral("Almarai")});
    font.setPixelSize(14);
    return {window, font, direction};
}

// Restores what the first frame sets application-wide.
struct AppWide {
    QFont font = QApplication::font();
    Qt::LayoutDirection direction = QApplication::layoutDirection();
    QPalette palette = QApplication::palette();
    ~AppWide()
    {
        QApplication::setFont(font);
        QApplication::setLayoutDirection(direction);
        QApplication::setPalette(palette);
    }
};

// A point of the menu bar's empty part, clear of its menu's title and of its bottom line.
QPoint menuBarEmptyPoint(QMainWindow& window)
{
    const QMenuBar* bar = window.menuBar();
    return bar->mapTo(&window, QPoint(window.layoutDirection() == Qt::RightToLeft ? 6 : bar->width() - 6, bar->height() / 2));
}
} // namespace

TEST(HostFirstFrame, ShowsTheRecordedLookWhereTheLibraryWillPutTheWindow)
{
    AppWide restore;
    const QColor dark(0x12, 0x14, 0x1a);
    const QStringList families = host::applyFirstFrameLook(look(dark, Qt::LeftToRight));
    host::HostProgram program(QStringLiteral("en"));
    program.setUp();
    program.showFirstFrame(look(dark, Qt::LeftToRight), families);

    host::MainWindow& window = program.window();
    ASSERT_TRUE(window.isVisible()) << "shown before any library is opened";
    int primary = 0;
    const auto displays = currentDisplays(primary);
    // The frame's corner and the client area's size, as the library's window set-up places it.
    EXPECT_EQ(QRect(window.pos(), window.size()),
              frameOnDisplayUnder(kMainWindowInitialSize, displays, primary, QCursor::pos()));
    EXPECT_EQ(window.minimumSize(), kMainWindowMinimumSize.boundedTo(window.size()));
    EXPECT_EQ(window.maximumSize(), kMainWindowMaximumSize);

    const QImage frame = window.grab().toImage();
    const QRect page = window.centralWidget()->geometry();
    for (const QPoint at : {page.center(), page.topLeft() + QPoint(2, 2), page.bottomRight() - QPoint(2, 2)})
        EXPECT_EQ(frame.pixelColor(at), dark) << "at " << at.x() << "," << at.y();
    // The menu bar above the page is in the look's colour too, not the platform's grey.
    EXPECT_EQ(frame.pixelColor(menuBarEmptyPoint(window)), dark);
    // Once the library hands out its palette, the bar takes it as the rest of the window does.
    QPalette themed = QApplication::palette();
    themed.setColor(QPalette::Window, QColor(0x20, 0x30, 0x40));
    QApplication::setPalette(themed);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.menuBar()->palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));
    EXPECT_EQ(window.grab().toImage().pixelColor(menuBarEmptyPoint(window)), QColor(0x20, 0x30, 0x40));

    // The window is drawn in the bundled face, which the host registered for the library too.
    EXPECT_EQ(QFontInfo(window.menuBar()->font()).family(), QStringLiteral("Poppins"));
    EXPECT_EQ(QFontInfo(window.menuBar()->font()).pixelSize(), 14);
    EXPECT_TRUE(program.bridge().bundledFontFamilies.contains(QStringLiteral("Poppins")));
    EXPECT_TRUE(program.bridge().bundledFontFamilies.contains(QStringLiteral("Almarai")));
}

TEST(HostFirstFrame, TheDirectionIsTheApplicationsSoTheWindowFollowsALaterLanguage)
{
    AppWide restore;
    const FirstFrameLook rtl = look(QColor(Qt::white), Qt::RightToLeft);
    const QStringList families = host::applyFirstFrameLook(rtl);
    host::HostProgram program(QStringLiteral("en"));
    program.setUp();
    program.showFirstFrame(rtl, families);
    EXPECT_EQ(program.window().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(program.window().menuBar()->layoutDirection(), Qt::RightToLeft);

    // The library switches the language by the application's direction alone.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(program.window().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(program.window().menuBar()->layoutDirection(), Qt::LeftToRight);
}

namespace {
QPalette platformPalette(QColor window)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    return p;
}
} // namespace

// At the first start nothing is recorded: the host still paints the first frame itself, in the
// look the application shows with nothing saved, before any library is opened.
TEST(HostFirstFrame, WithNoRecordedLookPaintsTheSystemsLanguageAndScheme)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cache/Tavrin/first-frame.ini"));
    struct Case {
        const char* name;
        QLocale system;
        QColor platformWindow;
        QColor painted;
        Qt::LayoutDirection direction;
        QString face;
    };
    const QColor lightWindow(0xf7, 0xf9, 0xff);
    const std::vector<Case> cases{
        {"Arabic, dark", QLocale(QLocale::Arabic, QLocale::SaudiArabia), QColor(0x20, 0x20, 0x20),
         QColor(0x13, 0x15, 0x1b), Qt::RightToLeft, QStringLiteral("Almarai")},
        {"English, light", QLocale(QLocale::English, QLocale::UnitedStates), QColor(0xef, 0xef, 0xef), lightWindow,
         Qt::LeftToRight, QStringLiteral("Poppins")},
        {"French, dark: English", QLocale(QLocale::French), QColor(0x30, 0x30, 0x38), QColor(0x13, 0x15, 0x1b),
         Qt::LeftToRight, QStringLiteral("Poppins")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppWide restore;
        const FirstFrameLook look = firstFrameLookAtStart(path, platformPalette(c.platformWindow), c.system);
        const QStringList families = host::applyFirstFrameLook(look);
        host::HostProgram program(QStringLiteral("en"));
        program.setUp();
        program.showFirstFrame(look, families);

        host::MainWindow& window = program.window();
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.layoutDirection(), c.direction);
        EXPECT_EQ(window.menuBar()->layoutDirection(), c.direction);
        const QImage frame = window.grab().toImage();
        const QRect page = window.centralWidget()->geometry();
        for (const QPoint at : {page.center(), page.topLeft() + QPoint(2, 2), menuBarEmptyPoint(window)})
            EXPECT_EQ(frame.pixelColor(at), c.painted) << "at " << at.x() << "," << at.y();
        EXPECT_EQ(QFontInfo(window.menuBar()->font()).family(), c.face);
        EXPECT_EQ(QFontInfo(window.menuBar()->font()).pixelSize(), 16);
        EXPECT_TRUE(program.bridge().bundledFontFamilies.contains(c.face));
    }
    EXPECT_FALSE(QFileInfo::exists(path)) << "the host only reads the record";
}

TEST(HostFirstFrame, ARecordedLookWinsOverTheSystemsDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first-frame.ini"));
    // The user chose Arabic in a light theme on an English system with a dark scheme.
    const FirstFrameLook chosen = look(QColor(0xfa, 0xf0, 0xe6), Qt::RightToLeft);
    ASSERT_TRUE(recordFirstFrameLook(path, chosen));
    const FirstFrameLook atStart =
        firstFrameLookAtStart(path, platformPalette(QColor(0x20, 0x20, 0x20)), QLocale(QLocale::English));
    EXPECT_EQ(atStart.window, chosen.window);
    EXPECT_EQ(atStart.direction, Qt::RightToLeft);
    EXPECT_EQ(atStart.font.families(), chosen.font.families());
    EXPECT_EQ(atStart.font.pixelSize(), 14);
}
