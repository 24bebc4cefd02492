#include "features/notifications/view/modals/selection_response_modal.h"

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/scalar_text.h"
#include "core/utils/widgets/buttons/app_tone_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/plain_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::notifications {

namespace {

QString cellText(const QWidget* w, const QJsonValue& v)
{
    if (v.isObject()) {
        const QJsonObject m = v.toObject();
        const QString lang = ui::kitEnv(w)->isAr() ? QStringLiteral("ar") : QStringLiteral("en");
        return scalarText(m.contains(lang) ? m.value(lang) : m.value(QStringLiteral("en")));
    }
    return scalarText(v);
}

} // namespace

SelectionResponseContent::SelectionResponseContent(std::shared_ptr<DynamicSelectionNotificationEntity> notification,
                                                   std::shared_ptr<NotificationOperationsBloc> operations, QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)), m_operations(std::move(operations))
{
    setObjectName(QStringLiteral("selectionResponse"));
    const ui::Theme& theme = ui::themeOf(this);
    m_editable = !m_notification->metadata.isRead();
    // The table edits a working copy made afresh from the rows as received.
    m_notification->selectedRows = m_notification->rows;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const bool ar = ui::kitEnv(this)->isAr();
    auto lang = [ar](const LangMap& m) { return m.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString(); };
    column->addWidget(plainLabel(lang(m_notification->message), this, ui::TextRole::bodyMedium, theme.scheme.onSurfaceVariant));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    m_all = new QCheckBox(this);
    m_all->setChecked(true);
    m_all->setEnabled(m_editable);
    grid->addWidget(m_all, 0, 0);
    grid->setColumnStretch(0, 0);
    const auto& details = m_notification->selectionDetails;
    for (int c = 0; c < details.size(); ++c) {
        auto* head = plainLabel(lang(details[c].display), this, ui::TextRole::labelLarge, theme.scheme.onSurface);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, c + 1);
        grid->setColumnStretch(c + 1, int(columnShareOf(details[c].display.value(QStringLiteral("en")).toString()) * 1000));
    }
    for (int r = 0; r < m_notification->selectedRows.size(); ++r) {
        auto* check = new QCheckBox(this);
        check->setChecked(true);
        check->setEnabled(m_editable);
        connect(check, &QCheckBox::toggled, this, [this, r](bool on) {
            m_notification->selectedRows[r].isSelected = on;
            const bool all = std::ranges::all_of(m_checks, [](QCheckBox* b) { return b->isChecked(); });
            const QSignalBlocker quiet(m_all);
            m_all->setChecked(all);
        });
        m_checks.append(check);
        grid->addWidget(check, r + 1, 0);
        const QJsonObject values = m_notification->selectedRows[r].values;
        for (int c = 0; c < details.size(); ++c) {
            const QJsonValue v = values.value(details[c].key);
            if (details[c].dropDown && m_editable && v.isDouble() && v.toInteger() > 0) {
                auto* box = new QComboBox(this);
                for (int n : dropDownChoices(v.toInteger()))
                    box->addItem(QString::number(n), n);
                box->setCurrentIndex(box->count() - 1);
                const QString key = details[c].key;
                connect(box, &QComboBox::currentIndexChanged, this, [this, r, key, box](int) {
                    m_notification->selectedRows[r].values.insert(key, box->currentData().toInt());
                });
                m_dropDowns.append(box);
                grid->addWidget(box, r + 1, c + 1);
            } else {
                auto* cell = plainLabel(cellText(this, v), this, ui::TextRole::bodyMedium, theme.scheme.onSurface);
                cell->setAlignment(Qt::AlignCenter);
                grid->addWidget(cell, r + 1, c + 1);
            }
        }
    }
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* b : m_checks)
            b->setChecked(on);
    });
    column->addLayout(grid);

    m_status = plainLabel(QString(), this, ui::TextRole::bodyMedium, theme.scheme.error);
    m_status->hide();
    column->addWidget(m_status);
    m_confirm = new ui::AppToneButton(ui::tx(this, "Confirm", "تأكيد"), ui::AppToneButton::Kind::filled, theme.scheme.primary,
                                      std::nullopt, 40, this);
    m_confirm->setVisible(m_editable);
    connect(m_confirm, &QPushButton::clicked, this, &SelectionResponseContent::confirm);
    column->addWidget(m_confirm, 0, Qt::AlignTrailing);
    column->addStretch(1);
    m_watch = connect(m_operations.get(), &BlocBase::stateChanged, this, &SelectionResponseContent::follow);
}

SelectionResponseContent::~SelectionResponseContent()
{
    disconnect(m_watch);
}

void SelectionResponseContent::confirm()
{
    // One press, one answer: presses while it runs are ignored.
    if (m_operations->state().historyState.is(NotificationOperationsState::Kind::loading) && m_sent)
        return;
    m_sent = true;
    m_status->hide();
    m_operations->add(NotificationOperationsEvent::SendResponse{m_notification->toParams(), m_notification});
}

void SelectionResponseContent::follow()
{
    if (!m_sent)
        return;
    const NotificationFeatureState& s = m_operations->state();
    if (s.isDownloadFile)
        return;
    const auto& h = s.historyState;
    m_confirm->setLoading(h.is(NotificationOperationsState::Kind::loading));
    if (h.is(NotificationOperationsState::Kind::loaded) && h.notification() == m_notification) {
        m_sent = false;
        ui::closeModalOf(this);
    } else if (h.is(NotificationOperationsState::Kind::error) && h.failure()) {
        m_sent = false;
        m_status->setText(ui::kitEnv(this)->text(h.failure()->exception.message()));
        m_status->show();
    }
}

void showSelectionResponse(QWidget* from, std::shared_ptr<DynamicSelectionNotificationEntity> notification,
                           std::shared_ptr<NotificationOperationsBloc> operations, std::shared_ptr<NotificationSound> sound)
{
    if (!from || !notification || !operations)
        return;
    operations->add(NotificationOperationsEvent::Started{});
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    const bool ar = ui::kitEnv(from)->isAr();
    const QString title = notification->title.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString();
    // The title is the server's text: shown as its characters below the kit's header.
    column->addWidget(new ui::AppModalHeader(ui::tx(from, "Notification Details", "تفاصيل الإشعار"),
                                             [body, sound] { closeAfterSound(body, sound); }));
    column->addWidget(plainLabel(title, body, ui::TextRole::titleMedium, ui::themeOf(from).scheme.onSurface));
    column->addWidget(new SelectionResponseContent(std::move(notification), std::move(operations), body));
    ui::AdaptiveModalOptions options;
    // A stray click beside the table keeps the user's choices.
    options.isDismissible = false;
    ui::showAdaptiveModal(from, body, options);
}

} // namespace tavrin::notifications
