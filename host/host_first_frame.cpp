#include "host_first_frame.h"

#include "core/helpers/bundled_faces.h"
#include "core/helpers/window_frame.h"
#include "host_log.h"
#include "main_window.h"

#include <QApplication>
#include <QPalette>

static void initHostFontResource() { Q_INIT_RESOURCE(host_fonts); }

namespace tavrin::host {

QStringList registerBundledFonts()
{
    initHostFontResource();
    return addBundledFaces(lcHost);
}

QStringList applyFirstFrameLook(const FirstFrameLook& look)
{
    const QStringList families = registerBundledFonts();
    QApplication::setFont(look.font);
    // The application's direction, not the window's own: the window follows the language the
    // user picks later as it did before.
    QApplication::setLayoutDirection(look.direction);
    return families;
}

void showFirstFrame(MainWindow& window, const FirstFrameLook& look)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("firstFrame"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, look.window);
    page->setPalette(palette);
    window.setCentralWidget(page);
    applyMainWindowFrame(window);
    window.setWindowTitle(QStringLiteral("Tavrin"));
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace tavrin::host
