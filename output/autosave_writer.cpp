#include "output/autosave_writer.h"

#include <exception>
#include <new>
#include <utility>

#include "output/image_formats.h"
#include "output/naming.h"
#include "output/save_error.h"

namespace pixmerle {

std::vector<AutosaveOutcome> AutosaveWriter::takeFinished() {
    const std::lock_guard lock(mutex_);
    finished_.store(false, std::memory_order_release);
    return std::exchange(done_, {});
}

JobEnd AutosaveWriter::write(AutosaveJob& job) {
    std::string path;
    FailedSave failure{job.manual ? job.manual->path : job.settings.directory};
    try {
        if (job.manual) {
            WritePicture(files_.nativePath(job.manual->path), job.manual->picture.view(), job.manual->formatIndex,
                         job.settings.trackBarPosition);
            path = job.manual->path;
        } else {
            path = AutosaveCapture(files_, job.capture.moment(), job.capture.view(), job.settings);
        }
    } catch (const std::exception& e) {
        // Any error while creating, encoding or writing the file is a failed save.
        failure = FailedSaveFrom(e, failure.path, job.manual ? SaveKind::Chosen : SaveKind::Autosave);
        if (failure.unexpected) log_.write(std::string("Autosave: unexpected error: ") + e.what());
    }
    std::string keptAt = path.empty() && !job.manual ? keep(job) : std::string();
    const std::lock_guard lock(mutex_);
    done_.push_back({std::move(job), std::move(path), std::move(failure), std::move(keptAt)});
    finished_.store(true, std::memory_order_release);
    return JobEnd::Done;
}

// The capture under the name and in the format it was meant to have; a name that cannot be a
// file name anywhere (a device, a path) gives way to the date and time.
std::string AutosaveWriter::keep(const AutosaveJob& job) {
    if (recoveryFolder_.empty()) return {};
    AutosaveSettings settings = job.settings;
    settings.directory = recoveryFolder_;
    settings.noOverwrite = true;
    settings.writtenThisRun = nullptr;
    if (FormatAt(settings.fileFormat) == nullptr) settings.fileFormat = 0;
    try {
        // The folders above it, one level at a time (the last one is the save's own step).
        for (std::size_t cut = recoveryFolder_.find('\\'); cut != std::string::npos;
             cut = recoveryFolder_.find('\\', cut + 1)) {
            const std::string level = recoveryFolder_.substr(0, cut);
            if (!files_.directoryExists(level)) files_.createDirectory(level);
        }
        for (int attempt = 0;; ++attempt) {
            try {
                return AutosaveCapture(files_, job.capture.moment(), job.capture.view(), settings);
            } catch (const SaveError& e) {
                if (attempt > 0 || e.systemError() != system_error::InvalidName) throw;
                settings.nameFormat = NameDateTime;
            }
        }
    } catch (const SaveError& e) {
        log_.write("Recovery write failed: " + (e.path().empty() ? recoveryFolder_ : e.path()) + " (system error " +
                   std::to_string(e.systemError()) + ")");
    } catch (const std::bad_alloc&) {
        log_.write("Recovery write failed: " + recoveryFolder_ + " (not enough memory)");
    } catch (const std::exception& e) {
        log_.write("Recovery write failed: " + recoveryFolder_ + ": " + e.what());
    }
    return {};
}

}  // namespace pixmerle
