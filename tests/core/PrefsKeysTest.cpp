/*
 * Checks that the stored key for a character index is unpadded, so indices 1 and 10 get separate
 * entries in the preferences store.
 */
#include "core/PrefsKeys.hpp"

#include "platform/prefs/PrefsStore.hpp"

#include <gtest/gtest.h>

TEST(PrefsKeys, CharacterKeysAreChAndTheIndexWithoutLeadingZeros) {
    EXPECT_EQ(game::keys::character(0), "Ch0");
    EXPECT_EQ(game::keys::character(12), "Ch12");
    platform::PrefsStore store;
    store.setInt(game::keys::character(10), 1);
    EXPECT_TRUE(store.hasKey("Ch10"));
    EXPECT_FALSE(store.hasKey(game::keys::character(1)));  // Ch10 and Ch1 are different keys
}
