#pragma once
// Listeners of the video-advert service that call a component's On... methods
// while it lives; an answer for a component that went away is dropped.
#include "platform/scene/Ref.hpp"
#include "platform/services/VideoAdService.hpp"

namespace game {

template <class T>
platform::VideoAdLoadListener loadListener(T* target) {
    const platform::Ref<T> self(target);
    return {[self](const std::string& id) {
                if (self) self->OnVideoAdsAdLoaded(id);
            },
            [self](const std::string& id, platform::VideoAdLoadError e, const std::string& m) {
                if (self) self->OnVideoAdsFailedToLoad(id, e, m);
            }};
}

template <class T>
platform::VideoAdShowListener showListener(T* target) {
    const platform::Ref<T> self(target);
    return {[self](const std::string& id) {
                if (self) self->OnVideoAdsShowStart(id);
            },
            [self](const std::string& id) {
                if (self) self->OnVideoAdsShowClick(id);
            },
            [self](const std::string& id, platform::VideoAdCompletion c) {
                if (self) self->OnVideoAdsShowComplete(id, c);
            },
            [self](const std::string& id, platform::VideoAdShowError e, const std::string& m) {
                if (self) self->OnVideoAdsShowFailure(id, e, m);
            }};
}

}  // namespace game
