#pragma once
// VideoAdService: the video-advert service addressed by a game id and ad unit
// ids. A binding to a real video-advert SDK implements this in one file; the
// runtime's own VideoAdSimulator stands in for it everywhere else.
//
// Every answer comes on a later frame, never inside the call that asked for it.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class VideoAdInitError { InternalError, InvalidArgument, AdBlockerDetected };
enum class VideoAdLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class VideoAdShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class VideoAdCompletion { Skipped, Completed, Undetermined };

// The text form of each error kind ("NO_FILL").
std::string_view videoAdErrorName(VideoAdInitError e);
std::string_view videoAdErrorName(VideoAdLoadError e);
std::string_view videoAdErrorName(VideoAdShowError e);
// Reading them back (the services file); false for an unknown name.
bool parseVideoAdError(std::string_view name, VideoAdInitError& out);
bool parseVideoAdError(std::string_view name, VideoAdLoadError& out);
bool parseVideoAdError(std::string_view name, VideoAdShowError& out);

struct VideoAdInitListener {
    std::function<void()> complete;
    std::function<void(VideoAdInitError, const std::string& message)> failed;
};
struct VideoAdLoadListener {
    std::function<void(const std::string& unitId)> loaded;
    std::function<void(const std::string& unitId, VideoAdLoadError, const std::string& message)> failed;
};
struct VideoAdShowListener {
    std::function<void(const std::string& unitId)> started;
    std::function<void(const std::string& unitId)> clicked;
    std::function<void(const std::string& unitId, VideoAdCompletion)> completed;
    std::function<void(const std::string& unitId, VideoAdShowError, const std::string& message)> failed;
};

class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    // The service's name, as log lines begin with it.
    virtual std::string name() const = 0;
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode, VideoAdInitListener listener) = 0;
    virtual void load(const std::string& unitId, VideoAdLoadListener listener) = 0;
    virtual void show(const std::string& unitId, VideoAdShowListener listener) = 0;
};

}  // namespace platform
