/*
 * Converts the three video-advert error enums to their text names and back. Each enum has one
 * constant table that serves both directions, so a name written by one function is read by its
 * counterpart without a second list to keep in step. The public overloads only choose the table by
 * the enum's type; the linear searches are shared templates.
 */
#include "platform/services/VideoAdService.hpp"

#include <array>
#include <utility>

namespace platform {

namespace {
// N must match the number of rows. Too small does not compile; too large leaves a zeroed row with
// an empty name, which parse would accept for an empty text.
template <class E, std::size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

constexpr Names<VideoAdInitError, 3> kInit{{{VideoAdInitError::InternalError, "INTERNAL_ERROR"},
                                            {VideoAdInitError::InvalidArgument, "INVALID_ARGUMENT"},
                                            {VideoAdInitError::AdBlockerDetected, "AD_BLOCKER_DETECTED"}}};
constexpr Names<VideoAdLoadError, 6> kLoad{{{VideoAdLoadError::Unknown, "UNKNOWN"},
                                            {VideoAdLoadError::InitializeFailed, "INITIALIZE_FAILED"},
                                            {VideoAdLoadError::InternalError, "INTERNAL_ERROR"},
                                            {VideoAdLoadError::InvalidArgument, "INVALID_ARGUMENT"},
                                            {VideoAdLoadError::NoFill, "NO_FILL"},
                                            {VideoAdLoadError::Timeout, "TIMEOUT"}}};
constexpr Names<VideoAdShowError, 7> kShow{{{VideoAdShowError::NotInitialized, "NOT_INITIALIZED"},
                                            {VideoAdShowError::NotReady, "NOT_READY"},
                                            {VideoAdShowError::VideoPlayerError, "VIDEO_PLAYER_ERROR"},
                                            {VideoAdShowError::InvalidArgument, "INVALID_ARGUMENT"},
                                            {VideoAdShowError::NoConnection, "NO_CONNECTION"},
                                            {VideoAdShowError::AlreadyShowing, "ALREADY_SHOWING"},
                                            {VideoAdShowError::InternalError, "INTERNAL_ERROR"}}};

// A value without a row gives "UNKNOWN". Only the load table holds that name, so for the other two
// enums the fallback does not parse back.
template <class E, std::size_t N>
std::string_view nameOf(const Names<E, N>& names, E e) {
    for (const auto& [k, n] : names)
        if (k == e) return n;
    return "UNKNOWN";
}
// The match is exact, case included. On a miss out keeps its earlier value, so a caller can preset
// a default.
template <class E, std::size_t N>
bool parse(const Names<E, N>& names, std::string_view name, E& out) {
    for (const auto& [k, n] : names)
        if (n == name) {
            out = k;
            return true;
        }
    return false;
}
}  // namespace

// The enum type has to select the table because names repeat across them: "INTERNAL_ERROR" stands
// in all three, for a different enumerator type each time.
std::string_view videoAdErrorName(VideoAdInitError e) { return nameOf(kInit, e); }
std::string_view videoAdErrorName(VideoAdLoadError e) { return nameOf(kLoad, e); }
std::string_view videoAdErrorName(VideoAdShowError e) { return nameOf(kShow, e); }
bool parseVideoAdError(std::string_view name, VideoAdInitError& out) { return parse(kInit, name, out); }
bool parseVideoAdError(std::string_view name, VideoAdLoadError& out) { return parse(kLoad, name, out); }
bool parseVideoAdError(std::string_view name, VideoAdShowError& out) { return parse(kShow, name, out); }

}  // namespace platform
