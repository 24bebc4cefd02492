/*
 * Shows a selection notification as a table in a modal and sends the user's choices as its answer.
 * Ticks and drop-downs write straight into the notification's selectedRows, and confirm() hands
 * the params made from that same notification to the operations bloc. The bloc's state comes back
 * through follow(), which updates the button and status line and closes the modal once this
 * notification's answer is loaded. A notification already read gets the same table without ticks,
 * drop-downs or a visible action bar.
 */
#include "features/notifications/view/modals/selection_response_modal.h"

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/scalar_text.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_tick_box.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/plain_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::notifications {

namespace {

// An object is taken as a text per language and other values are shown as they are. The fallback
// goes by the key being present, not by its content: in Arabic, an object with just "en" shows the
// English text, while one that has an "ar" entry shows that entry whatever it holds.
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

// Builds the whole table once from the rows as they stand. The handlers below keep row numbers and
// not references, so selectedRows must keep its length and order while this widget lives.
SelectionResponseContent::SelectionResponseContent(std::shared_ptr<DynamicSelectionNotificationEntity> notification,
                                                   std::shared_ptr<NotificationOperationsBloc> operations, QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)), m_operations(std::move(operations))
{
    setObjectName(QStringLiteral("selectionResponse"));
    const ui::Theme& theme = ui::themeOf(this);
    // Fixed for the widget's life: a read state that changes later does not turn the table into
    // its read-only form.
    m_editable = !m_notification->metadata.isRead();
    // The table edits a working copy made afresh from the rows as received.
    m_notification->selectedRows = m_notification->rows;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const bool ar = ui::kitEnv(this)->isAr();
    auto lang = [ar](const LangMap& m) { return m.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString(); };
    column->addWidget(plainLabel(lang(m_notification->message), this, ui::TextRole::bodyMedium, theme.scheme.onSurfaceVariant));

    m_band = new QFrame(this);
    m_band->setObjectName(QStringLiteral("orderItemsBand"));
    // The id selector limits the style to the band, so the label inside it does not take on the
    // background and corners. HexArgb is needed because the plain colour name drops the alpha,
    // which would turn the 10 percent tint solid.
    m_band->setStyleSheet(QStringLiteral("#orderItemsBand { background: %1; border-radius: 6px; }")
                              .arg(ui::withOpacity(theme.scheme.primary, 0.10).name(QColor::HexArgb)));
    auto* bandRow = new QHBoxLayout(m_band);
    bandRow->setContentsMargins(12, 0, 12, 0);
    auto* bandLabel = plainLabel(ui::tx(this, "Order Items", "عناصر الطلب"), m_band, ui::TextRole::labelLarge, theme.scheme.primary);
    bandLabel->setWordWrap(false);
    bandRow->addWidget(bandLabel);
    bandRow->addStretch(1);
    column->addWidget(m_band);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("itemsTable"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* cells = new QWidget(scroll);
    auto* grid = new QGridLayout(cells);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    scroll->setWidget(cells);
    m_table = scroll;
    // The tick column occupies grid column 0 when the table is editable, so data column c sits at
    // c + 1; in a read table it sits at c.
    const int first = m_editable ? 1 : 0;
    if (m_editable) {
        m_all = new ui::AppTickBox(true, {}, 22, cells);
        m_all->setAccessibleName(ui::tx(this, "Select all", "تحديد الكل"));
        grid->addWidget(m_all, 0, 0);
        grid->setColumnStretch(0, 0);
    }
    const auto& details = m_notification->selectionDetails;
    for (int c = 0; c < details.size(); ++c) {
        auto* head = plainLabel(lang(details[c].display), cells, ui::TextRole::labelLarge, theme.scheme.onSurface);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, c + first);
        // Grid stretches are whole numbers, so the share is scaled up before the cast: 0.25
        // becomes 250, where a direct cast would give 0. The share is looked up by the English
        // heading in both languages, so the widths do not depend on the interface language.
        grid->setColumnStretch(c + first, int(columnShareOf(details[c].display.value(QStringLiteral("en")).toString()) * 1000));
    }
    for (int r = 0; r < m_notification->selectedRows.size(); ++r) {
        if (m_editable) {
            auto* check = new ui::AppTickBox(true, {}, 22, cells);
            // Keeps the row's flag and the "select all" box in step with the tick.
            connect(check, &QAbstractButton::toggled, this, [this, r](bool on) {
                m_notification->selectedRows[r].isSelected = on;
                const bool all = std::ranges::all_of(m_checks, [](ui::AppTickBox* b) { return b->isChecked(); });
                // Blocked because the box's own handler sets every row: clearing one tick out of
                // three would otherwise clear the box, and its signal would clear the other two.
                const QSignalBlocker quiet(m_all);
                m_all->setChecked(all);
            });
            m_checks.append(check);
            grid->addWidget(check, r + 1, 0);
        }
        const QJsonObject values = m_notification->selectedRows[r].values;
        for (int c = 0; c < details.size(); ++c) {
            const QJsonValue v = values.value(details[c].key);
            // A drop-down needs a whole number above zero. toInteger() gives 0 for a fraction, so
            // 3 becomes a drop-down while 0, 2.5 or a text falls to the plain label, as does any
            // value in a read table.
            if (details[c].dropDown && m_editable && v.isDouble() && v.toInteger() > 0) {
                QVector<ui::AppDropdownOption> choices;
                for (int n : dropDownChoices(v.toInteger()))
                    choices.append({n, QString::number(n)});
                const QString key = details[c].key;
                auto* box = new ui::AppLabeledDropdown(QString(), int(v.toInteger()), choices, [this, r, key](QVariant picked) {
                    // The pick goes into the working copy under the column's key, so the rows as
                    // received stay as they were.
                    m_notification->selectedRows[r].values.insert(key, picked.toInt());
                }, cells);
                m_dropDowns.append(box);
                grid->addWidget(box, r + 1, c + first);
            } else {
                auto* cell = plainLabel(cellText(this, v), cells, ui::TextRole::bodyMedium, theme.scheme.onSurface);
                cell->setAlignment(Qt::AlignCenter);
                grid->addWidget(cell, r + 1, c + first);
            }
        }
    }
    // The heading is row 0 and the data rows follow, so this is the empty row after the last one.
    // It takes the spare height and keeps a short table at the top: with 3 rows it is row 4.
    grid->setRowStretch(int(m_notification->selectedRows.size()) + 1, 1);
    // Connected after the loop, when m_checks is complete. While the ticks are being set one by
    // one, their handlers may clear the box for a moment, but with its signals blocked this loop
    // does not restart, and the last tick that changes leaves the box right.
    if (m_all)
        connect(m_all, &QAbstractButton::toggled, this, [this](bool on) {
            for (ui::AppTickBox* b : m_checks)
                b->setChecked(on);
        });
    column->addWidget(scroll);
    column->addStretch(1);

    // The action bar, only while unanswered: the status area and the button, three parts to one.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("selectionActions"));
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 4, 0, 0);
    line->setSpacing(8);
    auto* status = new QWidget(bar);
    auto* statusLine = new QHBoxLayout(status);
    statusLine->setContentsMargins(0, 0, 0, 0);
    statusLine->setSpacing(6);
    statusLine->addStretch(1);
    m_statusIcon = new QLabel(status);
    m_statusIcon->hide();
    statusLine->addWidget(m_statusIcon);
    m_status = plainLabel(QString(), status, ui::TextRole::bodyMedium, theme.scheme.primary);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->hide();
    statusLine->addWidget(m_status);
    statusLine->addStretch(1);
    line->addWidget(status, 3);
    m_confirm = new ui::AppActionButton(ui::tx(this, "Confirm", "تأكيد"), bar);
    m_confirm->setObjectName(QStringLiteral("confirmSelection"));
    m_confirm->setOnPressed([this] { confirm(); });
    m_confirm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->addWidget(m_confirm, 1);
    // The bar is built for a read notification too and merely hidden, so follow() can use the
    // button and status labels without testing for null.
    bar->setVisible(m_editable);
    column->addWidget(bar);
    m_watch = connect(m_operations.get(), &BlocBase::stateChanged, this, &SelectionResponseContent::follow);
    // Run once by hand, as the signal reports just later changes and the bloc may already hold a
    // state to show.
    follow();
}

SelectionResponseContent::~SelectionResponseContent()
{
    // The bloc is shared and can outlive this widget. Cutting the link here keeps follow() from
    // running once the members it reads are gone; QObject's own destructor would drop it only
    // after that.
    disconnect(m_watch);
}

// Sizes the band and the table from the window and not from this widget, whose own height depends
// on them. At a window height of 1000 the band is 35 and the table 350, or 300 when read; at 600
// the band would be 21 and is held at 28. A height of zero or less leaves the sizes as they were.
void SelectionResponseContent::fitTo(QSize window)
{
    if (window.height() <= 0)
        return;
    m_band->setFixedHeight(std::max(28, int(window.height() * 0.035)));
    m_table->setFixedHeight(int(window.height() * (m_editable ? 0.35 : 0.30)));
}

void SelectionResponseContent::fitToWindow()
{
    // Until it is placed in a modal the widget can be its own window, and fitting to itself would
    // make its size feed back into its children.
    if (window() && window() != this)
        fitTo(window()->size());
}

void SelectionResponseContent::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitToWindow();
}

void SelectionResponseContent::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    fitToWindow();
}

void SelectionResponseContent::confirm()
{
    // One press, one answer: presses while it runs are ignored.
    if (m_operations->state().historyState.is(NotificationOperationsState::Kind::loading) && m_sent)
        return;
    // Set before the event is added, so follow() already counts the answer as this widget's own if
    // a state arrives before add() returns.
    m_sent = true;
    m_operations->add(NotificationOperationsEvent::SendResponse{m_notification->toParams(), m_notification});
}

// Translates the bloc's state into the button, the status line and the closing of the modal. It
// runs for each state change, including those caused by other notifications, so the last part acts
// only on an answer sent from here.
void SelectionResponseContent::follow()
{
    const NotificationFeatureState& s = m_operations->state();
    // States that belong to a file download leave the button and status as they are.
    if (s.isDownloadFile)
        return;
    const ui::Theme& theme = ui::themeOf(this);
    const auto& h = s.historyState;
    using K = NotificationOperationsState::Kind;
    // The button: a spinner while sending, a tick once answered, else its label.
    m_confirm->setBusy(h.is(K::loading));
    const bool done = h.is(K::loaded);
    m_confirm->setIconOnly(done);
    m_confirm->setAppIcon(done ? std::optional(ui::AppIcon::check) : std::nullopt);
    m_confirm->setLabel(done ? QString() : ui::tx(this, "Confirm", "تأكيد"));
    QString text;
    std::optional<ui::AppIcon> icon;
    QColor color = theme.scheme.primary;
    // At most one of the two texts applies: the server's reply in the interface language, or the
    // failure's message with an icon and the error colour. In the other states the text is empty,
    // which hides the line and clears an earlier failure when a new attempt starts.
    if (done && h.resp()) {
        text = h.resp()->resolve(ui::kitEnv(this)->languageCode());
    } else if (h.is(K::error) && h.failure()) {
        text = ui::kitEnv(this)->text(h.failure()->exception.message());
        icon = h.failure()->icon == FailureIcon::NetworkCheck ? ui::AppIcon::wifi : ui::AppIcon::errorCircle;
        color = theme.scheme.error;
    }
    ui::setLabelColor(m_status, color);
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
    if (icon)
        m_statusIcon->setPixmap(ui::iconPixmap(*icon, 18, color));
    m_statusIcon->setVisible(icon.has_value());
    if (!m_sent)
        return;
    // Closes only when the loaded answer is for this very notification object, compared by
    // pointer. The flag is cleared first, so another state arriving during the closing does not
    // close the modal twice.
    if (done && h.notification() == m_notification) {
        m_sent = false;
        ui::closeModalOf(this);
    } else if (h.is(K::error)) {
        // After a failure the table stays open with its choices, and a later state counts again
        // only once the user presses Confirm anew.
        m_sent = false;
    }
}

// Assembles the modal's body and shows it; without a source widget, a notification or a bloc it
// does nothing. The sound may be null here, as it is not among the tested arguments and is just
// passed on when the header's button is pressed.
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
    // Read now because the notification is moved into the content below, after which the local
    // pointer is empty.
    const QString title = notification->title.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString();
    // The title is the server's text: shown as its characters below the kit's header.
    column->addWidget(new ui::AppModalHeader(ui::tx(from, "Notification Details", "تفاصيل الإشعار"),
                                             [body, sound] { closeAfterSound(body, sound); }));
    column->addWidget(plainLabel(title, body, ui::TextRole::titleMedium, ui::themeOf(from).scheme.onSurface));
    auto* content = new SelectionResponseContent(std::move(notification), std::move(operations), body);
    column->addWidget(content);
    // Sized before the modal measures it.
    if (QWidget* window = from->window())
        content->fitTo(window->size());
    ui::AdaptiveModalOptions options;
    // A stray click beside the table keeps the user's choices.
    options.isDismissible = false;
    ui::showAdaptiveModal(from, body, options);
}

} // namespace tavrin::notifications
