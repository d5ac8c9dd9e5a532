#include "app/SolveShorten.hpp"

#include "app/PipeIo.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace app::solve {
using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

void waitFor(pid_t pid) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// A plan in a pipe: its step count, then each step's move, frames and button path.
bool sendPlan(int fd, const Plan& plan, const ShortenResult& r) {
    const int64_t head[4] = {static_cast<int64_t>(plan.size()), r.tried, r.kept, r.complete ? 1 : 0};
    if (!writeAll(fd, head, sizeof head)) return false;
    for (const Step& s : plan) {
        const int32_t fields[3] = {s.move, s.frames, static_cast<int32_t>(s.click.size())};
        if (!writeAll(fd, fields, sizeof fields) || !writeAll(fd, s.click.data(), s.click.size())) return false;
    }
    return true;
}

bool receivePlan(int fd, ShortenResult& r) {
    int64_t head[4];
    if (!readAll(fd, head, sizeof head) || head[0] < 0 || head[0] > 10'000'000) return false;
    Plan plan(static_cast<std::size_t>(head[0]));
    for (Step& s : plan) {
        int32_t fields[3];
        if (!readAll(fd, fields, sizeof fields) || fields[2] < 0 || fields[2] > 4096) return false;
        s.move = fields[0];
        s.frames = fields[1];
        s.click.resize(static_cast<std::size_t>(fields[2]));
        if (!readAll(fd, s.click.data(), s.click.size())) return false;
    }
    r.plan = std::move(plan);
    r.tried = head[1];
    r.kept = head[2];
    r.complete = head[3] != 0;
    return true;
}

// The same move without its jump: the walk in the jump's direction.
int withoutJump(int move) {
    const Move& m = moves()[static_cast<std::size_t>(move)];
    for (int i = 0; i < static_cast<int>(moves().size()); ++i) {
        const Move& other = moves()[static_cast<std::size_t>(i)];
        if (!other.jump && other.axis == m.axis) return i;
    }
    return -1;
}

// The changes tried before step `i`.
std::vector<Plan> changesAt(const Plan& plan, std::size_t i) {
    std::vector<Plan> out;
    const Step& s = plan[i];
    if (plan.size() > 1) {
        Plan dropped = plan;
        dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(i));
        out.push_back(std::move(dropped));
    }
    const bool jump = s.move >= 0 && moves()[static_cast<std::size_t>(s.move)].jump;
    // A jump's press and release take two frames; a shorter step would run into the next.
    if (s.frames >= (jump ? 4 : 2)) {
        Plan halved = plan;
        halved[i].frames = s.frames / 2;
        out.push_back(std::move(halved));
    }
    if (jump) {
        if (const int walk = withoutJump(s.move); walk >= 0) {
            Plan walked = plan;
            walked[i].move = walk;
            out.push_back(std::move(walked));
        }
    }
    return out;
}

struct Walker {
    Runtime& runtime;
    MoveInput& input;
    double dt;

    // Plays step `s` from the present frame, stopping early when the run is over or the frame
    // after reaches `until`; `won` is set to the frame after the one that won.
    void play(const Step& s, int64_t& won, int64_t until, const LevelView& view) {
        for (auto& e : moveEvents(s.move, runtime.time().frameCount() + 1, s.click)) input.add(std::move(e));
        for (int f = 0; f < s.frames && won < 0; ++f) {
            runtime.frame(dt);
            const int64_t end = runtime.time().frameCount() + 1;
            const Outcome o = view.outcome();
            if (o == Outcome::Won) won = end;
            if (o == Outcome::Lost || end >= until) return;
        }
    }
};

}  // namespace

namespace {

// One walk along the plan, from its first step to its last or until `seconds` are spent.
ShortenResult walkOnce(Runtime& runtime, MoveInput& input, const Plan& plan, int64_t firstFrame, double frameDt,
                       double seconds, int jobs) {
    const auto started = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    ShortenResult kept;
    kept.plan = plan;
    int channel[2];
    if (seconds <= 0 || plan.empty() || ::pipe(channel) != 0) return kept;
    // The walk runs in a fork, so that this process's runtime stays where the plan starts.
    const pid_t walker = ::fork();
    if (walker < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return kept;
    }
    if (walker == 0) {
        ::close(channel[0]);
        ::signal(SIGCHLD, SIG_DFL);  // the walk waits for its own replays
        const LevelView view(runtime);
        Walker walk{runtime, input, frameDt};
        ShortenResult r;
        r.plan = plan;
        int64_t bestEnd = firstFrame + planFrames(plan);
        int bestJumps = planJumps(plan);
        std::size_t i = 0;
        while (i < r.plan.size() && elapsed() < seconds) {
            const std::vector<Plan> changes = changesAt(r.plan, i);
            int best = -1;
            int64_t bestWon = 0;
            for (std::size_t first = 0; first < changes.size(); first += static_cast<std::size_t>(jobs)) {
                const std::size_t last = std::min(changes.size(), first + static_cast<std::size_t>(jobs));
                std::vector<std::pair<pid_t, int>> running;
                for (std::size_t c = first; c < last; ++c) {
                    int answer[2];
                    if (::pipe(answer) != 0) continue;
                    const pid_t pid = ::fork();
                    if (pid == 0) {
                        ::close(answer[0]);
                        int64_t won = -1;
                        for (std::size_t s = i; s < changes[c].size() && won < 0; ++s) {
                            walk.play(changes[c][s], won, bestEnd + 1, view);
                            if (view.outcome() != Outcome::Playing && won < 0) break;
                            if (runtime.time().frameCount() + 1 > bestEnd) break;
                        }
                        writeAll(answer[1], &won, sizeof won);
                        ::_exit(0);
                    }
                    ::close(answer[1]);
                    if (pid < 0) {
                        ::close(answer[0]);
                        continue;
                    }
                    running.push_back({pid, answer[0]});
                }
                std::size_t c = first;
                for (const auto& [pid, fd] : running) {
                    int64_t won = -1;
                    if (!readAll(fd, &won, sizeof won)) won = -1;
                    ::close(fd);
                    waitFor(pid);
                    ++r.tried;
                    const int jumps = won > 0 ? planJumps(changes[c]) : 0;
                    const bool better = won > 0 && (won < bestEnd || (won == bestEnd && jumps < bestJumps));
                    const bool betterThanOthers =
                        best < 0 || won < bestWon ||
                        (won == bestWon && jumps < planJumps(changes[static_cast<std::size_t>(best)]));
                    if (better && betterThanOthers) {
                        best = static_cast<int>(c);
                        bestWon = won;
                    }
                    ++c;
                }
            }
            if (best >= 0) {
                // Keep the change, cut where its replay won, and try again before the same step.
                Plan next = changes[static_cast<std::size_t>(best)];
                int64_t frame = firstFrame;
                std::size_t s = 0;
                for (; s < next.size() && frame + next[s].frames < bestWon; ++s) frame += next[s].frames;
                if (s < next.size()) {
                    next[s].frames = static_cast<int>(bestWon - frame);
                    next.resize(s + 1);
                }
                r.plan = std::move(next);
                bestEnd = bestWon;
                bestJumps = planJumps(r.plan);
                ++r.kept;
                continue;
            }
            int64_t won = -1;
            walk.play(r.plan[i], won, bestEnd + 1, view);
            ++i;
        }
        r.complete = i >= r.plan.size();
        sendPlan(channel[1], r.plan, r);
        ::_exit(0);
    }
    ::close(channel[1]);
    ShortenResult received;
    const bool ok = receivePlan(channel[0], received);
    ::close(channel[0]);
    waitFor(walker);
    if (ok) kept = std::move(received);
    return kept;
}

}  // namespace

ShortenResult shortenPlan(Runtime& runtime, MoveInput& input, const Plan& plan, int64_t firstFrame, double frameDt,
                          double seconds, int jobs) {
    const auto started = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    ShortenResult total;
    total.plan = plan;
    // A change kept late in the plan can open a change earlier on: the walk starts again
    // until one finds nothing more or the time is spent.
    while (elapsed() < seconds) {
        ShortenResult pass = walkOnce(runtime, input, total.plan, firstFrame, frameDt, seconds - elapsed(), jobs);
        total.plan = std::move(pass.plan);
        total.tried += pass.tried;
        total.kept += pass.kept;
        ++total.walks;
        total.complete = pass.complete && pass.kept == 0;
        if (!pass.complete || pass.kept == 0) break;
    }
    total.seconds = elapsed();
    return total;
}

}  // namespace app::solve
