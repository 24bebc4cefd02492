/*
 * Declares the Qt plugin object behind the PDF view interface; its two queries accept any widget
 * and answer 0 or false when it is not a matching PDF view.
 */
#pragma once

#include "core/utils/widgets/pdf/pdf_view_plugin.h"

#include <QObject>

namespace tavrin::ui {

// QtPdf behind PdfViewPlugin: the one class of libAppPdfView.so.
class QtPdfViewPlugin final : public QObject, public PdfViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRIN_PDF_VIEW_PLUGIN_IID)
    Q_INTERFACES(tavrin::ui::PdfViewPlugin)
public:
    QWidget* createView(const QByteArray& pdf, QWidget* parent) override;
    int pageCount(const QWidget* view) const override;
    bool showsPagesContinuously(const QWidget* view) const override;
};

} // namespace tavrin::ui
