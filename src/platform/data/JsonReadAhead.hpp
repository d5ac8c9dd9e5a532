#pragma once
// Reads and parses a known list of JSON files on worker threads while the game thread builds
// what it has read before. The game thread then takes each file's tree (and the errors its
// reading gave) instead of reading the file itself; a file no worker has begun yet is parsed
// on the spot, so the game thread never waits for a worker that is busy elsewhere.
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class JsonReadAhead {
public:
    // Files are handed to the workers in this order. With no workers every file is read when taken.
    JsonReadAhead(std::vector<std::string> files, unsigned workers);
    // Files not begun are left unread; the workers finish the one they are on.
    ~JsonReadAhead();
    JsonReadAhead(const JsonReadAhead&) = delete;
    JsonReadAhead& operator=(const JsonReadAhead&) = delete;

    // Whether `path` is one of the files and not taken before; if so, its tree (empty when it did
    // not read or parse) is in `out` and its errors are appended, just as readJsonFile gives them.
    // A second take of a file is false: the caller reads it again. One thread takes.
    bool take(const std::string& path, std::optional<nlohmann::json>& out, std::vector<std::string>& errors);

    // Worker threads that suit this machine for reading ahead beside the game thread (0 without threads).
    static unsigned suitableWorkers();

private:
    struct Entry {
        std::string path;
        bool claimed = false;  // a worker or the taker has begun it
        bool done = false;
        bool taken = false;
        std::optional<nlohmann::json> tree;
        std::vector<std::string> errors;
    };
    // Claims the next file not begun; false when there is none or the reading stops.
    bool claimNext(std::size_t& index);
    void work();

    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> byPath_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::size_t next_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform
