#pragma once

#include "features/orders/domain/entities/order_entities.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"
#include "features/orders/view/documents/order_document_viewer.h"

#include <QBuffer>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPdfWriter>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace tavrin::orders::testing {

inline OrderPtr subOrder(qint64 id)
{
    auto d = std::make_unique<SubOrderDetails>();
    d->waybillFileLink = QStringLiteral("https://files.example.test/waybills/%1.pdf").arg(id);
    return std::make_shared<const OrderEntity>(id, QStringLiteral("suborder-%1").arg(id), QStringLiteral("processing"),
                                               Labels{}, QDateTime(QDate(2026, 12, 28), QTime(9, 30)),
                                               QList<OrderItemEntity>{}, std::move(d), std::nullopt, true);
}

// A real PDF of `pages` A6 pages, each with its number written on it.
inline QByteArray pdfOfPages(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A6));
    writer.setResolution(72);
    QPainter p(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        p.fillRect(QRectF(20, 20, 200, 40), QColor(0x1E, 0x40, 0xAF));
        p.drawText(QPointF(20, 100), QStringLiteral("Waybill page %1").arg(i + 1));
    }
    p.end();
    return bytes;
}

inline QByteArray pngOf(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(0x7A, 0x5A, 0x34)); // a parcel's brown board
    QPainter p(&img);
    p.fillRect(QRect(size.width() / 8, size.height() / 8, size.width() * 3 / 4, size.height() / 6), QColor(0xF8, 0xF5, 0xEE));
    p.fillRect(QRect(size.width() / 8, size.height() / 2, size.width() / 2, size.height() / 10), QColor(0x1F, 0x29, 0x37));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Points the PDF view's loader at a folder for as long as it lives: the build's bin/, where the
// plugin is built, unless told otherwise.
struct PdfPluginFolder {
    explicit PdfPluginFolder(const QString& folder = QStringLiteral(TAVRIN_BINARY_DIR "/bin"))
    {
        ui::setPdfViewPluginFolder(folder);
    }
    ~PdfPluginFolder() { ui::setPdfViewPluginFolder({}); }
    PdfPluginFolder(const PdfPluginFolder&) = delete;
    PdfPluginFolder& operator=(const PdfPluginFolder&) = delete;
};

// A door a fake print waits behind, so a test can press again while the first print runs.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// The composition's functions, answering from what a test sets and counting what was asked.
struct FakeDocumentWorld {
    QHash<QString, Result<QByteArray>> documents;
    QStringList fetched;
    bool canPrint = true;
    int canPrintAsked = 0;
    int ticketPrints = 0;
    int documentPrints = 0;
    std::shared_ptr<Gate> ticketGate; // when set, a ticket print waits for it

    DocumentViewerActions actions()
    {
        DocumentViewerActions a;
        a.fetch = [this](QString link) -> QCoro::Task<Result<DocumentBytes>> {
            fetched << link;
            const auto it = documents.constFind(link);
            if (it == documents.constEnd())
                co_return std::unexpected(Failure::serverError());
            if (!*it)
                co_return std::unexpected(it->error());
            co_return DocumentBytes{**it};
        };
        a.printTicket = [this](QWidget*, OrderPtr) -> QCoro::Task<printing::PrintOutcome> {
            ++ticketPrints;
            if (auto gate = ticketGate)
                co_await qCoro(gate.get(), &Gate::opened);
            co_return printing::PrintOutcome::printed;
        };
        a.printDocument = [this](QWidget*, OrderPtr) -> QCoro::Task<printing::PrintOutcome> {
            ++documentPrints;
            co_return printing::PrintOutcome::printed;
        };
        a.canPrintPdf = [this]() -> QCoro::Task<bool> {
            ++canPrintAsked;
            co_return canPrint;
        };
        return a;
    }
};

} // namespace tavrin::orders::testing
