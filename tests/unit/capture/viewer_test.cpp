// Viewer layout and the viewer window through the headless forms.
#include <gtest/gtest.h>

#include "capture/viewer_layout.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

constexpr PixelSize Screen{1024, 768};
constexpr PixelSize WorkArea{1024, 738};
constexpr PixelSize Frame{8, 34};

TEST(ViewerLayout, Placement) {
    struct Case {
        PixelSize picture;
        Placement expected;
    };
    for (const Case& c : {
             // Real size, centred on the work area by the outer size.
             Case{{400, 300}, {308, 202, {400, 300}, {408, 334}}},
             // Whole screen: the work area as the outer size, at the origin.
             Case{{1024, 768}, {0, 0, {1016, 704}, {1024, 738}}},
             // Just under the work area: taller than it, overhanging above.
             Case{{500, 730}, {258, -13, {500, 730}, {508, 764}}},
             // Larger than the work area but not the screen's size (a maximised window).
             Case{{1032, 746}, {0, 0, {1016, 704}, {1024, 738}}},
             Case{{0, 0}, {508, 352, {0, 0}, {8, 34}}},
         }) {
        EXPECT_EQ(ViewerPlacement(c.picture, WorkArea, Screen, Frame), c.expected)
            << c.picture.width << "x" << c.picture.height;
    }
}

TEST(ViewerLayout, DisplayRule) {
    struct Case {
        PixelSize picture;
        PixelSize client;
        DrawRect expected;
    };
    for (const Case& c : {
             Case{{400, 300}, {400, 300}, {0, 0, 400, 300}},
             Case{{400, 300}, {500, 400}, {50, 50, 400, 300}},
             Case{{1024, 768}, {1016, 704}, {39, 0, 938, 704}},
             Case{{1024, 768}, {1024, 768}, {0, 0, 1024, 768}},
             Case{{1000, 200}, {500, 500}, {0, 200, 500, 100}},
             Case{{200, 1000}, {400, 500}, {150, 0, 100, 500}},
             Case{{300, 1000}, {100, 500}, {0, 83, 100, 333}},
         }) {
        EXPECT_EQ(ViewerDrawRect(c.picture, c.client), c.expected) << c.picture.width << "x" << c.picture.height;
    }
}

class Viewer : public testing::StartedApp {
protected:
    TForm1& viewer() { return *app.viewer(); }
    void showCapture(int width, int height) {
        fakes.grabber.screen = fake::MakeTestPicture(width, height);
        Capture capture = form().pipeline().ScreenShot();
        ASSERT_FALSE(capture.empty());
        form().pipeline().CreateScreenShot({}, std::move(capture));  // autosave off: the preview page
    }
};

TEST_F(Viewer, OpensOnlyWhileThePreviewTabIsShown) {
    form().ViewRealSize();
    EXPECT_FALSE(viewer().visible());
    showCapture(400, 300);
    form().ViewRealSize();
    EXPECT_TRUE(viewer().visible());
    EXPECT_FALSE(viewer().fullScreen());
    EXPECT_EQ(viewer().bounds(), (ui::Bounds{308, 202, 400, 300}));
    EXPECT_EQ(viewer().imageRect(), (DrawRect{0, 0, 400, 300}));
    EXPECT_EQ(viewer().rememberedBounds(), (TForm1::OuterBounds{308, 202, 408, 334}));
}

TEST_F(Viewer, FullScreenToggleAndBack) {
    showCapture(1024, 768);
    form().ViewRealSize();
    EXPECT_EQ(viewer().bounds(), (ui::Bounds{0, 0, 1016, 704}));
    EXPECT_EQ(viewer().imageRect(), (DrawRect{39, 0, 938, 704}));

    viewer().setBounds({20, 10, 900, 600});  // the user moved and sized it
    viewer().setOuterSize(908, 634);
    viewer().onDblClick();
    EXPECT_TRUE(viewer().fullScreen());
    EXPECT_TRUE(viewer().visible());
    EXPECT_EQ(viewer().bounds(), (ui::Bounds{0, 0, 1024, 768}));
    EXPECT_EQ(viewer().imageRect(), (DrawRect{0, 0, 1024, 768}));

    viewer().onDblClick();
    EXPECT_FALSE(viewer().fullScreen());
    EXPECT_EQ(viewer().bounds(), (ui::Bounds{20, 10, 900, 600}));
    EXPECT_EQ(viewer().outerWidth(), 908);
}

// After a move to a monitor of another DPI the window's frame is not the system's: each toggle
// grew the window by the difference when its client was taken as outer size minus that frame.
TEST_F(Viewer, FullScreenTogglesKeepTheClientSizeWhateverTheFrame) {
    showCapture(1024, 768);
    form().ViewRealSize();
    viewer().setBounds({20, 10, 300, 200});
    viewer().setOuterSize(300 + 12, 200 + 45);  // a frame drawn at 144 DPI
    for (int toggle = 0; toggle < 3; ++toggle) {
        viewer().onDblClick();
        viewer().onDblClick();
        EXPECT_EQ(viewer().bounds(), (ui::Bounds{20, 10, 300, 200}));
    }
}

TEST_F(Viewer, EscClosesOtherKeysDoNothing) {
    showCapture(400, 300);
    form().ViewRealSize();
    viewer().onDblClick();
    for (const int key : {int{'A'}, 0x0D /* Enter */, 0x20 /* Space */}) viewer().onKeyDown(key);
    EXPECT_TRUE(viewer().visible());
    EXPECT_TRUE(viewer().fullScreen());
    viewer().onKeyDown(TForm1::EscapeKey);
    EXPECT_FALSE(viewer().visible());
    EXPECT_TRUE(viewer().Image1.empty());
    EXPECT_FALSE(form().pipeline().capture().view().empty());
}

TEST_F(Viewer, CloseReleasesOnlyTheViewersCopy) {
    showCapture(400, 300);
    form().ViewRealSize();
    viewer().onDblClick();
    viewer().close();
    EXPECT_FALSE(viewer().visible());
    EXPECT_TRUE(viewer().Image1.empty());
    EXPECT_FALSE(viewer().imageShown());
    EXPECT_EQ(viewer().width(), 1);
    EXPECT_FALSE(form().pipeline().capture().view().empty());
    viewer().onDblClick();  // no image: nothing to toggle
    EXPECT_FALSE(viewer().visible());

    form().ViewRealSize();  // opens in normal mode again
    EXPECT_FALSE(viewer().fullScreen());
    EXPECT_EQ(viewer().bounds(), (ui::Bounds{308, 202, 400, 300}));
}

// The window system's part: a captioned window is never narrower than its smallest tracking
// width, whatever size it is given; the window tells the model the size it made.
class MinimumWidthWindow : public ui::FormObserver {
public:
    MinimumWidthWindow(ui::Form& form, int minimumOuterWidth, PixelSize frame)
        : form_(form), minimum_(minimumOuterWidth), frame_(frame) {}
    void changed(ui::Control& control, ui::Property property) override {
        if (&control != &form_ || property != ui::Property::Bounds || inside_ || form_.borderless()) return;
        if (form_.outerWidth() >= minimum_) return;
        inside_ = true;
        form_.setOuterSize(minimum_, form_.outerHeight());
        form_.setBounds({form_.left(), form_.top(), minimum_ - frame_.width, form_.height()});
        inside_ = false;
    }
    void timerChanged(ui::Timer&) override {}
    void request(ui::Form&, ui::Request) override {}

private:
    ui::Form& form_;
    int minimum_;
    PixelSize frame_;
    bool inside_ = false;
};

TEST_F(Viewer, ANarrowPictureIsCentredByTheWindowsRealOuterSize) {
    fakes.screen.screenWidth = Screen.width;
    fakes.screen.screenHeight = Screen.height;
    fakes.screen.work = WorkArea;
    fakes.screen.frame = Frame;
    MinimumWidthWindow system(viewer(), 120, Frame);
    viewer().attach(&system);
    showCapture(20, 10);
    form().ViewRealSize();
    EXPECT_EQ(viewer().outerWidth(), 120);
    EXPECT_EQ(viewer().left(), WorkArea.width / 2 - 120 / 2);
    EXPECT_EQ(viewer().top(), WorkArea.height / 2 - (10 + Frame.height) / 2);
    EXPECT_EQ(viewer().rememberedBounds(), (TForm1::OuterBounds{452, 347, 120, 44}));
    viewer().attach(nullptr);
}

}  // namespace
}  // namespace pixmerle
