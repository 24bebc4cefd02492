/*
 * Shows a file attached to a task: a clickable tile opens a modal whose view downloads the bytes
 * and hands them to a document pane as an image or a PDF. The tile passes its file and fetch
 * function to openTaskAttachment, which picks the modal's shape from the window's width and builds
 * the view; the view starts its download at the end of its constructor. One extension test decides
 * both the tile's icon and the way the bytes are drawn, so the two agree. Re-try runs the same
 * load again.
 */
#include "features/tasks/view/details/task_attachment_viewer.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/document/document_pane.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace tavrin::tasks {

// Just the text after the last dot is compared: "plan.pdf.png" reads as an image, and so does a
// name without a dot.
bool attachmentIsImage(const FileEntity& file)
{
    const qsizetype dot = file.fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 || file.fileName.mid(dot + 1) != QLatin1String("pdf");
}

TaskAttachmentTile::TaskAttachmentTile(FileEntity file, FetchAttachment fetch, QWidget* parent)
    : QFrame(parent), m_file(std::move(file)), m_fetch(std::move(fetch))
{
    const ui::ColorScheme& scheme = ui::themeOf(parent).scheme;
    setObjectName(QStringLiteral("taskAttachment"));
    setCursor(Qt::PointingHandCursor);
    // Without this the Window colour set below would not be painted: a child widget leaves its
    // background to its parent.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::withOpacity(scheme.primary, 0.07));
    setPalette(pal);
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setTextFormat(Qt::PlainText);
    // The kit has no document glyph: the stacked pages stand for one.
    icon->setPixmap(ui::iconPixmap(attachmentIsImage(m_file) ? ui::AppIcon::image : ui::AppIcon::copy, 24, scheme.primary, 2.0,
                                   devicePixelRatioF()));
    row->addWidget(icon);
    // At the language's start edge, whatever the script of the name.
    auto* name = new ui::ThemedLabel(
        m_file.fileName, [](const ui::Theme& t) { return t.style(ui::TextRole::labelSmall); },
        [](const ui::Theme& t) { return t.scheme.onSurface; }, this);
    name->setObjectName(QStringLiteral("taskAttachmentName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    // Word wrap alone would let a long name grow the tile, so the label is held to two lines of
    // the font it has now.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2);
    row->addWidget(name, 1);
}

// Acts on the release, so a press can be called off by dragging out of the tile. The fetch
// function is passed by value and the tile keeps its own for the next click.
void TaskAttachmentTile::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        openTaskAttachment(this, m_file, m_fetch);
}

TaskAttachmentView::TaskAttachmentView(FileEntity file, FetchAttachment fetch, QWidget* parent)
    : QWidget(parent), m_file(std::move(file)), m_fetch(std::move(fetch))
{
    setObjectName(QStringLiteral("taskAttachmentView"));
    const ui::ColorScheme& scheme = ui::themeOf(parent).scheme;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 8, 12, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    auto* back = new ui::KitIconButton(ui::startChevron(ui::kitEnv(parent)->isAr()), this);
    back->setObjectName(QStringLiteral("taskAttachmentBack"));
    back->setToolTip(ui::tx(parent, "Back", "العودة"));
    ui::KitIconButton::Look look;
    look.icon = scheme.onSurfaceVariant;
    look.hoverIcon = scheme.onSurface;
    look.iconSize = 22;
    back->setLook(look);
    connect(back, &QAbstractButton::clicked, this, [this] { ui::ModalNavigator::closeIfTop(this); });
    head->addWidget(back);
    auto* name = new ui::ThemedLabel(
        m_file.fileName, [](const ui::Theme& t) { return t.style(ui::TextRole::titleSmall); },
        [](const ui::Theme& t) { return t.scheme.onSurfaceVariant; }, this);
    name->setObjectName(QStringLiteral("taskAttachmentTitle"));
    name->setTextFormat(Qt::PlainText);
    head->addWidget(name, 1);
    col->addLayout(head);
    m_pane = new ui::DocumentPane(this);
    m_pane->setOnRetry([this] { (void)load(); });
    col->addWidget(m_pane, 8);
    (void)load();
}

// Read from the top-level window at the time of the call: a window 1000 high gives 900.
QSize TaskAttachmentView::sizeHint() const
{
    QSize s = QWidget::sizeHint();
    // A bottom dialog sizes itself from its content: the file asks for most of the screen.
    if (window())
        s.setHeight(int(window()->height() * 0.9));
    return s;
}

QCoro::Task<> TaskAttachmentView::load()
{
    // The view can be closed and deleted while the download runs. After the wait this pointer is
    // tested before m_loads, which is a member and may be read only while the view lives.
    const QPointer<TaskAttachmentView> self(this);
    // Numbers this run. If Re-try starts run 2 while run 1 still waits, m_loads is 2 when run 1
    // resumes with its 1, and run 1 leaves the pane alone.
    const quint64 load = ++m_loads;
    m_pane->showLoading();
    if (!m_fetch) {
        m_pane->showError();
        co_return;
    }
    const Result<net::FetchedDocument> fetched = co_await m_fetch(QUrl(m_file.viewUrl));
    // Gone, or a later Re-try began: this answer is no one's.
    if (!self || load != m_loads)
        co_return;
    // An answer without bytes counts as a failed one, so the user gets the error instead of an
    // empty pane.
    if (!fetched || fetched->bytes.isEmpty()) {
        m_pane->showError();
        co_return;
    }
    if (attachmentIsImage(m_file))
        m_pane->showImage(fetched->bytes);
    else
        m_pane->showPdf(fetched->bytes);
}

ui::ModalRoute* openTaskAttachment(QWidget* context, const FileEntity& file, FetchAttachment fetch)
{
    if (!context)
        return nullptr;
    const ui::ColorScheme& scheme = ui::themeOf(context).scheme;
    // Taken once, at opening: a window resized later does not change the options built here.
    const bool wide = context->window()->width() >= 920;
    ui::AdaptiveOptions o;
    o.expanded = wide;
    o.desktop = ui::ModalShape::sideSheet;
    o.side = ui::SideSheetSide::end;
    // A window 1200 wide gives 576; one 1600 wide would give 768 and is held at 760.
    o.widthFraction = 0.48;
    o.maxWidth = 760;
    o.heightFraction = 0.9;
    o.maxHeightFraction = 0.9;
    o.backgroundColor = scheme.surface;
    if (wide) {
        o.barrierColor = ui::withOpacity(scheme.outline, 0.3);
    } else {
        o.barrierColor = ui::withOpacity(scheme.inverseSurface, 0.4);
    }
    o.semanticLabel = file.fileName;
    // The context goes in as the parent because the view's constructor reads the theme and the
    // language from it.
    auto* view = new TaskAttachmentView(file, std::move(fetch), context);
    return ui::AppModal::adaptive(context, view, o);
}

} // namespace tavrin::tasks
