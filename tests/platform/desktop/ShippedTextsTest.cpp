// Every localized text of the shipped scenes, in every language: each glyph exists
// in the font that draws it (no missing-glyph boxes) and the text fits its box.
// The fonts are the real files, measured with the same SDL_ttf the game draws with.
#include "support/TestWorld.hpp"

#include "distribution/TutorialBuild.hpp"
#include "hazards/DialogSystem.hpp"
#include "localization/ChangeTextFont.hpp"
#include "localization/CustomLanguageText.hpp"
#include "localization/LanguageEnum.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/render/FontLocator.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace platform;
using testsupport::TestWorld;

namespace {

// UTF-8 to code points (the tables are checked to be UTF-8).
std::vector<uint32_t> codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

class Fonts {
public:
    Fonts() { TTF_Init(); }
    ~Fonts() {
        for (auto& [k, f] : open_) TTF_CloseFont(f);
        TTF_Quit();
    }
    TTF_Font* get(const std::string& face, int size) {
        auto& f = open_[{face, size}];
        if (!f) f = TTF_OpenFont(locator_.find(face).c_str(), size);
        return f;
    }

private:
    FontLocator locator_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

// One label to check: where its text comes from and which fonts may draw it.
struct Shown {
    Text* label = nullptr;
    std::string key;
    std::vector<std::string> args;
    std::set<std::string> fonts;         // every language but Russian
    std::set<std::string> russianFonts;  // Russian
};

std::vector<Shown> localizedLabels(Scene& scene) {
    std::vector<Shown> out;
    std::map<const Text*, std::pair<std::string, std::string>> listed;  // label -> general, Russian
    for (auto* c : scene.findObjectsOfType<game::ChangeTextFont>(true))
        for (const auto& r : c->textMeshList)
            if (r) listed[r.get()] = {c->fontTextGeneral.name, c->fontTextRussian.name};
    auto add = [&](Text* label, std::string key, std::vector<std::string> args) {
        Shown s{label, std::move(key), std::move(args), {label->font()}, {label->font()}};
        if (auto it = listed.find(label); it != listed.end()) {
            s.fonts.insert(it->second.first);  // the scene's font until a change, then the general one
            s.russianFonts = {it->second.second};
        }
        out.push_back(std::move(s));
    };
    for (auto* t : scene.findObjectsOfType<LocalizedText>(true)) {
        Text* label = t->object().getComponent<Text>();
        if (!label || t->keyFromText) continue;  // keys written by code: the dialogs below
        if (t->key.empty()) continue;            // a template's caption the scene left as it is (digits, arrows)
        std::vector<std::string> args;
        if (t->argumentFrom) args.push_back("100");  // the widest a HUD number gets
        args.insert(args.end(), t->arguments.begin(), t->arguments.end());
        add(label, t->key.key, args);
    }
    for (auto* t : scene.findObjectsOfType<game::CustomLanguageText>(true))
        if (Text* label = t->object().getComponent<Text>())
            add(label, t->keyText.key, {t->CustomText.empty() ? scene.name() : t->CustomText});
    for (auto* d : scene.findObjectsOfType<game::DialogSystem>(true))
        if (Text* label = d->dialogText.get())
            for (const std::string& line : d->dialogs) add(label, line, {});
    // The lines a keyboard edition puts in a dialog instead.
    for (auto* t : scene.findObjectsOfType<game::TutorialBuild>(true))
        if (Text* label = t->dialog ? t->dialog->dialogText.get() : nullptr)
            for (const std::string& line : t->keyboardDialogs) add(label, line, {});
    return out;
}

}  // namespace

TEST(ShippedTexts, EveryGlyphExistsAndEveryTextFitsItsBoxInEveryLanguage) {
    Fonts fonts;
    TestWorld world;
    std::vector<std::string> errors;
    ASSERT_TRUE(world.runtime().assets().loadBuildList(testsupport::gameAssetsRoot() + "/build.json", errors));
    auto& loc = world.runtime().service<LocalizationService>();
    loc.setKnownLanguages(game::languageNameList());
    ASSERT_TRUE(loc.readTables("Localization")) << testing::PrintToString(loc.errors());
    int checked = 0;
    // The build's scenes, then the templates that a scene will place (the language screen).
    for (int scene = 0; scene <= world.runtime().sceneCount(); ++scene) {
        if (scene < world.runtime().sceneCount())
            ASSERT_TRUE(world.loadBuildScene(scene)) << testing::PrintToString(world.loadErrors());
        else
            ASSERT_TRUE(world.load(R"({"name": "t", "objects": [{"name": "Canvas", "components": [{"type": "Canvas",
                "fields": {"referenceResolution": [1920, 1080]}}], "children": [{"template": "LanguageScreen"}]}]})"))
                << testing::PrintToString(world.loadErrors());
        for (const Shown& s : localizedLabels(world.scene())) {
            const RectTransform* rt = s.label->object().getComponent<RectTransform>();
            ASSERT_NE(rt, nullptr) << s.label->object().path();
            const Rect box = rt->canvasRect();
            const int size = static_cast<int>(std::lround(s.label->fontSize()));
            for (std::string_view language : game::kLanguageNames) {
                ASSERT_TRUE(loc.setLanguage(language));
                std::vector<std::string_view> args(s.args.begin(), s.args.end());
                const std::string text = loc.text(s.key, args);
                EXPECT_TRUE(loc.hasKey(s.key)) << "no table has \"" << s.key << "\"";
                for (const std::string& face : language == "Russian" ? s.russianFonts : s.fonts) {
                    SCOPED_TRACE(testing::Message() << "scene " << scene << ", " << s.label->object().path() << ", "
                                                    << language << ", " << face << ": \"" << text << "\"");
                    TTF_Font* f = fonts.get(face, size);
                    ASSERT_NE(f, nullptr) << TTF_GetError();
                    for (uint32_t cp : codePoints(text)) {
                        if (cp == '\n') continue;
                        EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << "no glyph U+" << std::hex << cp;
                    }
                    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                        static_cast<Uint32>(std::lround(box.width)));
                    ASSERT_NE(drawn, nullptr) << TTF_GetError();
                    // A one-line label keeps a quarter of its font size clear on each side, so that it
                    // does not touch its button's frame; wrapped lines fill the width by design.
                    const bool oneLine = drawn->h <= TTF_FontLineSkip(f);
                    EXPECT_LE(drawn->w + (oneLine ? size / 2 : 0), std::lround(box.width))
                        << "wider than its box (" << box.width << ")";
                    EXPECT_LE(drawn->h, std::lround(box.height))
                        << "taller than its box (" << box.width << " x " << box.height << ")";
                    SDL_FreeSurface(drawn);
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 100);  // the levels' labels were found
}
