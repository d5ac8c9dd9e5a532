/*
 * Routes log lines into two lists for as long as the object lives. The constructor silences stderr
 * and adds a sink, and the destructor undoes both.
 */
#pragma once
// Collects log lines while alive and keeps them off stderr.
#include "platform/log/Log.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        platform::Log::setStderr(false);
        // The sink holds this object's address, so the destructor must remove it and copying is
        // deleted. Lines of any level but Error go to infos.
        token_ = platform::Log::addSink([this](platform::LogLevel level, std::string_view line) {
            (level == platform::LogLevel::Error ? errors : infos).emplace_back(line);
        });
    }
    ~LogCapture() {
        platform::Log::removeSink(token_);
        platform::Log::setStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> infos;

private:
    int token_ = 0;
};

}  // namespace testsupport
