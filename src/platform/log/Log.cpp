/*
 * Sends each line to stderr, then the open file, then the sinks, all held in one process-wide
 * LogState. A file that fails is closed and the reason kept for fileFailure, while the other
 * outputs go on.
 */
#include "platform/log/Log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    std::string failure;
};
LogState& state() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState s;
    return s;
}
}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    if (s.file) {
        // Flushed after each line, so a write error shows at the line that met it and not when a
        // buffer fills.
        const bool landed = std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data()) >= 0 &&
                            std::fflush(s.file) == 0;
        if (!landed) {
            // The reason is formatted before fclose, which may change errno.
            s.failure = fmt::format("cannot write the log file {}: {}", s.path, std::strerror(errno));
            std::fclose(s.file);
            s.file = nullptr;
        }
    }
    // Copy so a sink may add or remove sinks while being called.
    auto sinks = s.sinks;
    // A sink removed during this loop still gets the current line; one added starts with the next.
    for (auto& [token, sink] : sinks) sink(level, line);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.nextToken, std::move(sink));
    return s.nextToken++;
}

void Log::removeSink(int token) {
    auto& s = state();
    std::erase_if(s.sinks, [token](const auto& p) { return p.first == token; });
}

void Log::setStderr(bool on) { state().toStderr = on; }

bool Log::setFile(const std::string& path) {
    auto& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.failure.clear();
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

std::string Log::fileFailure() { return state().failure; }

}  // namespace platform
