// A headless run has no presenter and no sound device: the components that
// draw and play keep working against the runtime alone, and SDL is never started.
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/desktop/SdlPresenter.hpp"
#include "support/TestWorld.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

TEST(HeadlessRun, DrawsAndPlaysNothingThroughSdl) {
    testsupport::TestWorld w;
    ASSERT_TRUE(w.load(R"({"name": "h", "objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
      {"name": "Pip", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "chars/char0_idle_0"}},
                                     {"type": "AudioSource", "fields": {"clip": "music_level", "loop": true}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "hi"}}]}]}
    ]})")) << (w.loadErrors().empty() ? "" : w.loadErrors()[0]);
    w.step(30);
    EXPECT_EQ(w.runtime().findService<SdlPresenter>(), nullptr);
    AudioMixer* mixer = w.runtime().findService<AudioMixer>();
    ASSERT_NE(mixer, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&mixer->backend()), nullptr);
    EXPECT_TRUE(w.component<AudioSource>("Pip")->isPlaying());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}
