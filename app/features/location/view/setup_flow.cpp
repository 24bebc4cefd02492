/*
 * Holds the wizard's rules as free functions that keep no state: each works from the binding
 * state, selection or typed text passed in. Paged lists become display sections with loading,
 * error and paging flags, and picked ids are turned back into entities. canAdvance() decides
 * whether the current step is complete, and wizardBusy() reports a submission or name check under
 * way.
 */
#include "features/location/view/setup_flow.h"

#include "core/networking/paging/pagination_models.h"

namespace tavrin::location {

namespace {
// Matches by prefix, so a regional code such as "ar-EG" counts as Arabic too.
bool isAr(const QString& code) { return code.startsWith(QLatin1String("ar")); }
} // namespace

// A failure whose message is blank in the wanted language yields the fallback, not the message in
// the other language. A null failure is allowed and also gives the fallback.
QString failureMessage(const Failure* failure, const QString& languageCode, const QString& fallbackEn,
                       const QString& fallbackAr)
{
    const bool ar = isAr(languageCode);
    if (failure) {
        const L10nText& m = failure->exception.message();
        const QString text = ar ? m.ar : m.en;
        if (!text.trimmed().isEmpty())
            return text;
    }
    return ar ? fallbackAr : fallbackEn;
}

namespace {
// Loading, error and loaded exclude each other, so items and paging flags are filled only for a
// loaded list. A list in none of these states returns the section with its defaults.
template <class Out, class In, class Map>
SetupSection<Out> sectionOf(const PagedSlice<In>& slice, const QString& languageCode, Map map)
{
    SetupSection<Out> out;
    const auto& list = slice.list;
    if (list.isLoading()) {
        out.isLoading = true;
    } else if (list.isError()) {
        out.errorMessage = failureMessage(list.failure(), languageCode, QStringLiteral("Failed to load"),
                                          QStringLiteral("فشل التحميل"));
    } else if (const auto* loaded = list.loadedValue()) {
        for (const auto& item : loaded->items)
            out.items.push_back(map(item, languageCode));
        out.isLoadingMore = loaded->isLoadingMore;
        // The total is known only when the metadata is a `PaginationModel`. For another kind, or
        // for none, the cast gives null and `total` keeps its default.
        if (const auto* meta = dynamic_cast<const net::PaginationModel*>(loaded->meta.get()))
            out.total = meta->total;
        out.canLoadMore = list.canLoadMore();
    }
    return out;
}
} // namespace

SetupSection<SetupLocation> locationSection(const PagedSlice<SelectLocationEntity>& slice, const QString& languageCode)
{
    return sectionOf<SetupLocation>(slice, languageCode, toSetupLocation);
}

SetupSection<SetupDevice> deviceSection(const PagedSlice<Device>& slice, const QString& languageCode)
{
    return sectionOf<SetupDevice>(slice, languageCode, toSetupDevice);
}

QString selectedTenantName(const WizardSelection& s, const QString& languageCode)
{
    if (!s.tenant)
        return QStringLiteral("—");
    return isAr(languageCode) ? s.tenant->companyNameAr : s.tenant->companyNameEn;
}

QString selectedLocationName(const WizardSelection& s, const QString& languageCode)
{
    if (!s.location)
        return QStringLiteral("—");
    return s.location->getLocalizedName(languageCode);
}

// The suffix is added only to a real name: "  Till 1 " becomes "Till 1 (new registration)", while
// blank input gives a bare dash.
QString deviceLabel(const QString& typedName, bool arabic)
{
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("—");
    return name + (arabic ? QStringLiteral(" (تسجيل جديد)") : QStringLiteral(" (new registration)"));
}

QString modeLabel(bool personal, bool arabic)
{
    if (personal)
        return arabic ? QStringLiteral("استخدام شخصي") : QStringLiteral("Personal Use");
    return arabic ? QStringLiteral("موقع مشترك") : QStringLiteral("Shared location");
}

// An id that isn't in the list picks the first tenant, so the result is empty only when the list
// is.
std::optional<TenantEntity> tenantForPick(const std::vector<TenantEntity>& tenants, const QString& id)
{
    if (tenants.empty())
        return std::nullopt;
    for (const auto& t : tenants)
        if (t.id == id)
            return t;
    return tenants.front();
}

std::optional<SelectLocationEntity> locationForPick(const PagedSlice<SelectLocationEntity>& slice, const QString& idText)
{
    const auto* loaded = slice.list.loadedValue();
    if (!loaded || loaded->items.isEmpty())
        return std::nullopt;
    // toLongLong() gives 0 for text that isn't a number, so -1 is put in its place to keep such
    // text from matching an entry with id 0. "abc" thus becomes -1, and if no entry has that id
    // the first loaded location is returned.
    bool ok = false;
    qint64 id = idText.toLongLong(&ok);
    if (!ok)
        id = -1;
    for (const auto& l : loaded->items)
        if (l.id == id)
            return l;
    return loaded->items.front();
}

bool canAdvance(const AdvanceInput& in, const LocationBindingState& state, const AppSessionSnapshot* snapshot)
{
    if (in.summary)
        return true;
    switch (in.step) {
    case 0:
        return state.selection.tenant.has_value();
    // The test is whether a choice was made, not which one: a shared location stores false and
    // still lets the user go on.
    case 1:
        return state.selection.isPersonalDevice.has_value();
    case 2:
        return state.selection.location.has_value();
    default:
        break;
    }
    // Any step past 2 is treated as the naming step. It needs a name that isn't blank, has no
    // reported error and doesn't clash with the devices held in the state.
    if (in.typedName.trimmed().isEmpty() || in.hasNameError)
        return false;
    std::vector<SetupDevice> devices;
    // The language argument makes no difference here, because toSetupDevice() ignores it.
    for (const auto& d : state.devices.list.itemsOrEmpty())
        devices.push_back(toSetupDevice(d, QString()));
    return !isDeviceNameDuplicate(in.typedName, devices, snapshot, in.sameLocation);
}

bool wizardBusy(const LocationBindingState& state)
{
    return state.status.kind() == BindStatus::Kind::submitting || state.nameCheck.kind() == NameCheckStatus::Kind::checking;
}

QString duplicateNameMessage(bool arabic)
{
    return arabic ? QStringLiteral("يوجد جهاز بهذا الاسم مسجّل في هذا الموقع. الرجاء اختيار اسم مختلف.")
                  : QStringLiteral("A device with this name is already registered at this location. Please choose a "
                                   "different name.");
}

} // namespace tavrin::location
