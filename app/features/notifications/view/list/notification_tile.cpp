#include "features/notifications/view/list/notification_tile.h"

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_tone_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::notifications {

namespace {

// Deep in a light look, bright in a dark one, so the chip's text reads on its own tint.
QColor toneColor(PriorityTone tone, bool dark)
{
    switch (tone) {
    case PriorityTone::green:
        return dark ? QColor(0x81C784) : QColor(0x1B5E20);
    case PriorityTone::purple:
        return dark ? QColor(0xCE93D8) : QColor(0x6A1B9A);
    case PriorityTone::red:
        return dark ? QColor(0xEF9A9A) : QColor(0xB71C1C);
    case PriorityTone::orange:
        break;
    }
    return dark ? QColor(0xFFB74D) : QColor(0x9A3A00);
}

QString inLanguage(const QWidget* w, const LangMap& map)
{
    const bool ar = ui::kitEnv(w)->isAr();
    const QString text = map.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString();
    return text.isEmpty() ? map.value(QStringLiteral("en")).toString() : text;
}

} // namespace

NotificationTile::NotificationTile(NotificationPtr notification, NotificationTileEnv env, QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)), m_env(std::move(env))
{
    setObjectName(QStringLiteral("notificationTile"));
    build();
}

void NotificationTile::build()
{
    const ui::Theme& theme = ui::themeOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    const PriorityStyle priority = priorityStyleOf(m_notification->metadata.priority);
    ui::AppStatusChip::Options chip;
    chip.color = toneColor(priority.tone, theme.isDark());
    top->addWidget(new ui::AppStatusChip(priority.label, chip, this));
    top->addStretch(1);
    top->addWidget(plainLabel(localTimeText(m_notification->metadata.updatedAt), ui::TextRole::labelSmall,
                              theme.scheme.onSurfaceVariant, this));
    column->addLayout(top);

    column->addWidget(plainLabel(inLanguage(this, m_notification->title), ui::TextRole::titleSmall, theme.scheme.onSurface, this));
    column->addWidget(plainLabel(inLanguage(this, m_notification->message), ui::TextRole::bodyMedium, theme.scheme.onSurfaceVariant, this));

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    const bool read = m_notification->metadata.isRead();
    if (auto* option = dynamic_cast<DynamicOptionNotificationEntity*>(m_notification.get())) {
        if (read) {
            if (auto sent = option->sentResp()) {
                auto* chosen = plainLabel(ui::tx(this, "Sent: ", "تم الإرسال: ") + inLanguage(this, *sent), ui::TextRole::labelMedium,
                                          theme.scheme.onSurface, this);
                actions->addWidget(chosen);
            }
        } else {
            for (const OptionDetailEntity& o : option->optionsDetails) {
                QColor tone(o.color);
                if (!tone.isValid())
                    tone = theme.scheme.primary;
                auto* b = new ui::AppToneButton(inLanguage(this, o.display), ui::AppToneButton::Kind::filled, tone, std::nullopt, 34, this);
                const QJsonValue value = o.value;
                connect(b, &QPushButton::clicked, this, [this, option, value, b] { press(option->toParams_(value), b); });
                m_buttons.append(b);
                actions->addWidget(b);
            }
        }
    } else if (auto selection = std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(m_notification)) {
        auto* b = new ui::AppToneButton(read ? ui::tx(this, "View", "عرض") : ui::tx(this, "Review", "مراجعة"),
                                        ui::AppToneButton::Kind::outlined, theme.scheme.primary, std::nullopt, 34, this);
        connect(b, &QPushButton::clicked, this, [this, selection] {
            if (m_env.openSelection)
                m_env.openSelection(selection, this);
        });
        actions->addWidget(b);
    } else if (auto upload = std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(m_notification)) {
        auto* b = new ui::AppToneButton(read ? ui::tx(this, "Review Uploaded Files", "عرض الملفات")
                                             : ui::tx(this, "Upload Files", "رفع الملفات"),
                                        ui::AppToneButton::Kind::outlined, theme.scheme.primary, std::nullopt, 34, this);
        connect(b, &QPushButton::clicked, this, [this, upload] {
            if (m_env.openUpload)
                m_env.openUpload(upload, this);
        });
        actions->addWidget(b);
    } else if (auto* markRead = dynamic_cast<MarkReadNotificationEntity*>(m_notification.get()); markRead && !read) {
        auto* b = new ui::AppToneButton(ui::tx(this, "Mark AS Read", "تعليم كمقروء"), ui::AppToneButton::Kind::outlined,
                                        theme.scheme.primary, ui::ActionGlyph::check, 34, this);
        connect(b, &QPushButton::clicked, this, [this, markRead, b] { press(markRead->toParams(), b); });
        m_buttons.append(b);
        actions->addWidget(b);
    }
    actions->addStretch(1);
    column->addLayout(actions);
}

void NotificationTile::press(SendNotificationResponseParams params, ui::AppToneButton* button)
{
    if ((m_env.answering && m_env.answering()) || !m_env.send)
        return;
    m_pressed = button;
    setAnswering(true);
    m_env.send(std::move(params), m_notification);
}

void NotificationTile::setAnswering(bool answering)
{
    for (const auto& b : m_buttons)
        if (b)
            b->setEnabled(!answering);
    if (m_pressed)
        m_pressed->setLoading(answering);
    if (!answering)
        m_pressed.clear();
}

} // namespace tavrin::notifications
