#pragma once
// Notifier: a code callback list. The owner publishes, others subscribe with a
// token. Callbacks run in the order added; adding or removing during a
// notification is safe (an added callback is first called by the next one).
#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

template <class... Args>
class Notifier {
public:
    using Token = uint32_t;
    using Callback = std::function<void(Args...)>;

    Token add(Callback callback) {
        const Token t = next_++;
        entries_.push_back(Entry{t, std::move(callback), false});
        return t;
    }
    void remove(Token token) {
        for (Entry& e : entries_)
            if (e.token == token && !e.removed) {
                e.removed = true;
                dirty_ = true;
            }
        compact();
    }
    void clear() {
        for (Entry& e : entries_) e.removed = true;
        dirty_ = true;
        compact();
    }
    void notify(Args... args) {
        ++depth_;
        // A deque keeps every entry in place while callbacks add more.
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!entries_[i].removed) entries_[i].callback(args...);
        --depth_;
        compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        Token token;
        Callback callback;
        bool removed;
    };
    void compact() {
        if (depth_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }
    std::deque<Entry> entries_;
    Token next_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
