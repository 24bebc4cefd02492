#include "host_first_frame.h"

#include "core/helpers/bundled_faces.h"
#include "core/helpers/window_frame.h"
#include "host_log.h"
#include "main_window.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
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

namespace {

// The menu bar in the first frame's window colour until the application hands out its palette:
// then the bar gives its own up and takes the application's, as the rest of the window does.
class FirstFrameMenuBarLook final : public QObject {
public:
    FirstFrameMenuBarLook(QMenuBar* bar, const QColor& window) : QObject(bar), m_bar(bar)
    {
        QPalette p = bar->palette();
        const QColor text = window.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            p.setColor(role, window);
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(role, text);
        bar->setPalette(p);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            qApp->removeEventFilter(this);
            m_bar->setPalette(QPalette());
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMenuBar* m_bar;
};

} // namespace

void showFirstFrame(MainWindow& window, const FirstFrameLook& look)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("firstFrame"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, look.window);
    page->setPalette(palette);
    window.setCentralWidget(page);
    new FirstFrameMenuBarLook(window.menuBar(), look.window);
    applyMainWindowFrame(window);
    window.setWindowTitle(QStringLiteral("Tavrin"));
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace tavrin::host
