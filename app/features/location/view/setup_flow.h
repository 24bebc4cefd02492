#pragma once

#include "features/location/view/setup_data.h"
#include "features/location/view/state/location_binding_state.h"

#include <QList>
#include <optional>

namespace tavrin::location {

// One paged list as a step shows it.
template <class T>
struct SetupSection {
    QList<T> items;
    bool isLoading = false;
    bool isLoadingMore = false;
    std::optional<QString> errorMessage;
    int total = 0;
    bool canLoadMore = false;
};

// The failure's message in the language, or the fallback when it has none.
[[nodiscard]] QString failureMessage(const Failure* failure, const QString& languageCode, const QString& fallbackEn,
                                     const QString& fallbackAr);

[[nodiscard]] SetupSection<SetupLocation> locationSection(const PagedSlice<SelectLocationEntity>& slice,
                                                          const QString& languageCode);
[[nodiscard]] SetupSection<SetupDevice> deviceSection(const PagedSlice<Device>& slice, const QString& languageCode);

// Summary values; "—" stands for what is not chosen yet.
[[nodiscard]] QString selectedTenantName(const WizardSelection& s, const QString& languageCode);
[[nodiscard]] QString selectedLocationName(const WizardSelection& s, const QString& languageCode);
[[nodiscard]] QString deviceLabel(const QString& typedName, bool arabic);
[[nodiscard]] QString modeLabel(bool personal, bool arabic);

// The tenant a pick stands for: the one with the id, else the first; none for an empty list.
[[nodiscard]] std::optional<TenantEntity> tenantForPick(const std::vector<TenantEntity>& tenants, const QString& id);
// The loaded location a pick stands for: the one with the id (unparsable counts as -1), else the
// first loaded one; none while the list is not loaded.
[[nodiscard]] std::optional<SelectLocationEntity> locationForPick(const PagedSlice<SelectLocationEntity>& slice,
                                                                  const QString& idText);

// Whether Next is enabled at a step.
struct AdvanceInput {
    int step = 0;
    bool summary = false;
    QString typedName;
    bool hasNameError = false;
    bool sameLocation = false;
};
[[nodiscard]] bool canAdvance(const AdvanceInput& in, const LocationBindingState& state, const AppSessionSnapshot* snapshot);

// Busy while a binding is submitted or a name is being checked.
[[nodiscard]] bool wizardBusy(const LocationBindingState& state);

[[nodiscard]] QString duplicateNameMessage(bool arabic);

} // namespace tavrin::location
