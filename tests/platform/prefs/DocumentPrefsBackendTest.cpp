// The preferences document the browser keeps in localStorage, through a storage in memory:
// what each stored value reads as, values that survive a write and a start, and the repairs
// that must happen once, not at every start.
#include "platform/prefs/DocumentPrefsBackend.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "PrefsTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace platform;

namespace {

// The storage's contents outlive each backend, as the page's localStorage outlives a visit.
struct Shelf {
    std::map<std::string, std::string> items;
    // While this is true, ShelfStorage::set fails and leaves both items and writes as they were.
    bool refuse = false;
    // Counts accepted writes to whichever key, so a test can show that a start or a flush stored
    // nothing.
    int writes = 0;
};

// Keeps only a reference to the Shelf, so the Shelf must outlive each store opened on it. Dropping
// one store and opening another on the same Shelf plays the part of closing and starting the game.
class ShelfStorage final : public KeyValueStorage {
public:
    explicit ShelfStorage(Shelf& shelf) : shelf_(shelf) {}
    std::optional<std::string> get(const std::string& key) override {
        const auto it = shelf_.items.find(key);
        if (it == shelf_.items.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& key, const std::string& text) override {
        // The refusal comes before the counter and the map are touched, so the text stored earlier
        // stays readable.
        if (shelf_.refuse) return false;
        ++shelf_.writes;
        shelf_.items[key] = text;
        return true;
    }
    std::string name() const override { return "shelf"; }

private:
    Shelf& shelf_;
};

constexpr const char* kKey = "prefs";

// Each call builds a new backend and a new storage over the same shelf, so a second store learns
// earlier values from shelf.items and not from the first store's memory.
PrefsStore open(Shelf& shelf) {
    return PrefsStore(std::make_unique<DocumentPrefsBackend>(std::make_unique<ShelfStorage>(shelf), kKey));
}

// Wraps the text as the single member "k", so {"int": 3} is decoded as the document {"k": {"int":
// 3}}. An empty result means that decode left "k" out of the values it returned.
std::optional<PrefValue> decodeOne(const std::string& stored) {
    nlohmann::json damaged = nlohmann::json::object();
    bool whole = false;
    auto values = DocumentPrefsBackend::decode(R"({"k": )" + stored + "}", damaged, whole);
    // The wrapped document is valid JSON in each case, so one unreadable member must not mark the
    // whole document as damaged.
    EXPECT_FALSE(whole);
    if (!values.count("k")) return std::nullopt;
    return values.at("k");
}

}  // namespace

TEST(PrefsDocument, EachStoredValueReadsAsItsValueOrIsSetAside) {
    // Comparing the "nan" case needs a PrefValue equality that holds between two NaN values; plain
    // float comparison would make it fail.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* stored;
        std::optional<PrefValue> expected;  // nullopt: unreadable
    } cases[] = {
        {R"({"int": 3})", PrefValue::ofInt(3)},
        {R"({"int": 2147483647})", PrefValue::ofInt(2147483647)},
        {R"({"int": -2147483648})", PrefValue::ofInt(std::numeric_limits<int32_t>::min())},
        {R"({"int": 2147483648})", std::nullopt},
        {R"({"int": -2147483649})", std::nullopt},
        {R"({"int": 4294967299})", std::nullopt},  // would wrap to 3
        {R"({"int": 18446744073709551615})", std::nullopt},  // would read as -1
        {R"({"int": 1.5})", std::nullopt},
        {R"({"int": "3"})", std::nullopt},
        {R"({"float": 0.5})", PrefValue::ofFloat(0.5f)},
        {R"({"float": 2})", PrefValue::ofFloat(2.f)},
        {R"({"float": "nan"})", PrefValue::ofFloat(nan)},
        {R"({"float": "inf"})", PrefValue::ofFloat(inf)},
        {R"({"float": "-inf"})", PrefValue::ofFloat(-inf)},
        {R"({"float": null})", std::nullopt},
        {R"({"float": "half"})", std::nullopt},
        {R"({"string": "Ada"})", PrefValue::ofString("Ada")},
        {R"({"string": 3})", std::nullopt},
        {R"({"bool": true})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"int": 1, "float": 1})", std::nullopt},
        {R"(3)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto got = decodeOne(c.stored);
        // Once both sides agree on having a value, the check on got below also covers reading
        // c.expected.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
}

TEST(PrefsDocument, EveryValueComesBackAfterAWriteAndAStart) {
    // JSON has no number for NaN or the infinities, so these need another stored form. The rest
    // try the limits of int32_t and float, a fraction that has to be rounded, an empty string, and
    // text whose quotes, backslash and line break need escaping.
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {"IntMax", PrefValue::ofInt(std::numeric_limits<int32_t>::max())},
        {"IntMin", PrefValue::ofInt(std::numeric_limits<int32_t>::min())},
        {"NaN", PrefValue::ofFloat(std::numeric_limits<float>::quiet_NaN())},
        {"Inf", PrefValue::ofFloat(std::numeric_limits<float>::infinity())},
        {"MinusInf", PrefValue::ofFloat(-std::numeric_limits<float>::infinity())},
        {"MinusZero", PrefValue::ofFloat(-0.f)},
        {"Largest", PrefValue::ofFloat(std::numeric_limits<float>::max())},
        {"Tiny", PrefValue::ofFloat(std::numeric_limits<float>::denorm_min())},
        {"Third", PrefValue::ofFloat(1.f / 3.f)},
        {"Words", PrefValue::ofString("na\xC3\xAFve \"quoted\" \\ line\nbreak")},
        {"Empty", PrefValue::ofString("")},
    };
    Shelf shelf;
    {
        // The first store is gone before the second one opens, so the values found below must have
        // come through the stored document.
        PrefsStore store = open(shelf);
        for (const auto& [key, value] : values) store.set(key, value);
        ASSERT_TRUE(store.flush());
    }
    prefs_test::LogCapture log;
    PrefsStore again = open(shelf);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        const PrefValue* got = again.find(key);
        ASSERT_NE(got, nullptr) << "stored as " << shelf.items[kKey];
        EXPECT_EQ(*got, value);
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST(PrefsDocument, AnUnreadableValueIsSetAsideOnceAndTheDocumentKeepsTheRest) {
    Shelf shelf;
    // Coins is well-formed JSON, but 99999999999 is above the int32_t limit of 2147483647, so this
    // one member is unreadable while its neighbours are fine.
    shelf.items[kKey] = R"({"Level": {"int": 4}, "Coins": {"int": 99999999999}, "Name": {"string": "Ada"}})";
    {
        // The capture starts before the store opens, so that a line logged during opening is
        // caught too.
        prefs_test::LogCapture log;
        PrefsStore store = open(shelf);
        EXPECT_EQ(store.getInt("Level"), 4);
        EXPECT_EQ(store.getString("Name"), "Ada");
        EXPECT_FALSE(store.hasKey("Coins"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("Coins"), std::string::npos) << log.errors[0];
        // The member is kept as it was stored, under the document's key with ".damaged" added.
        // Both sides are parsed first, so spacing and member order do not matter.
        EXPECT_EQ(nlohmann::json::parse(shelf.items["prefs.damaged"]),
                  nlohmann::json::parse(R"({"Coins": {"int": 99999999999}})"));
    }
    // The next start finds a clean document: nothing to set aside, nothing to report.
    const std::string aside = shelf.items["prefs.damaged"];
    // The first start has already written the set-aside copy, so the count goes back to zero to
    // measure the second start alone.
    shelf.writes = 0;
    prefs_test::LogCapture log;
    PrefsStore store = open(shelf);
    // The message is built only if the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(shelf.writes, 0);
    EXPECT_EQ(store.getInt("Level"), 4);
    EXPECT_EQ(shelf.items["prefs.damaged"], aside);
}

TEST(PrefsDocument, ADocumentThatIsNotJsonIsSetAsideWholeAndPlayStartsAfresh) {
    Shelf shelf;
    // The closing brace of the document is missing. The Level member looks complete, yet it is not
    // rescued: the text fails to parse as a whole.
    shelf.items[kKey] = R"({"Level": {"int": 4})";
    prefs_test::LogCapture log;
    PrefsStore store = open(shelf);
    EXPECT_FALSE(store.hasKey("Level"));
    // Compared as plain text, since the damaged document cannot be parsed.
    EXPECT_EQ(shelf.items["prefs.damaged"], R"({"Level": {"int": 4})");
    ASSERT_EQ(log.errors.size(), 1u);
    store.setInt("Level", 1);
    ASSERT_TRUE(store.flush());
    // The flush replaces the broken text under the main key with a document holding just the new
    // value.
    EXPECT_EQ(nlohmann::json::parse(shelf.items[kKey]), nlohmann::json::parse(R"({"Level": {"int": 1}})"));
}

TEST(PrefsDocument, ARefusedWriteIsReportedOnceAndLandsWhenTheStorageTakesWritesAgain) {
    Shelf shelf;
    PrefsStore store = open(shelf);
    prefs_test::LogCapture log;
    shelf.refuse = true;
    store.setInt("Level", 2);
    EXPECT_FALSE(store.flush());
    // A second change before the second refusal shows that a new value does not bring a second
    // error line.
    store.setInt("Coins", 7);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.errors.size(), 1u);
    shelf.refuse = false;
    // Nothing is set between the refusals and this flush, so the store must still hold both
    // changes as unwritten: Level 2 from before the first refusal and Coins 7 from before the
    // second.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(nlohmann::json::parse(shelf.items[kKey]),
              nlohmann::json::parse(R"({"Level": {"int": 2}, "Coins": {"int": 7}})"));
    // Writing the values it already holds writes nothing.
    const int writes = shelf.writes;
    store.setInt("Level", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(shelf.writes, writes);
}
