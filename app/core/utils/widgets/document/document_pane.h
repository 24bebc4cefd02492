#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace tavrin::ui {

class AppActionButton;

// An image fitted and centred in its area; the wheel zooms it between 0.5 and 4 times, a drag
// moves a zoomed image.
class ZoomableImageView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 4.0;

    explicit ZoomableImageView(QImage image, QWidget* parent = nullptr);
    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    [[nodiscard]] const QImage& image() const { return m_image; }
    // Where the image is drawn inside the view.
    [[nodiscard]] QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QImage m_image;
    double m_zoom = 1.0;
    QPointF m_pan;
    QPointF m_dragFrom;
};

// Downloaded document bytes shown from memory, never from a file: a PDF through the kit's PDF
// view plugin only when the bytes start with "%PDF-", an image only when QImageReader decodes
// them; anything else shows "Something went wrong!", with "Re-try" when the owner can fetch again.
class DocumentPane : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, pdf, image, error };

    explicit DocumentPane(QWidget* parent = nullptr);

    [[nodiscard]] Shown shown() const { return m_shown; }
    [[nodiscard]] QWidget* pdfView() const { return m_pdfView; }
    [[nodiscard]] int pdfPageCount() const { return m_pdfPages; }
    [[nodiscard]] ZoomableImageView* imageView() const { return m_imageView; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    // Present only once a retry action is set.
    [[nodiscard]] AppActionButton* retryButton() const { return m_retry; }
    void setOnRetry(std::function<void()> retry);

    void showLoading();
    void showPdf(const QByteArray& bytes);
    void showImage(const QByteArray& bytes);
    void showError();

Q_SIGNALS:
    void documentShown(tavrin::ui::DocumentPane::Shown shown);

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void restyle();
    void show(Shown s, QWidget* page);
    void dropDocument();

    QStackedWidget* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_error = nullptr;
    AppActionButton* m_retry = nullptr;
    std::function<void()> m_onRetry;
    QWidget* m_pdfView = nullptr;
    int m_pdfPages = 0;
    ZoomableImageView* m_imageView = nullptr;
    Shown m_shown = Shown::loading;
};

} // namespace tavrin::ui
