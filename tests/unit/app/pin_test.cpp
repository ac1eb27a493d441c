// Pins through the headless program: the last capture kept for them, the tray item and the
// viewer's P that open one, and a pin's keys, wheel, drag, menu, copy, save and close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "capture/viewer_form.h"
#include "platform/tray.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;
using testing::Dword;
using testing::Program;
using testing::Sz;
using Values = std::map<std::string, RegistryValue>;

constexpr int PinChoice = 11;  // the tray menu's "Pin the last capture", counted depth first
constexpr int PinItem = 4;     // and its place among the top items

class Pins : public ::testing::Test, protected Program {
protected:
    void SetUp() override {
        fs::create_directories(root / "C:" / "Shots");
        fakes.files.root = root;
    }
    void TearDown() override { fs::remove_all(root); }
    void startWith(bool autosave) {
        Values values{
            {"AutosaveEnabled", Dword(autosave ? 1 : 0)}, {"AutosaveDir", Sz("C:\\Shots")}, {"AutosaveBeep", Dword(0)}};
        start(&values);
        form().Timer1.tick();  // the icon
    }
    void press(std::initializer_list<int> keys) {
        fakes.keyboard.down = keys;
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        form().Timer1.tick();
        settle();
    }
    // The tray item: whether it was offered enabled.
    bool choosePin() {
        fakes.menus.choice = PinChoice;
        form().IconMessage(tray_event::RightDown);
        return fakes.menus.offered.back().at(PinItem).enabled;
    }
    PinBoard& pins() { return form().pins(); }
    // A window capture of `picture` taken at `at` and left on the preview page, pinned.
    PinForm& pinned(PictureBuffer picture, ScreenPoint at) {
        fakes.grabber.foreground = std::move(picture);
        fakes.grabber.foregroundAt = at;
        press({vk::Alt, vk::PrintScreen});
        EXPECT_TRUE(choosePin());
        return pins().pin(pins().count() - 1);
    }
    fs::path root = fs::temp_directory_path() / ("pixmerle-pins-" + std::to_string(::getpid()));
};

TEST_F(Pins, TheTrayItemIsGreyUntilACaptureThenPinsTheLastAutosavedOne) {
    startWith(true);
    EXPECT_EQ(fakes.menus.offered.size(), 0U);
    EXPECT_FALSE(choosePin());
    EXPECT_EQ(pins().count(), 0U);

    const PictureBuffer first = fake::MakeTestPicture(64, 48, 1);
    fakes.grabber.screen = first;
    press({vk::PrintScreen});
    ASSERT_TRUE(form().pipeline().capture().empty()) << "autosaved, not on show";
    EXPECT_TRUE(fake::SamePicture(form().pipeline().lastCapture().picture.view(), first.view()));
    EXPECT_TRUE(choosePin());
    ASSERT_EQ(pins().count(), 1U);
    EXPECT_TRUE(pins().pin(0).visible());
    EXPECT_TRUE(fake::SamePicture(pins().pin(0).picture().view(), first.view()));

    // The next autosave takes its place; the first pin keeps its own copy.
    const PictureBuffer second = fake::MakeTestPicture(64, 48, 2);
    fakes.grabber.screen = second;
    press({vk::PrintScreen});
    EXPECT_TRUE(fake::SamePicture(form().pipeline().lastCapture().picture.view(), second.view()));
    EXPECT_TRUE(choosePin());
    ASSERT_EQ(pins().count(), 2U);
    EXPECT_TRUE(fake::SamePicture(pins().pin(1).picture().view(), second.view()));
    EXPECT_TRUE(fake::SamePicture(pins().pin(0).picture().view(), first.view()));
    EXPECT_NE(pins().pin(0).picture().view().bits, pins().pin(1).picture().view().bits);
}

TEST_F(Pins, TheCaptureOnShowComesFirstAndStaysTheLastOnceThePreviewCloses) {
    startWith(false);
    const PictureBuffer shown = fake::MakeTestPicture(40, 30, 3);
    fakes.grabber.screen = shown;
    press({vk::PrintScreen});
    ASSERT_FALSE(form().pipeline().capture().empty());
    EXPECT_TRUE(fake::SamePicture(form().pipeline().lastCapture().picture.view(), shown.view()));
    form().close();  // the preview page goes
    EXPECT_TRUE(form().pipeline().capture().empty());
    EXPECT_TRUE(fake::SamePicture(form().pipeline().lastCapture().picture.view(), shown.view()));

    // A new one on show is the last; the kept one is let go, not held beside it.
    const PictureBuffer next = fake::MakeTestPicture(40, 30, 4);
    fakes.grabber.screen = next;
    press({vk::PrintScreen});
    EXPECT_TRUE(fake::SamePicture(form().pipeline().lastCapture().picture.view(), next.view()));
    form().close();
    EXPECT_TRUE(fake::SamePicture(form().pipeline().lastCapture().picture.view(), next.view()));
}

TEST_F(Pins, TheViewersPPinsThePictureItShowsWhereItWasCaptured) {
    startWith(false);
    const PictureBuffer picture = fake::MakeTestPicture(120, 80, 5);
    fakes.grabber.foreground = picture;
    fakes.grabber.foregroundAt = {300, 200};
    press({vk::Alt, vk::PrintScreen});
    form().ViewRealSize();
    TForm1& viewer = *app.viewer();
    ASSERT_TRUE(viewer.visible());
    viewer.onKeyDown('A');
    EXPECT_EQ(pins().count(), 0U);
    viewer.onKeyDown(TForm1::PinKey);
    ASSERT_EQ(pins().count(), 1U);
    EXPECT_TRUE(viewer.visible()) << "the viewer stays";
    const PinForm& pin = pins().pin(0);
    EXPECT_TRUE(fake::SamePicture(pin.picture().view(), picture.view()));
    EXPECT_EQ(pin.bounds(), (ui::Bounds{300, 200, 120, 80}));
    EXPECT_DOUBLE_EQ(pin.zoom(), 1.0);
    EXPECT_TRUE(pin.stayOnTop());
    EXPECT_TRUE(pin.borderless());
    EXPECT_EQ(pin.name(), "PixmerlePin");
}

TEST_F(Pins, ALargeCaptureIsFittedToItsWorkAreaAndCentred) {
    startWith(false);
    fakes.grabber.screen = fake::MakeTestPicture(1024, 768, 6);  // the whole screen, over the taskbar
    press({vk::PrintScreen});
    ASSERT_TRUE(choosePin());
    const PinForm& pin = pins().pin(0);
    EXPECT_EQ(pin.bounds(), (ui::Bounds{20, 0, 984, 738}));
    EXPECT_NEAR(pin.zoom(), 738.0 / 768, 1e-3);
    EXPECT_EQ(pin.drawPart(), (PinDrawPart{0, 0, 1024, 768, 0, 0, 984, 738}));
}

TEST_F(Pins, TheWheelZoomsAboutThePointerWithinItsBoundsAndCtrl0GoesBack) {
    startWith(false);
    PinForm& pin = pinned(fake::MakeTestPicture(200, 100, 7), {100, 100});
    pin.MouseWheel(60, {150, 150});  // half a notch: nothing yet
    EXPECT_DOUBLE_EQ(pin.zoom(), 1.0);
    pin.MouseWheel(60, {150, 150});
    EXPECT_DOUBLE_EQ(pin.zoom(), 1.25);
    EXPECT_EQ(pin.shown(), (ScreenRect{87, 87, 337, 212}));  // the pixel under the pointer stays there
    EXPECT_EQ(pin.bounds(), (ui::Bounds{87, 87, 250, 125}));
    for (int i = 0; i < 20; ++i) pin.MouseWheel(WheelNotch, {150, 150});
    EXPECT_DOUBLE_EQ(pin.zoom(), MaxPinZoom);
    // Larger than the work area, the window is the part inside it.
    EXPECT_EQ(pin.bounds().left, 0);
    EXPECT_EQ(pin.bounds().top, 0);
    EXPECT_EQ(pin.bounds().width, 1024);
    EXPECT_EQ(pin.bounds().height, pin.shown().bottom);
    EXPECT_TRUE(pin.KeyDown('0', true));
    EXPECT_DOUBLE_EQ(pin.zoom(), 1.0);
    EXPECT_EQ(pin.bounds().width, 200);
    for (int i = 0; i < 20; ++i) pin.MouseWheel(-WheelNotch, {150, 150});
    EXPECT_DOUBLE_EQ(pin.zoom(), MinPinZoom);
    EXPECT_EQ(pin.bounds().width, 20);
}

TEST_F(Pins, ADragMovesItAndKeepsItWithinReach) {
    startWith(false);
    PinForm& pin = pinned(fake::MakeTestPicture(200, 100, 8), {100, 100});
    pin.DragTo({500, 500});  // not pressed: nothing
    EXPECT_EQ(pin.bounds(), (ui::Bounds{100, 100, 200, 100}));
    pin.DragStart({110, 110});
    pin.DragTo({210, 160});
    EXPECT_EQ(pin.bounds(), (ui::Bounds{200, 150, 200, 100}));
    pin.DragTo({-5000, 160});  // far off the left edge: 32 pixels stay in
    EXPECT_EQ(pin.shown().right, PinReachableMargin);
    EXPECT_EQ(pin.bounds(), (ui::Bounds{0, 150, PinReachableMargin, 100}));
    EXPECT_EQ(pin.drawPart().sourceLeft, 200 - PinReachableMargin);
    pin.DragEnd();
    pin.DragTo({0, 0});
    EXPECT_EQ(pin.bounds(), (ui::Bounds{0, 150, PinReachableMargin, 100}));
}

TEST_F(Pins, CopySaveAndCloseByKeyAndByTheContextMenu) {
    startWith(false);
    const PictureBuffer picture = fake::MakeTestPicture(64, 48, 9);
    PinForm& pin = pinned(picture, {10, 10});
    form().close();  // the preview page goes: what the pin copies and saves is its own

    EXPECT_FALSE(pin.KeyDown('C', false));
    EXPECT_TRUE(pin.KeyDown('C', true));
    settle();
    ASSERT_EQ(fakes.clipboard.pictures.size(), 1U);
    EXPECT_TRUE(fake::SamePicture(fakes.clipboard.pictures[0].view(), picture.view()));
    const auto& formats = fakes.clipboard.offers.back();
    EXPECT_TRUE(std::ranges::any_of(formats, [](const auto& f) { return f.format == ClipboardFormat::Png; }));

    fakes.menus.choice = 0;  // Copy
    pin.ContextPopup({30, 40});
    settle();
    EXPECT_EQ(fakes.clipboard.pictures.size(), 2U);
    EXPECT_EQ(fakes.menus.offered.back().front().caption, "Copy");
    EXPECT_EQ(fakes.menus.shownAt.back().x, 30);

    // Save through the save dialog: the same formats and writer as the preview page's Save, and
    // the main window stays closed.
    fakes.dialogs.fileChoice = "C:\\Shots\\pinned";
    fakes.dialogs.filterChoice = 1;  // BMP
    EXPECT_TRUE(pin.KeyDown('S', true));
    settle();
    ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 1U);
    EXPECT_TRUE(fakes.dialogs.fileDialogs[0].save);
    EXPECT_TRUE(fs::exists(root / "C:" / "Shots" / "pinned.bmp"));
    EXPECT_EQ(fs::file_size(root / "C:" / "Shots" / "pinned.bmp"), 54U + 64 * 3 * 48);
    EXPECT_FALSE(form().visible());
    EXPECT_FALSE(form().closed());

    fakes.menus.choice = 4;  // Close
    pin.ContextPopup({30, 40});
    EXPECT_FALSE(pin.visible());
    EXPECT_TRUE(pin.gone());
}

// A closed pin gives its window and its copy back at the timer, never inside its own message,
// and not while its save dialog is open.
TEST_F(Pins, AClosedPinIsLetGoOnceItsDialogHasClosed) {
    startWith(false);
    PinForm& first = pinned(fake::MakeTestPicture(64, 48, 10), {0, 0});
    pinned(fake::MakeTestPicture(32, 32, 11), {0, 0});
    std::vector<const ui::Form*> letGo;
    pins().onClosing = [&letGo](ui::Form& form) { letGo.push_back(&form); };

    EXPECT_TRUE(first.KeyDown(0x1B, false));  // Esc
    EXPECT_FALSE(first.visible());
    EXPECT_TRUE(pins().PinTimer.enabled());
    EXPECT_EQ(pins().count(), 2U) << "still inside its own message";
    pins().PinTimer.tick();
    ASSERT_EQ(pins().count(), 1U);
    ASSERT_EQ(letGo.size(), 1U);
    EXPECT_FALSE(pins().PinTimer.enabled());

    PinForm& second = pins().pin(0);
    const ui::Form* secondForm = &second;
    fakes.dialogs.whileFileDialogOpen = [&] {
        form().hide();
        form().close();  // the program quits while the pin's dialog is open
        EXPECT_EQ(pins().count(), 1U) << "busy: kept";
        EXPECT_FALSE(second.visible());
    };
    fakes.dialogs.fileChoice.reset();  // the dialog comes back cancelled
    second.KeyDown('S', true);
    EXPECT_TRUE(pins().PinTimer.enabled());
    pins().PinTimer.tick();
    EXPECT_EQ(pins().count(), 0U);
    EXPECT_EQ(letGo.back(), secondForm);
}

TEST(PinsAtTheEnd, QuitAndLogOffCloseEveryPin) {
    for (const bool logOff : {false, true}) {
        SCOPED_TRACE(logOff);
        Program program;
        Values values{{"AutosaveEnabled", Dword(0)}};
        program.start(&values);
        program.fakes.grabber.screen = fake::MakeTestPicture(16, 16, 12);
        program.form().pipeline().CreateScreenShot({}, program.form().pipeline().ScreenShot());
        program.form().PinLastCapture();
        program.form().PinLastCapture();
        ASSERT_EQ(program.form().pins().count(), 2U);
        if (logOff) {
            program.form().EndSession();
        } else {
            program.form().hide();
            program.form().close();  // hidden: the close ends the program
            ASSERT_TRUE(program.form().closed());
        }
        EXPECT_EQ(program.form().pins().count(), 0U);
    }
}

}  // namespace
}  // namespace pixmerle
