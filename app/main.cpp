#include "app_entry.h"
#include "core/platform/host_bridge.h"

#include <QLabel>
#include <QMainWindow>

extern "C" TAVRIN_APP_EXPORT int tavrin_app_main(tavrin::HostBridge* bridge)
{
    auto* label = new QLabel(QStringLiteral("Tavrin"), bridge->window);
    label->setAlignment(Qt::AlignCenter);
    bridge->window->setCentralWidget(label);
    return 0;
}
