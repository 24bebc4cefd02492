/*
 * Builds the page where a user attaches files to an upload notification, or sees those already
 * sent once it is answered. Picked paths are checked in a coroutine, go as events to the files
 * bloc, and come back through its state change, which redraws the rows. Sending reads the valid
 * files in a worker thread, hands the result to the operations bloc, and waits there for the state
 * that closes the modal or shows the failure. One busy flag spans checking, reading and sending,
 * and while it is set picking, replacing, removing and sending do nothing.
 */
#include "features/notifications/view/modals/upload_files_modal.h"

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/notifications/view/components/file_list_tile.h"
#include "features/notifications/view/components/notification_buttons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/expandable_text.h"
#include "features/notifications/view/components/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace tavrin::notifications {

using Kind = NotificationOperationsState::Kind;

namespace {

// Gives one line for a refused file, starting with its name. The unreadable case leaves the switch
// for the last return, so a value outside the listed cases gets the same text instead of running
// off the end.
QString refusalText(const QWidget* w, PickRefusal r, const QString& name)
{
    switch (r) {
    case PickRefusal::notRegularFile:
        return name + ui::tx(w, " is not a file", " ليس ملفاً");
    case PickRefusal::typeNotAccepted:
        return name + ui::tx(w, ": this type is not accepted", ": هذا النوع غير مقبول");
    case PickRefusal::contentDisagrees:
        return name + ui::tx(w, ": its content does not match its type", ": محتواه لا يطابق نوعه");
    case PickRefusal::unreadable:
        break;
    }
    return name + ui::tx(w, " cannot be read", " لا يمكن قراءته");
}

} // namespace

namespace {

// The upload box: a dashed rounded border in the primary colour.
class DashedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ui::themeOf(this).scheme.primary, 1.5, Qt::DashLine);
        // Dash lengths count in pen widths, so with the 1.5 pen this gives dashes of 9 and gaps of
        // 6.
        pen.setDashPattern({6, 4});
        p.setPen(pen);
        p.setBrush(ui::withOpacity(ui::themeOf(this).scheme.primary, 0.03));
        // The pen is centred on the path and reaches 0.75 to each side, so the rectangle is drawn
        // in by 1 to keep the border from being clipped at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    }
};

// The bottom bar's light shadow along its top edge.
class ShadowBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, 6);
        // A dark theme needs the stronger alpha of 60 for the shadow to show; a light one gets 22.
        // Both fade to nothing at 6 pixels, which is also the height filled below.
        g.setColorAt(0, QColor(0, 0, 0, ui::themeOf(this).isDark() ? 60 : 22));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRect(0, 0, width(), 6), g);
    }
};

QString mimeKindOf(const QString& path)
{
    // Matches on the name alone, so no file is opened on the UI thread while the rows are built.
    const QMimeType t = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return t.isDefault() ? QStringLiteral("application/octet-stream") : t.name();
}

QLabel* heading(QWidget* parent, const QString& text, const QColor& color)
{
    auto* l = plainLabel(text, ui::TextRole::titleSmall, color, parent);
    l->setWordWrap(false);
    return l;
}

} // namespace

UploadFilesContent::UploadFilesContent(std::shared_ptr<DynamicUploadFilesNotificationEntity> notification, UploadFilesDeps deps,
                                       QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("uploadFiles"));
    const ui::Theme& theme = ui::themeOf(this);
    // Read once and kept: the layout, the watched blocs and the height share all follow from it,
    // so a later change of the notification's read state does not switch this page over.
    m_answered = m_notification->metadata.isRead();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const bool ar = ui::kitEnv(this)->isAr();
    const QString lang = ar ? QStringLiteral("ar") : QStringLiteral("en");

    // The file rows, in a scroll of their own so that every row stays whole.
    m_rowsScroll = new QScrollArea(this);
    m_rowsScroll->setObjectName(QStringLiteral("fileRows"));
    m_rowsScroll->setWidgetResizable(true);
    m_rowsScroll->setFrameShape(QFrame::NoFrame);
    m_rowsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_rowsHost = new QWidget(m_rowsScroll);
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    // The stretch stays last and takes the spare height, which keeps a few rows at the top. Rows
    // must therefore be inserted by index before it; a plain addWidget would put them below the
    // gap.
    m_rows->addStretch(1);
    m_rowsScroll->setWidget(m_rowsHost);
    m_status = plainLabel(QString(), this, ui::TextRole::bodySmall, theme.scheme.error);
    m_status->setObjectName(QStringLiteral("uploadStatus"));
    m_status->hide();

    m_deps.files->add(UploadNotificationHandlerEvent::Started{});
    if (m_answered) {
        // One detail line: the name gets one part of the width and the text five. Capturing the
        // theme by reference works because the lambda is used only inside this constructor.
        const auto detail = [this, &theme](const QString& name, const QString& text) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            auto* label = plainLabel(name, this, ui::TextRole::labelLarge, theme.scheme.outline);
            label->setWordWrap(false);
            row->addWidget(label, 1, Qt::AlignTop);
            row->addWidget(new ExpandableText(text, this), 5);
            return row;
        };
        column->addLayout(detail(ui::tx(this, " Title", " العنوان"), m_notification->title.value(lang).toString()));
        column->addLayout(detail(ui::tx(this, "Message", "الرسالة"), m_notification->message.value(lang).toString()));
        column->addWidget(heading(this, ui::tx(this, "Uploaded Files:", "الملفات المرفقة"), theme.scheme.outline));
        column->addWidget(m_rowsScroll, 1);
        column->addWidget(m_status);
        // Connected before the request goes out, so a state emitted while the event is being added
        // is not missed.
        m_operationsWatch = connect(m_deps.operations.get(), &BlocBase::stateChanged, this, &UploadFilesContent::showUploaded);
        m_deps.operations->add(NotificationOperationsEvent::GetUploadedFiles{m_notification->id});
        // Draws the present state without waiting for a signal, so the page opens with
        // placeholders instead of an empty area. From here on m_send stays null in an answered
        // page; send() returns early on m_answered, and follow() is not connected.
        showUploaded();
        return;
    }

    // The size limit goes to the files bloc before any file can be picked here, since the browse
    // button does not exist yet.
    m_deps.files->add(UploadNotificationHandlerEvent::SetFileUploadMax{m_notification->uploadDetails.maxFileSize});
    auto* area = new QWidget(this);
    auto* areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    areaColumn->setSpacing(8);
    auto* box = new DashedBox(area);
    box->setObjectName(QStringLiteral("uploadBox"));
    auto* inBox = new QVBoxLayout(box);
    inBox->setContentsMargins(16, 14, 16, 14);
    inBox->setSpacing(6);
    auto* icon = new QLabel(box);
    const qreal dpr = devicePixelRatioF();
    // The icon is rendered in device pixels and then told its ratio, so it stays 30 wide in layout
    // units but sharp: at a ratio of 1.5 it holds 45 pixels.
    QPixmap up = ui::iconPixmap(ui::AppIcon::doubleArrowUp, int(30 * dpr), theme.scheme.primary);
    up.setDevicePixelRatio(dpr);
    icon->setPixmap(up);
    inBox->addWidget(icon, 0, Qt::AlignHCenter);
    auto* browse = textButton(box, ui::tx(this, "Browse files", "اختر ملفات أو صورًا للتحميل"));
    browse->setObjectName(QStringLiteral("browseFiles"));
    connect(browse, &QAbstractButton::clicked, this, &UploadFilesContent::pickFiles);
    inBox->addWidget(browse, 0, Qt::AlignHCenter);
    auto* formats = plainLabel(ui::tx(this, "Accepted formats: ", "الصيغ المقبولة : ") + QStringLiteral("[ ") +
                                   m_notification->uploadDetails.acceptedFileTypes.join(QStringLiteral(", ")) + QStringLiteral(" ]"),
                               box, ui::TextRole::bodySmall, theme.scheme.onSurfaceVariant);
    formats->setObjectName(QStringLiteral("acceptedFormats"));
    formats->setAlignment(Qt::AlignHCenter);
    inBox->addWidget(formats);
    areaColumn->addWidget(box);
    areaColumn->addWidget(heading(area, ui::tx(this, "Uploaded Files:", "الملفات المرفقة"), theme.scheme.onSurface));
    areaColumn->addWidget(m_rowsScroll, 1);
    areaColumn->addWidget(m_status);
    // The area and the send bar share the height 7 to 1; inside the area the rows take the slack.
    column->addWidget(area, 7);

    auto* bar = new ShadowBar(this);
    bar->setObjectName(QStringLiteral("sendBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 10, 0, 0);
    barRow->addStretch(1);
    m_send = new ui::AppActionButton(ui::tx(this, "Send", "إرسال"), bar);
    m_send->setObjectName(QStringLiteral("sendFiles"));
    m_send->setMinimumWidth(180);
    m_send->setOnPressed([this] { send(); });
    barRow->addWidget(m_send, 2);
    column->addWidget(bar, 1);

    m_filesWatch = connect(m_deps.files.get(), &BlocBase::stateChanged, this, &UploadFilesContent::showFiles);
    m_operationsWatch = connect(m_deps.operations.get(), &BlocBase::stateChanged, this, &UploadFilesContent::follow);
    // The bloc outlives this widget's construction and may already hold files, so the rows are
    // drawn once by hand before the first signal.
    showFiles();
}

// Lowers the flag that the coroutines share before anything else is torn down. The connections are
// cut here too, because QObject would drop them only after this class's members are gone, and a
// state arriving in between would reach a half-destroyed page.
UploadFilesContent::~UploadFilesContent()
{
    *m_alive = false;
    disconnect(m_filesWatch);
    disconnect(m_operationsWatch);
}

// Fixes the height at 45% of the window when answered and 55% otherwise: for a window 800 high
// that is 360 or 440. A window without a height leaves the size as it was.
void UploadFilesContent::fitTo(QSize window)
{
    // The page is as tall as its share of the window, so its rows scroll instead of squeezing.
    if (window.height() > 0)
        setFixedHeight(int(window.height() * (m_answered ? 0.45 : 0.55)));
}

// Shows one message in the status line below the rows, replacing the last one. An empty text hides
// the line, so it takes no room.
void UploadFilesContent::say(const QString& text, bool error)
{
    ui::setLabelColor(m_status, error ? ui::themeOf(this).scheme.error : ui::themeOf(this).scheme.onSurfaceVariant);
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

void UploadFilesContent::pickFiles()
{
    // Without a picker the press does nothing. While busy it is ignored too, so two checks cannot
    // overlap and clear each other's flag.
    if (m_busy || !m_deps.pick)
        return;
    const QStringList paths = m_deps.pick(this, m_notification->uploadDetails.acceptedFileTypes);
    if (!paths.isEmpty())
        checkAndAdd(paths, std::nullopt);
}

void UploadFilesContent::replaceFile(const FileValue& held)
{
    if (m_busy || !m_deps.pick)
        return;
    // The picker may return several paths here as well, since it is the same call as for adding.
    const QStringList paths = m_deps.pick(this, m_notification->uploadDetails.acceptedFileTypes);
    // One file takes the held one's place; the first when the picker gave several.
    if (!paths.isEmpty())
        checkAndAdd({paths.first()}, held.hash);
}

// Checks the paths and then either appends the accepted files or, when a hash is given, swaps them
// for the held file with that hash. The busy flag goes up before the coroutine starts and comes
// down when the check returns.
void UploadFilesContent::checkAndAdd(QStringList paths, std::optional<QString> replacing)
{
    m_busy = true;
    const auto max = double(m_notification->uploadDetails.maxFileSize);
    // The lambda captures nothing and takes everything as parameters: parameters are kept in the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    [](QPointer<UploadFilesContent> self, std::shared_ptr<bool> alive, QStringList paths, QStringList types, double max,
       std::optional<QString> replacing) -> QCoro::Task<> {
        const QList<PickedFileCheck> checks = co_await checkPickedFiles(std::move(paths), std::move(types), max);
        // The page may have been destroyed during the wait, so nothing of it is touched before
        // this test.
        if (!*alive || !self)
            co_return;
        self->m_busy = false;
        QList<FileValue> held;
        QStringList refused;
        for (const PickedFileCheck& c : checks) {
            if (c.file)
                held.append(*c.file);
            else if (c.refusal)
                refused << refusalText(self, *c.refusal, c.name);
        }
        // Also called when nothing was refused: the empty text then clears the refusals of the
        // previous pick. With some files accepted and others refused, the message stays and the
        // accepted ones are still added.
        self->say(refused.join(QLatin1Char('\n')), true);
        if (held.isEmpty())
            co_return;
        if (replacing)
            self->m_deps.files->add(UploadNotificationHandlerEvent::ReloadFile{*replacing, held.first()});
        else
            self->m_deps.files->add(UploadNotificationHandlerEvent::AddFile{held});
    }(this, m_alive, std::move(paths), m_notification->uploadDetails.acceptedFileTypes, max, std::move(replacing));
}

// Deletes the widgets at once instead of later, so the layout is back to its stretch alone and the
// callers can insert from index 0. The placeholder is not a FileListTile, so rows() does not find
// it and it needs its own delete; its null pointer also tells showUploaded() that none is on
// screen.
void UploadFilesContent::clearRows()
{
    for (FileListTile* t : rows())
        delete t;
    delete m_placeholder;
    m_placeholder = nullptr;
}

QList<FileListTile*> UploadFilesContent::rows() const
{
    // Direct children come in the order they were created, which is the order the rows were
    // inserted, so no separate list has to be kept in step.
    return m_rowsHost->findChildren<FileListTile*>(Qt::FindDirectChildrenOnly);
}

// Rebuilds every row from the bloc's list at each state change; the rows hold no state that must
// survive.
void UploadFilesContent::showFiles()
{
    clearRows();
    int at = 0;
    for (const FileValue& f : m_deps.files->heldFiles()) {
        FileListTile::Params p;
        p.path = f.file.path;
        p.name = f.file.name;
        p.kind = mimeKindOf(f.file.path);
        p.valid = f.isValid;
        p.size = f.size;
        // The file is captured by value, as the loop's reference does not outlast this call.
        // Removal is refused while busy, so the list stays as it is during a check or a send.
        p.remove = [this, f] {
            if (!m_busy)
                m_deps.files->add(UploadNotificationHandlerEvent::RemoveFile{f});
        };
        p.replace = [this, f] { replaceFile(f); };
        m_rows->insertWidget(at++, new FileListTile(std::move(p), m_rowsHost));
    }
}

// Draws the files held by the backend from the operations state, which can emit many times before
// it is loaded. An existing placeholder is kept through those states, so its shimmer does not
// start over.
void UploadFilesContent::showUploaded()
{
    const auto& s = m_deps.operations->state().uploadFileState;
    const bool ar = ui::kitEnv(this)->isAr();
    if (!s.is(Kind::loaded)) {
        // Until the files arrive, and when they cannot be read, two placeholder cards.
        if (m_placeholder)
            return;
        clearRows();
        auto* cards = new QWidget(m_rowsHost);
        auto* column = new QVBoxLayout(cards);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        // Each card is 6% of the window's height but at least 36: a window of 1000 gives 60, one
        // of 500 would give 30 and gets 36.
        const int h = std::max(36, int((window() ? window()->height() : 700) * 0.06));
        for (int i = 0; i < 2; ++i)
            column->addWidget(ui::AppSkeleton::box(h, std::nullopt, std::nullopt, 10));
        auto* shimmer = new ui::SkeletonShimmer(cards, ui::withOpacity(ui::themeOf(this).scheme.primary, 0.06),
                                                ui::withOpacity(ui::themeOf(this).scheme.primary, 0.14), 10000,
                                                ui::tx(this, "Loading", "جارٍ التحميل"), m_rowsHost);
        shimmer->setObjectName(QStringLiteral("uploadedPlaceholder"));
        m_placeholder = shimmer;
        m_rows->insertWidget(0, shimmer);
        return;
    }
    clearRows();
    // A loaded state without a list counts as no files. The copy is kept because openUploaded()
    // looks files up by number after this call has returned.
    m_uploaded = s.userUploadedFiles().value_or(QList<UploadedFile>{});
    say(m_uploaded.isEmpty() ? ui::tx(this, "No files were uploaded", "لم تُرفع ملفات") : QString(), false);
    for (int i = 0; i < m_uploaded.size(); ++i) {
        FileListTile::Params p;
        p.path = m_uploaded[i].url;
        p.name = uploadedFileName(i + 1, m_uploaded[i].fileName, ar);
        p.kind = uploadedFileKind(m_uploaded[i].fileName);
        p.uploaded = true;
        // Only pictures and PDFs open, and only inside the app.
        if (previewsInApp(p.kind))
            p.open = [this, n = i + 1] { openUploaded(n); };
        // The parameters are copied, not moved, because p.open is tested again just below.
        auto* row = new FileListTile(p, m_rowsHost);
        if (p.open)
            row->setObjectName(QStringLiteral("previewUploaded"));
        m_rows->insertWidget(i, row);
    }
}

// Numbers start at 1, so with three files 1 to 3 are valid and 3 reads index 2; others are
// ignored. The kind is tested again because this can be called without going through a row.
void UploadFilesContent::openUploaded(int n)
{
    if (n < 1 || n > m_uploaded.size())
        return;
    const UploadedFile& f = m_uploaded[n - 1];
    const QString kind = uploadedFileKind(f.fileName);
    if (previewsInApp(kind))
        showUploadedFilePreview(this, QUrl(f.url), kind, m_deps.fetch);
}

// Collects the valid held files and starts the answer. The busy flag stays set after the reading
// ends, until follow() sees the outcome, which is what stops a second press from sending twice.
void UploadFilesContent::send()
{
    if (m_busy || m_answered)
        return;
    QStringList paths;
    // Files marked as invalid stay in the list but are left out; if only such files are held, the
    // user gets the same hint as with none.
    for (const FileValue& f : m_deps.files->heldFiles())
        if (f.isValid)
            paths << f.file.path;
    if (paths.isEmpty()) {
        ui::Ctx::showSnackBarMessage(this, ui::AppIcon::info, ui::tx(this, "Browse files", "اختر ملفات أو صورًا للتحميل"), false);
        return;
    }
    m_busy = true;
    m_send->setBusy(true);
    auto notification = m_notification;
    [](QPointer<UploadFilesContent> self, std::shared_ptr<bool> alive, std::shared_ptr<DynamicUploadFilesNotificationEntity> n,
       QStringList paths) -> QCoro::Task<> {
        // Read off the UI thread; a file gone since it was picked fails the answer here.
        auto reading = QtConcurrent::run([n, paths] { return n->toParams_(paths); });
        // The worker has its own copies of the notification pointer and the paths, so it can
        // finish even when the page is gone; the result is then dropped by the test below.
        Result<SendNotificationResponseParams> params = co_await reading;
        if (!*alive || !self)
            co_return;
        // Nothing was sent yet, so the flag and the button are released here. follow() would not
        // do it, as m_sent is still false.
        if (!params) {
            self->m_busy = false;
            self->m_send->setBusy(false);
            self->say(ui::tx(self, "A picked file can no longer be read; pick it again", "لم يعد بالإمكان قراءة ملف مختار؛ اختره مجدداً"),
                      true);
            co_return;
        }
        // Set before the event is added, because follow() ignores every state until then and could
        // miss an outcome emitted during the add.
        self->m_sent = true;
        self->m_deps.operations->add(NotificationOperationsEvent::SendResponse{std::move(*params), n});
    }(this, m_alive, notification, paths);
}

// Waits for the outcome of this page's own answer. States that are neither loaded for this
// notification nor a failure change nothing, so m_sent stays set and the wait goes on.
void UploadFilesContent::follow()
{
    if (!m_sent)
        return;
    const NotificationFeatureState& s = m_deps.operations->state();
    if (s.isDownloadFile)
        return;
    const auto& h = s.historyState;
    if (h.is(Kind::loaded) && h.notification() == m_notification) {
        m_sent = false;
        m_busy = false;
        m_send->setBusy(false);
        m_send->setLabel(QString());
        m_send->setAppIcon(ui::AppIcon::checkCircle);
        m_send->setIconOnly(true);
        // On failure the page stays open with its files, and releasing the flags lets the user
        // press Send again.
        ui::closeModalOf(this);
    } else if (h.is(Kind::error) && h.failure()) {
        m_sent = false;
        m_busy = false;
        m_send->setBusy(false);
        const Failure& f = *h.failure();
        ui::Ctx::showSnackBarMessage(this, f.icon == FailureIcon::NetworkCheck ? ui::AppIcon::wifi : ui::AppIcon::errorCircle,
                                     ui::kitEnv(this)->text(f.exception.message()), true);
    }
}

// Lists the texts row by row: a picked file of acceptable size adds two entries, its name and
// size, an oversized one a third, and an uploaded one only its name.
QStringList UploadFilesContent::rowTexts() const
{
    QStringList out;
    for (const FileListTile* t : rows()) {
        out << t->params().name;
        if (!t->params().uploaded) {
            out << fileSizeText(t->params().size);
            if (!t->params().valid)
                out << ui::tx(this, "File Too Large", "حجم الملف يتعدى الحد الأقصى");
        }
    }
    return out;
}

// Does nothing unless the widget, the notification and both blocs are given. The picker, the fetch
// and the sound are not required here.
void showUploadFiles(QWidget* from, std::shared_ptr<DynamicUploadFilesNotificationEntity> notification, UploadFilesDeps deps)
{
    if (!from || !notification || !deps.operations || !deps.files)
        return;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    const QString heading = notification->metadata.isRead() ? ui::tx(from, "Notification Details", "تفاصيل الإشعار")
                                                            : ui::tx(from, "Uploaded Files:", "الملفات المرفقة");
    // The heading and the sound are taken before the next statement moves the notification and the
    // dependencies away; building the content first would leave both empty.
    column->addWidget(new ui::AppModalHeader(heading, [body, sound = deps.sound] { closeAfterSound(body, sound); }));
    auto* content = new UploadFilesContent(std::move(notification), std::move(deps), body);
    column->addWidget(content);
    // Sized before the modal measures it, so the send bar is never cut at its edge.
    if (QWidget* window = from->window())
        content->fitTo(window->size());
    ui::AdaptiveModalOptions options;
    // Picked files are not lost to a stray click beside the modal.
    options.isDismissible = false;
    ui::showAdaptiveModal(from, body, options);
}

} // namespace tavrin::notifications
