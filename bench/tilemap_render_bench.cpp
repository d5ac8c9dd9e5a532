// Drawing a level drawn in the editor, in a real 1280x720 window: a map of three tile layers
// with 3,000 cells, all on screen. Reports the draw calls (texture runs: one SDL_RenderGeometry
// each) the tile layers cost, and the frame's median and 99th-percentile wall time against the
// 16.7 ms of 60 frames per second.
//
// Needs a display; without one it runs itself under `xvfb-run -a`. `--frames N` measured frames.
#include "BenchFiles.hpp"
#include "BenchRegistry.hpp"
#include "BenchWindow.hpp"
#include "TileMapBench.hpp"

#include "app/MapImport.hpp"
#include "platform/data/AssetDatabase.hpp"
#include "platform/desktop/SdlPresenter.hpp"
#include "platform/desktop/TextureCache.hpp"
#include "platform/desktop/WorldPainter.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/runtime/Runtime.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <time.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;


int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(30, std::atoi(argv[i + 1]));
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return rerunUnderXvfb("tilemap_render_bench", argc, argv);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::setStderr(false);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("tilemap_render_bench: %s\n", SDL_GetError());
        return 1;
    }
    const std::string root = bench::findUp("assets");
    const fs::path map = fs::temp_directory_path() / fmt::format("platformer-render-bench-{}.tmx", ::getpid());
    // 70 x 36 cells at a fill that gives about 1,000 cells a layer: 3,000 in all.
    const std::string cells = writeBenchMap(map, 70, 36, 0.53, 0, fs::absolute(root + "/maps/tilesets/ground.tsx").string());
    auto assets = std::make_unique<AssetDatabase>(benchRegistry(), root);
    std::vector<std::string> errors;
    assets->loadLayers(errors);
    app::installGameMapImport(*assets);
    assets->setBuildList({map.string()});
    Runtime rt(std::move(assets), std::make_unique<PrefsStore>());
    if (!rt.loadSceneNow(0, errors)) {
        for (auto& e : errors) std::printf("%s\n", e.c_str());
        return 1;
    }
    fs::remove(map);
    // A camera over the whole map (70 x 36 units from (0, 0) down).
    SceneObject& cam = rt.scene().spawnObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({35, -18, 0});
    cam.addComponent<Camera>().orthographicSize = 18.5f;
    SdlPresenter& presenter = rt.service<SdlPresenter>();
    if (!presenter.open(PresenterSettings{})) return 1;
    TextureCache textures(presenter.renderer(), root + "/sprites");
    WorldPainter world(presenter.renderer(), textures);
    for (int i = 0; i < 20; ++i) {
        rt.frame(1.0 / 60);
        presenter.present();
    }
    world.prepare(rt, presenter.width(), presenter.height());
    std::printf("tilemap_render_bench: %s tile cells in 3 layers at %dx%d: %zu tiles drawn in %zu draw calls\n",
                cells.c_str(), presenter.width(), presenter.height(), world.batch().quadCount(),
                world.batch().runs().size());
    // Wall time, and the main thread's own CPU time (what a loaded machine does not inflate; a
    // driver that rasterises on worker threads, llvmpipe under Xvfb, shows in the wall time only).
    std::vector<double> wall, thread;
    auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadMs();
        rt.frame(1.0 / 60);
        presenter.present();
        thread.push_back(threadMs() - c0);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(wall.begin(), wall.end());
    std::sort(thread.begin(), thread.end());
    const auto at = [](const std::vector<double>& v, double q) { return v[static_cast<std::size_t>(q * (v.size() - 1))]; };
    std::printf("  frame (simulate + draw + present) over %d frames: wall median %.3f ms, 95th percentile %.3f ms; "
                "main thread median %.3f ms (%.1f%% of 16.7 ms)\n",
                frames, at(wall, 0.5), at(wall, 0.95), at(thread, 0.5), at(thread, 0.5) / 16.667 * 100);
    presenter.close();
    SDL_Quit();
    return 0;
}
