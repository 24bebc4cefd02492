/*
 * Builds the palette's command lists from a static table in two languages, the active language and
 * the session. commandsForSession picks out of commandsForLocale the one text command the device
 * mode admits, and adds quickActions outside store mode. Four of the text commands navigate
 * through goWithQuery, which decides whether the typed text travels along. Navigation reaches an
 * action as an argument when it runs, so the commands hold no reference to a dialog.
 */
#include "features/palette/domain/search_command_registry.h"

#include "core/l10n/localization.h"
#include "core/routing/global_search_prefill.h"

namespace tavrin::palette {

namespace {

struct Pair {
    const char* en;
    const char* ar;
    [[nodiscard]] QString in(bool english) const { return QString::fromUtf8(english ? en : ar); }
};

struct TextCommandRow {
    const char* id;
    Pair group;
    Pair title;
    Pair subtitle;
    Pair hint;
};

// In the order the palette lists them.
const TextCommandRow kTextCommands[] = {
    {"orders", {"ORDERS", "الطلبات"}, {"Go to order", "الذهاب إلى الطلب"},
     {"Browse and manage orders", "تصفح وإدارة الطلبات"},
     {"Enter order ID or customer name", "أدخل رقم الطلب أو اسم العميل"}},
    {"customers", {"CUSTOMERS", "العملاء"}, {"Go to customer", "الذهاب إلى العميل"},
     {"Search customer by phone", "ابحث عن العميل بالهاتف"}, {"Enter phone number", "أدخل رقم الهاتف"}},
    {"inventory", {"INVENTORY", "المخزون"}, {"Go to inventory item", "الذهاب إلى صنف المخزون"},
     {"Browse items and stock", "تصفح الأصناف والمخزون"},
     {"Enter item name or SKU", "أدخل اسم الصنف أو الرمز التخزيني"}},
    {"tasks", {"TASKS", "المهام"}, {"Go to task", "الذهاب إلى المهمة"},
     {"Manage tasks and assignments", "إدارة المهام والتكليفات"}, {"Enter task name", "أدخل اسم المهمة"}},
    {"attendance", {"ATTENDANCE", "الحضور"}, {"Go to attendance", "الذهاب إلى الحضور"},
     {"Track employee attendance", "تتبع حضور الموظفين"}, {"Enter employee name", "أدخل اسم الموظف"}},
};

SearchAction jumpTo(AppRoute route)
{
    return [route](const SearchNavigation& nav, const QString& text, const std::any& entity) {
        goWithQuery(route, nav, text, entity);
    };
}

} // namespace

void goWithQuery(AppRoute route, const SearchNavigation& nav, const QString& text, const std::any& entity)
{
    // With an empty text the entity is dropped as well; otherwise both travel together in the
    // prefill.
    if (text.isEmpty())
        nav.go(route, {});
    else
        nav.go(route, GlobalSearchPrefill{text, entity});
}

SearchCommands commandsForLocale(const Localization& l10n, const SearchVerifiers& verifiers)
{
    const bool english = !l10n.isArabic();
    SearchCommands out;
    for (const TextCommandRow& row : kTextCommands) {
        SearchCommand c;
        c.id = QString::fromLatin1(row.id);
        // The id is the English label in both languages, so grouping and the group colours do not
        // change with the language.
        c.groupId = QString::fromLatin1(row.group.en);
        c.groupLabel = row.group.in(english);
        c.title = row.title.in(english);
        c.subtitle = row.subtitle.in(english);
        c.hint = row.hint.in(english);
        out.push_back(std::move(c));
    }
    // These indexes follow the row order of kTextCommands, so a row added or moved there must be
    // matched here. For example out[3] is "tasks", which gets no verifier, so its text goes
    // unchecked.
    out[0].action = jumpTo(AppRoute::orders);
    out[0].verifier = verifiers.orders;
    out[1].action = jumpTo(AppRoute::customersPage);
    out[1].verifier = verifiers.customers;
    out[2].action = jumpTo(AppRoute::inventory);
    out[2].verifier = verifiers.inventory;
    out[3].action = jumpTo(AppRoute::tasksLanding);
    // Attendance opens without a prefill, so neither the text nor the entity is passed on.
    out[4].action = [](const SearchNavigation& nav, const QString&, const std::any&) {
        nav.go(AppRoute::attendance, {});
    };
    return out;
}

SearchCommands quickActions(const Localization& l10n, const session::SnapshotPtr& snapshot)
{
    SearchCommands out;
    // Must come before access is built below, which dereferences the snapshot.
    if (!snapshot)
        return out;
    const bool english = !l10n.isArabic();
    const session::AppSessionSnapshotExt access(*snapshot);
    auto quick = [&](const char* id, Pair title, SearchAction action) {
        SearchCommand c;
        c.isQuickAction = true;
        c.id = QString::fromLatin1(id);
        c.groupId = QStringLiteral("QUICK_ACTIONS");
        c.groupLabel = Pair{"Quick Actions", "إجراءات سريعة"}.in(english);
        c.title = title.in(english);
        c.subtitle = Pair{"Open directly", "فتح مباشرةً"}.in(english);
        c.action = std::move(action);
        out.push_back(std::move(c));
    };
    if (access.canAccessOrderDelivery())
        quick("qa-scan-order", {"Scan Order", "امسح الطلب"},
              [](const SearchNavigation& nav, const QString&, const std::any&) {
                  nav.push(AppRoute::ordersDeliveryScan);
              });
    if (access.canQuickCreateTicket())
        quick("qa-create-ticket", {"Create Ticket", "إنشاء تذكرة"},
              [](const SearchNavigation& nav, const QString&, const std::any&) { nav.openCreateTicket(); });
    return out;
}

SearchCommands commandsForSession(const Localization& l10n, const session::SnapshotPtr& snapshot,
                                  const SearchVerifiers& verifiers)
{
    if (!snapshot)
        return {};
    // The id that the filter below lets through. It has to equal an id in kTextCommands, or the
    // text command is silently left out.
    QString admitted;
    switch (snapshot->deviceMode) {
    case DeviceMode::store:
        admitted = QStringLiteral("orders");
        break;
    case DeviceMode::personal:
    case DeviceMode::locationPersonal:
        admitted = QStringLiteral("tasks");
        break;
    case DeviceMode::unClaimed:
        return {};
    }
    SearchCommands out;
    // The returned list lives until the loop ends, so a matching command can be moved out of it
    // instead of copied.
    for (SearchCommand& c : commandsForLocale(l10n, verifiers))
        if (c.id == admitted)
            out.push_back(std::move(c));
    // Appended after the text command, so "tasks" stays at index 0 and the quick actions follow
    // it.
    if (snapshot->deviceMode != DeviceMode::store)
        out += quickActions(l10n, snapshot);
    return out;
}

} // namespace tavrin::palette
