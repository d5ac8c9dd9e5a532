#pragma once
// The simulated account service's settings: the "account" member of the services file.
//
//   "account": {"enabled": true, "userName": "Player", "balance": 0,
//               "initError": "", "signInError": "", "answerFrames": 1}
//
// Every member is optional. A non-empty "initError" or "signInError" makes that step fail
// with the text. "enabled": false makes the run's account service absent.

#include "platform/data/JsonReader.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AccountConfig {
    bool enabled = true;
    std::string userName = "Player";
    int64_t balance = 0;       // the account's own currency, 64-bit
    std::string initError;     // empty: initialization succeeds
    std::string signInError;   // empty: sign-in succeeds
    int32_t answerFrames = 1;  // frames between a request and its answer

    // Null, with one line per problem reported at the member's place, when it is not as above.
    static std::optional<AccountConfig> read(const JsonCursor& member);
};

}  // namespace platform
