#pragma once

#include "core/failures/failure.h"
#include "core/networking/document_fetcher.h"
#include "features/tasks/domain/entities/task_entities.h"

#include <QFrame>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>

namespace tavrin::ui {
class DocumentPane;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::tasks {

// The download of an attached file: the core document fetcher, handed in by the page hook.
using FetchAttachment = std::function<QCoro::Task<Result<net::FetchedDocument>>(QUrl link)>;

// Only an extension of exactly "pdf" reads as a PDF; every other one, "PDF" too, as an image.
[[nodiscard]] bool attachmentIsImage(const FileEntity& file);

// One attached file in the details: an icon for its kind and its name; a click opens the viewer.
class TaskAttachmentTile : public QFrame {
public:
    TaskAttachmentTile(FileEntity file, FetchAttachment fetch, QWidget* parent = nullptr);
    [[nodiscard]] const FileEntity& file() const { return m_file; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    FileEntity m_file;
    FetchAttachment m_fetch;
};

// The viewer: the file's name under a back button, and the downloaded bytes shown from memory.
// A failed download, or bytes of another kind, shows the error with "Re-try".
class TaskAttachmentView : public QWidget {
public:
    TaskAttachmentView(FileEntity file, FetchAttachment fetch, QWidget* parent = nullptr);
    [[nodiscard]] ui::DocumentPane* pane() const { return m_pane; }
    [[nodiscard]] QSize sizeHint() const override;
    QCoro::Task<> load();

private:
    FileEntity m_file;
    FetchAttachment m_fetch;
    ui::DocumentPane* m_pane = nullptr;
    quint64 m_loads = 0;
};

// Wide from 920: a side sheet at the end edge, 0.48 of the window and at most 760; narrower, a
// dialog at the bottom, 90% of the height.
ui::ModalRoute* openTaskAttachment(QWidget* context, const FileEntity& file, FetchAttachment fetch);

} // namespace tavrin::tasks
