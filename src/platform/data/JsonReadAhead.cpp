/*
 * Parses a fixed list of JSON files on worker threads and hands each result over once. The
 * constructor fills entries_ and byPath_ before any worker starts, and neither changes size
 * afterwards, so lookups and references need no lock. The mutex guards the flags in each entry,
 * next_ and stopping_; whoever sets claimed, a worker or take(), does the reading.
 */
#include "platform/data/JsonReadAhead.hpp"

#include "platform/data/JsonText.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

JsonReadAhead::JsonReadAhead(std::vector<std::string> files, unsigned workers) {
    entries_.reserve(files.size());
    for (auto& f : files) {
        // A path listed twice gets one entry, so it can be taken only once.
        if (byPath_.count(f)) continue;
        byPath_.emplace(f, entries_.size());
        entries_.push_back(Entry{std::move(f)});
    }
    workers = std::min<unsigned>(workers, static_cast<unsigned>(entries_.size()));
    // A worker the system will not start leaves its share to the others, or to take().
    try {
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
}

JsonReadAhead::~JsonReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Joining here keeps the entries and the mutex alive until the last worker has let go of them.
    for (auto& w : workers_) w.join();
}

bool JsonReadAhead::claimNext(std::size_t& index) {
    std::lock_guard lock(mutex_);
    while (!stopping_ && next_ < entries_.size()) {
        Entry& e = entries_[next_++];
        // take() may have claimed this entry ahead of next_.
        if (e.claimed) continue;
        e.claimed = true;
        index = static_cast<std::size_t>(&e - entries_.data());
        return true;
    }
    return false;
}

void JsonReadAhead::work() {
    std::size_t index = 0;
    while (claimNext(index)) {
        Entry& e = entries_[index];
        // Only this worker touches the entry until it is marked done.
        std::vector<std::string> errors;
        auto tree = readJsonFile(e.path, errors);
        // The lock is taken only after the parsing, so workers parse side by side and take() is
        // not held up meanwhile.
        std::lock_guard lock(mutex_);
        e.tree = std::move(tree);
        e.errors = std::move(errors);
        e.done = true;
        finished_.notify_all();
    }
}

bool JsonReadAhead::take(const std::string& path, std::optional<nlohmann::json>& out,
                         std::vector<std::string>& errors) {
    const auto it = byPath_.find(path);
    if (it == byPath_.end()) return false;
    Entry& e = entries_[it->second];
    std::unique_lock lock(mutex_);
    if (e.taken) return false;
    e.taken = true;
    if (!e.claimed) {
        e.claimed = true;
        // With claimed set, no worker will pick this entry up, so it can be read without the lock.
        lock.unlock();
        out = readJsonFile(e.path, errors);
        return true;
    }
    finished_.wait(lock, [&] { return e.done; });
    out = std::move(e.tree);
    e.tree.reset();
    errors.insert(errors.end(), e.errors.begin(), e.errors.end());
    return true;
}

unsigned JsonReadAhead::suitableWorkers() {
#if defined(__EMSCRIPTEN__) || defined(_LIBCPP_HAS_NO_THREADS)
    return 0;
#else
    // One core stays with the game thread; two workers keep ahead of it.
    const unsigned cores = std::thread::hardware_concurrency();
    // One core or an unknown count (reported as 0) gives no workers, which also keeps cores - 1
    // from wrapping; 2 cores give 1 and 8 give 2.
    return cores <= 1 ? 0 : std::min(2u, cores - 1);
#endif
}

}  // namespace platform
