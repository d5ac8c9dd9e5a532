// The store's semantics, in memory and against a backend that records what it is asked to write.
#include "platform/prefs/PrefsStore.hpp"

#include "PrefsTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace platform {
namespace {

// What a RecordingBackend saw; shared so the test can look after the store owns the backend.
struct Recorded {
    std::map<std::string, PrefValue> stored;
    // One entry per call, refused calls included, so its size counts the attempts.
    std::vector<std::vector<PrefsBackend::Change>> writes;
    int failuresLeft = 0;  // refuse this many writes
};

// A backend that keeps everything in a shared Recorded. The store takes ownership of the backend
// itself, so a test can only reach the data through its own pointer to that record.
class RecordingBackend final : public PrefsBackend {
public:
    explicit RecordingBackend(std::shared_ptr<Recorded> r) : r_(std::move(r)) {}
    std::map<std::string, PrefValue> loadAll() override { return r_->stored; }
    bool write(const std::vector<Change>& changes) override {
        // Recorded before the refusal, so a test can see what a failed call was asked to write. A
        // refused call leaves stored untouched.
        r_->writes.push_back(changes);
        if (r_->failuresLeft > 0) {
            --r_->failuresLeft;
            return false;
        }
        for (const auto& [key, value] : changes) {
            // A change without a value means that the key was deleted.
            if (value) {
                r_->stored[key] = *value;
            } else {
                r_->stored.erase(key);
            }
        }
        return true;
    }
    std::string describe() const override { return "recording"; }

private:
    std::shared_ptr<Recorded> r_;
};

class PrefsStoreWithBackend : public ::testing::Test {
protected:
    // Tests that need existing values put them into rec->stored before calling this, so that the
    // new store finds them when it loads.
    PrefsStore makeStore() { return PrefsStore(std::make_unique<RecordingBackend>(rec)); }
    std::shared_ptr<Recorded> rec = std::make_shared<Recorded>();
};

// Reading must not create keys either: after all these reads with and without defaults the store
// is still not dirty.
TEST(PrefsStore, AbsentKeysReadZeroEmptyOrTheGivenDefault) {
    PrefsStore store;
    EXPECT_FALSE(store.hasKey("Money"));
    EXPECT_EQ(store.getInt("Money"), 0);
    EXPECT_EQ(store.getFloat("CheckpointX"), 0.0f);
    EXPECT_EQ(store.getString("Language"), "");
    EXPECT_EQ(store.getInt("Money", 7), 7);
    EXPECT_EQ(store.getFloat("CheckpointX", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("Language", "English"), "English");
    EXPECT_FALSE(store.dirty());
}

// Each key is written with one type and read with all three: only its own type yields the value.
TEST(PrefsStore, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    PrefsStore store;
    store.setInt("i", 42);
    store.setFloat("f", 1.5f);
    store.setString("s", "PT_BR");

    // The values expected when each key is read with the defaults -1, -1.f and "def". None of
    // those is zero or empty, so a fallback can't be mistaken for a plain zero.
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"i", 42, -1.f, "def"},
        {"f", -1, 1.5f, "def"},
        {"s", -1, -1.f, "PT_BR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.hasKey(c.key));
        EXPECT_EQ(store.getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.getFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(store.getString(c.key, "def"), c.asString);
    }
}

TEST(PrefsStore, ASetOfAnotherTypeReplacesTypeAndValue) {
    PrefsStore store;
    store.setString("k", "long enough to live on the heap, not in the small buffer");
    store.setInt("k", 3);
    EXPECT_EQ(store.getInt("k"), 3);
    EXPECT_EQ(store.getString("k", "def"), "def");
    store.setFloat("k", 0.25f);
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getFloat("k"), 0.25f);
    // An assertion and not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(store.find("k"), nullptr);
    EXPECT_EQ(*store.find("k"), PrefValue::ofFloat(0.25f));
}

TEST(PrefsStore, DeleteRemovesOnlyThatKey) {
    PrefsStore store;
    store.setInt("Revived", 1);
    store.setInt("Level", 3);
    store.deleteKey("Revived");
    EXPECT_FALSE(store.hasKey("Revived"));
    EXPECT_EQ(store.getInt("Revived", -1), -1);
    EXPECT_EQ(store.getInt("Level"), 3);
    store.deleteKey("Revived");  // deleting an absent key is harmless
    // A deleted key can be set again, even to the value it had before.
    store.setInt("Revived", 1);
    EXPECT_EQ(store.getInt("Revived"), 1);
}

// Ch1 is a prefix of Ch10, so a lookup or a delete that matched only the beginning would hit the
// wrong key.
TEST(PrefsStore, KeysAreExactAndCaseSensitive) {
    PrefsStore store;
    store.setInt("Ch1", 1);
    EXPECT_FALSE(store.hasKey("Ch10"));
    EXPECT_FALSE(store.hasKey("Ch"));
    EXPECT_FALSE(store.hasKey("ch1"));
    EXPECT_FALSE(store.hasKey("Ch1 "));
    store.setInt("Ch10", 10);
    store.deleteKey("Ch1");
    EXPECT_FALSE(store.hasKey("Ch1"));
    EXPECT_EQ(store.getInt("Ch10"), 10);

    const auto all = store.entries();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "Ch10");
}

// The order is by characters, not by number: Ch10 comes before Ch2 because '1' sorts before '2'.
TEST(PrefsStore, EntriesAreSortedByKey) {
    PrefsStore store;
    for (const char* key : {"Money", "Ch10", "Level", "Ch2", "Ch1"}) store.setInt(key, 1);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Ch1", "Ch10", "Ch2", "Level", "Money"}));
}

TEST_F(PrefsStoreWithBackend, LoadsWhatTheBackendHolds) {
    rec->stored = {{"Level", PrefValue::ofInt(4)}, {"Language", PrefValue::ofString("German")}};
    PrefsStore store = makeStore();
    EXPECT_EQ(store.getInt("Level"), 4);
    EXPECT_EQ(store.getString("Language"), "German");
    // Values that come from the backend are not changes, so a store that was only loaded has
    // nothing to write.
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.describe(), "recording");
}

// The frame loop writes the same values again and again; none of that may reach the backend.
TEST_F(PrefsStoreWithBackend, SettingTheSameValueMarksNothingAndWritesNothing) {
    // A NaN does not compare equal to itself, so comparing floats with == would find a change in
    // every frame. The store has to recognise the same NaN as the same value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rec->stored = {{"Music_Mute", PrefValue::ofInt(0)},
                   {"CheckpointX", PrefValue::ofFloat(-3.75f)},
                   {"Weird", PrefValue::ofFloat(nan)},
                   {"Language", PrefValue::ofString("Russian")},
                   {"Empty", PrefValue::ofString("")}};
    PrefsStore store = makeStore();
    for (int frame = 0; frame < 3; ++frame) {
        store.setInt("Music_Mute", 0);
        store.setFloat("CheckpointX", -3.75f);
        store.setFloat("Weird", nan);
        store.setString("Language", "Russian");
        store.setString("Empty", "");
        store.set("Music_Mute", PrefValue::ofInt(0));
        EXPECT_FALSE(store.dirty());
        // A flush with nothing to write counts as a success and does not call the backend.
        EXPECT_TRUE(store.flush());
    }
    EXPECT_TRUE(rec->writes.empty());
}

// Same bits in another type, or a float that only compares equal, is a change.
TEST_F(PrefsStoreWithBackend, AChangeOfTypeOrSignIsAChange) {
    // Three near misses: an integer 0 becoming a float 0, 0 becoming -0, and the text "0" becoming
    // the number 0. Each one has to be written.
    rec->stored = {{"a", PrefValue::ofInt(0)}, {"b", PrefValue::ofFloat(0.f)}, {"c", PrefValue::ofString("0")}};
    PrefsStore store = makeStore();
    store.setFloat("a", 0.f);
    store.setFloat("b", -0.f);
    store.setInt("c", 0);
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(rec->writes.size(), 1u);
    EXPECT_EQ(rec->writes[0].size(), 3u);
    EXPECT_EQ(rec->stored["a"], PrefValue::ofFloat(0.f));
    // Checked by its sign bit, since -0.f == 0.f is true and would not tell the two apart.
    EXPECT_TRUE(std::signbit(rec->stored["b"].f));
    EXPECT_EQ(rec->stored["c"], PrefValue::ofInt(0));
}

TEST_F(PrefsStoreWithBackend, FlushWritesOnlyTheChangedKeysInOneCall) {
    rec->stored = {{"Level", PrefValue::ofInt(1)}, {"Money", PrefValue::ofInt(10)}, {"Revived", PrefValue::ofInt(1)}};
    PrefsStore store = makeStore();
    store.setInt("Money", 11);
    store.setInt("Money", 12);  // only the last value goes out
    store.deleteKey("Revived");
    store.setFloat("CheckpointY", 2.f);
    store.setInt("Level", 1);  // unchanged
    // Neither stored nor set before, so deleting it leaves nothing to tell the backend.
    store.deleteKey("NeverThere");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());

    ASSERT_EQ(rec->writes.size(), 1u);
    // The changes go out sorted by key, with nullopt for the deleted one. Level is missing because
    // it was set to the value it already had.
    const std::vector<PrefsBackend::Change> expected = {
        {"CheckpointY", PrefValue::ofFloat(2.f)},
        {"Money", PrefValue::ofInt(12)},
        {"Revived", std::nullopt},
    };
    EXPECT_EQ(rec->writes[0], expected);

    EXPECT_TRUE(store.flush());  // nothing new
    EXPECT_EQ(rec->writes.size(), 1u);
}

TEST_F(PrefsStoreWithBackend, ARefusedWriteIsHandedAgainWithLaterChanges) {
    PrefsStore store = makeStore();
    // The first two flushes fail and the third succeeds. A refused change stays pending and joins
    // the later ones: the first call carries Money alone, the last carries Money and Language.
    rec->failuresLeft = 2;
    store.setInt("Money", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("Money"), 5);  // memory keeps it meanwhile
    store.setString("Language", "French");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());

    ASSERT_EQ(rec->writes.size(), 3u);
    EXPECT_EQ(rec->writes[0].size(), 1u);
    EXPECT_EQ(rec->writes[2].size(), 2u);
    EXPECT_EQ(rec->stored, (std::map<std::string, PrefValue>{{"Language", PrefValue::ofString("French")},
                                                             {"Money", PrefValue::ofInt(5)}}));
}

// The inner block ends the lives of both stores, and the checks after it read rec, which the test
// still holds. The single write shows that only the store moved to flushed its change.
TEST_F(PrefsStoreWithBackend, DestroyingTheStoreFlushesWhatIsLeft) {
    {
        PrefsStore store = makeStore();
        store.setInt("Level", 2);
        PrefsStore moved = std::move(store);  // the moved-from store must not write anything itself
    }
    ASSERT_EQ(rec->writes.size(), 1u);
    EXPECT_EQ(rec->stored["Level"], PrefValue::ofInt(2));
}

// Without a backend there is nowhere to write, yet flush still succeeds and clears the dirty mark,
// so callers need no special case. The value stays readable.
TEST(PrefsStore, MemoryOnlyFlushSucceedsAndClears) {
    PrefsStore store;
    store.setInt("Level", 1);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.getInt("Level"), 1);
    EXPECT_EQ(store.describe(), "memory");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// `prefs dump` prints one KEY<TAB>TYPE<TAB>VALUE line per key: a key that would break a line or
// a column is refused with a log line, and nothing is stored or written for it.
TEST_F(PrefsStoreWithBackend, KeysThatWouldBreakTheDumpAreRefused) {
    // Has to exist before the first refused key, as the count at the end expects to have caught
    // every log line.
    prefs_test::LogCapture log;
    PrefsStore store = makeStore();
    // The key with a NUL is given its length of 3, because a plain literal would end at the NUL
    // and leave just "a". The last key is one character over the limit of 256.
    const std::string bad[] = {"", "a\tb", "a\nb", "a\rb", std::string("a\0b", 3), "\x7f", std::string(257, 'k')};
    for (const std::string& key : bad) {
        // PrintToString escapes control characters, so the trace stays readable for these keys.
        SCOPED_TRACE(testing::PrintToString(key));
        store.setInt(key, 1);
        store.setString(key, "v");
        EXPECT_FALSE(store.hasKey(key));
    }
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(rec->writes.empty());
    // Both setters refuse each of the seven keys with one line, which makes 14. The hasKey calls
    // add none.
    EXPECT_EQ(log.errors.size(), 2 * std::size(bad));
    // The edges of what is allowed.
    for (const std::string& key : {std::string("k"), std::string(256, 'k'), std::string("Русский key")}) store.setInt(key, 2);
    // One character, exactly 256, and a key with a space and letters outside ASCII are all
    // accepted.
    EXPECT_EQ(store.entries().size(), 3u);
}

}  // namespace
}  // namespace platform
