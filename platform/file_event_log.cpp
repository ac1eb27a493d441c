#include "platform/file_event_log.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/os_file.h"

namespace pixmerle {

std::string EventLogLine(const LocalTime& time, std::string_view event) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, time.millisecond);
    std::string line(stamp);
    line.reserve(line.size() + event.size() + 2);
    for (const char c : event) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    line += "\r\n";
    return line;
}

FileEventLog::FileEventLog(std::filesystem::path folder, Clock& clock, std::uintmax_t limitBytes)
    : folder_(std::move(folder)), clock_(clock), limit_(limitBytes) {}

void FileEventLog::write(std::string_view event) {
    if (folder_.empty()) return;
    try {
        const std::string line = EventLogLine(clock_.now(), event);
        const std::lock_guard lock(mutex_);
        append(line);
    } catch (...) {
        // No memory for a line: the log is the last thing that may end the program.
    }
}

bool FileEventLog::append(const std::string& line) {
    std::error_code error;
    if (!sizeKnown_) {
        std::filesystem::create_directories(folder_, error);
        const std::uintmax_t size = std::filesystem::file_size(current(), error);
        size_ = error ? 0 : size;
        sizeKnown_ = true;
    }
    if (size_ > 0 && size_ + line.size() > limit_) {
        // A rotation that fails keeps the one file growing rather than losing it.
        if (os_file::ReplaceWith(current(), older())) size_ = 0;
    }
    std::ofstream file(current(), std::ios::binary | std::ios::app);
    if (!file) {
        sizeKnown_ = false;  // the folder may come back (a removed profile folder, a full disk)
        return false;
    }
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
    file.flush();
    if (!file) return false;
    size_ += line.size();
    return true;
}

}  // namespace pixmerle
