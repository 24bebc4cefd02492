#include "host_first_frame.h"
#include "host_program.h"

#include "core/helpers/window_frame.h"

#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QImage>
#include <QMenuBar>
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
    ~AppWide()
    {
        QApplication::setFont(font);
        QApplication::setLayoutDirection(direction);
    }
};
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
