#include "app_delegate.h"
#include "core/platform/host_bridge.h"
#include "host_program.h"
#include "support/artifact_writer.h"
#include "support/test_dirs.h"

#include <QAction>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::host;

namespace {

void drainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(AppDelegate, WritesTheMainWindowWithItsMenuAsAnArtifact)
{
    const tavrin::testing::Look look{"en", false, 900}; // the artifact need not be full size
    tavrin::testing::ArtifactWriter writer(QStringLiteral("host_window"), tavrin::testing::atHeight(560));
    HostProgram program(QStringLiteral("en"));
    program.setUp();
    program.delegate().appDidFinishLaunching();
    drainEvents();
    QMainWindow& window = program.window();
    writer.capture(window, look);

    QMenuBar* bar = window.menuBar();
    QMenu* appMenu = bar->actions().first()->menu();
    appMenu->ensurePolished();
    appMenu->adjustSize();
    EXPECT_TRUE(tavrin::testing::usesBundledFonts(*appMenu));
    // Every item's text fits the menu's width.
    const QFontMetrics fm(appMenu->font());
    for (QAction* a : appMenu->actions()) {
        if (!a->isSeparator()) {
            EXPECT_LT(fm.horizontalAdvance(a->text()), appMenu->actionGeometry(a).width()) << a->text().toStdString();
        }
    }

    // The window, with its application menu drawn open below its title.
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    const QRect titleRect = bar->actionGeometry(bar->actions().first());
    painter.drawPixmap(bar->mapTo(&window, titleRect.bottomLeft()), appMenu->grab());
    painter.end();
    const QString path = tavrin::testing::artifactPath(QStringLiteral("host_menu_%1.png").arg(look.suffix()));
    ASSERT_TRUE(image.save(path));
    window.close();
}
