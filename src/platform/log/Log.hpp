#pragma once
// The runtime log: one plain-text line per message, information or error.
// Sinks are called in the order added; the default sink writes to stderr.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }

    template <class... Args>
    static void infof(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void errorf(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void write(LogLevel level, std::string_view line);

    // Returns a token for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int token);
    // Whether the default stderr sink is used (off in tests, on in the game).
    static void setStderr(bool on);
    // Also append every line to this file ("" closes it).
    static bool setFile(const std::string& path);
    // Why the log file lost lines (a full disk, a device that refuses writes), or "" while every
    // line has landed. After the first failure the file is closed and stderr carries on alone.
    static std::string fileFailure();
};

}  // namespace platform
