/*
 * Builds the JSON of tasks, comments, users and pages with fixed defaults, so that a test spells
 * out only the keys it cares about. task() goes one step further and passes its JSON through
 * taskFromMap, so entities in tests come out of the same mapping as parsed replies.
 */
#pragma once

#include "features/tasks/data/models/task_models.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavrin::tasks::testing {

// A task as the backend sends it; `extra` replaces or adds keys.
inline QJsonObject taskJson(qint64 id, QJsonObject extra = {})
{
    QJsonObject t{
        {"id", id},
        {"name", QStringLiteral("Task %1").arg(id)},
        {"status", "To Do"},
        {"priority", "normal"},
        {"is_completed", false},
        {"type", "General"},
        {"is_approval", false},
        {"comments", QJsonArray{}},
    };
    // Runs after the defaults are in place, because insert overwrites an existing key: an extra
    // {"status", "Done"} replaces "To Do".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

inline QJsonObject commentJson(qint64 id, QString text = QStringLiteral("hello"), QJsonObject extra = {})
{
    QJsonObject c{{"id", id},
                  {"original_text", text},
                  {"commentator_id", "7"},
                  {"commentator_name", "Sara"},
                  {"created_at", "2025-03-01T10:00:00Z"},
                  {"updated_at", "2025-03-01T10:00:00Z"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

inline QJsonObject user(qint64 id, const QString& name) { return {{"id", id}, {"name", name}}; }

inline TaskEntity task(qint64 id, QJsonObject extra = {}) { return taskFromMap(taskJson(id, std::move(extra))); }

inline QJsonObject pagination(std::optional<QString> next, bool more)
{
    QJsonObject p{{"per_page", 10}, {"has_more_pages", more}};
    // Without a cursor the key stays in the object with a JSON null, rather than being left out.
    p.insert("next_cursor", next ? QJsonValue(*next) : QJsonValue());
    return p;
}

// Whether more pages follow is derived from the cursor: "c2" gives has_more_pages true, no cursor
// gives false. The two cannot disagree here; call pagination() directly for a mismatch.
inline QJsonObject tasksPage(const QJsonArray& tasks, std::optional<QString> next = std::nullopt)
{
    return {{"status", "success"},
            {"message", QJsonObject{{"en", "ok"}, {"ar", "تم"}}},
            {"data", QJsonObject{{"tasks", tasks}, {"pagination", pagination(next, next.has_value())}}}};
}

} // namespace tavrin::tasks::testing
