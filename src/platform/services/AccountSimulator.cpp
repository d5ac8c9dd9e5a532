/*
 * Queues each request with the frame on which it falls due and answers it from update(), which
 * advances the frame count, so no notice fires inside the call that asked. Sign-in succeeds only
 * after initialization has, and user data is answered only once signed in.
 */
#include "platform/services/AccountSimulator.hpp"

#include <algorithm>

namespace platform {

void AccountSimulator::initialize() {
    // Ignored while an attempt is pending or after success; a failed attempt leaves both flags
    // false, so it can be repeated.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    // With answerFrames 1, a request made at frame 5 is due at 6, the next update; 0 gives 5,
    // which is also answered at 6.
    pending_.push_back({Request::Init, frame_ + config_.answerFrames});
}

void AccountSimulator::signIn() { pending_.push_back({Request::SignIn, frame_ + config_.answerFrames}); }

void AccountSimulator::requestUserData() {
    if (signedIn_) pending_.push_back({Request::UserData, frame_ + config_.answerFrames});
}

void AccountSimulator::update(Runtime& /*runtime*/) {
    ++frame_;
    // Answers may add requests (a panel asks for user data once signed in): take the due ones first.
    std::vector<Request> due;
    for (const Pending& p : pending_)
        if (p.dueFrame <= frame_) due.push_back(p.request);
    std::erase_if(pending_, [&](const Pending& p) { return p.dueFrame <= frame_; });
    for (Request r : due) answer(r);
}

void AccountSimulator::answer(Request request) {
    switch (request) {
        case Request::Init:
            // Cleared before the notices, so a listener of initFailed can call initialize() again
            // at once.
            initializing_ = false;
            if (config_.initError.empty()) {
                initialized_ = true;
                initComplete_.notify();
            } else {
                initFailed_.notify(config_.initError);
            }
            break;
        case Request::SignIn:
            // Checked when the answer falls due, so signIn() called right after initialize() can
            // succeed: Init was queued first and is answered first.
            if (!initialized_) {
                signInFailed_.notify("the service is not initialized");
            } else if (config_.signInError.empty()) {
                signedIn_ = true;
                signInComplete_.notify();
            } else {
                signInFailed_.notify(config_.signInError);
            }
            break;
        case Request::UserData:
            if (signedIn_) userData_.notify(AccountUser{config_.userName, config_.balance});
            break;
    }
}

}  // namespace platform
