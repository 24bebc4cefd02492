/*
 * Builds the inside of a scan card from one entry: strips for metric blocks, sections for fields
 * blocks with their intent rows, and a footer with the time and the action buttons. The body's
 * bind() is the way in; it rebuilds the widgets only when something it was given, or the language,
 * has changed. Texts are resolved to one language while the widgets are made. The services are
 * handed down as a shared pointer, and presses on rows and buttons open addresses through
 * launchScanUri. A button for a record with an id first asks for its address in a coroutine that
 * can outlive the button.
 */
#include "features/employee_scanner/view/cards/scan_entry_body.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "features/employee_scanner/view/cards/scan_links.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin::employee_scanner {

namespace {

namespace ev = scanner_event;

// One filled language is enough: a title with only English text counts as present in an Arabic
// layout too.
bool hasText(const std::optional<L10nText>& t)
{
    return t && !(t->en.isEmpty() && t->ar.isEmpty());
}

ScanText* text(const QString& value, ui::TextRole role, const QColor& color, bool oneLine, QWidget* parent, const char* name)
{
    auto* l = new ScanText(role, oneLine, parent);
    l->setText(value);
    l->setColor(color);
    l->setObjectName(QLatin1String(name));
    return l;
}

std::optional<ui::AppIcon> intentIcon(ScanIntent intent)
{
    // There is no default case, so a compiler that warns about switches can point out an intent
    // added later without an icon.
    switch (intent) {
    case ScanIntent::call:
        return ui::AppIcon::phone;
    case ScanIntent::email:
        return ui::AppIcon::envelope;
    case ScanIntent::viewMap:
        return ui::AppIcon::mapPin;
    case ScanIntent::none:
        break;
    }
    return std::nullopt;
}

QWidget* iconWidget(ui::AppIcon icon, int size, QColor color, QWidget* parent)
{
    // The colour is captured by value and the theme argument ignored, so the icon keeps this
    // colour if the theme changes.
    auto* w = new ui::IconBox(icon, size, size, [color](const ui::Theme&) { return color; }, {}, -1, parent);
    return w;
}

} // namespace

// ---- panel

ScanPanel::ScanPanel(QColor fill, QWidget* parent) : QWidget(parent), m_fill(std::move(fill)) {}

void ScanPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// ---- metric strip

ScanMetricStrip::ScanMetricStrip(const ScanMetricBlock& block, bool arabic, QWidget* parent)
    : ScanPanel(ui::withOpacity(ui::themeOf(parent).scheme.primary, 0.08), parent)
{
    setObjectName(QStringLiteral("ScanMetricStrip"));
    const ui::Theme& t = ui::themeOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    // A missing title adds no label at all, so the column spends no height or spacing on it.
    if (hasText(block.title))
        column->addWidget(text(resolveText(*block.title, arabic), ui::TextRole::labelSmall, t.scheme.onSurfaceVariant, true, this,
                               "metricTitle"));
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    auto* value = text(block.value, ui::TextRole::titleLarge, t.scheme.onSurface, false, this, "metricValue");
    value->setStyle(t.style(ui::TextRole::titleLarge).withWeight(700));
    // Value, caption and badge are aligned to the bottom, so the small texts stand at the foot of
    // the large number.
    line->addWidget(value, 0, Qt::AlignBottom);
    if (block.metric)
        line->addWidget(text(resolveText(*block.metric, arabic), ui::TextRole::bodySmall, t.scheme.onSurfaceVariant, false, this,
                             "metricCaption"),
                        0, Qt::AlignBottom);
    // The stretch keeps the caption beside the value and pushes the badge to the far end.
    line->addStretch(1);
    if (block.badge) {
        auto* badge = new ScanBadgeView(this);
        badge->set(*block.badge, std::nullopt, arabic);
        line->addWidget(badge, 0, Qt::AlignBottom);
    }
    column->addLayout(line);
}

// ---- intent row

ScanIntentRowView::ScanIntentRowView(const ScanIntentRow& row, std::shared_ptr<const ScanCardServices> services, bool arabic,
                                     QWidget* parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("ScanIntentRow"));
    const ui::Theme& t = ui::themeOf(parent);
    // Worked out once, and the rest follows from it: a row without an address has no hand cursor,
    // no pill or link icon, and ignores presses.
    m_address = intentAddress(row, m_services ? m_services->mapsHost : QString());
    if (m_address)
        setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(10);
    if (const auto icon = intentIcon(row.intent)) {
        m_icon = new ScanIconTile(32, 16, 8, this);
        m_icon->setObjectName(QStringLiteral("intentIcon"));
        m_icon->set(*icon, t.scheme.primary, ui::withOpacity(t.scheme.primary, 0.12));
        line->addWidget(m_icon, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text(resolveText(row.label, arabic), ui::TextRole::labelSmall, t.scheme.onSurfaceVariant, true, this,
                          "intentLabel"));
    auto* value = text(row.value, ui::TextRole::labelMedium, t.scheme.onSurface, true, this, "intentValue");
    // A number, an address or a place reads left to right; lined up with the label in Arabic.
    if (row.intent != ScanIntent::none)
        value->setLayoutDirection(Qt::LeftToRight);
    // The side is given as absolute because the value's own direction may differ from the
    // layout's. In Arabic a phone number still reads left to right, yet stands at the right under
    // its label; without the flag, a value that reads right to left would be mirrored to the left.
    value->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (arabic ? Qt::AlignRight : Qt::AlignLeft));
    texts->addWidget(value);
    line->addLayout(texts, 1);
    // A map row shows a worded pill, other rows with an address just an icon. Neither is given a
    // handler here: the row's mouse release does the opening.
    if (m_address && row.intent == ScanIntent::viewMap) {
        auto* label = ui::makeLabel(arabic ? QStringLiteral("فتح في الخرائط") : QStringLiteral("Open in maps"),
                                    t.style(ui::TextRole::labelSmall).withWeight(600), t.scheme.primary);
        label->setTextFormat(Qt::PlainText);
        auto* pill = new ui::AppChip(label, this);
        pill->setObjectName(QStringLiteral("intentMapsPill"));
        pill->setLeading(iconWidget(ui::AppIcon::openInNew, 14, t.scheme.primary, pill));
        pill->setBackground(QColor(Qt::transparent));
        pill->setBorderColor(ui::withOpacity(t.scheme.primary, 0.5));
        pill->setBorderWidth(1);
        pill->setRadius(999);
        pill->setPadding(QMarginsF(10, 4, 10, 4));
        m_maps = pill;
        line->addWidget(pill, 0, Qt::AlignVCenter);
    } else if (m_address) {
        m_link = iconWidget(ui::AppIcon::openLink, 18, t.scheme.primary, this);
        m_link->setObjectName(QStringLiteral("intentLink"));
        line->addWidget(m_link, 0, Qt::AlignVCenter);
    }
}

void ScanIntentRowView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::themeOf(this).surfaces().card);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

void ScanIntentRowView::mouseReleaseEvent(QMouseEvent* e)
{
    // The button must be let go inside the row, so sliding off it before releasing cancels the
    // press.
    if (e->button() != Qt::LeftButton || !m_address || !rect().contains(e->position().toPoint()))
        return QWidget::mouseReleaseEvent(e);
    launchScanUri(this, m_services, *m_address);
}

// ---- fields section

ScanFieldsSection::ScanFieldsSection(const ScanFieldsBlock& block, std::shared_ptr<const ScanCardServices> services, bool arabic,
                                     QWidget* parent)
    : ScanPanel(ui::withOpacity(ui::themeOf(parent).scheme.onSurface, 0.04), parent)
{
    setObjectName(QStringLiteral("ScanFieldsSection"));
    const ui::Theme& t = ui::themeOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    if (hasText(block.title)) {
        auto* title = text(resolveText(*block.title, arabic).toUpper(), ui::TextRole::labelSmall, t.scheme.onSurfaceVariant, true,
                           this, "fieldsTitle");
        ui::TextStyle spaced = t.style(ui::TextRole::labelSmall);
        spaced.letterSpacing = 1.0;
        QFont f = spaced.font();
        // The spacing is set on the font itself, so the metrics that decide where the title is cut
        // include it.
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        title->setFont(f);
        column->addWidget(title);
    }
    for (qsizetype i = 0; i < block.fields.size(); ++i) {
        // Lines stand only between fields: three fields get two.
        if (i > 0)
            column->addWidget(ui::AppDivider::hairline(false, std::nullopt, 0, 0, this));
        const ScanRow& row = block.fields[i];
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        // The label takes the spare width, which moves the value to the far end of the line.
        line->addWidget(text(resolveText(row.label, arabic), ui::TextRole::bodySmall, t.scheme.onSurfaceVariant, false, this,
                             "fieldLabel"),
                        1);
        auto* value = text(resolveText(row.value, arabic), ui::TextRole::bodyMedium, t.scheme.onSurface, false, this, "fieldValue");
        value->setStyle(t.style(ui::TextRole::bodyMedium).withWeight(600));
        line->addWidget(value);
        column->addLayout(line);
    }
    for (const ScanIntentRow& row : block.intents)
        if (!row.value.isEmpty())
            column->addWidget(new ScanIntentRowView(row, services, arabic, this));
}

// ---- action button

ScanActionButton::ScanActionButton(ScanAction action, qint64 itemId, std::shared_ptr<const ScanCardServices> services,
                                   bool arabic, QWidget* parent)
    : ui::AppActionButton(resolveText(actionLabel(action), arabic), parent), m_action(std::move(action)), m_itemId(itemId),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("scanAction"));
    // Read from the member, because the parameter has been moved from by now. The title is kept to
    // name the page that the button opens.
    m_title = resolveText(actionLabel(m_action), arabic);
    setButtonStyle(actionStyle(m_action) == ScanActionStyle::primary ? ui::AppButtonStyles::primary() : ui::AppButtonStyles::secondary());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnPressed([this] { open(); });
}

// An action that is not a record, or a record without an id, opens its own web address directly
// and does nothing when it has none. A record with an id goes through the use case, with its web
// address as the second choice.
void ScanActionButton::open()
{
    const auto* record = std::get_if<ScanOpenRecordAction>(&m_action);
    if (!record || !record->id) {
        const auto& web = actionWebUrl(m_action);
        if (!web || web->isEmpty())
            return;
        // Strict parsing rejects a malformed address, such as one with a lone percent sign,
        // instead of repairing it. The press then does nothing.
        const QUrl url(*web, QUrl::StrictMode);
        if (url.isValid())
            launchScanUri(this, m_services, url, m_title);
        return;
    }
    // The busy flag keeps a second press from asking again.
    if (isBusy() || !m_services || !m_services->actionUrl)
        return;
    setBusy(true);
    // Everything the coroutine needs is passed as a parameter, since parameters are copied into
    // its frame. The lambda object is gone once open() returns, so captures would dangle after the
    // first wait. The button goes in as a QPointer because nothing here keeps it alive.
    auto run = [](QPointer<ScanActionButton> self, std::shared_ptr<const ScanCardServices> services, CodeActionParams params,
                  std::optional<QString> fallback, QString title, qint64 id) -> QCoro::Task<> {
        auto call = services->actionUrl->call(params);
        const Result<QUrl> url = co_await std::move(call);
        // The body's bind() can delete this button while the request is out. Then nothing is
        // opened and no message is shown.
        if (!self)
            co_return;
        // Busy covers the request only, not the time the page stays open.
        self->setBusy(false);
        if (url) {
            auto useCase = services->actionUrl;
            // The page asks again for a fresh address when reloaded; a failure keeps the old one.
            auto refresh = [useCase, params]() -> QCoro::Task<std::optional<QUrl>> {
                auto again = useCase->call(params);
                const Result<QUrl> fresh = co_await std::move(again);
                co_return fresh ? std::optional<QUrl>(*fresh) : std::nullopt;
            };
            auto shown = launchScanUri(self.data(), services, *url, title, refresh);
            const bool closed = co_await std::move(shown);
            // The event goes out only when the launch reports true and the button still exists.
            // Its id is the item id given to bind(), not the record id used for the request.
            if (closed && self)
                services->send(ev::UpdateReviewedRecord{id});
            co_return;
        }
        if (fallback) {
            const QUrl web(*fallback, QUrl::StrictMode);
            // A relative address such as "records/7" is valid to QUrl but has no scheme, so it is
            // not launched and the failure message shows instead. A launched fallback sends no
            // reviewed event.
            if (web.isValid() && !web.scheme().isEmpty()) {
                auto shown = launchScanUri(self.data(), services, web, title);
                co_await std::move(shown);
                co_return;
            }
        }
        // The button was checked after the request, and nothing on this path has waited since, so
        // the pointer still holds.
        const bool arabic = ui::kitEnv(self)->isAr();
        ui::Ctx::showSnackBarMessage(self, ui::AppIcon::linkOff, resolveText(failureMessage(classifyFailure(url.error())), arabic),
                                     true);
    };
    // The task is not kept: QCoro starts it at once and it runs on by itself. The record pointer
    // leads into the button's own action, so its values are copied out here, before any wait.
    run(this, m_services, CodeActionParams{record->target, *record->id}, record->webUrl, m_title, m_itemId);
}

// ---- footer

ScanCardFooter::ScanCardFooter(const QList<ScanAction>& actions, std::optional<QString> timeLabel, qint64 itemId,
                               std::shared_ptr<const ScanCardServices> services, bool arabic, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScanCardFooter"));
    const ui::Theme& t = ui::themeOf(parent);
    // Six percent of the height with a floor of 40: a height of 900 gives 54, while 600 would give
    // 36 and so gets 40.
    const int band = std::max(40, int(std::lround(ui::Ctx::deviceSizeHeight(parent) * 0.06)));
    setFixedHeight(band);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (timeLabel) {
        auto* time = text(*timeLabel, ui::TextRole::labelSmall, t.scheme.onSurfaceVariant, true, this, "scanTime");
        // A one-line ScanText ignores its width hint, so beside the expanding buttons the time
        // could be squeezed away; this gives it back its natural width.
        time->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(time);
    }
    for (const ScanAction& action : actions) {
        if (!isRenderable(action, arabic))
            continue;
        auto* button = new ScanActionButton(action, itemId, services, arabic, this);
        button->setFixedHeight(band);
        row->addWidget(button, 1);
        // Counts the buttons really made, not the actions passed in, so a footer whose actions
        // were all skipped still gets the stretch below.
        ++m_buttons;
    }
    if (m_buttons == 0)
        row->addStretch(1);
}

// ---- body

ScanEntryBody::ScanEntryBody(std::shared_ptr<const ScanCardServices> services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ScanEntryBody"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
}

void ScanEntryBody::bind(const ScanEntry& entry, std::optional<QString> timeLabel, qint64 itemId)
{
    const bool arabic = ui::kitEnv(this)->isAr();
    // The first call finds no stored entry and so builds. The language is compared because the
    // texts were resolved while building: after a switch, the body changes only when bind() is
    // called again.
    if (m_entry && *m_entry == entry && m_time == timeLabel && m_itemId == itemId && m_arabic == arabic)
        return;
    m_entry = entry;
    m_time = timeLabel;
    m_itemId = itemId;
    m_arabic = arabic;
    ++m_builds;
    // Another entry's blocks share nothing with these: the inside is made again, the body stays.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        // The layout gives back its item but doesn't own the widget, which would otherwise stay as
        // a child of the body. Widgets are deleted at once, so bind() must not be called from
        // inside a handler of one of them that still uses it afterwards.
        if (QWidget* w = item->widget())
            delete w;
        delete item;
    }
    // The old footer has just been deleted and the new entry may have none, so the pointer must
    // not keep its address.
    m_footer = nullptr;
    for (const ScanBlock& block : entry.blocks) {
        if (const auto* metric = std::get_if<ScanMetricBlock>(&block)) {
            m_column->addWidget(new ScanMetricStrip(*metric, arabic, this));
        } else if (const auto* fields = std::get_if<ScanFieldsBlock>(&block)) {
            // A block with neither fields nor intents would leave an empty tinted panel, even if
            // it has a title.
            if (fields->fields.isEmpty() && fields->intents.isEmpty())
                continue;
            m_column->addWidget(new ScanFieldsSection(*fields, m_services, arabic, this));
        }
    }
    // A time alone is enough for a footer; with no time and no actions, the body ends at its last
    // block.
    if (!entry.actions.isEmpty() || timeLabel) {
        m_footer = new ScanCardFooter(entry.actions, timeLabel, itemId, m_services, arabic, this);
        m_column->addWidget(m_footer);
    }
}

} // namespace tavrin::employee_scanner
