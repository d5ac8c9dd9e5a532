#pragma once
// ServicesFile: the services file of --services, a JSON object whose members
// name outside services and say how their simulations answer:
//
//   {"mobileAds": {"initDelay": 0.25,
//                  "load": {"result": "loaded"|"error"|"empty", "code": 3, "message": "No fill.",
//                           "response": "...", "delay": 0.5},
//                  "show": {"result": "watch"|"fail", "code": 1, "message": "...", "seconds": 5},
//                  "units": {"UNIT ID": {"load": ..., "show": ...}}},
//    "videoAds":  {"supported": true,
//                  "initialize": {"result": "complete"|"fail", "error": "INTERNAL_ERROR", "message": "...", "delay":
//                  0.25}, "load": {"result": "loaded"|"fail", "error": "NO_FILL", "message": "...", "delay": 0.5},
//                  "show": {"result": "watch"|"fail"|"undetermined", "error": "VIDEO_PLAYER_ERROR",
//                           "message": "...", "seconds": 5},
//                  "units": {...}},
//    "webPortal": {"supported": true, "midgame": {show}, "rewarded": {show}},
//    "storefront": {...}, "account": {...}}
//
// Every member and field may be left out (the happy path). A "load" or "show"
// may also be a list: successive loads (shows) of a unit take the next entry
// and the last one repeats. "storefront" and "account" are kept as written for
// their own services to read. Any other member, a wrong type or an unknown
// value is an error naming the file and the JSON place.
#include "platform/services/AdOutcome.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ServicesFileLoad {
    AdServicesConfig ads;
    nlohmann::json storefront;  // null when absent
    nlohmann::json account;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class ServicesFile {
public:
    static ServicesFileLoad parse(std::string_view text, const std::string& fileName);
    static ServicesFileLoad load(const std::string& path);
};

}  // namespace platform
