// Every writer refuses a path it cannot create, with the one error type the save sites catch.
#include <gtest/gtest.h>

#include <functional>

#include "output/autosave.h"
#include "output/image_formats.h"
#include "output/save_error.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;
using Writer = std::function<void(const std::filesystem::path&, const PictureView&)>;

// Runs each listed format through WritePicture with two unusable paths: one in a folder that does
// not exist, and one that is itself a folder.
TEST(WriterFailure, MissingFolderAndFolderPathRaiseSaveError) {
    std::vector<std::pair<const char*, Writer>> writers;
    for (int index = 0; const ImageFormat& format : ImageFormats()) {
        // The index is captured by value, so each writer keeps its own format after the loop has
        // moved on.
        writers.emplace_back(format.extension,
                             [index](const auto& p, const auto& v) { WritePicture(p, v, index, 75); });
        ++index;
    }
    const TestPicture pic = MakePicture(8, 8, 24);
    ScratchDir dir;
    std::filesystem::create_directory(dir / "folder");
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        EXPECT_THROW(write(dir / "missing" / "a.out", pic.view), SaveError);
        EXPECT_THROW(write(dir / "folder", pic.view), SaveError);
        // The same picture must save under a usable path, which ties the two failures above to
        // their paths.
        EXPECT_NO_THROW(write(dir / name, pic.view));
    }
}

}  // namespace
}  // namespace pixmerle
