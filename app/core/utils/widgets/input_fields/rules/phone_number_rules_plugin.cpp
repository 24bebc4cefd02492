// libphonenumber behind the kit's PhoneNumberRules, as a plugin of its own (see
// phone_number_rules.h). Links QtCore and libphonenumber alone.
#include "core/utils/widgets/input_fields/phone_number_rules.h"

#include <phonenumbers/phonenumberutil.h>

#include <set>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;
using tavrin::ui::PhoneNumberRules;

// Holds no data of its own: each call goes to libphonenumber's shared instance, with strings
// converted on the way in and out.
class LibPhoneNumberRules final : public PhoneNumberRules {
public:
    std::optional<Parsed> parse(const QString& text, const QString& region) const override
    {
        const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
        PhoneNumber n;
        // With region "ZZ" libphonenumber has no default country, so the text parses only if it
        // carries its own calling code.
        if (util->Parse(text.toStdString(), region.toStdString(), &n) != PhoneNumberUtil::NO_PARSING_ERROR)
            return std::nullopt;
        std::string found;
        util->GetRegionCodeForNumber(n, &found);
        if (found.empty())
            util->GetRegionCodeForCountryCode(n.country_code(), &found);
        std::string nsn;
        // Taken as a string because the number's integer field would lose leading zeros that
        // belong to it, as in Italian fixed lines.
        util->GetNationalSignificantNumber(n, &nsn);
        // "ZZ" is libphonenumber's code for an unknown region, and callers expect an empty string
        // for that.
        return Parsed{found == "ZZ" ? QString() : QString::fromStdString(found), QString::fromStdString(nsn)};
    }
    int countryCodeForRegion(const QString& region) const override
    {
        return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region.toStdString());
    }
    bool isValidMobile(const QString& national, const QString& region) const override
    {
        const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
        PhoneNumber n;
        if (util->Parse(national.toStdString(), region.toStdString(), &n) != PhoneNumberUtil::NO_PARSING_ERROR)
            return false;
        // Validity is tested against the given region, since regions can share a calling code, as
        // US and CA share +1.
        if (!util->IsValidNumberForRegion(n, region.toStdString()))
            return false;
        const auto type = util->GetNumberType(n);
        // In some regions, such as the US, mobile and fixed-line numbers look the same, so the
        // combined type has to count as mobile.
        return type == PhoneNumberUtil::MOBILE || type == PhoneNumberUtil::FIXED_LINE_OR_MOBILE;
    }
    QStringList supportedRegions() const override
    {
        std::set<std::string> regions;
        PhoneNumberUtil::GetInstance()->GetSupportedRegions(&regions);
        QStringList out;
        // The set is sorted, so the codes come out in alphabetical order.
        for (const auto& r : regions)
            out << QString::fromStdString(r);
        return out;
    }
};

} // namespace

// C linkage and default visibility keep the name findable by dlsym, and it must equal
// kPhoneNumberRulesEntryPoint. The returned object belongs to the plugin, so the caller must not
// delete it.
extern "C" __attribute__((visibility("default"))) const PhoneNumberRules* tavrinPhoneNumberRules()
{
    // Built with the metadata on first use; the loader calls this once.
    static const LibPhoneNumberRules rules;
    return &rules;
}
