#include "app/composition/tickets_composition.h"

#include "app/composition/attendance_composition.h"

namespace tavrin::composition {

namespace {

// A plain function, not a capturing lambda: the task outlives the std::function that started it.
QCoro::Task<Result<QList<tickets::PersonPresent>>> peoplePresent(PresentEmployees roster)
{
    const Result<std::vector<User>> present = co_await roster();
    if (!present)
        co_return std::unexpected(present.error());
    QList<tickets::PersonPresent> people;
    for (const User& u : *present) {
        // Nobody can be chosen for a ticket without an id.
        if (u.id)
            people.append({*u.id, u.name});
    }
    co_return people;
}

} // namespace

tickets::TicketsHooks ticketsHooks(ServiceLocator& sl)
{
    tickets::TicketsHooks hooks;
    hooks.peoplePresent = [roster = presentEmployees(sl)] { return peoplePresent(roster); };
    return hooks;
}

} // namespace tavrin::composition
