// Every writer refuses a path it cannot create, with the one error type the save sites catch.
#include <gtest/gtest.h>

#include <functional>

#include "output/bmp_writer.h"
#include "output/jpeg_writer.h"
#include "output/png_writer.h"
#include "output/save_error.h"
#include "output/tiff/tiff_writer.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;
using Writer = std::function<void(const std::filesystem::path&, const PictureView&)>;

TEST(WriterFailure, MissingFolderAndFolderPathRaiseSaveError) {
    const std::vector<std::pair<const char*, Writer>> writers{
        {"bmp", [](const auto& p, const auto& v) { WriteBmpFile(p, v); }},
        {"jpeg", [](const auto& p, const auto& v) { WriteJpegFile(p, v, 75); }},
        {"png", [](const auto& p, const auto& v) { WritePngFile(p, v, 3); }},
        {"tiff", [](const auto& p, const auto& v) { WriteTiffFile(p, v); }},
    };
    const TestPicture pic = MakePicture(8, 8, 24);
    ScratchDir dir;
    std::filesystem::create_directory(dir / "folder");
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        EXPECT_THROW(write(dir / "missing" / "a.out", pic.view), SaveError);
        EXPECT_THROW(write(dir / "folder", pic.view), SaveError);
        EXPECT_NO_THROW(write(dir / name, pic.view));
    }
}

}  // namespace
}  // namespace pixmerle
