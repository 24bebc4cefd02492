#pragma once

#include "core/failures/failure.h"
#include "core/networking/document_fetcher.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace tavrin::notifications {

// Fetches an uploaded file's bytes (the core document fetcher in the app: allowed hosts only,
// no app headers, under the transfer time-out).
using FetchUploadedFile = std::function<QCoro::Task<Result<net::FetchedDocument>>(QUrl)>;

// One uploaded file shown from its downloaded bytes, in memory: a picture or a PDF. Nothing is
// written to disk and nothing is handed to the system's opener.
class UploadedFilePreview : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, image, pdf, failed };
    UploadedFilePreview(QUrl url, QString kind, FetchUploadedFile fetch, QWidget* parent = nullptr);
    ~UploadedFilePreview() override;

    [[nodiscard]] Shown shown() const { return m_shown; }
    [[nodiscard]] QString errorText() const;

private:
    void showBytes(const QByteArray& bytes);
    void fail(const QString& reason);

    QString m_kind;
    Shown m_shown = Shown::loading;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_error = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Opens the preview of an uploaded file in the app's adaptive modal.
void showUploadedFilePreview(QWidget* from, QUrl url, QString kind, FetchUploadedFile fetch);

} // namespace tavrin::notifications
