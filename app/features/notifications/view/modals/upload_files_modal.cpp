#include "features/notifications/view/modals/upload_files_modal.h"

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_tone_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/expandable_text.h"
#include "features/notifications/view/components/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace tavrin::notifications {

using Kind = NotificationOperationsState::Kind;

namespace {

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

UploadFilesContent::UploadFilesContent(std::shared_ptr<DynamicUploadFilesNotificationEntity> notification, UploadFilesDeps deps,
                                       QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("uploadFiles"));
    const ui::Theme& theme = ui::themeOf(this);
    m_answered = m_notification->metadata.isRead();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const bool ar = ui::kitEnv(this)->isAr();
    const QString lang = ar ? QStringLiteral("ar") : QStringLiteral("en");
    const QString message = m_notification->message.value(lang).toString();
    if (m_answered) {
        // The answered view: the title and the message, each on its card, then the files.
        const auto detail = [this, &theme](const QString& name, const QString& text) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(plainLabel(name, this, ui::TextRole::labelLarge, theme.scheme.outline), 1, Qt::AlignTop);
            auto* card = new ExpandableText(text, this);
            row->addWidget(card, 5);
            return row;
        };
        column->addLayout(detail(ui::tx(this, " Title", " العنوان"), m_notification->title.value(lang).toString()));
        column->addLayout(detail(ui::tx(this, "Message", "الرسالة"), message));
        column->addWidget(plainLabel(ui::tx(this, "Uploaded Files:", "الملفات المرفقة"), this, ui::TextRole::titleSmall, theme.scheme.outline));
    } else {
        column->addWidget(plainLabel(message, this, ui::TextRole::bodyMedium, theme.scheme.onSurfaceVariant));
    }
    m_rowsHost = new QWidget(this);
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    column->addWidget(m_rowsHost);
    m_status = plainLabel(QString(), this, ui::TextRole::bodyMedium, theme.scheme.error);
    m_status->hide();
    column->addWidget(m_status);

    m_deps.files->add(UploadNotificationHandlerEvent::Started{});
    if (m_answered) {
        m_operationsWatch = connect(m_deps.operations.get(), &BlocBase::stateChanged, this, &UploadFilesContent::showUploaded);
        m_deps.operations->add(NotificationOperationsEvent::GetUploadedFiles{m_notification->id});
        showUploaded();
    } else {
        m_deps.files->add(UploadNotificationHandlerEvent::SetFileUploadMax{m_notification->uploadDetails.maxFileSize});
        auto* choose = new ui::AppToneButton(ui::tx(this, "Browse files", "اختر ملفات أو صورًا للتحميل"), ui::AppToneButton::Kind::outlined,
                                             theme.scheme.primary, ui::ActionGlyph::plus, 40, this);
        choose->setObjectName(QStringLiteral("browseFiles"));
        connect(choose, &QPushButton::clicked, this, &UploadFilesContent::pickFiles);
        column->insertWidget(1, choose, 0, Qt::AlignHCenter);
        auto* formats = plainLabel(ui::tx(this, "Accepted formats: ", "الصيغ المقبولة : ") + QStringLiteral("[ ") +
                                       m_notification->uploadDetails.acceptedFileTypes.join(QStringLiteral(", ")) + QStringLiteral(" ]"),
                                   this, ui::TextRole::bodySmall, theme.scheme.onSurfaceVariant);
        formats->setObjectName(QStringLiteral("acceptedFormats"));
        formats->setAlignment(Qt::AlignHCenter);
        column->insertWidget(2, formats);
        column->insertWidget(3, plainLabel(ui::tx(this, "Uploaded Files:", "الملفات المرفقة"), this, ui::TextRole::titleSmall,
                                           theme.scheme.onSurface));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_send = new ui::AppToneButton(ui::tx(this, "Send", "إرسال"), ui::AppToneButton::Kind::filled, theme.scheme.primary,
                                       std::nullopt, 40, this);
        connect(m_send, &QPushButton::clicked, this, &UploadFilesContent::send);
        buttons->addWidget(m_send);
        column->addLayout(buttons);
        m_filesWatch = connect(m_deps.files.get(), &BlocBase::stateChanged, this, &UploadFilesContent::showFiles);
        m_operationsWatch = connect(m_deps.operations.get(), &BlocBase::stateChanged, this, &UploadFilesContent::follow);
        showFiles();
    }
    column->addStretch(1);
}

UploadFilesContent::~UploadFilesContent()
{
    *m_alive = false;
    disconnect(m_filesWatch);
    disconnect(m_operationsWatch);
}

void UploadFilesContent::say(const QString& text, bool error)
{
    ui::setLabelColor(m_status, error ? ui::themeOf(this).scheme.error : ui::themeOf(this).scheme.onSurfaceVariant);
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

void UploadFilesContent::pickFiles()
{
    if (m_busy || !m_deps.pick)
        return;
    const QStringList paths = m_deps.pick(this, m_notification->uploadDetails.acceptedFileTypes);
    if (paths.isEmpty())
        return;
    m_busy = true;
    const auto max = double(m_notification->uploadDetails.maxFileSize);
    [](QPointer<UploadFilesContent> self, std::shared_ptr<bool> alive, QStringList paths, QStringList types, double max) -> QCoro::Task<> {
        const QList<PickedFileCheck> checks = co_await checkPickedFiles(std::move(paths), std::move(types), max);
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
        self->say(refused.join(QLatin1Char('\n')), true);
        if (!held.isEmpty())
            self->m_deps.files->add(UploadNotificationHandlerEvent::AddFile{held});
    }(this, m_alive, paths, m_notification->uploadDetails.acceptedFileTypes, max);
}

void UploadFilesContent::showFiles()
{
    qDeleteAll(m_rowsHost->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const ui::Theme& theme = ui::themeOf(this);
    for (const FileValue& f : m_deps.files->heldFiles()) {
        auto* row = new QWidget(m_rowsHost);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* name = plainLabel(f.file.name, row, ui::TextRole::bodyMedium, theme.scheme.onSurface);
        // A Latin file name still starts at the row's start edge in Arabic.
        name->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (ui::kitEnv(this)->isAr() ? Qt::AlignRight : Qt::AlignLeft));
        line->addWidget(name, 1);
        QString size = fileSizeText(f.size);
        line->addWidget(plainLabel(size, row, ui::TextRole::labelMedium, theme.scheme.onSurfaceVariant));
        if (!f.isValid)
            line->addWidget(plainLabel(ui::tx(this, "File Too Large", "حجم الملف يتعدى الحد الأقصى"), row, ui::TextRole::labelMedium,
                                       theme.scheme.error));
        auto* remove = new ui::AppToneButton(ui::tx(this, "Remove", "إزالة"), ui::AppToneButton::Kind::outlined, theme.scheme.error,
                                             ui::ActionGlyph::cross, 30, row);
        connect(remove, &QPushButton::clicked, this, [this, f] {
            if (!m_busy)
                m_deps.files->add(UploadNotificationHandlerEvent::RemoveFile{f});
        });
        line->addWidget(remove);
        m_rows->addWidget(row);
    }
}

void UploadFilesContent::showUploaded()
{
    qDeleteAll(m_rowsHost->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const auto& s = m_deps.operations->state().uploadFileState;
    const ui::Theme& theme = ui::themeOf(this);
    const bool ar = ui::kitEnv(this)->isAr();
    if (s.is(Kind::error) && s.failure()) {
        say(ui::kitEnv(this)->text(s.failure()->exception.message()), true);
        return;
    }
    if (!s.is(Kind::loaded))
        return;
    m_uploaded = s.userUploadedFiles().value_or(QList<UploadedFile>{});
    if (m_uploaded.isEmpty())
        say(ui::tx(this, "No files were uploaded", "لم تُرفع ملفات"), false);
    for (int i = 0; i < m_uploaded.size(); ++i) {
        auto* row = new QWidget(m_rowsHost);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(plainLabel(uploadedFileName(i + 1, m_uploaded[i].fileName, ar), row, ui::TextRole::bodyMedium,
                                   theme.scheme.onSurface),
                        1);
        // Only pictures and PDFs open, and only inside the app.
        if (previewsInApp(uploadedFileKind(m_uploaded[i].fileName))) {
            auto* open = new ui::AppToneButton(ui::tx(this, "Preview", "معاينة"), ui::AppToneButton::Kind::outlined, theme.scheme.primary,
                                               ui::ActionGlyph::invoice, 30, row);
            open->setObjectName(QStringLiteral("previewUploaded"));
            connect(open, &QPushButton::clicked, this, [this, n = i + 1] { openUploaded(n); });
            line->addWidget(open);
        }
        m_rows->addWidget(row);
    }
}

void UploadFilesContent::openUploaded(int n)
{
    if (n < 1 || n > m_uploaded.size())
        return;
    const UploadedFile& f = m_uploaded[n - 1];
    const QString kind = uploadedFileKind(f.fileName);
    if (previewsInApp(kind))
        showUploadedFilePreview(this, QUrl(f.url), kind, m_deps.fetch);
}

void UploadFilesContent::send()
{
    if (m_busy || m_answered)
        return;
    QStringList paths;
    for (const FileValue& f : m_deps.files->heldFiles())
        if (f.isValid)
            paths << f.file.path;
    if (paths.isEmpty()) {
        say(ui::tx(this, "Browse files", "اختر ملفات أو صورًا للتحميل"), false);
        return;
    }
    m_busy = true;
    m_send->setLoading(true);
    say(QString(), false);
    auto notification = m_notification;
    [](QPointer<UploadFilesContent> self, std::shared_ptr<bool> alive, std::shared_ptr<DynamicUploadFilesNotificationEntity> n,
       QStringList paths) -> QCoro::Task<> {
        // Read off the UI thread; a file gone since it was picked fails the answer here.
        auto reading = QtConcurrent::run([n, paths] { return n->toParams_(paths); });
        Result<SendNotificationResponseParams> params = co_await reading;
        if (!*alive || !self)
            co_return;
        if (!params) {
            self->m_busy = false;
            self->m_send->setLoading(false);
            self->say(ui::tx(self, "A picked file can no longer be read; pick it again", "لم يعد بالإمكان قراءة ملف مختار؛ اختره مجدداً"),
                      true);
            co_return;
        }
        self->m_sent = true;
        self->m_deps.operations->add(NotificationOperationsEvent::SendResponse{std::move(*params), n});
    }(this, m_alive, notification, paths);
}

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
        m_send->setLoading(false);
        ui::closeModalOf(this);
    } else if (h.is(Kind::error) && h.failure()) {
        m_sent = false;
        m_busy = false;
        m_send->setLoading(false);
        say(ui::kitEnv(this)->text(h.failure()->exception.message()), true);
    }
}

QStringList UploadFilesContent::rowTexts() const
{
    QStringList out;
    for (const QLabel* l : m_rowsHost->findChildren<QLabel*>())
        out << l->text();
    return out;
}

void showUploadFiles(QWidget* from, std::shared_ptr<DynamicUploadFilesNotificationEntity> notification, UploadFilesDeps deps)
{
    if (!from || !notification || !deps.operations || !deps.files)
        return;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    const bool ar = ui::kitEnv(from)->isAr();
    QString heading = ui::tx(from, "Uploaded Files:", "الملفات المرفقة");
    if (notification->metadata.isRead())
        heading = ui::tx(from, "Notification Details", "تفاصيل الإشعار");
    column->addWidget(new ui::AppModalHeader(heading, [body, sound = deps.sound] { closeAfterSound(body, sound); }));
    // The answered view shows the title on its own card.
    if (!notification->metadata.isRead())
        column->addWidget(plainLabel(notification->title.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString(), body,
                                     ui::TextRole::titleMedium, ui::themeOf(from).scheme.onSurface));
    column->addWidget(new UploadFilesContent(std::move(notification), std::move(deps), body));
    ui::AdaptiveModalOptions options;
    // Picked files are not lost to a stray click beside the modal.
    options.isDismissible = false;
    ui::showAdaptiveModal(from, body, options);
}

} // namespace tavrin::notifications
