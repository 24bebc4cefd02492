/*
 * Describes the till's default printer, the printers bound to locations and the options kept for
 * each printer, with the class that stores them. The printer's url ties these together: the one in
 * a `PrinterConfig` or `PrinterRef` is the key for looking up roll width, papers and alias. The
 * options therefore outlive a change of default printer.
 */
#pragma once

#include "core/failures/failure.h"
#include "core/printing/domain/printing_vocabulary.h"
#include "core/storage/preference_store.h"

#include <QJsonObject>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::printing {

// The default printer as `load` and `save` handle it, one preference key per field.
struct PrinterConfig {
    QString name;
    QString url; // the platform's printer identifier: the key of every per-printer map
    // Used when no type is stored; a `PrinterRef` starts from "system" instead.
    QString connectionType = QStringLiteral("usb");
    // `load` returns a disabled printer like any other, so the caller has to check this flag.
    bool enabled = true;
    bool operator==(const PrinterConfig&) const = default;
};

// A printer named for one purpose, without an enabled flag; its JSON is nested in that of
// `LocationPrinter`.
struct PrinterRef {
    QString url;
    QString name;
    QString connectionType = QStringLiteral("system");
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<PrinterRef> fromJson(const QJsonValue& v);
    bool operator==(const PrinterRef&) const = default;
};

struct LocationPrinter {
    QString locationCode;
    // Left out of the JSON when unset, so it reads back as unset rather than as empty text.
    std::optional<QString> locationName;
    PrinterRef printer;
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<LocationPrinter> fromJson(const QJsonValue& v);
    bool operator==(const LocationPrinter&) const = default;
};

// The till's printer settings under the "printer." preference keys. No cache: every read
// decodes the stored value again and every write rewrites one whole key. A stored value of the
// wrong type is the caller's error (std::runtime_error); broken JSON reads as empty; a refused
// write is a local failure.
class PrinterConfigDatasource {
public:
    // `store` must not be null: the methods dereference it without a check.
    explicit PrinterConfigDatasource(std::shared_ptr<PreferenceStore> store) : m_store(std::move(store)) {}

    [[nodiscard]] std::optional<PrinterConfig> load() const;
    // Not atomic: a refused write can leave some of the four keys new and the others old.
    Result<void> save(const PrinterConfig& config);
    Result<void> clear();

    [[nodiscard]] std::map<QString, LocationPrinter> locationPrinters() const;
    [[nodiscard]] std::optional<LocationPrinter> locationPrinter(const QString& code) const;
    Result<void> bindLocation(const QString& code, const std::optional<QString>& name, const PrinterRef& printer);
    Result<void> unbindLocation(const QString& code);

    [[nodiscard]] RollWidth rollWidth(const std::optional<QString>& printerUrl) const;
    Result<void> setRollWidth(const QString& printerUrl, RollWidth width);

    // In stored order, without duplicates; empty means no restriction.
    [[nodiscard]] std::vector<PaperFormat> papersFor(const QString& printerUrl) const;
    // True for every paper as long as the printer has no stored list.
    [[nodiscard]] bool acceptsPaper(const QString& printerUrl, PaperFormat paper) const;
    Result<void> setPapers(const QString& printerUrl, const std::vector<PaperFormat>& papers);

    [[nodiscard]] std::map<QString, QString> aliases() const;
    Result<void> setAlias(const QString& printerUrl, const QString& alias);
    [[nodiscard]] QString displayName(const QString& printerUrl, const QString& fallback) const;

    [[nodiscard]] std::vector<PaperFormat> supportedPapers() const;
    // An empty list is ignored and counts as success.
    Result<void> rememberSupportedPapers(const QStringList& words);

    // These names are the storage format: after a rename, settings saved under the old name are no
    // longer found.
    static inline const QString kName = QStringLiteral("printer.name");
    static inline const QString kUrl = QStringLiteral("printer.url");
    static inline const QString kConnectionType = QStringLiteral("printer.connection_type");
    static inline const QString kEnabled = QStringLiteral("printer.enabled");
    // From here to `kAliases`, each key holds one compact JSON object as text, keyed by location
    // code here and by printer url in the other three.
    static inline const QString kLocations = QStringLiteral("printer.locations");
    static inline const QString kRollWidths = QStringLiteral("printer.roll_widths");
    static inline const QString kPapers = QStringLiteral("printer.papers");
    static inline const QString kAliases = QStringLiteral("printer.aliases");
    // Held as a JSON array directly, not as text.
    static inline const QString kSupportedPapers = QStringLiteral("printer.supported_papers");

private:
    [[nodiscard]] std::optional<QString> text(const QString& key) const;
    [[nodiscard]] QJsonObject object(const QString& key) const;
    Result<void> writeObject(const QString& key, const QJsonObject& o);

    std::shared_ptr<PreferenceStore> m_store;
};

} // namespace tavrin::printing
