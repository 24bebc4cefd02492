#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QLabel;

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::notifications {

// One file row: a PDF or picture icon, the name cut to its width, and for a picked file its size
// (with "File Too Large" when over the limit) and its remove and replace actions. A row of an
// uploaded file runs `open` when pressed, when it has one.
class FileListTile : public QFrame {
    Q_OBJECT
public:
    struct Params {
        QString path;
        QString name;
        std::function<void()> remove;
        std::function<void()> replace;
        bool uploaded = false;
        QString kind; // a MIME type, or an uploaded file's extension
        bool valid = true;
        qint64 size = 0;
        std::function<void()> open;
    };
    explicit FileListTile(Params params, QWidget* parent = nullptr);

    [[nodiscard]] const Params& params() const { return m_params; }
    [[nodiscard]] bool showsPdfIcon() const;
    [[nodiscard]] ui::AppActionButton* removeButton() const { return m_remove; }
    [[nodiscard]] ui::AppActionButton* replaceButton() const { return m_replace; }
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Params m_params;
    ui::AppActionButton* m_remove = nullptr;
    ui::AppActionButton* m_replace = nullptr;
};

} // namespace tavrin::notifications
