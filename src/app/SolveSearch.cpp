#include "app/SolveSearch.hpp"

#include "app/PipeIo.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

namespace app::solve {
using namespace platform;

namespace {

constexpr int kNoMove = -2;   // the root: the level as the search found it
constexpr int kRebuilt = -3;  // a node's state rebuilt by replay from the root
constexpr int kDialogFrames = 10;
// Seconds of play weigh this many units of distance: among nodes about as close to the
// goal, the earlier one goes first, so plans stay short.
constexpr double kSecondsWeight = 0.25;
constexpr double kExpansionTimeout = 10.0;
// Each expansion in a square unit of the level makes the next state found there weigh this
// much more: a search stuck below a ledge close to the goal spreads out to find the way up.
constexpr double kCrowdingWeight = 0.5;
constexpr int64_t kRerankEvery = 32;  // expansions between re-rankings of the whole frontier

struct Report {
    int64_t parent = -1;
    int32_t move = kNoMove;
    int32_t outcome = 0;
    int64_t start = 0, end = 0;  // first frame of the move, frame after its last
    uint64_t key = 0, fingerprint = 0;
    float distance = 0, progress = 0, x = 0, y = 0;
    char click[192] = {};
};

struct Command {
    int64_t self = -1;  // the node's id, handed to the children it forks
};

sockaddr_un searchAddress(socklen_t& length) {
    static int searches = 0;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // An abstract name: nothing on disk to clean up, and gone with the searching process.
    const int n = std::snprintf(a.sun_path + 1, sizeof a.sun_path - 1, "platformer-solve-%d-%d",
                                static_cast<int>(::getpid()), ++searches);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(n));
    return a;
}

// Everything a node process needs; copied into every fork.
struct NodeContext {
    Runtime& runtime;
    MoveInput& input;
    LevelView& view;
    sockaddr_un address;
    socklen_t addressLength;
    double dt;
};

[[noreturn]] void parkAndServe(const NodeContext& c, int fd);

// Fills in what the node's state looks like, reports it and parks (or ends, when the run
// is over or no one listens).
[[noreturn]] void reportAndPark(const NodeContext& c, Report& r, Outcome outcome) {
    r.end = c.runtime.time().frameCount() + 1;
    r.outcome = static_cast<int32_t>(outcome);
    r.key = c.view.key();
    r.fingerprint = c.view.fingerprint();
    r.distance = c.view.distanceToGoal();
    r.progress = c.view.progress();
    r.x = c.view.playerX();
    r.y = c.view.playerY();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&c.address), c.addressLength) != 0 ||
        !writeAll(fd, &r, sizeof r) || outcome != Outcome::Playing)
        ::_exit(0);
    parkAndServe(c, fd);
}

// In a fresh fork: plays one move, reports, and parks.
[[noreturn]] void playMove(const NodeContext& c, int64_t parent, int move, const std::string& dialog) {
    Report r;
    r.parent = parent;
    r.move = move;
    r.start = c.runtime.time().frameCount() + 1;
    Outcome outcome = c.view.outcome();
    if (move != kNoMove) {
        for (auto& e : moveEvents(move, r.start, dialog)) c.input.add(std::move(e));
        const int frames = move == kDialogMove ? kDialogFrames : moves()[static_cast<std::size_t>(move)].frames;
        for (int i = 0; i < frames && outcome == Outcome::Playing; ++i) {
            c.runtime.frame(c.dt);
            outcome = c.view.outcome();
        }
    }
    std::snprintf(r.click, sizeof r.click, "%s", dialog.c_str());
    reportAndPark(c, r, outcome);
}

// A parked node: waits for the searching process to expand it (or to let it go).
[[noreturn]] void parkAndServe(const NodeContext& c, int fd) {
    Command cmd;
    if (!readAll(fd, &cmd, sizeof cmd)) ::_exit(0);
    const std::string dialog = c.view.openDialogButton();
    std::vector<int> list;
    if (!dialog.empty())
        list.push_back(kDialogMove);
    else
        for (int m = 0; m < static_cast<int>(moves().size()); ++m) {
            const Move& move = moves()[static_cast<std::size_t>(m)];
            // In the air a jump is the walk it holds; the long jump stays, as a long walk.
            if (move.jump && !c.view.canJump() && move.frames <= kDialogFrames) continue;
            list.push_back(m);
        }
    int32_t children = 0;
    for (int m : list) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fd);
            playMove(c, cmd.self, m, dialog);
        }
        if (pid > 0) ++children;
    }
    writeAll(fd, &children, sizeof children);
    ::_exit(0);
}

struct Node {
    int64_t parent;
    int move;
    int64_t start, end;
    std::string click;
    int fd = -1;
    float x = 0, y = 0;
    double priority = 0;  // distance to the goal and time taken, before crowding
    uint64_t key = 0, fingerprint = 0;
    int forks = 1;  // generations of fork() between the searching process and the node's process
};

class Search {
public:
    Search(const NodeContext& context, const SearchLimits& limits) : c_(context), limits_(limits) {}

    SearchResult run(const std::function<void(const SearchProgress&)>& onProgress);

private:
    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }
    void accept();
    void take(const Report& r, int fd);
    void expandBest();
    void dispatch(int64_t id, int fd);
    bool startRebuild(int64_t id);
    void finishRebuild(const Report& r, int fd);
    void letGo(int64_t id);
    Plan planTo(int64_t id) const;
    SearchResult result(int64_t won) const;

    const NodeContext& c_;
    SearchLimits limits_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    int listener_ = -1;
    int64_t firstFrame_ = 0;  // the root's frame: where every plan starts
    std::vector<Node> nodes_;
    std::set<std::pair<double, int64_t>> frontier_;
    std::unordered_map<uint64_t, int64_t> seen_;  // state key -> earliest frame it was reached
    std::unordered_map<int64_t, int> crowding_;   // expansions per square unit of the level
    double rank(const Node& n) const {
        const auto crowd = crowding_.find(square(n.x, n.y));
        return n.priority + (crowd == crowding_.end() ? 0.0 : kCrowdingWeight * crowd->second);
    }
    static int64_t square(float x, float y) {
        return (static_cast<int64_t>(std::floor(x)) << 32) ^ static_cast<int64_t>(std::floor(y) + 1e6);
    }
    struct Expansion {
        int64_t id;
        int fd;             // the expanding node's socket; -1 while its state is being rebuilt
        int expected = -1;  // children forked, once the node said
        double since = 0;   // elapsed seconds when it began
        bool rebuilding = false;
    };
    std::vector<Expansion> expanding_;
    // The children's reports of each node in expansion, taken in the order of the moves once
    // all are in, so that one job searches the same way every time, however the children's
    // reports interleave.
    std::unordered_map<int64_t, std::vector<std::pair<Report, int>>> reportsOf_;
    void takeReportsOf(int64_t id);
    int64_t won_ = -1;
    SearchProgress progress_;
    int64_t framesSimulated_ = 0;
    int64_t rebuilt_ = 0, mismatched_ = 0, framesReplayed_ = 0;
};

void Search::letGo(int64_t id) {
    Node& n = nodes_[static_cast<std::size_t>(id)];
    if (n.fd >= 0) ::close(n.fd);  // the parked process reads the end of its socket and exits
    n.fd = -1;
}

void Search::take(const Report& r, int fd) {
    if (r.move == kRebuilt) {
        finishRebuild(r, fd);
        return;
    }
    ++progress_.nodes;
    framesSimulated_ += r.end - r.start;
    const int64_t id = static_cast<int64_t>(nodes_.size());
    const int forks = r.parent >= 0 ? nodes_[static_cast<std::size_t>(r.parent)].forks + 1 : 1;
    nodes_.push_back({r.parent, r.move, r.start, r.end, r.click, -1, r.x, r.y});
    nodes_.back().key = r.key;
    nodes_.back().fingerprint = r.fingerprint;
    nodes_.back().forks = forks;
    if (r.parent < 0) firstFrame_ = r.start;
    if (r.progress >= progress_.bestProgress) {
        progress_.bestProgress = r.progress;
        progress_.bestX = r.x;
        progress_.bestY = r.y;
    }
    const auto outcome = static_cast<Outcome>(r.outcome);
    if (outcome == Outcome::Won) {
        if (won_ < 0) won_ = id;
        ::close(fd);
        return;
    }
    if (outcome == Outcome::Lost) {
        ::close(fd);
        return;
    }
    if (auto it = seen_.find(r.key); it != seen_.end() && it->second <= r.end) {
        ::close(fd);
        return;
    }
    seen_[r.key] = r.end;
    nodes_.back().fd = fd;
    nodes_.back().priority = r.distance + kSecondsWeight * static_cast<double>(r.end) * limits_.frameDt;
    frontier_.insert({rank(nodes_.back()), id});
    while (static_cast<int>(frontier_.size()) > limits_.maxParked) {
        auto worst = std::prev(frontier_.end());
        letGo(worst->second);
        frontier_.erase(worst);
    }
}

void Search::accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        Report r;
        if (!readAll(fd, &r, sizeof r))
            ::close(fd);
        else if (r.move == kRebuilt || r.parent < 0)
            take(r, fd);
        else
            reportsOf_[r.parent].push_back({r, fd});
    }
}

void Search::takeReportsOf(int64_t id) {
    const auto it = reportsOf_.find(id);
    if (it == reportsOf_.end()) return;
    auto reports = std::move(it->second);
    reportsOf_.erase(it);
    std::stable_sort(reports.begin(), reports.end(),
                     [](const auto& a, const auto& b) { return a.first.move < b.first.move; });
    for (const auto& [r, fd] : reports) take(r, fd);
}

Plan Search::planTo(int64_t id) const {
    Plan plan;
    for (; id >= 0; id = nodes_[static_cast<std::size_t>(id)].parent) {
        const Node& n = nodes_[static_cast<std::size_t>(id)];
        if (n.move != kNoMove) plan.push_back({n.move, static_cast<int>(n.end - n.start), n.click});
    }
    std::reverse(plan.begin(), plan.end());
    return plan;
}

// Each generation of fork() makes the next one dearer: the kernel links every written
// mapping of a process to those of all its forebears, so a fork deep in the tree spends
// its time copying those links (tens of milliseconds, a hundred generations down). A node
// that deep is rebuilt instead: a fresh fork of the searching process, which holds the
// level as the root found it, replays the node's plan, and takes the node's place once
// its fingerprint shows the very same state.
bool Search::startRebuild(int64_t id) {
    const Node& n = nodes_[static_cast<std::size_t>(id)];
    const std::vector<InputEvent> events = planEvents(planTo(id), firstFrame_);
    const pid_t pid = ::fork();
    if (pid != 0) {
        if (pid > 0) framesReplayed_ += n.end - firstFrame_;
        return pid > 0;
    }
    // The search's sockets are not the copy's to keep open; the runtime's own files stay.
    for (const auto& [rank, other] : frontier_) ::close(nodes_[static_cast<std::size_t>(other)].fd);
    for (const Expansion& e : expanding_) {
        if (e.fd >= 0) ::close(e.fd);
        if (e.rebuilding) ::close(nodes_[static_cast<std::size_t>(e.id)].fd);
    }
    for (const auto& [parent, reports] : reportsOf_)
        for (const auto& [report, fd] : reports) ::close(fd);
    ::close(n.fd);
    ::close(listener_);
    for (const auto& e : events) c_.input.add(e);
    Outcome outcome = c_.view.outcome();
    while (c_.runtime.time().frameCount() + 1 < n.end && outcome == Outcome::Playing) {
        c_.runtime.frame(c_.dt);
        outcome = c_.view.outcome();
    }
    Report r;
    r.parent = id;
    r.move = kRebuilt;
    r.start = n.start;
    reportAndPark(c_, r, outcome);
}

void Search::finishRebuild(const Report& r, int fd) {
    const auto it = std::find_if(expanding_.begin(), expanding_.end(),
                                 [&](const Expansion& e) { return e.rebuilding && e.id == r.parent; });
    if (it == expanding_.end()) {  // given up on already
        ::close(fd);
        return;
    }
    Node& n = nodes_[static_cast<std::size_t>(r.parent)];
    const bool same = static_cast<Outcome>(r.outcome) == Outcome::Playing && r.end == n.end && r.key == n.key &&
                      r.fingerprint == n.fingerprint;
    int use = fd;
    if (same) {
        ++rebuilt_;
        ::close(n.fd);
        n.forks = 1;
    } else {
        // Never used: the node's own process goes on as if no rebuild had been tried.
        ++mismatched_;
        ::close(fd);
        use = n.fd;
    }
    n.fd = -1;
    it->rebuilding = false;
    it->since = elapsed();
    const Command cmd{r.parent};
    if (!writeAll(use, &cmd, sizeof cmd)) {
        ::close(use);
        it->expected = 0;
        return;
    }
    it->fd = use;
}

void Search::dispatch(int64_t id, int fd) {
    const Command cmd{id};
    if (!writeAll(fd, &cmd, sizeof cmd)) {
        ::close(fd);
        return;
    }
    expanding_.push_back({id, fd, -1, elapsed()});
}

void Search::expandBest() {
    // Now and then every rank is brought up to date, so that the nodes let go when too
    // many are parked are those that really rank worst.
    if (progress_.expansions % kRerankEvery == 0) {
        std::set<std::pair<double, int64_t>> fresh;
        for (const auto& [old, id] : frontier_) fresh.insert({rank(nodes_[static_cast<std::size_t>(id)]), id});
        frontier_.swap(fresh);
    }
    // Ranks go stale as the area they are in fills up: a node whose area has been expanded
    // since it was ranked goes back in at its present rank.
    while (frontier_.size() > 1) {
        const auto [ranked, first] = *frontier_.begin();
        const double now = rank(nodes_[static_cast<std::size_t>(first)]);
        if (now <= ranked + 1e-9) break;
        frontier_.erase(frontier_.begin());
        frontier_.insert({now, first});
    }
    const int64_t id = frontier_.begin()->second;
    frontier_.erase(frontier_.begin());
    Node& n = nodes_[static_cast<std::size_t>(id)];
    ++progress_.expansions;
    ++crowding_[square(n.x, n.y)];
    if (limits_.rebuildAfterForks > 0 && n.forks >= limits_.rebuildAfterForks && startRebuild(id)) {
        expanding_.push_back({id, -1, -1, elapsed(), true});  // the node's own process waits meanwhile
        return;
    }
    const int fd = n.fd;
    n.fd = -1;
    dispatch(id, fd);
}

SearchResult Search::result(int64_t won) const {
    SearchResult out;
    out.last = progress_;
    out.framesSimulated = framesSimulated_;
    out.framesReplayed = framesReplayed_;
    out.rebuilt = rebuilt_;
    out.mismatched = mismatched_;
    out.firstFrame = firstFrame_;
    if (won < 0) return out;
    out.plan = planTo(won);
    out.solved = true;
    return out;
}

SearchResult Search::run(const std::function<void(const SearchProgress&)>& onProgress) {
    SearchResult failed;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&c_.address), c_.addressLength) != 0 ||
        ::listen(listener_, 4096) != 0) {
        failed.failure = std::string("cannot open the search's socket: ") + std::strerror(errno);
        if (listener_ >= 0) ::close(listener_);
        return failed;
    }
    const pid_t root = ::fork();
    if (root == 0) {
        ::close(listener_);
        playMove(c_, -1, kNoMove, "");
    }
    if (root < 0) {
        failed.failure = std::string("cannot fork: ") + std::strerror(errno);
        ::close(listener_);
        return failed;
    }
    double nextReport = 1.0;
    std::vector<pollfd> fds;
    while (won_ < 0 && elapsed() < limits_.budgetSeconds) {
        while (static_cast<int>(expanding_.size()) < limits_.jobs && !frontier_.empty()) expandBest();
        if (expanding_.empty() && frontier_.empty() && progress_.nodes > 0) break;  // nothing left to try
        fds.assign(1, pollfd{listener_, POLLIN, 0});
        for (const Expansion& e : expanding_)
            if (e.fd >= 0) fds.push_back({e.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 50);
        accept();
        for (Expansion& e : expanding_)
            if (e.fd >= 0) {
                pollfd one{e.fd, POLLIN, 0};
                if (::poll(&one, 1, 0) <= 0) continue;
                int32_t n = 0;
                e.expected = readAll(e.fd, &n, sizeof n) ? n : 0;
                ::close(e.fd);
                e.fd = -1;
            }
        // A child that ended without a word (it crashed) does not hold the search up for long.
        const double now = elapsed();
        std::erase_if(expanding_, [&](const Expansion& e) {
            const auto in = reportsOf_.find(e.id);
            const std::size_t reports = in == reportsOf_.end() ? 0 : in->second.size();
            const bool done = e.expected >= 0 && reports >= static_cast<std::size_t>(e.expected);
            const bool late = !done && now - e.since > kExpansionTimeout;
            if (late && e.fd >= 0) ::close(e.fd);
            if (late && e.rebuilding) letGo(e.id);
            if (done || late) takeReportsOf(e.id);
            return done || late;
        });
        progress_.frontier = static_cast<int64_t>(frontier_.size());
        progress_.elapsed = elapsed();
        if (progress_.elapsed >= nextReport) {
            if (onProgress) onProgress(progress_);
            nextReport += 1.0;
        }
    }
    progress_.frontier = static_cast<int64_t>(frontier_.size());
    progress_.elapsed = elapsed();
    for (Node& n : nodes_)
        if (n.fd >= 0) ::close(n.fd);
    for (Expansion& e : expanding_)
        if (e.fd >= 0) ::close(e.fd);
    for (auto& [id, reports] : reportsOf_)
        for (auto& [r, fd] : reports) ::close(fd);
    ::close(listener_);  // children still playing find no one to report to and end
    return result(won_);
}

}  // namespace

SearchResult searchPlan(Runtime& runtime, MoveInput& input, const SearchLimits& limits,
                        const std::function<void(const SearchProgress&)>& onProgress) {
    LevelView view(runtime);
    NodeContext context{runtime, input, view, {}, 0, limits.frameDt};
    context.address = searchAddress(context.addressLength);
    // Parked nodes whose parents have ended become this process's children, and are
    // reaped by the kernel as they end.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &previous);
    Search search(context, limits);
    SearchResult r = search.run(onProgress);
    ::sigaction(SIGCHLD, &previous, nullptr);
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return r;
}

}  // namespace app::solve
