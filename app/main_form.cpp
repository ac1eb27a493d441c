/*
 * Builds the main window and connects its parts. The constructor creates the pages, groups and
 * pipeline and sets their handlers, which mostly pass the work on to the pipeline or to other
 * methods of the window. FormCreate then runs the single-instance guard and fills the font list.
 * attachWindows comes later, once the viewer and selection windows exist, and ties them to the
 * pipeline, the pins and the tick.
 */
#include "app/main_form.h"

#include <utility>

#include "app/checkinst.h"
#include "app/font_list.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "ui/colors.h"

namespace pixmerle {

// Members are initialised in the order the class declares them, not in the order of this list. The
// pipeline keeps references to the groups, the tray icon, Image1 and the dialog state, so these
// stay declared before it, as platform_ stays before the members built from it.
TForm2::TForm2(Platform& platform)
    : ui::Form("TForm2", ApplicationTitle, {0, 0, 515, 413}),
      PageControl1(this, "PageControl1", {0, 0, 516, 380}),
      TabSheet1(&PageControl1, "TabSheet1", " Preview ", false),
      TabSheet2(&PageControl1, "TabSheet2", " Settings "),
      TabSheet4(&PageControl1, "TabSheet4", " Additional options "),
      TabSheet3(&PageControl1, "TabSheet3", " About program "),
      ButtonBar(this, "ButtonBar", {0, 377, 517, 40}),
      ButtonBarFrame(&ButtonBar, "ButtonBarFrame", {1, 5, 513, 29}, true),
      Button7(&ButtonBar, "Button7", {3, 7, 125, 25}, "View"),
      Button1(&ButtonBar, "Button1", {131, 7, 125, 25}, "Save"),
      Button3(&ButtonBar, "Button3", {259, 7, 125, 25}, "Close"),
      Button2(&ButtonBar, "Button2", {387, 7, 125, 25}, "Quit"),
      Bevel1(&TabSheet1, "Bevel1", {5, 7, 499, 338}, false),
      Image1(&TabSheet1, "Image1", {6, 8, 496, 335}),
      mainSettings(&TabSheet2),
      priority(&TabSheet2),
      sound(&TabSheet2),
      autosave(&TabSheet4),
      hdrCapture(&autosave.GroupBox1),
      inscription(&TabSheet4, this),
      about(&TabSheet3),
      placement(*this),
      Timer1(*this, "Timer1", 1, true),
      platform_(platform),
      pipeline_(platform, {mainSettings, inscription, autosave, sound}, trayIcon_,
                {*this, Image1, SavePictureDialog1, [this] { ShowCaptureOnPreview(); },
                 [this] { return TabSheet1.tabVisible(); },
                 [this] { return TabSheet1.tabVisible() && PageControl1.activePageIndex() == 0 && visible(); }}) {
    setToolWindow(true);
    setColor(ui::color::Window);  // the design colour; the first tick switches to button face
    Button7.onClick = [this] { ViewRealSize(); };
    Image1.onDblClick = [this] { ViewRealSize(); };
    Button1.onClick = [this] { pipeline_.SaveToFile(); };
    Button3.onClick = [this] { close(); };
    Button3.setCancel(true);  // Esc closes the window as the button does
    Button2.onClick = [this] { CloseProgram(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    // Passed as a function, so each call reads the language chosen at that moment.
    const auto language = [this] { return interfaceLanguage(); };
    priority.connect(platform.process);
    sound.connect(platform.sound, platform.files, platform.dialogs, *this, language);
    autosave.connect(platform.dialogs, language);
    hdrCapture.connect(platform.grabber);
    inscription.connect({platform.clock, platform.system, platform.text, platform.dialogs}, *this, placement);
    placement.connect(platform.dialogs);
    about.connect(platform, *this, language);
    setMainWindow(true);
    onCloseQuery = [this] { return FormCloseQuery(); };
    mainSettings.listen({
        [this] { CheckBox5Click(); }, [this] { WakeTick(); },  // the icon comes or goes with the next tick
        [this] { SetLanguage(); },                             // ComboBox8Change
    });
}

// The guard runs first: a later instance has then handed over its command line and returns before
// anything here is prepared.
bool TForm2::FormCreate(WindowId applicationWindow) {
    if (!checkinst(platform_.instances, applicationWindow, platform_.system.commandLineArgs())) return false;
    pipeline_.setApplicationWindow(applicationWindow);
    inscription.CheckBox13Click();  // the format list follows its check box
    fontList_ = BuildFontList(platform_.fonts);
    inscription.showFonts(fontList_);
    quitRequested_ = false;
    return true;
}

void TForm2::attachWindows(TForm1& viewer, TForm3& selection) {
    viewer_ = &viewer;
    selection_ = &selection;
    pipeline_.attachWindows(viewer, selection);
    // A pin copies and saves as the preview page does; the viewer's P pins what it shows.
    pins_.onCopy = [this](const PictureView& picture) { pipeline_.CopyPicture(picture); };
    // The picture goes as a function, so its view is taken when the pipeline asks for it, not when
    // the save is requested.
    pins_.onSave = [this](PinForm& pin) {
        pipeline_.SavePinned(pin.handle(), [&pin] { return pin.picture().view(); });
    };
    viewer.onPin = [this] { pins_.Pin(viewer_->Image1.view(), viewer_->Image1Origin); };
    // A ready crop only wakes the tick here; the handler does not process it itself.
    selection.onCropReady = [this] { WakeTick(); };
}

// The picture is this call's own copy, so it can be moved into the pin without touching the
// capture on show.
void TForm2::PinLastCapture() {
    CapturePipeline::LastCapture last = pipeline_.lastCapture();
    pins_.Pin(std::move(last.picture), last.origin);
}

}  // namespace pixmerle
