#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin::ui {

// The phone-number rules the phone field needs. libphonenumber (with protobuf and abseil) lives
// in a plugin of its own, libAppPhoneNumbers.so beside libApp.so, so that loading the
// application library does not load it: it loads when a phone number is first handled, or on a
// worker after the first frame.
class PhoneNumberRules {
public:
    struct Parsed {
        QString region;   // ISO code; empty when the number names none
        QString national; // the national significant number, digits only
    };
    virtual ~PhoneNumberRules() = default;
    // `text` read as a number of `region`, or as an international number with region "ZZ".
    [[nodiscard]] virtual std::optional<Parsed> parse(const QString& text, const QString& region) const = 0;
    [[nodiscard]] virtual int countryCodeForRegion(const QString& region) const = 0;
    // A valid mobile (or fixed-line-or-mobile) number of the region.
    [[nodiscard]] virtual bool isValidMobile(const QString& national, const QString& region) const = 0;
    [[nodiscard]] virtual QStringList supportedRegions() const = 0;
};

// The plugin's file name and its one entry point.
inline constexpr auto kPhoneNumberRulesPluginFile = "libAppPhoneNumbers.so";
inline constexpr auto kPhoneNumberRulesEntryPoint = "tavrinPhoneNumberRules";

// The rules, loaded on first use from the folder named by TAVRIN_PLUGIN_DIR (development and
// tests), else beside the module holding this code (libApp.so), else beside the program. Safe to
// call from any thread. Without the plugin (a broken install) the rules keep only the digits,
// know no regions and say so once in the log.
[[nodiscard]] const PhoneNumberRules& phoneNumberRules();

// Loads the rules on a worker thread now, so that a phone field to come does not wait for them.
// Later calls do nothing.
void preloadPhoneNumberRules();
// Whether the rules have been asked for yet (by a preload or a first use).
[[nodiscard]] bool phoneNumberRulesAskedFor();

} // namespace tavrin::ui
