/*
 * Implements the value logic of the task entities: label lookup, colours and tones, date text,
 * merging one task into another, and comparison. Nothing here changes the object it is called on;
 * copyWith and iteratedWith work on a copy and return it. Priority and status are lowercased
 * before a colour or tone is chosen, so letter case in the stored text makes no difference there.
 */
#include "features/tasks/domain/entities/task_entities.h"

#include "core/l10n/localized_date.h"
#include "core/utils/json_reader.h"
#include "core/utils/scalar_text.h"

#include <array>

namespace tavrin::tasks {

QString toString(MessageStatus status)
{
    // Indexed by the enumerator's numeric value, so the order here must follow MessageStatus;
    // failed is 3 and gives "MessageStatus.failed".
    static const std::array<const char*, 4> names{"pending", "sending", "recieved", "failed"};
    return QStringLiteral("MessageStatus.") + QLatin1String(names[static_cast<size_t>(status)]);
}

LocalMessage LocalMessage::copyWith(std::optional<QString> newId, MessageStatus newStatus) const
{
    LocalMessage m = *this;
    if (newId)
        m.id = std::move(*newId);
    m.status = newStatus;
    return m;
}

QString TaskEntity::getLocalizedValue(const QString& value, const QJsonArray& list, const QString& fallback,
                                      const QString& languageCode)
{
    const QString wanted = value.toLower();
    // The first entry whose "en" text matches decides. If its label is empty the fallback is
    // returned and later entries are not tried.
    for (const QJsonValue& entry : list) {
        const QJsonObject e = entry.toObject();
        if (scalarText(e.value(QLatin1String("en"))).toLower() != wanted)
            continue;
        const QJsonValue label = e.value(languageCode == QLatin1String("ar") ? QLatin1String("ar") : QLatin1String("en"));
        const QString text = scalarText(label);
        return text.isEmpty() ? fallback : text;
    }
    return fallback;
}

QColor TaskEntity::priorityColorFor(bool dark, const std::optional<QString>& value) const
{
    // A given value wins over the task's own priority even when it is empty text, which then
    // reaches the neutral colour at the end.
    const QString p = value.value_or(priority).toLower();
    if (p == QLatin1String("high"))
        return dark ? QColor(0xF4, 0x43, 0x36) : QColor(0xFF, 0x52, 0x52);
    if (p == QLatin1String("normal"))
        return dark ? QColor(0xFF, 0xC2, 0x33) : QColor(0xFF, 0xC1, 0x07);
    if (p == QLatin1String("low"))
        return dark ? QColor(0x02, 0x67, 0x51) : QColor(0x00, 0x96, 0x88);
    return QColor(0x60, 0x7D, 0x8B);
}

StatusTone TaskEntity::statusTone() const
{
    const QString s = status.toLower();
    if (s == QLatin1String("in progress"))
        return StatusTone::tertiary;
    if (s == QLatin1String("completed"))
        return StatusTone::primary;
    return StatusTone::onSurfaceVariant;
}

QString TaskEntity::dueDateLocalized(const QString& languageCode) const
{
    if (!dueDate)
        return {};
    return localizedDate(languageCode, dueDate->date(),
                         {QStringLiteral("M"), QStringLiteral(" "), QStringLiteral("d"), QStringLiteral(", "),
                          QStringLiteral("yyyy")});
}

TaskEntity TaskEntity::iteratedWith(const TaskEntity& in) const
{
    TaskEntity t = *this;
    t.status = in.status;
    t.name = in.name;
    t.type = in.type;
    t.priority = in.priority;
    t.isApproval = in.isApproval;
    // From here on an unset field means "not sent", so a merge can fill or replace these values
    // but cannot clear one. The five assignments above are unconditional, so an empty status or
    // name in the incoming task does overwrite the stored one.
    if (in.updatedAt)
        t.updatedAt = in.updatedAt;
    if (in.description)
        t.description = in.description;
    if (in.responsible)
        t.responsible = in.responsible;
    if (in.reporter)
        t.reporter = in.reporter;
    if (in.dueDate)
        t.dueDate = in.dueDate;
    if (in.isApproved)
        t.isApproved = in.isApproved;
    return t;
}

bool TaskEntity::operator==(const TaskEntity& o) const
{
    // std::tie makes tuples of references, so no field is copied, and the comparison stops at the
    // first difference. A field takes part only if it is listed here.
    auto fields = [](const TaskEntity& t) {
        return std::tie(t.id, t.createdAt, t.updatedAt, t.deletedAt, t.name, t.description, t.dueDate, t.status,
                        t.reporter, t.creator, t.responsible, t.referenceableType, t.referenceableId, t.priority,
                        t.isCompleted, t.completedAt, t.type, t.category, t.completionActionDone, t.hasMoreComments,
                        t.attachedFile, t.comments, t.isApproval, t.isApproved);
    };
    return fields(*this) == fields(o);
}

std::optional<QDateTime> parseTaskTime(const QString& raw) { return json::isoTime(raw); }

} // namespace tavrin::tasks
