/*
 * Checks the printer settings kept in a preference store: the default printer, the printers bound
 * to locations, and the papers, roll widths and aliases kept per printer. The datasource and the
 * tests share one in-memory store, so a test can plant raw entries and look at what was really
 * written. Bindings, papers and aliases are JSON objects saved as text under one key each, so
 * changing one entry rewrites the whole object. Broken entries in them are skipped on reading,
 * while a wrongly typed enabled flag throws.
 */
#include "core/printing/data/printer_config_datasource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <functional>

namespace tavrin::printing {
namespace {

using P = PrinterConfigDatasource;

class PrinterConfigTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    // Declared after store because members are initialised in order and this one is built from it.
    PrinterConfigDatasource ds{store};
    // A failed ASSERT leaves only this helper, so the test itself carries on after it.
    void put(const QString& key, const QJsonValue& v) { ASSERT_TRUE(store->setValue(key, v)); }
    // Goes around the datasource to show what is stored. The key must exist. Text that is not a
    // JSON object comes back as an empty object.
    QJsonObject stored(const QString& key) const
    {
        return QJsonDocument::fromJson(store->value(key)->toString().toUtf8()).object();
    }
};

TEST_F(PrinterConfigTest, NothingStored)
{
    EXPECT_EQ(ds.load(), std::nullopt);
    EXPECT_EQ(ds.rollWidth(QStringLiteral("ipp://a")), RollWidth::mm80);
    EXPECT_EQ(ds.rollWidth(std::nullopt), RollWidth::mm80);
    // No stored papers means no restriction, which is why the loop below finds each format
    // accepted.
    EXPECT_TRUE(ds.papersFor("ipp://a").empty());
    for (auto p : {PaperFormat::a4, PaperFormat::a5, PaperFormat::letter, PaperFormat::receipt80mm})
        EXPECT_TRUE(ds.acceptsPaper("ipp://a", p));
    EXPECT_TRUE(ds.aliases().empty());
    EXPECT_TRUE(ds.supportedPapers().empty());
    EXPECT_TRUE(ds.locationPrinters().empty());
}

TEST_F(PrinterConfigTest, ARefusedWriteIsALocalFailureWithTheStoresWords)
{
    // Saved while writes still work, so the last check can show that the refused save and clear
    // left it as it was.
    ds.save(PrinterConfig{"Front", "front"});
    store->failWritesWith(QStringLiteral("disk full"));
    const PrinterRef ref{"ipp://k", "Kitchen"};
    // Wrapped as functions so that the loop can run each write and name it when it fails.
    const std::pair<const char*, std::function<Result<void>()>> writes[] = {
        {"save", [&] { return ds.save(PrinterConfig{"Back", "back"}); }},
        {"clear", [&] { return ds.clear(); }},
        {"bindLocation", [&] { return ds.bindLocation("L1", std::nullopt, ref); }},
        {"unbindLocation", [&] { return ds.unbindLocation("L1"); }},
        {"setRollWidth", [&] { return ds.setRollWidth("front", RollWidth::mm58); }},
        {"setPapers", [&] { return ds.setPapers("front", {PaperFormat::a4}); }},
        {"setAlias", [&] { return ds.setAlias("front", "Counter"); }},
        {"rememberSupportedPapers", [&] { return ds.rememberSupportedPapers({"a4"}); }},
    };
    for (const auto& [name, write] : writes) {
        const Result<void> r = write();
        ASSERT_FALSE(r.has_value()) << name;
        EXPECT_EQ(r.error(), Failure::local(QStringLiteral("disk full"))) << name;
    }
    EXPECT_EQ(ds.load(), (PrinterConfig{"Front", "front"})) << "nothing refused was kept";
}

TEST_F(PrinterConfigTest, DefaultPrinterNeedsNameAndIdentifier)
{
    // The keys are planted one at a time: a name without an identifier is not yet a printer.
    put(P::kName, "Front");
    EXPECT_EQ(ds.load(), std::nullopt);
    put(P::kUrl, "ipp://front");
    // Connection type and enabled flag are not stored at this point, so "usb" and true are the
    // defaults filled in on reading.
    EXPECT_EQ(ds.load(), (PrinterConfig{"Front", "ipp://front", "usb", true}));
    ASSERT_TRUE(ds.save(PrinterConfig{"Back", "ipp://back", "system", false}));
    EXPECT_EQ(ds.load(), (PrinterConfig{"Back", "ipp://back", "system", false}));
    put(P::kEnabled, "yes");
    EXPECT_THROW((void)ds.load(), std::runtime_error); // a wrong stored type is not repaired

    ASSERT_TRUE(ds.bindLocation("RYD", std::nullopt, PrinterRef{"ipp://x", "X"}));
    ASSERT_TRUE(ds.setAlias("ipp://x", "Kitchen"));
    // Removes the four keys of the default printer and nothing else. The binding and the alias
    // made just before have keys of their own and must survive.
    ASSERT_TRUE(ds.clear());
    for (const QString& key : {P::kName, P::kUrl, P::kConnectionType, P::kEnabled})
        EXPECT_FALSE(store->contains(key));
    EXPECT_TRUE(ds.locationPrinter("RYD").has_value());
    EXPECT_EQ(ds.displayName("ipp://x", "fallback"), "Kitchen");
}

TEST_F(PrinterConfigTest, LocationBindingsSkipBrokenEntries)
{
    // One text is valid JSON but not an object, the other is not JSON. Both read as no bindings,
    // and the next bindLocation replaces them, leaving JED as the sole key.
    for (const char* broken : {"[1,2]", "not json"}) {
        put(P::kLocations, broken);
        EXPECT_TRUE(ds.locationPrinters().empty());
        ASSERT_TRUE(ds.bindLocation("JED", "{\"en\":\"Jeddah\"}", PrinterRef{"ipp://j", "J", "usb"}));
        EXPECT_EQ(stored(P::kLocations).keys(), QStringList{"JED"});
    }
    // A alone is usable: B has an empty code, C has no printer and D has a printer without a name.
    // One bad entry does not cost the others.
    put(P::kLocations, QString::fromUtf8(R"({
        "A": {"location_code": "A", "printer": {"url": "u", "name": "n"}},
        "B": {"location_code": "", "printer": {"url": "u", "name": "n"}},
        "C": {"location_code": "C"},
        "D": {"location_code": "D", "printer": {"url": "u"}}})"));
    const auto all = ds.locationPrinters();
    ASSERT_EQ(all.size(), 1u);
    // The default here is "system", unlike the "usb" that load fills in for the default printer.
    EXPECT_EQ(all.at("A").printer.connectionType, "system");
    EXPECT_EQ(all.at("A").locationName, std::nullopt);
    ASSERT_TRUE(ds.unbindLocation("A"));
    EXPECT_FALSE(ds.locationPrinter("A").has_value());
}

TEST_F(PrinterConfigTest, PaperWordsAndRollWidths)
{
    struct Case {
        const char* word;
        PaperFormat paper;
    };
    // Paper words are matched loosely: case and separators do not count, so "A-4" is a4. Anything
    // unknown, "legal" and the empty word included, becomes the 80 mm roll.
    for (const Case& c : {Case{"A-4", PaperFormat::a4}, Case{"a5", PaperFormat::a5}, Case{"Letter", PaperFormat::letter},
                          Case{"80", PaperFormat::receipt80mm}, Case{"Receipt 80 mm", PaperFormat::receipt80mm},
                          Case{"", PaperFormat::receipt80mm}, Case{"legal", PaperFormat::receipt80mm}})
        EXPECT_EQ(paperFormatFromWire(QString::fromUtf8(c.word)), c.paper) << c.word;
    EXPECT_EQ(paperFormatFromWire(std::nullopt), PaperFormat::receipt80mm);
    // Roll widths are matched exactly, unlike paper words: "58mm" is accepted, while a space or
    // capitals lead to the default of 80 mm.
    EXPECT_EQ(rollWidthFromWire(QStringLiteral("58mm")), RollWidth::mm58);
    EXPECT_EQ(rollWidthFromWire(QStringLiteral("58 mm")), RollWidth::mm80);
    EXPECT_EQ(rollWidthFromWire(QStringLiteral("58MM")), RollWidth::mm80);

    ASSERT_TRUE(ds.setRollWidth("ipp://a", RollWidth::mm72));
    EXPECT_EQ(ds.rollWidth(QStringLiteral("ipp://a")), RollWidth::mm72);
    ASSERT_TRUE(ds.setPapers("ipp://a", {PaperFormat::a4, PaperFormat::letter}));
    EXPECT_FALSE(ds.acceptsPaper("ipp://a", PaperFormat::receipt80mm));
    EXPECT_TRUE(ds.acceptsPaper("ipp://a", PaperFormat::letter));
    // An empty list deletes the printer's entry instead of storing an empty one, and with it the
    // restriction, so the roll refused above is accepted again.
    ASSERT_TRUE(ds.setPapers("ipp://a", {}));
    EXPECT_TRUE(ds.acceptsPaper("ipp://a", PaperFormat::receipt80mm));
    EXPECT_FALSE(stored(P::kPapers).contains("ipp://a"));
    EXPECT_EQ(paperLabel(PaperFormat::receipt80mm).ar, QStringLiteral("رول 80 مم"));
    EXPECT_EQ(toString(RollWidth::mm58), "RollWidth.mm58");
}

TEST_F(PrinterConfigTest, AliasesAreTrimmedAndUnusableOnesDisappear)
{
    // The number is not text and is skipped; the other alias is trimmed on reading, although the
    // store still holds its spaces.
    put(P::kAliases, R"({"ipp://n": 5, "ipp://b": "  Bar  "})");
    EXPECT_EQ(ds.aliases(), (std::map<QString, QString>{{"ipp://b", "Bar"}}));
    ASSERT_TRUE(ds.setAlias("ipp://a", "  Front desk "));
    EXPECT_EQ(ds.displayName("ipp://a", "x"), "Front desk");
    // Setting one alias wrote back the usable ones only, so the numeric entry has now left the
    // store as well.
    EXPECT_FALSE(stored(P::kAliases).contains("ipp://n"));
    // Nothing is left after trimming, so this removes the alias and the caller's fallback name
    // shows again.
    ASSERT_TRUE(ds.setAlias("ipp://a", "   "));
    EXPECT_EQ(ds.displayName("ipp://a", "fallback"), "fallback");
}

TEST_F(PrinterConfigTest, SupportedPapersKeepTheLastNonEmptyList)
{
    ASSERT_TRUE(ds.rememberSupportedPapers({"A4", "receipt_80mm"}));
    // An empty report does not overwrite the list remembered before it.
    ASSERT_TRUE(ds.rememberSupportedPapers({}));
    EXPECT_EQ(ds.supportedPapers(), (std::vector<PaperFormat>{PaperFormat::a4, PaperFormat::receipt80mm}));
}

} // namespace
} // namespace tavrin::printing
