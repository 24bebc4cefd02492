/*
 * Loads the PDF view plugin on first request and keeps its interface pointer for later calls. A
 * failed load goes back as an error and is not remembered, so the next call tries again. The
 * folder counts only until a load has succeeded.
 */
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"

#include "core/platform/app_plugin.h"
#include "core/utils/widgets/pdf/pdf_view_plugin.h"

namespace tavrin::ui {

namespace {

// Views are made on the GUI thread only, so no lock.
QString g_folder;
PdfViewPlugin* g_plugin = nullptr;

} // namespace

Result<PdfViewPlugin*> pdfViewPlugin()
{
    if (g_plugin)
        return g_plugin;
    auto loaded = loadAppPlugin(QString::fromLatin1(kPdfViewPluginFile), g_folder,
                                [](QObject* o) { return qobject_cast<PdfViewPlugin*>(o) != nullptr; },
                                QStringLiteral("PDF view"));
    if (!loaded)
        return std::unexpected(loaded.error());
    g_plugin = qobject_cast<PdfViewPlugin*>(*loaded);
    return g_plugin;
}

void setPdfViewPluginFolder(const QString& folder)
{
    g_folder = folder;
}

} // namespace tavrin::ui
