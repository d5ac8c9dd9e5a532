// Every localized text of the shipped scenes, in every language: each glyph exists
// in the font that draws it (no missing-glyph boxes) and the text fits its box.
// Then the layout as each edition shows it, on the screens players have (16:9, 4:3,
// 20:9, a 2400x1080 phone): every shown button, and every label's drawn text in every
// language, lies on the screen and inside the panel it sits on, clear of its frame.
// The fonts are the real files, measured with the same SDL_ttf the game draws with.
#include "support/TestWorld.hpp"

#include "distribution/EditionFixture.hpp"
#include "distribution/TutorialBuild.hpp"
#include "hazards/DialogSystem.hpp"
#include "menu/charactersmenu.hpp"
#include "localization/ChangeTextFont.hpp"
#include "localization/CustomLanguageText.hpp"
#include "localization/LanguageEnum.hpp"
#include "platform/loc/LocalizationService.hpp"
#include "platform/loc/LocalizedText.hpp"
#include "platform/render/FontLocator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRouter.hpp"

#include <SDL_ttf.h>
#include <fmt/format.h>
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

namespace {

// A panel's drawn frame: its buttons and labels keep clear of it. The wooden panel's picture
// is stretched over the panel, its frame the outer 8 of its 64 pixels: an eighth of the panel's
// width at the sides and of its height at the top and bottom. Other pictures: a 12-unit edge.
Rect innerOf(const Image& backdrop, const Rect& r) {
    const bool wooden = backdrop.sprite() == "ui/panel";
    const float x = wooden ? r.width / 8 : 12.f, y = wooden ? r.height / 8 : 12.f;
    return {r.x + x, r.y + y, r.width - 2 * x, r.height - 2 * y};
}
constexpr float kSlack = 0.5f;  // rounding of the layout

struct Screen {
    const char* name;
    float width, height;
};
constexpr Screen kScreens[] = {{"16:9", 1920, 1080}, {"4:3", 1440, 1080}, {"20:9", 2160, 972}, {"2400x1080", 2400, 1080}};

bool inside(const Rect& inner, const Rect& outer, float margin) {
    return inner.x >= outer.x + margin - kSlack && inner.y >= outer.y + margin - kSlack &&
           inner.x + inner.width <= outer.x + outer.width - margin + kSlack &&
           inner.y + inner.height <= outer.y + outer.height - margin + kSlack;
}

std::string describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

// The screen an element belongs to (the child of its canvas it descends from), or null when an
// element between them is switched off. The screen itself may be down now: the menu shows one
// screen at a time and a level its panels in turn, and each is checked as when it is up.
const SceneObject* screenOf(const SceneObject& o) {
    const SceneObject* at = &o;
    while (at->parent() && !at->parent()->getComponent<Canvas>()) {
        // The character cards, too, are shown one at a time: each is checked as when it is up.
        if (!at->activeSelf() && !at->getComponent<game::charactersmenu>()) return nullptr;
        at = at->parent();
    }
    return at->parent() ? at : nullptr;
}

// The nearest element behind `o` with a picture, buttons aside (an icon button's caption sits
// below it): what it is drawn on. A full-screen picture (a dimmer, a sky) frames nothing.
const SceneObject* backdropOf(const SceneObject& o, const SceneObject& screen, const Rect& canvas) {
    for (const SceneObject* at = o.parent(); at; at = at->parent()) {
        const auto* image = at->getComponent<Image>();
        if (image && image->enabled() && !at->getComponent<Button>()) {
            const Rect r = at->getComponent<RectTransform>()->canvasRect();
            return r.width >= canvas.width - 1 && r.height >= canvas.height - 1 ? nullptr : at;
        }
        if (at == &screen) break;
    }
    return nullptr;
}

// Where a label's text is drawn, in canvas units: measured in its face at its size, wrapped at
// its width, placed by its alignment as the painters place it.
class Measure {
public:
    Rect drawn(const Text& label, const std::string& face, const std::string& text) {
        const Rect box = label.object().getComponent<RectTransform>()->canvasRect();
        const int size = static_cast<int>(std::lround(label.fontSize()));
        const int wrap = std::max(1, static_cast<int>(std::lround(box.width)));
        auto& wh = sizes_[fmt::format("{}|{}|{}|{}", face, size, wrap, text)];
        if (wh.first == 0 && wh.second == 0) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(fonts_.get(face, size), text.c_str(),
                                                                SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap))) {
                wh = {static_cast<float>(s->w), static_cast<float>(s->h)};
                SDL_FreeSurface(s);
            }
        }
        const int a = static_cast<int>(label.alignment);
        const int column = a % 3, row = a / 3;
        const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - wh.first) / 2 : box.x + box.width - wh.first;
        const float y = row == 0 ? box.y + box.height - wh.second : row == 1 ? box.y + (box.height - wh.second) / 2 : box.y;
        return {x, y, wh.first, wh.second};
    }

private:
    Fonts fonts_;
    std::map<std::string, std::pair<float, float>> sizes_;
};

struct Placed {
    const SceneObject* object;
    const SceneObject* home;  // its screen
    const SceneObject* backdrop;
    Rect rect;
    bool isButton;
    std::string what;
};

bool onAButton(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at->getComponent<Button>()) return true;
    return false;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

class ShippedLayout : public ::testing::TestWithParam<game::Edition> {};

TEST_P(ShippedLayout, EveryShownButtonAndLabelLiesOnTheScreenAndInsideItsPanelInEveryLanguage) {
    Measure measure;
    int checked = 0;
    for (int scene = 0;; ++scene) {
        TestWorld world;
        ASSERT_TRUE(editionfixture::loadShipped(world, GetParam(), scene));
        auto& loc = world.runtime().service<LocalizationService>();
        loc.setKnownLanguages(game::languageNameList());
        ASSERT_TRUE(loc.readTables("Localization")) << testing::PrintToString(loc.errors());
        std::map<const Text*, Shown> localized;
        for (Shown& s : localizedLabels(world.scene())) localized.emplace(s.label, std::move(s));
        for (const Screen& screen : kScreens) {
            world.runtime().service<UiRouter>().setScreenSize(screen.width, screen.height);
            std::vector<Placed> placed;
            for (const auto* rt : world.scene().findObjectsOfType<RectTransform>(true)) {
                const SceneObject& o = rt->object();
                const Text* label = o.getComponent<Text>();
                const SceneObject* home = screenOf(o);
                if (!home || !o.activeSelf() || !(label || o.getComponent<Button>())) continue;
                const Rect canvas = home->parent()->getComponent<Canvas>()->rect();
                const SceneObject* backdrop = backdropOf(o, *home, canvas);
                const Rect panel = backdrop ? backdrop->getComponent<RectTransform>()->canvasRect() : canvas;
                const auto check = [&](const Rect& r, const std::string& what) {
                    SCOPED_TRACE(testing::Message() << "scene " << scene << ", " << screen.name << ", " << o.path() << what);
                    EXPECT_TRUE(inside(r, canvas, 0)) << describe(r) << " is not on the screen " << describe(canvas);
                    if (backdrop) {
                        EXPECT_TRUE(inside(r, innerOf(*backdrop->getComponent<Image>(), panel), 0))
                            << describe(r) << " is not inside its panel " << backdrop->path() << " " << describe(panel);
                    }
                    placed.push_back({&o, home, backdrop, r, !label, what});
                    ++checked;
                };
                if (!label) {
                    check(rt->canvasRect(), "");
                    continue;
                }
                const auto it = localized.find(label);
                if (it == localized.end()) {
                    if (!label->text().empty()) check(measure.drawn(*label, label->font(), label->text()), "");
                    continue;
                }
                const Shown& s = it->second;
                for (std::string_view language : game::kLanguageNames) {
                    ASSERT_TRUE(loc.setLanguage(language));
                    std::vector<std::string_view> args(s.args.begin(), s.args.end());
                    const std::string text = loc.text(s.key, args);
                    for (const std::string& face : language == "Russian" ? s.russianFonts : s.fonts)
                        check(measure.drawn(*label, face, text), fmt::format(", {}: \"{}\"", language, text));
                }
            }
            // No button lies over the text of a free label (a heading, a caption of the panel) on
            // its panel; buttons' own captions are the buttons' business.
            for (const Placed& button : placed)
                for (const Placed& text : placed)
                    if (button.isButton && !text.isButton && button.home == text.home && button.backdrop == text.backdrop &&
                        !onAButton(*text.object) && overlap(button.rect, text.rect)) {
                        ADD_FAILURE() << "scene " << scene << ", " << screen.name << ": " << button.object->path() << " "
                                      << describe(button.rect) << " lies over " << text.object->path() << text.what
                                      << " " << describe(text.rect);
                    }
        }
        if (scene + 1 >= world.runtime().sceneCount()) break;
    }
    EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(Editions, ShippedLayout, ::testing::ValuesIn(game::kAllEditions),
                         editionfixture::editionCaseName);

}  // namespace
