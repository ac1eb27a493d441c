// The way in and the steps on a grabbed picture: the grab, the stamp, the clipboard, then the
// autosave writer or the preview page; the selection's hand-off and the viewer.
#include "app/capture_pipeline.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <new>
#include <utility>

#include "capture/mark_burn.h"
#include "capture/pointer_overlay.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "core/product.h"
#include "i18n/text_table.h"
#include "output/autosave.h"
#include "output/naming.h"
#include "output/thread_jobs.h"

namespace pixmerle {

namespace {

// The text with its "%d" replaced by the number.
std::string withSeconds(std::string text, int seconds) {
    if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(seconds));
    return text;
}

}  // namespace

CapturePipeline::CapturePipeline(Platform& platform, PipelineGroups groups, TrayIcon& trayIcon, PipelineWindow window)
    : platform_(platform),
      groups_(groups),
      trayIcon_(trayIcon),
      window_(std::move(window)),
      countdown_(
          window_.form, platform.clock, platform.keyboard,
          {[this](const CaptureRequest& request) { Take(request); }, [this](int seconds) { showCountdown(seconds); }}) {
    makeWriters(nullptr);
}

void CapturePipeline::attachWindows(TForm1& viewer, TForm3& selection) {
    viewer_ = &viewer;
    selection_ = &selection;
    // The capture's raised priority ends with a cancelled selection as with every other capture.
    selection.onCancel = [this] { selectionPriority_ = {}; };
}

// A delayed request raises no priority: the priority is for a grab that follows its key.
void CapturePipeline::Take(const CaptureRequest& request, CapturePriority raised) {
    if (request.delayMs > 0) {
        countdown_.start(request);
        return;
    }
    // A grab that gave nothing ends the capture at once.
    Capture capture = ScreenShot(request.source);
    if (capture.empty()) return;
    // The pointer as it is at the grab, also on the frozen screen of an area.
    if (request.withPointer.value_or(capturePointer_))
        if (const std::optional<PointerImage> pointer = platform_.pointer.current()) DrawPointer(capture, *pointer);
    if (request.source == CaptureSource::Area)
        OpenSelection(request, std::move(capture), std::move(raised));
    else
        CreateScreenShot(request, std::move(capture), std::move(raised));
}

// The grabs follow the key in the same tick: their moment is the capture's.
Capture CapturePipeline::ScreenShot(CaptureSource source) {
    if (!DisplayFound()) return {};
    const LocalTime moment = platform_.clock.now();
    Capture capture =
        source == CaptureSource::Window ? platform_.grabber.grabForegroundWindow() : platform_.grabber.grabScreen();
    capture.setMoment(moment);
    return capture;
}

void CapturePipeline::CreateScreenShot(const CaptureRequest& request, Capture capture, CapturePriority raised) {
    if (!request.marks.empty() && !burnMarks(request.marks, capture)) return;
    groups_.inscription.StampInscription(capture);
    // Before the save: a failed save keeps nothing from the clipboard, a refused clipboard
    // keeps nothing from the save.
    if (request.clipboard.value_or(copyToClipboard_)) submitCopy(capture.view(), false);

    if (groups_.autosave.enabled() && request.target == CaptureTarget::AsSettingsSay) {
        autosaveCapture(request, std::move(capture), std::move(raised));
        return;
    }
    // From here the capture is the one on show: the preview image, Save and the viewer use it.
    putOnShow(std::move(capture), false);
    window_.showPreview();
    if (groups_.sound.afterCapture()) groups_.sound.Sound();
}

// The marks go in before the stamp, by the same burn the selection window showed them with.
bool CapturePipeline::burnMarks(const std::vector<Mark>& marks, Capture& capture) {
    Capture marked = platform_.grabber.adopt(BurnedCopy(capture.view(), marks));
    if (marked.empty()) {
        // Never the picture without them: a redaction would show what it was to hide.
        log().write("Capture skipped: not enough memory to burn its marks in");
        platform_.dialogs.beep();
        return false;
    }
    marked.setMoment(capture.moment());
    marked.setOrigin(capture.origin());
    capture = std::move(marked);
    return true;
}

void CapturePipeline::autosaveCapture(const CaptureRequest& request, Capture capture, CapturePriority raised) {
    AutosaveGroup& autosave = groups_.autosave;
    // The name is this capture's now; the next capture gets the next number at once.
    AutosaveJob job{std::move(capture), autosave.settings(groups_.main.quality()), {}, {}, {}};
    if (autosave.numbersNames()) {
        try {
            autosave.AdvanceNumber();
            job.advancedNumber = autosave.number();
        } catch (const NumberConversionError& e) {
            job.numberError = e.what();  // told once the file is written, as the number follows it
        }
    }
    try {
        autosaveWriter_->submit(std::move(job));
    } catch (const std::exception& e) {
        // No writer: the capture stays with the window, reported as a failed save.
        log().write(std::string("Autosave could not start: ") + e.what());
        autosave.giveNumberBack(job.advancedNumber, job.settings.number);
        putOnShow(std::move(job.capture), true);
        ErrorSaveToFile(FailedSaveFrom(e, job.settings.directory, SaveKind::Unqueued), {}, true);
        return;
    }
    // The save keeps the capture's priority: the writer encodes at the priority chosen for it.
    savesUnderWay_.push_back({std::move(raised), request.notice});
}

// Ctrl+C on the preview page: through the clipboard writer like every copy; a refusal is
// answered with the signal once the writer has tried (the poll tick).
bool CapturePipeline::CopyCaptureToClipboard() { return CopyPicture(capture_.view()); }

bool CapturePipeline::CopyPicture(const PictureView& picture) { return !picture.empty() && submitCopy(picture, true); }

// A copy that cannot even start costs the capture nothing: it is logged and skipped.
bool CapturePipeline::submitCopy(const PictureView& picture, bool tellRefusal) {
    try {
        clipboardWriter_->submit(window_.form.handle(), picture, tellRefusal);
        return true;
    } catch (const std::bad_alloc&) {
        log().write("Clipboard copy skipped: not enough memory for the copy");
    } catch (const std::exception& e) {
        log().write(std::string("Clipboard copy skipped: ") + e.what());
    }
    return false;
}

void CapturePipeline::makeWriters(JobExecutor* jobs) {
    clipboardWriter_.reset();
    autosaveWriter_.reset();
    if (jobs == nullptr) {
        autosaveJobs_ = std::make_unique<ThreadJobs>();
        clipboardJobs_ = std::make_unique<ThreadJobs>();
    } else {
        autosaveJobs_.reset();
        clipboardJobs_.reset();
    }
    const std::string dataFolder = platform_.system.programDataFolder();
    std::string recovery = dataFolder.empty() ? std::string() : dataFolder + "\\Unsaved";
    autosaveWriter_ = std::make_unique<AutosaveWriter>(platform_.files, jobs != nullptr ? *jobs : *autosaveJobs_, log(),
                                                       std::move(recovery));
    clipboardWriter_ =
        std::make_unique<ClipboardWriter>(platform_.clipboard, jobs != nullptr ? *jobs : *clipboardJobs_, log());
}

void CapturePipeline::OpenSelection(const CaptureRequest& request, Capture frozen, CapturePriority raised) {
    selectionRequest_ = request;
    selectionPriority_ = std::move(raised);
    selection_->ToShow(std::move(frozen));
}

void CapturePipeline::HandOverSelection() {
    CapturePriority raised = std::move(selectionPriority_);
    if (std::optional<TForm3::Area> area = selection_->takeArea()) {
        CaptureRequest request = selectionRequest_;
        request.marks = std::move(area->marks);
        CreateScreenShot(request, std::move(area->crop), std::move(raised));
    }
}

void CapturePipeline::ShowViewer() {
    viewer_->Image1 = PictureBuffer::copyOf(capture_.view());
    viewer_->Image1Origin = capture_.origin();
    viewer_->ToShow();
}

SettingRows CapturePipeline::settingRows() {
    return {
        {"CopyToClipboard", 44, 44, &copyToClipboard_},
        {"CaptureNotice", 45, 45, &captureNotice_},
        {"CapturePointer", 47, 47, &capturePointer_},
        {"CaptureDelay", 48, 48,
         RuledValue{SettingKind::Integer,
                    [this](const std::optional<StoredSetting>& stored) {
                        const auto* seconds = stored ? std::get_if<std::int32_t>(&*stored) : nullptr;
                        setCaptureDelay(seconds != nullptr ? *seconds : DefaultDelaySeconds);
                    },
                    [this]() -> StoredSetting { return captureDelay_; }}},
    };
}

// Any other value is the default.
void CapturePipeline::setCaptureDelay(int seconds) {
    captureDelay_ = std::find(std::begin(DelayChoices), std::end(DelayChoices), seconds) != std::end(DelayChoices)
                        ? seconds
                        : DefaultDelaySeconds;
}

// The seconds left in the icon's tip. Just before the grab the icon is added again with its own
// tip: a tooltip on show (the pointer resting on the icon) stays up through a change of its
// text, and goes only with its icon.
void CapturePipeline::showCountdown(int seconds) {
    if (seconds <= 0) {
        trayIcon_.setTip(product::Name);
        if (seconds == 0 && trayIcon_.shown()) {
            const WindowId owner = trayIcon_.record().window;
            trayIcon_.remove();
            trayIcon_.ensure(owner);
        }
        return;
    }
    const std::string tip(i18n::TableText("TForm2", "CaptureCountdown", i18n::Prop::BoxText, language()));
    trayIcon_.setTip(withSeconds(tip, seconds));
}

}  // namespace pixmerle
