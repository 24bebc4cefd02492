#pragma once

#include <QByteArray>
#include <QtPlugin>

class QWidget;

namespace tavrin::ui {

// A PDF view as the kit sees it. QtPdf lives in a plugin of its own (libAppPdfView.so) so that it
// loads when a document is first shown, not with the application. Only Qt types cross, so the
// plugin needs nothing of the app.
class PdfViewPlugin {
public:
    virtual ~PdfViewPlugin() = default;
    // A view over `pdf` showing every page one under the other, fitted to its width, owned by
    // `parent`. The view keeps the bytes and its document for as long as it lives.
    virtual QWidget* createView(const QByteArray& pdf, QWidget* parent) = 0;
    // The pages of the view's document: 0 when the bytes are no readable PDF.
    virtual int pageCount(const QWidget* view) const = 0;
    // True when the view shows all pages in one scroll, not one page at a time.
    virtual bool showsPagesContinuously(const QWidget* view) const = 0;
};

} // namespace tavrin::ui

#define TAVRIN_PDF_VIEW_PLUGIN_IID "tavrin.kit.PdfViewPlugin/1"
Q_DECLARE_INTERFACE(tavrin::ui::PdfViewPlugin, TAVRIN_PDF_VIEW_PLUGIN_IID)
