// Pictures packed into atlas pages: small ones share a texture, each in a
// place of its own with a gap around it; large ones keep a texture of their own.
#include "platform/desktop/SpriteBatch.hpp"
#include "platform/desktop/TextureCache.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {
// Checks how TextureCache places pictures in textures and how SpriteBatch maps a quad onto such a
// place. The fixture renders in software into a 16 by 16 surface, so tests can ask the cache for
// entries, turn their fractions into page pixels, or draw one and read the bytes back. The batch
// test needs no renderer, since it looks only at texture coordinates. The last test builds its own
// cache in forked children and judges them by exit status.
struct PixelRect {
    int x, y, w, h;
};
// Turns the fractions in uv back into whole pixels. Rounding matters because a float product may
// land just under the integer, where a plain cast would lose a pixel. The result means something
// only for an entry on a shared page, as the scale is the page side.
PixelRect onPage(const TextureCache::Entry& e) {
    const float s = TextureCache::kPageSize;
    return {static_cast<int>(std::lround(e.uv.x * s)), static_cast<int>(std::lround(e.uv.y * s)),
            static_cast<int>(std::lround(e.uv.w * s)), static_cast<int>(std::lround(e.uv.h * s))};
}
// True when at least one axis has the gap between the two rectangles; overlap on the other axis is
// then harmless. With a at x 2, 16 wide, and a gap of 2, b passes on x from 20 onwards.
bool apart(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

class TextureAtlas : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, which is why the pointers
    // start out null and are checked there.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        ASSERT_TRUE(renderer) << SDL_GetError();
        cache = std::make_unique<TextureCache>(renderer, testsupport::gameAssetsRoot() + "/sprites");
    }
    // Order matters: the cache holds textures made by the renderer, and the renderer draws into
    // the surface, so each goes before what it depends on.
    void TearDown() override {
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
};
}  // namespace

TEST_F(TextureAtlas, SmallPicturesShareOnePageInPlacesThatDoNotTouch) {
    const std::vector<std::string> names{"tiles/brick", "items/coin_0", "chars/char0_idle_0", "enemies/saw_0",
                                         "tiles/ground_top"};
    std::vector<TextureCache::Entry> entries;
    for (const auto& n : names) {
        entries.push_back(cache->get(n));
        ASSERT_TRUE(entries.back().texture) << n;
    }
    EXPECT_EQ(cache->pageCount(), 1u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PixelRect r = onPage(entries[i]);
        EXPECT_EQ(entries[i].texture, entries[0].texture) << names[i] << " is on the shared page";
        EXPECT_EQ(r.w, entries[i].width) << names[i] << ": its place is as wide as the picture";
        EXPECT_EQ(r.h, entries[i].height) << names[i];
        EXPECT_GE(r.x, TextureCache::kGap);
        EXPECT_LE(r.x + r.w + TextureCache::kGap, TextureCache::kPageSize);
        // Comparing only with earlier entries covers each pair once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_TRUE(apart(r, onPage(entries[j]), TextureCache::kGap)) << names[i] << " against " << names[j];
    }
    EXPECT_EQ(cache->get("items/coin_0").texture, entries[1].texture) << "asking again gives the same entry";
    // A repeated request must not add an entry, so the count stays at the five names.
    EXPECT_EQ(cache->size(), names.size());
}

TEST_F(TextureAtlas, ALargePictureKeepsATextureOfItsOwnAndAMissingOneIsNothing) {
    const TextureCache::Entry small = cache->get("items/coin_0");
    const TextureCache::Entry large = cache->get("backgrounds/clouds");
    ASSERT_TRUE(large.texture);
    ASSERT_GT(std::max(large.width, large.height), TextureCache::kMaxPackedSide) << "the fixture must be a large picture";
    EXPECT_NE(large.texture, small.texture);
    EXPECT_EQ(large.uv.x, 0.f);
    EXPECT_EQ(large.uv.w, 1.f);
    EXPECT_EQ(large.uv.h, 1.f);
    EXPECT_EQ(cache->get("no/such_picture").texture, nullptr);
    // Neither the large picture nor the failed lookup opens a page; the one counted came from the
    // coin.
    EXPECT_EQ(cache->pageCount(), 1u);
}

TEST_F(TextureAtlas, APictureReadsBackFromItsPlaceOnThePage) {
    // Opaque neighbours on both sides of the coin on the page: a place off by a
    // few pixels would show them in the coin's empty corners.
    ASSERT_TRUE(cache->get("tiles/brick").texture);
    const TextureCache::Entry e = cache->get("items/coin_0");
    ASSERT_TRUE(cache->get("tiles/ground_fill").texture);
    ASSERT_TRUE(e.texture);
    // Clearing to transparent means that any alpha found later was put there by the draw.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Vertex v[4];
    const float w = 16, h = 16;
    const SDL_FPoint corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const SDL_FPoint unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // White vertices leave the picture's colours unchanged, and e.at turns a corner of the unit
    // square into a texture coordinate inside the entry's place.
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], {255, 255, 255, 255}, e.at(unit[i].x, unit[i].y)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(SDL_RenderGeometry(renderer, e.texture, v, 4, idx, 6), 0) << SDL_GetError();
    // SDL may queue draw commands, so the surface's pixels can be read only after a flush.
    SDL_RenderFlush(renderer);
    // The coin's corners are empty and its middle is not.
    auto alpha = [&](int x, int y) {
        // Rows are pitch bytes apart and a pixel takes four, with alpha last in RGBA32 on any byte
        // order. Pixel (15, 0) starts at byte 60, so its alpha is byte 63.
        const auto* px = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return px[3];
    };
    // Counts pixels with any alpha at all. Without this, the corner checks would also pass on a
    // surface where nothing was drawn.
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) opaque += alpha(x, y) > 0;
    EXPECT_GT(opaque, 0) << "the coin was drawn";
    for (auto [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}})
        EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y << " of a round coin is empty";
    EXPECT_GT(alpha(8, 8), 0) << "its middle is not";
}

TEST(SpriteBatchPlace, AQuadShowsOnlyThePicturesPlaceFlippedOrNot) {
    const SDL_FRect place{0.25f, 0.5f, 0.125f, 0.25f};
    const Quad q = worldQuad({0, 0}, {1, 1}, 0, WorldView{});
    SpriteBatch batch;
    batch.addQuad(nullptr, q, {}, false, place);
    batch.addQuad(nullptr, q, {}, true, place);
    const auto& v = batch.vertices();
    struct Corner {
        std::size_t vertex;
        float u, v;
    };
    // The place runs from 0.25 to 0.25 + 0.125 = 0.375 across and from 0.5 to 0.75 down. Vertices
    // 4 to 7 belong to the flipped quad: left and right swap, while the vertical coordinates stay.
    const Corner expected[] = {{0, 0.25f, 0.5f},   {1, 0.375f, 0.5f}, {2, 0.375f, 0.75f}, {3, 0.25f, 0.75f},
                               {4, 0.375f, 0.5f},  {5, 0.25f, 0.5f},  {6, 0.25f, 0.75f},  {7, 0.375f, 0.75f}};
    for (const Corner& c : expected) {
        EXPECT_FLOAT_EQ(v[c.vertex].tex_coord.x, c.u) << "vertex " << c.vertex;
        EXPECT_FLOAT_EQ(v[c.vertex].tex_coord.y, c.v) << "vertex " << c.vertex;
    }
}

// A picture named by data goes through the data files' door: a FIFO, a link to a device and a file
// over 16 MB are refused with the reason, without waiting for a writer that never comes. Run in a
// child process so that a read that blocks shows as a failure, not as a suite that never ends.
TEST(PictureFiles, ThatAreNotBoundedRegularFilesAreRefusedWithoutWaiting) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pictures-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.png");
    // The temporary stream closes at the end of this statement, so all 17 MiB are written before
    // any child starts.
    std::ofstream(dir / "huge.png", std::ios::binary) << std::string(17 * 1024 * 1024, '\x89');
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"pipe", "not a regular file"}, {"zero", "not a regular file"}, {"huge", "larger than 16 MB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit on every path, so it never carries on with the parent's
        // test run or its exit handlers. Status 3 means no renderer, 1 a wrong outcome and 0 a
        // refusal with exactly one logged error that holds the expected reason.
        if (pid == 0) {
            testsupport::LogCapture log;
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
            if (!renderer) ::_exit(3);
            TextureCache cache(renderer, dir.string());
            const bool refused = cache.get(c.name).texture == nullptr;
            const bool said = log.errors.size() == 1 && log.errors[0].find(c.reason) != std::string::npos;
            if (!(refused && said))
                for (const auto& e : log.errors) std::fprintf(stderr, "picture %s: %s\n", c.name, e.c_str());
            ::_exit(refused && said ? 0 : 1);
        }
        int status = 0;
        bool ended = false;
        // Polls without blocking: 200 rounds of 50 ms give the 10 s limit. With WNOHANG, waitpid
        // returns 0 while the child still runs and its pid once it has ended.
        for (int waited = 0; waited < 200 && !ended; ++waited) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) ::usleep(50000);
        }
        // The second waitpid blocks until the killed child is reaped, so no zombie is left behind.
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(ended) << "reading the picture did not return within 10 s";
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    fs::remove_all(dir);
}
