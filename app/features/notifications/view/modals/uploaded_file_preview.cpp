/*
 * Downloads one uploaded file and shows it inside the app, as a PDF view or a scaled picture. The
 * constructor puts up a spinner and starts the fetch; its result ends in either the view, the
 * picture or an error text, which takes the spinner's place. The bytes themselves are tested
 * before display, so a file whose content does not fit its kind ends in the error text.
 */
#include "features/notifications/view/modals/uploaded_file_preview.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "core/utils/widgets/pdf/pdf_view_plugin.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/plain_label.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin::notifications {

UploadedFilePreview::UploadedFilePreview(QUrl url, QString kind, FetchUploadedFile fetch, QWidget* parent)
    : QWidget(parent), m_kind(std::move(kind))
{
    setObjectName(QStringLiteral("uploadedFilePreview"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ui::AppSpinner(32, 3, {}, this);
    m_column->addWidget(m_spinner, 0, Qt::AlignCenter);
    // Without a fetch function the error shows at once and no coroutine is started.
    if (!fetch) {
        fail(QStringLiteral("no download available"));
        return;
    }
    // The values are passed as parameters so that they live in the coroutine's frame; the shared
    // flag and the QPointer tell it after the wait whether the preview still exists.
    [](QPointer<UploadedFilePreview> self, std::shared_ptr<bool> alive, FetchUploadedFile fetch, QUrl url) -> QCoro::Task<> {
        Result<net::FetchedDocument> fetched = co_await fetch(std::move(url));
        if (!*alive || !self)
            co_return;
        if (!fetched) {
            self->fail(ui::kitEnv(self)->text(fetched.error().exception.message()));
            co_return;
        }
        self->showBytes(fetched->bytes);
    }(this, m_alive, std::move(fetch), std::move(url));
}

UploadedFilePreview::~UploadedFilePreview() { *m_alive = false; }

QString UploadedFilePreview::errorText() const { return m_error ? m_error->text() : QString(); }

void UploadedFilePreview::fail(const QString& reason)
{
    delete m_spinner;
    m_spinner = nullptr;
    // The same text in both languages, as the download's own message.
    m_error = plainLabel(QStringLiteral("Failed to download file: ") + reason, this, ui::TextRole::bodyMedium,
                         ui::themeOf(this).scheme.error);
    m_error->setObjectName(QStringLiteral("previewError"));
    m_column->addWidget(m_error, 1, Qt::AlignCenter);
    m_shown = Shown::failed;
}

void UploadedFilePreview::showBytes(const QByteArray& bytes)
{
    if (isPdfKind(m_kind)) {
        // A PDF goes to the PDF view only when it reads as one.
        const Result<ui::PdfViewPlugin*> plugin = ui::pdfViewPlugin();
        // Both tests come before a view is created: the data must start with the PDF signature and
        // the plugin must have loaded.
        if (!bytes.startsWith("%PDF-") || !plugin) {
            fail(QStringLiteral("not a readable PDF"));
            return;
        }
        QWidget* view = (*plugin)->createView(bytes, this);
        if ((*plugin)->pageCount(view) <= 0) {
            // The view is already a child of this widget, so it is removed before the error label
            // is added; otherwise it would linger outside the layout.
            delete view;
            fail(QStringLiteral("not a readable PDF"));
            return;
        }
        delete m_spinner;
        m_spinner = nullptr;
        view->setObjectName(QStringLiteral("previewPdf"));
        m_column->addWidget(view, 1);
        m_shown = Shown::pdf;
            return;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader gets only bytes and no file name, so it finds the picture format from the
    // content; m_kind plays no part here.
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture, so photos taken sideways appear upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        fail(QStringLiteral("not a readable picture"));
        return;
    }
    delete m_spinner;
    m_spinner = nullptr;
    auto* picture = new QLabel(this);
    picture->setTextFormat(Qt::PlainText);
    picture->setObjectName(QStringLiteral("previewImage"));
    picture->setAlignment(Qt::AlignCenter);
    // Fits the picture into 560 by 420 with its proportions kept, enlarging small ones too: 1120
    // by 420 becomes 560 by 210, and 280 by 210 becomes 560 by 420.
    picture->setPixmap(QPixmap::fromImage(image.scaled(QSize(560, 420), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_column->addWidget(picture, 1);
    m_shown = Shown::image;
}

void showUploadedFilePreview(QWidget* from, QUrl url, QString kind, FetchUploadedFile fetch)
{
    if (!from)
        return;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->addWidget(new ui::AppModalHeader(QString(), [body] { ui::closeModalOf(body); }));
    auto* preview = new UploadedFilePreview(std::move(url), std::move(kind), std::move(fetch), body);
    // Keeps room for the content from the start, as the modal opens while only the small spinner
    // is there.
    preview->setMinimumHeight(360);
    column->addWidget(preview, 1);
    ui::AdaptiveModalOptions options;
    options.isDismissible = false;
    ui::showAdaptiveModal(from, body, options);
}

} // namespace tavrin::notifications
