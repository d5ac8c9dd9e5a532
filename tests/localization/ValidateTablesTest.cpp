// `platformer validate` checks tables and the keys scenes name, as a designer runs it.
#include "support/RunProgram.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testsupport::runPlatformer;

namespace {
// Runs the program's validate command on the shipped data or on files written here, and compares
// its exit code and output. tempFile writes the text in binary mode, so line ends stay as given,
// into a folder named after the process id, and returns the path for the command line. Exit code 0
// comes with the word "clean", while faults give 1 and name their place.
std::filesystem::path tempFile(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / ("loc-validate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
}
}  // namespace

TEST(ValidateTables, TheShippedDataIsClean) {
    const auto r = runPlatformer("validate");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "clean\n");
}

TEST(ValidateTables, ATableFileGetsOneLinePerFaultWithItsPlace) {
    // The places can be counted by hand from 1: "Key," and "English," take 12 characters, so
    // Klingon starts in column 13, and in "k,Level {0" the brace is the ninth.
    const auto f = tempFile("Bad.csv", "Key,English,Klingon,German\nk,Level {0,x,Stufe\nk,a,b,c\nm,{0},y,ohne\n");
    const auto r = runPlatformer("validate " + f.string());
    EXPECT_EQ(r.code, 1);
    const std::string at = f.string();
    // The whole output is compared, so an extra line, a missing one or another order fails too.
    EXPECT_EQ(r.out, at +
                         ":1:13: unknown language column \"Klingon\" (languages: English, French, German, Italian, "
                         "Spanish, PT_BR, Russian)\n" +
                         at +
                         ":2:9: key \"k\", English: a '{' that does not open a placeholder {0} to {3} (write \"{{\" to "
                         "show one brace)\n" +
                         at + ":3:1: duplicate key \"k\" (first at line 2)\n" + at +
                         ":4:1: key \"m\": English has placeholders {0}, German has none\n");
}

TEST(ValidateTables, ASceneNamingAKeyNoTableHasIsRefused) {
    // The first key is misspelled and the second exists, so the test shows both that the bad one
    // is reported and that a good one beside it is not.
    const auto f = tempFile("scene.json", R"({"name": "x", "objects": [
        {"name": "Caption", "components": [{"type": "Text"}, {"type": "CustomLanguageText", "fields": {"keyText": "win.captoin"}}]},
        {"name": "Label", "components": [{"type": "Text"}, {"type": "LocalizedText", "fields": {"key": "menu.play"}}]}]})");
    const auto r = runPlatformer("validate --build assets/build.json " + f.string());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("/objects/0 (Caption)/components/1/fields/keyText: unknown localization key \"win.captoin\""),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("menu.play"), std::string::npos) << r.out;  // a key the menu table has
}
