// Fonts are found on the system at run time.
#include "platform/render/FontLocator.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

namespace {
// Checks how FontLocator turns a face name into a font file, using the DejaVu fonts where they are
// installed and skipping those tests elsewhere. Known names and the empty name must give the
// expected file, and an unknown name must still give a real one. The pattern tests call
// askFontconfig directly and need no installed font.
bool haveDejaVu() {
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(std::string(FontLocator::kStandardFolder) + "/DejaVuSans.ttf", ec);
}
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
}  // namespace

TEST(FontLocator, FindsEachDejaVuFaceByItsName) {
    if (!haveDejaVu()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    FontLocator fonts;
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "DejaVuSerif-Bold"})
        EXPECT_EQ(fileName(fonts.find(face)), std::string(face) + ".ttf");
    EXPECT_EQ(fileName(fonts.find("")), "DejaVuSans.ttf") << "no name: the default face";
}

TEST(FontLocator, UnknownNamesFallBackToARealFontFile) {
    if (!haveDejaVu()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    FontLocator fonts;
    const std::string& f = fonts.find("NoSuchFace-Regular");
    ASSERT_FALSE(f.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(f));
    // Comparing addresses shows that the second lookup returns the same stored string, not merely
    // an equal one.
    EXPECT_EQ(&fonts.find("NoSuchFace-Regular"), &f) << "asked once, then remembered";
}

TEST(FontLocator, PatternsThatCouldReachTheShellAreNotAsked) {
    EXPECT_EQ(FontLocator::askFontconfig("x'; touch /tmp/pwned; '"), "");
    EXPECT_EQ(FontLocator::askFontconfig("$(id)"), "");
    EXPECT_EQ(FontLocator::askFontconfig(""), "");
}
