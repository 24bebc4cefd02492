/*
 * Finds the phone-number rules plugin, loads it once for the whole process and hands out its rules
 * object. phoneNumberRules() runs load() on the first call, and load() tries each candidate folder
 * in turn before settling for rules that only keep digits. preloadPhoneNumberRules() does the same
 * work early on a worker thread, and a shared atomic flag records that the rules were asked for.
 */
#include "core/utils/widgets/input_fields/phone_number_rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>

#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace tavrin::ui {

namespace {

// What a broken install falls back to: the digits as typed, and no region rules.
class DigitsOnlyRules final : public PhoneNumberRules {
public:
    std::optional<Parsed> parse(const QString& text, const QString& region) const override
    {
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digits.isEmpty())
            return std::nullopt;
        // For "ZZ" the region is left empty, so the phone controller keeps its country: "+966 50"
        // becomes the digits 96650 with no region.
        return Parsed{region == QLatin1String("ZZ") ? QString() : region, digits};
    }
    int countryCodeForRegion(const QString&) const override { return 0; }
    // No number counts as valid here, so validatePhone reports an error for any non-empty number.
    bool isValidMobile(const QString&, const QString&) const override { return false; }
    QStringList supportedRegions() const override { return {}; }
};

// Asks the dynamic linker which loaded file contains this very function. An empty result means it
// could not tell, and load() then skips this candidate.
QString folderOfThisModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&folderOfThisModule), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

const PhoneNumberRules* load()
{
    QStringList folders;
    // The order is the priority, and the first folder that yields rules wins. Unset and repeated
    // folders are dropped, so no file is tried twice.
    for (const QString& f : {qEnvironmentVariable("TAVRIN_PLUGIN_DIR"), folderOfThisModule(),
                             QCoreApplication::applicationDirPath()})
        if (!f.isEmpty() && !folders.contains(f))
            folders << f;
    QStringList reasons;
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(kPhoneNumberRulesPluginFile));
        if (!QFileInfo::exists(file)) {
            reasons << file + QStringLiteral(": not found");
            continue;
        }
        // Never unloaded: the rules live for the run.
        void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves the plugin's functions during loading, so a missing one shows up here
        // with its dlerror() text and not at a later call.
        if (!handle) {
            reasons << file + QStringLiteral(": ") + QString::fromLocal8Bit(dlerror());
            continue;
        }
        using Entry = const PhoneNumberRules* (*)();
        // A missing entry point and an entry that returns null are treated alike: the reason is
        // noted and the next folder is tried.
        if (auto entry = reinterpret_cast<Entry>(dlsym(handle, kPhoneNumberRulesEntryPoint)))
            if (const PhoneNumberRules* rules = entry())
                return rules;
        reasons << file + QStringLiteral(": not a phone-number rules plugin");
    }
    qCritical().noquote() << "phone-number rules not loaded, phone numbers keep only their digits:"
                          << reasons.join(QStringLiteral("; "));
    static const DigitsOnlyRules fallback;
    return &fallback;
}

} // namespace

namespace {
// True from the moment the rules are requested, which can be before loading has finished.
std::atomic<bool> g_asked = false;
} // namespace

bool phoneNumberRulesAskedFor() { return g_asked.load(); }

const PhoneNumberRules& phoneNumberRules()
{
    g_asked = true;
    static std::once_flag once;
    static const PhoneNumberRules* rules = nullptr;
    // Callers arriving during the load wait here until it ends, so the pointer is set before
    // anyone reads it.
    std::call_once(once, [] { rules = load(); });
    return *rules;
}

void preloadPhoneNumberRules()
{
    // The exchange lets a single caller through, and none once phoneNumberRules() has been used,
    // so at most one worker starts.
    if (g_asked.exchange(true))
        return;
    // One question also builds libphonenumber's metadata, so the first field finds it ready.
    std::thread([] { (void)phoneNumberRules().countryCodeForRegion(QStringLiteral("SA")); }).detach();
}

} // namespace tavrin::ui
