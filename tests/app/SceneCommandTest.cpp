// `platformer scene guard-buttons`: every unguarded button gets a ButtonDelay,
// nothing else in the file changes, the result validates, and a second run
// changes nothing.
#include "support/RunProgram.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::runPlatformer;

namespace {

// Reads in binary so that later comparisons are byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every object of a scene or template, depth first.
template <class F>
void eachObject(const json& o, F&& f) {
    // The parent is visited before its children. The visitor is passed on as an lvalue, so one
    // lambda and the totals it captures serve the whole tree.
    f(o);
    if (o.contains("children"))
        for (const json& c : o["children"]) eachObject(c, f);
}
template <class F>
void eachObjectOf(const json& file, F&& f) {
    // A template keeps its single root under "object", a scene its roots in the array "objects". A
    // file with neither key visits nothing.
    if (file.contains("object")) eachObject(file["object"], f);
    if (file.contains("objects"))
        for (const json& o : file["objects"]) eachObject(o, f);
}

// Counts exact matches of "type". A component without that key reads as "" and is not counted.
int count(const json& components, const char* type) {
    int n = 0;
    for (const json& c : components) n += c.value("type", "") == type ? 1 : 0;
    return n;
}

// The data with a {"type": "ButtonDelay"} inserted at each pointer of the lines.
json withGuardsAt(json data, const std::string& lines) {
    // The pointers can be applied in order as they stand: expectedLines gives at most one per
    // components list, and growing such a list shifts no index under "objects" or "children".
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        // The + 2 skips the colon and the space, so the pointer starts at its slash: "a.json:
        // /object/components/1: added ButtonDelay to 'X'" yields "/object/components/1".
        const auto from = line.find(": /") + 2;
        const json::json_pointer at(line.substr(from, line.find(": added") - from));
        json& list = data[at.parent_pointer()];
        // The pointer's last token is the insert position. For a list holding only a Button it is
        // 1, the list's size, so the guard is appended.
        list.insert(list.begin() + std::stol(at.back()), json{{"type", "ButtonDelay"}});
    }
    return data;
}

// "FILE: POINTER: added ButtonDelay to 'NAME'" for every object with a Button and
// no ButtonDelay: the guard goes right after the Button.
std::string expectedLines(const std::string& file, const json& data) {
    std::string out;
    // A lambda cannot name itself, so it receives itself as self. The return type is spelled out
    // because the recursive call comes before one could be deduced.
    auto visit = [&](auto& self, const json& o, const std::string& at) -> void {
        if (o.contains("components")) {
            const json& comps = o["components"];
            // With a Button at index 1 of three components the line says /components/2. A
            // ButtonDelay anywhere in the list, even before the Button, means no line.
            for (std::size_t i = 0; i < comps.size(); ++i)
                if (comps[i].value("type", "") == "Button" && count(comps, "ButtonDelay") == 0) {
                    // An object without a name of its own is reported by the template it is made
                    // from.
                    out += file + ": " + at + "/components/" + std::to_string(i + 1) + ": added ButtonDelay to '" +
                           o.value("name", o.value("template", "")) + "'\n";
                    // One guard per object, even if it had a second Button.
                    break;
                }
        }
        if (o.contains("children"))
            for (std::size_t i = 0; i < o["children"].size(); ++i)
                self(self, o["children"][i], at + "/children/" + std::to_string(i));
    };
    if (data.contains("object")) visit(visit, data["object"], "/object");
    if (data.contains("objects"))
        for (std::size_t i = 0; i < data["objects"].size(); ++i)
            visit(visit, data["objects"][i], "/objects/" + std::to_string(i));
    return out;
}

// Drops the program's other output and ends each kept line with a newline, so the result can be
// compared whole with expectedLines.
std::string addedLines(const std::string& out) {
    std::string lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.find(": added ButtonDelay") != std::string::npos) lines += line + "\n";
    return lines;
}

class GuardButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("guard-buttons-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "templates");
        assets = testsupport::gameAssetsRoot();
        // A template is checked from its own folder: its pictures and sounds must be beside it.
        for (const char* media : {"sprites", "sounds", "animations"})
            fs::create_directory_symlink(fs::absolute(fs::path(assets) / media), dir / media);
    }
    // remove_all deletes the media links themselves and does not follow them, so the real assets
    // stay.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string assets;
};

}  // namespace

TEST_F(GuardButtons, GuardsEveryButtonOfTheRealLevelCanvasAndATemplateKeepsTheRestValidatesAndIsIdempotent) {
    // The levels' panels live in the shared canvas template, the file with the most buttons.
    const fs::path scene = dir / "templates" / "LevelCanvas.json", dialog = dir / "templates" / "DialogArea.json";
    fs::copy_file(fs::path(assets) / "templates/LevelCanvas.json", scene);
    fs::copy_file(fs::path(assets) / "templates/DialogArea.json", dialog);
    // The command edits its files in place, so the dialog's original text is kept beside it for
    // the comparisons below. The scene's original is held parsed in before.
    fs::copy_file(dialog, dialog.string() + ".orig");
    const json before = json::parse(readAll(scene));
    int buttons = 0;
    eachObjectOf(before, [&](const json& o) {
        if (o.contains("components")) buttons += count(o["components"], "Button");
    });
    // Without a lower bound the checks below could pass on a file with hardly a button in it.
    ASSERT_GT(buttons, 5);

    const auto first = runPlatformer("scene guard-buttons " + scene.string() + " " + dialog.string());
    ASSERT_EQ(first.code, 0) << first.out;
    // One line per unguarded button, naming the new component's place and the object.
    std::string expected = expectedLines(scene.string(), before) +
                           expectedLines(dialog.string(), json::parse(readAll(dialog.string() + ".orig")));
    // The strings are compared whole, so the order counts too: files as given on the command line,
    // and within a file each object before its children.
    EXPECT_EQ(addedLines(first.out), expected);
    EXPECT_NE(expected.find("'PauseButton'"), std::string::npos) << expected;

    const std::string guardedText = readAll(scene), guardedDialog = readAll(dialog);
    const json after = json::parse(guardedText);
    const std::string sceneLines = expectedLines(scene.string(), before);
    // Parsed JSON is compared here, so this covers content and array order but not whitespace or
    // the order of keys.
    EXPECT_EQ(after, withGuardsAt(before, sceneLines));  // nothing else changed
    int guarded = 0;
    eachObjectOf(after, [&](const json& o) {
        if (!o.contains("components") || count(o["components"], "Button") == 0) return;
        EXPECT_EQ(count(o["components"], "ButtonDelay"), 1) << o.value("name", "");
        ++guarded;
    });
    // guarded counts objects while buttons counts Button components, so they agree only while no
    // object carries two Buttons.
    EXPECT_EQ(guarded, buttons);
    const json dialogBefore = json::parse(readAll(dialog.string() + ".orig"));
    EXPECT_EQ(json::parse(guardedDialog), withGuardsAt(dialogBefore, expectedLines(dialog.string(), dialogBefore)));

    const auto validate =
        runPlatformer("validate --build " + assets + "/build.json " + scene.string() + " " + dialog.string());
    EXPECT_EQ(validate.code, 0) << validate.out;
    EXPECT_NE(validate.out.find("clean"), std::string::npos);

    const auto second = runPlatformer("scene guard-buttons " + scene.string() + " " + dialog.string());
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.out.find("added"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find(scene.string() + ": every button is guarded"), std::string::npos) << second.out;
    // guardedText was read after the first run, so the second must leave the very same bytes.
    EXPECT_EQ(readAll(scene), guardedText);
    EXPECT_EQ(readAll(dialog), guardedDialog);
}

TEST_F(GuardButtons, FilesThatCannotBeEditedAreLeftAsTheyWereWithAReason) {
    struct Case {
        const char* what;
        const char* text;  // null: the file does not exist
        const char* message;
    };
    const Case cases[] = {
        {"malformed JSON", "{\"objects\": [\n  {\"name\": }]}", "bad.json:2:"},
        {"neither a scene nor a template", R"({"scenes": []})", "expected a scene (\"objects\") or a template"},
        {"a missing file", nullptr, "cannot read the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "bad.json";
        // The cases share one path. Without this the missing-file case would find the text of the
        // case before it.
        fs::remove(file);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the program starts.
        if (c.text) std::ofstream(file) << c.text;
        const auto r = runPlatformer("scene guard-buttons " + file.string());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // The missing-file case has a null text, which must not be compared with a string.
        if (c.text) {
            EXPECT_EQ(readAll(file), c.text);
        }
    }
}

TEST_F(GuardButtons, AButtonAlreadyGuardedOrOnlyInATemplateIsLeftAlone) {
    const fs::path file = dir / "menu.json";
    // The spacing is uneven on purpose of the check: Inner's {"type":"Button"} has no space after
    // its colon and must keep it, which rewriting the whole file from parsed JSON would not do.
    const std::string text = R"({"name": "m", "objects": [
  {"name": "Guarded", "components": [{"type": "ButtonDelay", "fields": {"secondsDelay": 2}}, {"type": "Button"}]},
  {"template": "DialogArea", "components": [{"type": "AudioSource"}]},
  {"name": "Plain", "components": [{"type": "Button", "fields": {"interactable": false}}],
   "children": [{"name": "Inner", "components": [{"type":"Button"}]}]}
]})";
    std::ofstream(file) << text;
    const auto r = runPlatformer("scene guard-buttons " + file.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(readAll(file), R"({"name": "m", "objects": [
  {"name": "Guarded", "components": [{"type": "ButtonDelay", "fields": {"secondsDelay": 2}}, {"type": "Button"}]},
  {"template": "DialogArea", "components": [{"type": "AudioSource"}]},
  {"name": "Plain", "components": [{"type": "Button", "fields": {"interactable": false}}, {"type": "ButtonDelay"}],
   "children": [{"name": "Inner", "components": [{"type":"Button"}, {"type": "ButtonDelay"}]}]}
]})");
    // Plain is at index 2, after Guarded and the DialogArea instance. Its Button is at 0, so the
    // guard is at 1.
    EXPECT_NE(r.out.find("/objects/2/components/1: added ButtonDelay to 'Plain'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/objects/2/children/0/components/1: added ButtonDelay to 'Inner'"), std::string::npos);
}
