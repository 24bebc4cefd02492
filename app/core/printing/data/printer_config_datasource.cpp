/*
 * Keeps the printer settings in a preference store: four plain values for the default printer,
 * JSON text for the maps by printer or location, and a list for the supported papers. Reads go
 * through `text` and `object`, which decide what counts as absent, empty or an error. A map is
 * changed by decoding the whole object, altering one entry and storing it again with
 * `writeObject`. Single entries that cannot be used are skipped, so one bad entry does not hide
 * the others.
 */
#include "core/printing/data/printer_config_datasource.h"
#include "core/utils/scalar_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <stdexcept>

namespace tavrin::printing {

namespace {

// A refused preference write as the app's failure, the store's own words as its cause.
Result<void> stored(const StoreResult& r)
{
    if (!r)
        return fail(Failure::local(r.error()));
    return {};
}

// The readers return plain values with no room for a failure, so a stored value of the wrong type
// leaves them as an exception.
[[noreturn]] void typeError(const QString& key, const char* expected)
{
    throw std::runtime_error(QStringLiteral("preference %1 does not hold %2").arg(key, QLatin1String(expected)).toStdString());
}

} // namespace

QJsonObject PrinterRef::toJson() const
{
    return {{"url", url}, {"name", name}, {"connection_type", connectionType}};
}

// Both "url" and "name" must be present or there is no reference. Without "connection_type" the
// struct's own "system" stays.
std::optional<PrinterRef> PrinterRef::fromJson(const QJsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    if (!o.contains(QLatin1String("url")) || !o.contains(QLatin1String("name")))
        return std::nullopt;
    PrinterRef r{scalarText(o.value(QLatin1String("url")), NonScalarText::json), scalarText(o.value(QLatin1String("name")), NonScalarText::json)};
    if (o.contains(QLatin1String("connection_type")))
        r.connectionType = scalarText(o.value(QLatin1String("connection_type")), NonScalarText::json);
    return r;
}

QJsonObject LocationPrinter::toJson() const
{
    QJsonObject o{{"location_code", locationCode}};
    if (locationName)
        o.insert(QLatin1String("location_name"), *locationName);
    o.insert(QLatin1String("printer"), printer.toJson());
    return o;
}

// An entry counts only with a non-empty code and a usable printer; the name is optional and stays
// unset when its key is missing.
std::optional<LocationPrinter> LocationPrinter::fromJson(const QJsonValue& v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    const QJsonValue code = o.value(QLatin1String("location_code"));
    if (code.isUndefined() || code.isNull() || scalarText(code, NonScalarText::json).isEmpty())
        return std::nullopt;
    auto printer = PrinterRef::fromJson(o.value(QLatin1String("printer")));
    if (!printer)
        return std::nullopt;
    LocationPrinter l{scalarText(code, NonScalarText::json), std::nullopt, *printer};
    if (o.contains(QLatin1String("location_name")))
        l.locationName = scalarText(o.value(QLatin1String("location_name")), NonScalarText::json);
    return l;
}

// Nothing stored is nullopt, while a stored non-text throws, so callers can tell an unset key from
// a damaged one.
std::optional<QString> PrinterConfigDatasource::text(const QString& key) const
{
    const auto v = m_store->value(key);
    if (!v)
        return std::nullopt;
    if (!v->isString())
        typeError(key, "text");
    return v->toString();
}

// Unset, empty, unparsable and non-object text all read as an empty object. A writer that starts
// from it therefore stores a fresh object with just its own entry.
QJsonObject PrinterConfigDatasource::object(const QString& key) const
{
    const auto raw = text(key);
    if (!raw || raw->isEmpty())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(raw->toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

Result<void> PrinterConfigDatasource::writeObject(const QString& key, const QJsonObject& o)
{
    return stored(m_store->setValue(key, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))));
}

// Without both a name and a url there is no default printer. A missing type or flag keeps the
// struct's defaults, "usb" and true.
std::optional<PrinterConfig> PrinterConfigDatasource::load() const
{
    const auto name = text(kName);
    const auto url = text(kUrl);
    if (!name || !url)
        return std::nullopt;
    PrinterConfig c{*name, *url};
    if (auto type = text(kConnectionType))
        c.connectionType = *type;
    if (const auto enabled = m_store->value(kEnabled)) {
        if (!enabled->isBool())
            typeError(kEnabled, "a flag");
        c.enabled = enabled->toBool();
    }
    return c;
}

// Four separate writes in the listed order, stopping at the first refusal; keys written before it
// keep their new values.
Result<void> PrinterConfigDatasource::save(const PrinterConfig& c)
{
    for (const auto& [key, value] : {std::pair{kName, QJsonValue(c.name)}, std::pair{kUrl, QJsonValue(c.url)},
                                     std::pair{kConnectionType, QJsonValue(c.connectionType)},
                                     std::pair{kEnabled, QJsonValue(c.enabled)}})
        if (auto r = m_store->setValue(key, value); !r)
            return stored(r);
    return {};
}

Result<void> PrinterConfigDatasource::clear()
{
    // Only the default printer goes. Roll widths, papers, aliases and location bindings stay, so a
    // printer chosen again finds its options.
    for (const QString& key : {kName, kUrl, kConnectionType, kEnabled})
        if (auto r = m_store->remove(key); !r)
            return stored(r);
    return {};
}

std::map<QString, LocationPrinter> PrinterConfigDatasource::locationPrinters() const
{
    std::map<QString, LocationPrinter> out;
    const QJsonObject o = object(kLocations);
    // The map's key is the JSON key, not the code inside the entry; `bindLocation` writes the same
    // code to both.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (auto l = LocationPrinter::fromJson(it.value()))
            out.emplace(it.key(), *l);
    return out;
}

std::optional<LocationPrinter> PrinterConfigDatasource::locationPrinter(const QString& code) const
{
    const auto all = locationPrinters();
    auto it = all.find(code);
    return it == all.end() ? std::nullopt : std::optional(it->second);
}

Result<void> PrinterConfigDatasource::bindLocation(const QString& code, const std::optional<QString>& name,
                                                  const PrinterRef& printer)
{
    QJsonObject o = object(kLocations);
    // Replaces an earlier binding of this code, so a location has at most one printer.
    o.insert(code, LocationPrinter{code, name, printer}.toJson());
    return writeObject(kLocations, o);
}

Result<void> PrinterConfigDatasource::unbindLocation(const QString& code)
{
    QJsonObject o = object(kLocations);
    // An unknown code removes nothing, and the object is still written back.
    o.remove(code);
    return writeObject(kLocations, o);
}

RollWidth PrinterConfigDatasource::rollWidth(const std::optional<QString>& url) const
{
    // With no printer to look up, the wide roll is assumed.
    if (!url)
        return RollWidth::mm80;
    const QJsonValue v = object(kRollWidths).value(*url);
    // For a printer without a stored width, `rollWidthFromWire` gets nullopt and picks the result.
    return rollWidthFromWire(v.isUndefined() ? std::nullopt : std::optional(scalarText(v, NonScalarText::json)));
}

Result<void> PrinterConfigDatasource::setRollWidth(const QString& url, RollWidth width)
{
    QJsonObject o = object(kRollWidths);
    o.insert(url, wireWord(width));
    return writeObject(kRollWidths, o);
}

// A missing entry and one that is not a list both give the empty result, which `acceptsPaper`
// takes as no restriction.
std::vector<PaperFormat> PrinterConfigDatasource::papersFor(const QString& url) const
{
    std::vector<PaperFormat> out;
    const QJsonValue v = object(kPapers).value(url);
    if (!v.isArray())
        return out;
    for (const QJsonValue& word : v.toArray()) {
        const PaperFormat p = paperFormatFromWire(scalarText(word, NonScalarText::json));
        // Compared after decoding, so two different words that decode to one format still give one
        // entry.
        if (std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    }
    return out;
}

bool PrinterConfigDatasource::acceptsPaper(const QString& url, PaperFormat paper) const
{
    const auto papers = papersFor(url);
    return papers.empty() || std::find(papers.begin(), papers.end(), paper) != papers.end();
}

Result<void> PrinterConfigDatasource::setPapers(const QString& url, const std::vector<PaperFormat>& papers)
{
    QJsonObject o = object(kPapers);
    if (papers.empty()) {
        // No restriction is stored as no entry at all, which `papersFor` reads back as empty.
        o.remove(url);
    } else {
        QJsonArray words;
        for (PaperFormat p : papers)
            words.append(wireWord(p));
        o.insert(url, words);
    }
    return writeObject(kPapers, o);
}

// Aliases come back trimmed; blank ones and values that are not text are left out.
std::map<QString, QString> PrinterConfigDatasource::aliases() const
{
    std::map<QString, QString> out;
    const QJsonObject o = object(kAliases);
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            continue;
        const QString alias = it.value().toString().trimmed();
        if (!alias.isEmpty())
            out.emplace(it.key(), alias);
    }
    return out;
}

Result<void> PrinterConfigDatasource::setAlias(const QString& url, const QString& alias)
{
    // Built from the filtered map, so the write also drops stored entries that `aliases` skips.
    auto all = aliases();
    const QString trimmed = alias.trimmed();
    // A blank alias removes the entry, and `displayName` returns to its fallback.
    if (trimmed.isEmpty())
        all.erase(url);
    else
        all[url] = trimmed;
    QJsonObject o;
    for (const auto& [k, v] : all)
        o.insert(k, v);
    return writeObject(kAliases, o);
}

QString PrinterConfigDatasource::displayName(const QString& url, const QString& fallback) const
{
    const auto all = aliases();
    auto it = all.find(url);
    return it == all.end() ? fallback : it->second;
}

std::vector<PaperFormat> PrinterConfigDatasource::supportedPapers() const
{
    std::vector<PaperFormat> out;
    const auto v = m_store->value(kSupportedPapers);
    if (!v)
        return out;
    // Unlike an entry inside `papersFor`'s map, this list is a preference value of its own, so a
    // wrong type throws.
    if (!v->isArray())
        typeError(kSupportedPapers, "a list of texts");
    for (const QJsonValue& word : v->toArray()) {
        const PaperFormat p = paperFormatFromWire(scalarText(word, NonScalarText::json));
        if (std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    }
    return out;
}

Result<void> PrinterConfigDatasource::rememberSupportedPapers(const QStringList& words)
{
    // An empty report leaves the list remembered earlier in place.
    if (words.isEmpty())
        return {};
    // The words are stored as given and decoded only when read.
    return stored(m_store->setValue(kSupportedPapers, QJsonArray::fromStringList(words)));
}

} // namespace tavrin::printing
