// Rendering cost per frame in a real window: a scene (level 1 unless told) at 1280x720,
// then with 1,000 and 10,000 extra sprites on screen. Reports medians over the
// measured frames of
//   frame    the whole frame: simulation, drawing, present
//   draw     drawing and present alone
//   prepare  our own share of drawing the world: sorting, culling, geometry
// as main-thread CPU time, process CPU time (a GL driver that rasterises on
// worker threads, llvmpipe under Xvfb, shows up there) and wall time, with the
// main-thread share of a 60 Hz frame (16.7 ms).
//
// Needs a display; without one it runs itself under `xvfb-run -a` when that is
// installed. `--renderer software` uses SDL's software renderer instead of the
// default (OpenGL, llvmpipe under Xvfb). `--frames N` measured frames per case; `--scene K`
// another scene of the build list (default level 1; 0 is the menu).
#include "BenchFiles.hpp"
#include "BenchRegistry.hpp"
#include "BenchWindow.hpp"
#include "app/MapImport.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/log/Log.hpp"
#include "platform/desktop/FrameRenderer.hpp"
#include "platform/desktop/SdlPresenter.hpp"
#include "platform/desktop/TextureCache.hpp"
#include "platform/desktop/WorldPainter.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/runtime/Runtime.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {
double clockSeconds(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Sample {
    double thread = 0, process = 0, wall = 0;  // milliseconds
};

template <class F>
Sample measure(F&& f) {
    const double t0 = clockSeconds(CLOCK_THREAD_CPUTIME_ID), p0 = clockSeconds(CLOCK_PROCESS_CPUTIME_ID),
                 w0 = clockSeconds(CLOCK_MONOTONIC);
    f();
    return {(clockSeconds(CLOCK_THREAD_CPUTIME_ID) - t0) * 1e3, (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - p0) * 1e3,
            (clockSeconds(CLOCK_MONOTONIC) - w0) * 1e3};
}

Sample median(std::vector<Sample> s) {
    auto med = [&](double Sample::*m) {
        std::vector<double> v;
        for (const Sample& x : s) v.push_back(x.*m);
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {med(&Sample::thread), med(&Sample::process), med(&Sample::wall)};
}

void report(const char* what, const Sample& s) {
    std::printf("  %-8s thread %8.3f ms (%6.1f%% of 16.7 ms)   process %8.3f ms   wall %8.3f ms\n", what, s.thread,
                s.thread / 16.667 * 100, s.process, s.wall);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 100;
    int scene = -1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") == 0) SDL_SetHint(SDL_HINT_RENDER_DRIVER, argv[i + 1]);
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--scene") == 0) scene = std::max(0, std::atoi(argv[i + 1]));
    }
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("WAYLAND_DISPLAY")) return rerunUnderXvfb("render_bench", argc, argv);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::setStderr(false);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("render_bench: %s\n", SDL_GetError());
        return 1;
    }

    auto assets = std::make_unique<AssetDatabase>(benchRegistry());
    app::installGameMapImport(*assets);  // levels drawn in the level editor, as the game reads them
    std::vector<std::string> errors;
    if (!assets->loadBuildList(bench::findUp("assets/build.json"), errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 1;
    }
    Runtime rt(std::move(assets), std::make_unique<PrefsStore>());
    const int level = scene >= 0 ? scene : rt.sceneCount() > 1 ? 1 : 0;
    if (!rt.loadSceneNow(level, errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 1;
    }
    SdlPresenter& presenter = rt.service<SdlPresenter>();
    if (!presenter.open(PresenterSettings{})) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(presenter.renderer(), &info);
    std::printf("render_bench: scene '%s' at %dx%d, renderer %s, median of %d frames (after 20 warm-up frames)\n",
                rt.scene().name().c_str(), presenter.width(), presenter.height(), info.name, frames);

    // A painter of our own on the window's renderer, to time the geometry without SDL.
    TextureCache textures(presenter.renderer(), rt.assets().root() + "/sprites");
    WorldPainter world(presenter.renderer(), textures);

    const char* pictures[] = {"tiles/brick", "items/coin_0", "chars/char0_idle_0", "enemies/saw_0", "tiles/ground_top"};
    std::mt19937 random(7);
    std::vector<SpriteRenderer*> extra;
    struct Case {
        std::size_t sprites;
        bool grouped;  // every picture in a sorting order of its own: one texture run each
        const char* name;
    };
    const Case cases[] = {{0, false, "the scene alone"},
                          {1000, false, "level + 1,000 sprites, pictures mixed"},
                          {1000, true, "level + 1,000 sprites, grouped by picture"},
                          {10000, false, "level + 10,000 sprites, pictures mixed"},
                          {10000, true, "level + 10,000 sprites, grouped by picture"}};
    for (const Case& c : cases) {
        // Extra sprites spread over the view around the camera, in five pictures.
        SceneObject* cam = rt.scene().findWithTag("MainCamera");
        const Vec3 around = cam ? cam->transform().position() : Vec3{};
        std::uniform_real_distribution<float> x(around.x - 8.5f, around.x + 8.5f), y(around.y - 4.5f, around.y + 4.5f);
        while (extra.size() < c.sprites) {
            SceneObject& o = rt.scene().spawnObject("Bench Sprite");
            o.transform().setPosition({x(random), y(random), 0});
            auto& s = o.addComponent<SpriteRenderer>();
            s.sprite = pictures[extra.size() % 5];
            extra.push_back(&s);
        }
        for (std::size_t i = 0; i < extra.size(); ++i)
            extra[i]->sortingOrder = c.grouped ? static_cast<int32_t>(i % 5) : static_cast<int32_t>(i % 7) - 3;

        std::vector<Sample> frameTimes, drawTimes, prepareTimes;
        for (int i = 0; i < 20; ++i) rt.frame(1.0 / 60);
        for (int i = 0; i < frames; ++i) frameTimes.push_back(measure([&] { rt.frame(1.0 / 60); }));
        for (int i = 0; i < frames; ++i) drawTimes.push_back(measure([&] { presenter.present(); }));
        for (int i = 0; i < frames; ++i)
            prepareTimes.push_back(measure([&] { world.prepare(rt, presenter.width(), presenter.height()); }));
        std::printf("%s: %zu sprites drawn in %zu texture runs\n", c.name, world.batch().quadCount(),
                    world.batch().runs().size());
        report("frame", median(frameTimes));
        report("draw", median(drawTimes));
        report("prepare", median(prepareTimes));
    }
    presenter.close();
    SDL_Quit();
    return 0;
}
