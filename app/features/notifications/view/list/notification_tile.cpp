/*
 * Builds the widgets of one notification: a tile with title, time and urgency over a card that
 * opens and closes. The card draws its text and actions from the shared notification and reaches
 * the outside through the tile's NotificationTileEnv, whose callbacks may be unset and are tested
 * before use. Opening builds the full message and the buttons for the notification's kind; closing
 * discards them. An answer travels from a button through press(), which marks the tile as
 * answering and then calls send. The answering flag lives in the card, so it survives closing and
 * is applied again to the buttons of the next opening.
 */
#include "features/notifications/view/list/notification_tile.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/notifications/support/notification_display.h"
#include "features/notifications/view/components/notification_buttons.h"
#include "features/notifications/view/components/plain_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin::notifications {

namespace {

// Deep in a light look, bright in a dark one, so the chip's text reads on its own tint.
QColor toneColor(PriorityTone tone, bool dark)
{
    // Orange leaves the switch and takes the return below it, so a tone value without a case of
    // its own is shown as orange too.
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

// The interface language with English as the fallback, used when the entry is missing and also
// when it is there but empty. With an Arabic interface, a map holding just "en": "Hello" yields
// "Hello". If English is missing as well the result is an empty string, so callers must cope with
// a blank text.
QString inLanguage(const QWidget* w, const LangMap& map)
{
    const bool ar = ui::kitEnv(w)->isAr();
    const QString text = map.value(ar ? QStringLiteral("ar") : QStringLiteral("en")).toString();
    return text.isEmpty() ? map.value(QStringLiteral("en")).toString() : text;
}

// Fixed to two locales, so dates and times follow the app's language and not the system's regional
// settings.
QLocale localeOf(const QWidget* w)
{
    return ui::kitEnv(w)->isAr() ? QLocale(QLocale::Arabic) : QLocale(QLocale::English, QLocale::UnitedStates);
}

// An upward chevron marks the open card and a downward one the collapsed card. The caller connects
// the click, as the two directions call setExpanded() with opposite values.
ui::KitIconButton* chevronButton(QWidget* parent, bool up)
{
    auto* b = roundIconButton(parent, up ? ui::Glyph::chevronUp : ui::Glyph::chevronDown);
    b->setAccessibleName(up ? QStringLiteral("collapse") : QStringLiteral("expand"));
    return b;
}

QLabel* iconLabel(QWidget* parent, NotificationKind kind)
{
    auto* l = new QLabel(parent);
    // The pixmap is rendered in device pixels and then told its ratio, so it stays sharp and still
    // measures 22 logical pixels. At a ratio of 1.5 it is 33 pixels wide and is drawn as 22 inside
    // the 24 pixel box; without setDevicePixelRatio it would count as 33 and overflow the box.
    const qreal dpr = parent->devicePixelRatioF();
    QPixmap pm = kindIcon(kind, ui::themeOf(parent).scheme.primary, int(22 * dpr));
    pm.setDevicePixelRatio(dpr);
    l->setPixmap(pm);
    l->setFixedSize(24, 24);
    l->setAlignment(Qt::AlignCenter);
    l->setObjectName(QStringLiteral("kindIcon"));
    return l;
}

} // namespace

// The size is passed straight to the icon renderer, so a caller that wants a sharp icon on a
// scaled screen multiplies by the ratio first, as iconLabel() does. Informative notifications keep
// the chat icon set before the switch.
QPixmap kindIcon(NotificationKind kind, const QColor& color, int size)
{
    ui::AppIcon icon = ui::AppIcon::chat;
    switch (kind) {
    case NotificationKind::option:
        icon = ui::AppIcon::checkCircle;
        break;
    case NotificationKind::uploadFiles:
        icon = ui::AppIcon::doubleArrowUp;
        break;
    case NotificationKind::selection:
        icon = ui::AppIcon::tableGrid;
        break;
    case NotificationKind::taskAssign:
        icon = ui::AppIcon::calendar;
        break;
    case NotificationKind::ticket:
        icon = ui::AppIcon::headset;
        break;
    case NotificationKind::informative:
        break;
    }
    return ui::iconPixmap(icon, size, color);
}

// Builds just the collapsed line; the open part waits for setExpanded(true), so a list of closed
// cards carries no action buttons. The env pointer is borrowed and read again at each press, so it
// must stay valid as long as the card can be used: the tile passes the address of its own member.
NotificationContent::NotificationContent(NotificationPtr notification, const NotificationTileEnv* env, QWidget* parent)
    : QFrame(parent), m_notification(std::move(notification)), m_env(env)
{
    setObjectName(QStringLiteral("notificationContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 8, 6);
    column->setSpacing(0);
    const ui::Theme& theme = ui::themeOf(this);

    m_collapsed = new QWidget(this);
    auto* line = new QHBoxLayout(m_collapsed);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(iconLabel(m_collapsed, m_notification->kind()));
    auto* message = new ElidedLine(inLanguage(this, m_notification->message), m_collapsed);
    message->setObjectName(QStringLiteral("collapsedMessage"));
    message->setFont(theme.font(ui::TextRole::bodyMedium));
    ui::setLabelColor(message, theme.scheme.onSurfaceVariant);
    // The message takes the spare width, which keeps the expand button at the trailing edge
    // whatever the length of the text.
    line->addWidget(message, 1);
    auto* expand = chevronButton(m_collapsed, false);
    connect(expand, &QAbstractButton::clicked, this, [this] { setExpanded(true); });
    line->addWidget(expand);
    m_toggle = expand;
    column->addWidget(m_collapsed);
}

// Swaps the card between its two forms. The collapsed line is hidden and shown again, while the
// open part is made and thrown away. m_toggle moves with the swap, so toggle() names the button
// that is on show and actions() can leave it out.
void NotificationContent::setExpanded(bool expanded)
{
    // Without this return a second setExpanded(true) would build another open part over the first
    // and lose track of it, and a repeated call would scroll the list for nothing.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // The cast holds because the constructor installs a QVBoxLayout as this widget's layout.
    auto* column = static_cast<QVBoxLayout*>(layout());
    const ui::Theme& theme = ui::themeOf(this);
    if (expanded) {
        // Built anew at each opening, so a selection's action clears the last outcome each time.
        m_open = new QWidget(this);
        auto* open = new QVBoxLayout(m_open);
        open->setContentsMargins(0, 0, 0, 0);
        open->setSpacing(6);
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(iconLabel(m_open, m_notification->kind()));
        top->addStretch(1);
        auto* collapse = chevronButton(m_open, true);
        connect(collapse, &QAbstractButton::clicked, this, [this] { setExpanded(false); });
        top->addWidget(collapse);
        open->addLayout(top);
        auto* message = plainLabel(inLanguage(this, m_notification->message), ui::TextRole::bodySmall, theme.scheme.onSurface, m_open);
        message->setObjectName(QStringLiteral("openMessage"));
        open->addWidget(message);
        // m_open must be set by now, since buildActions() parents its buttons to it.
        buildActions(open);
        m_collapsed->hide();
        column->addWidget(m_open);
        m_open->show();
        m_toggle = collapse;
    } else {
        // The answer buttons go away with the open part, so they leave the list first and
        // setAnswering() below no longer touches them.
        m_answers.clear();
        // Later: the press that closes the card is still being delivered to one of its buttons.
        if (m_open) {
            m_open->hide();
            m_open->deleteLater();
            // Cleared at once although the widget lives until the event loop runs again, so
            // actions() reports no buttons from here on and a new opening starts from a fresh
            // widget.
            m_open = nullptr;
        }
        m_collapsed->show();
        // The collapsed line holds a single icon button, the expand chevron, so a search by type
        // finds it.
        m_toggle = m_collapsed->findChild<ui::KitIconButton*>();
    }
    // Buttons are created enabled. Reapplying the flag disables those built while an answer is
    // still running, as when the card is closed by an answer and opened again before the outcome.
    setAnswering(m_answering);
    if (m_env->reveal)
        if (QWidget* tile = parentWidget())
            m_env->reveal(tile);
}

// Picks the action by the notification's dynamic type and appends one row of buttons. Buttons that
// send an answer directly also go into m_answers, so setAnswering() can disable them; those that
// open another view do not. A notification that matches no branch, or one to mark as read that
// already is, gets an empty row.
void NotificationContent::buildActions(QVBoxLayout* into)
{
    const ui::Theme& theme = ui::themeOf(this);
    const bool read = m_notification->metadata.isRead();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The leading stretch pushes a lone button to the trailing edge. The sent response adds a
    // second stretch after itself and so ends up centred.
    row->addStretch(1);
    QWidget* host = m_open;
    if (auto option = std::dynamic_pointer_cast<DynamicOptionNotificationEntity>(m_notification)) {
        auto* divider = new QFrame(host);
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
        into->addWidget(divider);
        if (read) {
            if (auto sent = option->sentResp()) {
                row->addWidget(plainLabel(ui::tx(this, "  Sent Response", "  الرد المرسل :"), ui::TextRole::labelLarge,
                                          theme.scheme.onSurfaceVariant, host));
                // A missing colour becomes an empty string, which QColor reads as invalid, so it
                // takes the theme's primary colour just as an unreadable one does.
                QColor tone(option->sentRespColor().value_or(QString()));
                tone = tone.isValid() ? tone : theme.scheme.primary;
                // The backend's colours are chosen for a light surface: lifted on a dark one to read.
                if (theme.isDark())
                    tone = ui::mixColor(tone, Qt::white, 0.45);
                auto* chosen = plainLabel(inLanguage(this, *sent), ui::TextRole::labelLarge, tone, host);
                chosen->setObjectName(QStringLiteral("sentResponse"));
                row->addWidget(chosen);
            }
            row->addStretch(1);
        } else {
            row->takeAt(0); // the buttons share the whole width
            for (const OptionDetailEntity& o : option->optionsDetails) {
                QColor tone(o.color);
                if (!tone.isValid())
                    tone = theme.scheme.primary;
                auto* b = new ui::KitPillButton(inLanguage(this, o.display), host);
                ui::KitPillButton::Look look;
                look.fill = ui::withOpacity(tone, 0.10);
                look.hoverFill = ui::withOpacity(tone, 0.50);
                look.shadow = ui::withOpacity(tone, 0.10);
                look.text = theme.scheme.secondary;
                look.borderWidth = 0;
                look.radius = 10;
                look.height = 36;
                look.font = theme.font(ui::TextRole::labelLarge);
                look.stretch = true;
                b->setLook(look);
                b->setObjectName(QStringLiteral("optionButton"));
                b->setCursor(Qt::PointingHandCursor);
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                // The click runs long after this loop, so the handler holds its own copy of the
                // value and a shared pointer to the notification.
                const QJsonValue value = o.value;
                connect(b, &QAbstractButton::clicked, this, [this, option, value] {
                    // Two guards: the card's own flag, set by press(), and the env's check, which
                    // can also report an answer started elsewhere.
                    if (m_answering || (m_env->answering && m_env->answering()))
                        return;
                    const auto params = option->toParams_(value);
                    // Closing empties m_answers but deletes the pressed button later, so this
                    // handler and what it captured stay alive until it returns. press() then finds
                    // no buttons to disable and just records the flag for the next opening.
                    setExpanded(false); // the card closes before the answer goes
                    press(params);
                });
                m_answers.append(b);
                row->addWidget(b, 1);
            }
        }
    } else if (auto selection = std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(m_notification)) {
        // Called at each opening of a selection card, read or not, before its button exists.
        if (m_env->startAnswer)
            m_env->startAnswer();
        if (!read) {
            auto* b = textButton(host, ui::tx(this, "select availability", "تأكيد الكمية"), ui::Glyph::list);
            connect(b, &QAbstractButton::clicked, this, [this, selection] {
                if (m_env->openSelection)
                    m_env->openSelection(selection, this);
            });
            row->addWidget(b);
        }
    } else if (auto upload = std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(m_notification)) {
        // An upload keeps its button after it was answered. Both forms call openUpload with the
        // same arguments; the read state changes the label and icon here.
        auto* b = read ? textButton(host, ui::tx(this, "Review Uploaded Files", "عرض الملفات"), std::nullopt)
                       : textButton(host, ui::tx(this, "Upload Files", "رفع الملفات"), ui::Glyph::update);
        connect(b, &QAbstractButton::clicked, this, [this, upload] {
            if (m_env->openUpload)
                m_env->openUpload(upload, this);
        });
        row->addWidget(b);
    } else if (auto* markRead = dynamic_cast<MarkReadNotificationEntity*>(m_notification.get()); markRead && !read) {
        auto* b = textButton(host, ui::tx(this, "Mark AS Read", "التمييز كمقروء"), ui::Glyph::checkboxOn);
        connect(b, &QAbstractButton::clicked, this, [this, markRead] {
            if (!m_answering && !(m_env->answering && m_env->answering()))
                press(markRead->toParams());
        });
        m_answers.append(b);
        row->addWidget(b);
    }
    into->addLayout(row);
}

QList<QAbstractButton*> NotificationContent::actions() const
{
    QList<QAbstractButton*> out;
    if (m_open)
        for (QAbstractButton* b : m_open->findChildren<QAbstractButton*>())
            if (b != m_toggle)
                out << b;
    return out;
}

// Without a send callback nothing is marked, as no outcome would ever come to enable the buttons
// again. The tile is marked before send runs, so a callback that finishes at once and resets the
// flag is not overwritten afterwards.
void NotificationContent::press(SendNotificationResponseParams params)
{
    if (!m_env->send)
        return;
    if (auto* tile = qobject_cast<NotificationTile*>(parentWidget()))
        tile->setAnswering(true);
    m_env->send(std::move(params), m_notification);
}

void NotificationContent::setAnswering(bool answering)
{
    // The flag is stored even when the card is closed and has no buttons. The list holds guarded
    // pointers, which turn null when a button is destroyed, hence the test in the loop.
    m_answering = answering;
    for (const auto& b : m_answers)
        if (b)
            b->setEnabled(!answering);
}

void NotificationContent::paintEvent(QPaintEvent*)
{
    // The 1 px frame filled as a ring: stroked with antialiasing, the raster engine blends it a
    // pixel at a time, and a tile as wide as the window repainted on every arrival above it cost
    // milliseconds.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(rect());
    QPainterPath ring;
    // With the odd-even rule the area inside both rounded rectangles stays unfilled, leaving just
    // the band between them. The inner rectangle is inset by 1 and its radius is 1 smaller, 11.5
    // against 12.5, which keeps the band equally wide around the corners.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(outer, 12.5, 12.5);
    ring.addRoundedRect(outer.adjusted(1, 1, -1, -1), 11.5, 11.5);
    p.fillPath(ring, ui::themeOf(this).scheme.outlineVariant);
}

// Language, colours and time text are read once here, so a tile shows the values of the moment it
// was built. m_env is filled in the initializer list, before the card receives its address.
NotificationTile::NotificationTile(NotificationPtr notification, NotificationTileEnv env, QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)), m_env(std::move(env))
{
    setObjectName(QStringLiteral("notificationTile"));
    const ui::Theme& theme = ui::themeOf(this);
    const bool ar = ui::kitEnv(this)->isAr();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 10);
    column->setSpacing(4);

    auto* title = plainLabel(inLanguage(this, m_notification->title), ui::TextRole::titleSmall, theme.scheme.onSurface, this);
    title->setObjectName(QStringLiteral("tileTitle"));
    column->addWidget(title);

    auto* when = new QHBoxLayout;
    when->setSpacing(6);
    const TimeParts time = localTimeParts(m_notification->metadata.updatedAt, localeOf(this));
    // Adds one small label to the time row, in call order. Wrapping is off so that a date or time
    // is not broken over two lines in a narrow window.
    const auto small = [&](const QString& text, const char* name) {
        auto* l = plainLabel(text, ui::TextRole::labelSmall, theme.scheme.onSurfaceVariant, this);
        l->setWordWrap(false);
        l->setObjectName(QLatin1String(name));
        when->addWidget(l);
    };
    small(time.date, "tileDate");
    small(QStringLiteral("·"), "tileDot");
    small(time.time, "tileTime");
    auto* bar = new QFrame(this);
    bar->setFixedSize(1, 14);
    bar->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
    when->addWidget(bar);
    const PriorityStyle priority = priorityStyleOf(m_notification->metadata.priority, ar);
    const QColor tone = toneColor(priority.tone, theme.isDark());
    ui::AppStatusChip::Options chip;
    chip.color = tone;
    // The chip's text uses the full tone, with the same tone at 10 percent behind it and at 40
    // percent as its border, so one colour choice sets all three.
    chip.background = ui::withOpacity(tone, 0.10);
    chip.borderColor = ui::withOpacity(tone, 0.40);
    auto* urgency = new ui::AppStatusChip(priority.label, chip, this);
    urgency->setObjectName(QStringLiteral("urgency"));
    when->addWidget(urgency);
    when->addStretch(1);
    column->addLayout(when);

    m_content = new NotificationContent(m_notification, &m_env, this);
    column->addWidget(m_content);
}

void NotificationTile::setAnswering(bool answering)
{
    m_content->setAnswering(answering);
}

void NotificationTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(ui::themeOf(this).scheme.outlineVariant, 1));
    // The half pixel puts the 1 pixel line on the centre of the last row: in a tile 80 high it
    // runs at 79.5 and covers 79 to 80, where a line at 80 would be half cut off.
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

} // namespace tavrin::notifications
