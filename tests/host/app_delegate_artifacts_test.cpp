#include "app_delegate.h"
#include "core/platform/host_bridge.h"
#include "host_program.h"
#include "support/artifact_writer.h"
#include "support/test_dirs.h"

#include <QAction>
#include <QFontMetrics>
#include <QApplication>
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
    tavrin::testing::ArtifactOptions options = tavrin::testing::atHeight(560);
    options.mirror = tavrin::testing::Mirror::directionOnly; // an empty window under its menu bar
    tavrin::testing::ArtifactWriter writer(QStringLiteral("host_window"), options);
    // The artifact need not be full size.
    for (const tavrin::testing::Look look : {tavrin::testing::Look{"en", false, 900}, tavrin::testing::Look{"ar", false, 900}}) {
    SCOPED_TRACE(look.lang);
    // The menu opens as a window of its own, in the application's direction, which the library sets
    // with the language.
    QApplication::setLayoutDirection(look.arabic() ? Qt::RightToLeft : Qt::LeftToRight);
    HostProgram program(QString::fromLatin1(look.lang));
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
    const QPixmap menu = appMenu->grab();
    const QPoint under = look.arabic() ? titleRect.bottomRight() - QPoint(menu.width() - 1, 0) : titleRect.bottomLeft();
    painter.drawPixmap(bar->mapTo(&window, under), menu);
    painter.end();
    const QString path = tavrin::testing::artifactPath(QStringLiteral("host_menu_%1.png").arg(look.suffix()));
    ASSERT_TRUE(image.save(path));
    window.close();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    }
}
