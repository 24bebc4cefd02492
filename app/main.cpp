#include "app_entry.h"

#include <QLabel>
#include <QMainWindow>

// The one entry point the host calls once its window and services are ready.
extern "C" TAVRIN_APP_EXPORT int tavrin_app_main(QMainWindow* window, void* /*hostServices*/)
{
    auto* label = new QLabel(QStringLiteral("Tavrin"), window);
    label->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(label);
    return 0;
}
