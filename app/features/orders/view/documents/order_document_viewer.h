#pragma once

#include "core/failures/failure.h"
#include "core/printing/data/thermal_print_service.h"
#include "core/utils/widgets/document/document_pane.h"
#include "features/orders/domain/entities/order_entities.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QLabel;

namespace tavrin::ui {
class AppActionButton;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::orders {

// The downloaded bytes of a document. A type of its own: with this compiler a coroutine cannot
// co_await a task of std::expected<QByteArray, …> (its comparison templates recurse).
struct DocumentBytes {
    QByteArray bytes;
};

// What the viewer needs from the rest of the app, bound by the composition: the document download
// (the core document fetcher) and the two order prints.
struct DocumentViewerActions {
    std::function<QCoro::Task<Result<DocumentBytes>>(QString link)> fetch;
    std::function<QCoro::Task<printing::PrintOutcome>(QWidget* context, OrderPtr order)> printTicket;
    std::function<QCoro::Task<printing::PrintOutcome>(QWidget* context, OrderPtr order)> printDocument;
    // Whether the platform can print a PDF document; asked once per toolbar.
    std::function<QCoro::Task<bool>()> canPrintPdf;
};

// True when the address before its first "?" names an image file (png, jpg, jpeg, webp, gif).
[[nodiscard]] bool isImageUrl(const QString& url);

// An order's document (a PDF or an image) in a modal with its print toolbar.
class DocumentViewer {
public:
    // Opens the viewer and returns at once; the modal lives until the user dismisses it.
    static ui::ModalRoute* open(QWidget* context, OrderPtr order, const QString& title, const QString& url,
                                DocumentViewerActions actions);
};

// The print buttons above the document.
class DocumentPrintToolbar : public QWidget {
    Q_OBJECT
public:
    DocumentPrintToolbar(bool isImage, OrderPtr order, DocumentViewerActions actions, QWidget* parent = nullptr);

    [[nodiscard]] ui::AppActionButton* ticketButton() const { return m_ticket; }
    // Present only once the platform said it can print PDFs.
    [[nodiscard]] ui::AppActionButton* invoiceButton() const { return m_invoice; }
    [[nodiscard]] bool printingTicket() const { return m_printingTicket; }
    [[nodiscard]] bool printingPdf() const { return m_printingPdf; }

    // A print still running when the toolbar goes completes without touching it; a print that
    // throws clears its flag and passes the error on.
    QCoro::Task<> printThermal();
    QCoro::Task<> printPdf();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QCoro::Task<> askCanPrintPdf();
    void retranslate();
    void sync();

    bool m_isImage;
    OrderPtr m_order;
    DocumentViewerActions m_actions;
    ui::AppActionButton* m_ticket = nullptr;
    ui::AppActionButton* m_invoice = nullptr;
    bool m_printingTicket = false;
    bool m_printingPdf = false;
};

// The image view moved into the kit; the orders viewer's name for it stays.
using ZoomableImageView = ui::ZoomableImageView;

// The document area with its toolbar. The document is downloaded once; a PDF is read from the
// downloaded bytes in memory, an image decoded from them; anything else shows the error text.
class DocumentView : public QWidget {
    Q_OBJECT
public:
    using Shown = ui::DocumentPane::Shown;

    DocumentView(QString url, OrderPtr order, bool compact, DocumentViewerActions actions, QWidget* parent = nullptr);

    [[nodiscard]] Shown shown() const { return m_pane->shown(); }
    [[nodiscard]] DocumentPrintToolbar* toolbar() const { return m_toolbar; }
    // The PDF view the plugin made, once a PDF is shown, and the pages of its document.
    [[nodiscard]] QWidget* pdfView() const { return m_pane->pdfView(); }
    [[nodiscard]] int pdfPageCount() const { return m_pane->pdfPageCount(); }
    [[nodiscard]] ZoomableImageView* imageView() const { return m_pane->imageView(); }
    [[nodiscard]] QLabel* errorLabel() const { return m_pane->errorLabel(); }
    [[nodiscard]] bool isCompact() const { return m_compact; }

    [[nodiscard]] QSize sizeHint() const override;

private:
    QCoro::Task<> load();

    QString m_url;
    bool m_compact;
    DocumentViewerActions m_actions;
    DocumentPrintToolbar* m_toolbar = nullptr;
    ui::DocumentPane* m_pane = nullptr;
};

} // namespace tavrin::orders
