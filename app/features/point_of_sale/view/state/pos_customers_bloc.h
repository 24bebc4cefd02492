#pragma once

#include "core/l10n/l10n_text.h"
#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/point_of_sale/application/pos_customer_use_case.h"

#include <memory>
#include <variant>

namespace tavrin::pos {

// The till's customer list: every local customer from a watch, a search answered at once from
// that list and then merged with the backend's answer, and the offline creation.
struct PosCustomersState {
    enum class Kind { initial, loading, loaded, searching, creating, error };
    Kind kind = Kind::initial;
    std::vector<PosCustomerEntity> customers;
    QString query;   // searching only
    L10nText message; // error only
    // What the container works from, kept through every kind: the watch's latest list, which a
    // search matches locally, and the search the shown list answers (blank: every customer).
    std::vector<PosCustomerEntity> everyCustomer;
    QString search;

    static PosCustomersState initial() { return {}; }
    static PosCustomersState loading(std::vector<PosCustomerEntity> c) { return {Kind::loading, std::move(c), {}, {}, {}, {}}; }
    static PosCustomersState loaded(std::vector<PosCustomerEntity> c) { return {Kind::loaded, std::move(c), {}, {}, {}, {}}; }
    static PosCustomersState searching(std::vector<PosCustomerEntity> c, QString q)
    {
        return {Kind::searching, std::move(c), std::move(q), {}, {}, {}};
    }
    static PosCustomersState creating(std::vector<PosCustomerEntity> c) { return {Kind::creating, std::move(c), {}, {}, {}, {}}; }
    static PosCustomersState error(L10nText m, std::vector<PosCustomerEntity> c) { return {Kind::error, std::move(c), {}, std::move(m), {}, {}}; }
    // A text of no language (a stored cause) reads the same in both.
    static PosCustomersState error(const QString& m, std::vector<PosCustomerEntity> c) { return error(L10nText{m, m}, std::move(c)); }
    // Where an error escaping a load, a search or a creation ends: the failure's text with the
    // list shown so far, nothing left loading, searching or creating.
    [[nodiscard]] PosCustomersState failedWith(Failure f) const
    {
        return error(f.exception.message(), customers).keeping(*this);
    }

    [[nodiscard]] bool isSearching() const { return kind == Kind::searching; }
    // This state with the working part of `from`.
    [[nodiscard]] PosCustomersState keeping(const PosCustomersState& from) const
    {
        PosCustomersState s = *this;
        s.everyCustomer = from.everyCustomer;
        s.search = from.search;
        return s;
    }
    bool operator==(const PosCustomersState&) const = default;
    [[nodiscard]] QString toString() const;
};

namespace customers_event {
struct Started {
    bool operator==(const Started&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("PosCustomersEvent.started()"); }
};
struct CreateRequested {
    QString phoneNumber, firstName, lastName;
    std::optional<QString> email;
    bool operator==(const CreateRequested&) const = default;
    [[nodiscard]] QString toString() const;
};
struct Updated {
    std::vector<PosCustomerEntity> customers;
    bool operator==(const Updated&) const = default;
    [[nodiscard]] QString toString() const;
};
struct StreamFailed {
    QString message;
    bool operator==(const StreamFailed&) const = default;
    [[nodiscard]] QString toString() const;
};
struct Searched {
    QString query;
    bool operator==(const Searched&) const = default;
    [[nodiscard]] QString toString() const;
};
struct SearchCleared {
    bool operator==(const SearchCleared&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("PosCustomersEvent.searchCleared()"); }
};
} // namespace customers_event

using PosCustomersEvent = std::variant<customers_event::Started, customers_event::CreateRequested, customers_event::Updated,
                                       customers_event::StreamFailed, customers_event::Searched, customers_event::SearchCleared>;

// Digits only, then without a leading "00", then without "966", then without one leading "0":
// the forms of one mobile number all give the same key.
[[nodiscard]] QString normalizePhoneKey(const QString& phone);

class PosCustomersBloc : public Bloc<PosCustomersEvent, PosCustomersState> {
public:
    PosCustomersBloc(std::shared_ptr<PosCustomerUseCase> useCase, TimerFactory& timers, QObject* parent = nullptr);
    ~PosCustomersBloc() override;

    static constexpr int kDebounceMs = 400;

    // Typing in a search field: a blank text clears at once, anything else is searched 400 ms
    // after the last keystroke.
    void searchDebounced(const QString& query);
    void closeBloc();

    // Customers of `list` whose name, phone or e-mail contains `query` (lower-cased), in order.
    [[nodiscard]] static std::vector<PosCustomerEntity> localMatches(const std::vector<PosCustomerEntity>& list,
                                                                    const QString& query);

private:
    std::shared_ptr<PosCustomerUseCase> m_useCase;
    TimerFactory& m_timers;
    std::unique_ptr<Timer> m_debounce;
    QString m_pendingQuery;
    WatchHandle m_watch;
};

} // namespace tavrin::pos
