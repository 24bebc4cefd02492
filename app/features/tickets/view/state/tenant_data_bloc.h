#pragma once

#include "core/state/bloc.h"
#include "features/tickets/application/tickets_use_cases.h"

#include <memory>
#include <variant>

namespace tavrin::tickets {

// The employee list's progress: it has one kind, the start.
struct TenantDataState {
    [[nodiscard]] QString toString() const { return QStringLiteral("TenantDataState.initial()"); }
    bool operator==(const TenantDataState&) const = default;
};

struct OptionState {
    TenantDataState employeesList;
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("OptionState(employeesList: ") + employeesList.toString() + QLatin1Char(')');
    }
    bool operator==(const OptionState&) const = default;
};

struct TenantDataEvent {
    struct Initial {};
    // A search of the tenant's employees by name; a newer one cancels the one running.
    struct SearchEmployee {
        QString query;
    };
    using Variant = std::variant<Initial, SearchEmployee>;
};

// The tenant's employees for pickers: a search keeps its users here, the state stays the start.
class TenantDataBloc : public Bloc<TenantDataEvent::Variant, OptionState> {
public:
    explicit TenantDataBloc(std::shared_ptr<SearchEmployeeUsecase> search, QObject* parent = nullptr);
    [[nodiscard]] const QList<User>& employees() const { return m_employees; }

private:
    std::shared_ptr<SearchEmployeeUsecase> m_search;
    QList<User> m_employees;
};

} // namespace tavrin::tickets
