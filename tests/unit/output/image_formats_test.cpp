// The table of image formats: each row as the program has always shown and written it, its
// encoder read back by a reader nobody here wrote, and every list of formats taken from it.
#include "output/image_formats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "output/autosave.h"
#include "output/autosave_group.h"
#include "output/manual_save.h"
#include "output/naming.h"
#include "output/save_error.h"
#include "settings/setting.h"
#include "tests/support/fake/fake_capture.h"
#include "tests/support/started_app.h"
#include "writer_test_support.h"

namespace pixmerle {
namespace {

using namespace pixmerle::testing;

// One row of the table as it should be, written out by hand so that a change in the program's
// table fails here instead of being followed silently.
struct FormatRow {
    const char* extension;
    const char* listItem;
    const char* filterName;
    bool lossy;
    const char* pilName;  // what PIL calls the file it reads
    // A std::string because the TIFF signature holds a zero byte: its length of 4 is given
    // explicitly, where a plain literal would end after "II*".
    std::string magic;    // the file's first bytes
    bool tunedBySlider;   // the compression/quality slider changes the file
};

// The stored indices count these rows: GraphicsFormat is the place, LastSaveFormat the place + 1.
const std::vector<FormatRow>& ExpectedFormats() {
    // The order matters as much as the texts, since rows are compared by place. List item and
    // filter name are checked separately; the two .jpg texts differ.
    static const std::vector<FormatRow> rows{
        {".bmp", "Windows Bitmap (*.bmp)", "Windows Bitmap (*.bmp)", false, "BMP", "BM", false},
        {".jpg", "JPEG Image Flie (*.jpg)", "JPEG Image File (*.jpg)", true, "JPEG", "\xFF\xD8\xFF", true},
        {".png", "PNG Image File (*.png)", "PNG Image File (*.png)", false, "PNG", "\x89PNG", true},
        {".tif", "TIFF Image File (*.tif)", "TIFF Image File (*.tif)", false, "TIFF", std::string("II*\0", 4), false},
    };
    return rows;
}

// Encodes in memory, giving the reference bytes that the files from both kinds of save are
// compared with.
std::string EncodedByRow(const ImageFormat& format, const PictureView& picture, int position) {
    std::ostringstream out;
    format.encode(out, picture, position);
    return out.str();
}

std::string FileText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(ImageFormats, RowsAreTheFormatsTheProgramShows) {
    const auto rows = ImageFormats();
    ASSERT_EQ(rows.size(), ExpectedFormats().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FormatRow& want = ExpectedFormats()[i];
        SCOPED_TRACE(want.extension);
        EXPECT_STREQ(rows[i].extension, want.extension);
        EXPECT_STREQ(rows[i].listItem, want.listItem);
        EXPECT_STREQ(rows[i].filterName, want.filterName);
        EXPECT_EQ(rows[i].lossy, want.lossy);
        const int index = static_cast<int>(i);
        // Addresses are compared, not contents: both lookups must point into the table itself.
        // Place 2 and filter index 3 both lead to the .png row.
        EXPECT_EQ(FormatAt(index), &rows[i]);
        EXPECT_EQ(FormatOfFilter(index + 1), &rows[i]);
    }
    const int count = static_cast<int>(rows.size());
    for (const int outside : {-1, count, 1000}) EXPECT_EQ(FormatAt(outside), nullptr) << outside;
    // Filter indices start at 1, so 0 is outside here though it is a valid place, and with four
    // rows 4 is valid here but outside for FormatAt.
    for (const int outside : {0, -1, count + 1}) EXPECT_EQ(FormatOfFilter(outside), nullptr) << outside;
}

// Each row's encoder, read back by PIL: the lossless ones give every pixel, the lossy one stays
// close; the slider reaches the encoders it tunes and no other. The depths are the writers' own
// tests.
TEST(ImageFormats, EachRowsEncoderRoundTrips) {
    ScratchDir dir;
    for (std::size_t i = 0; i < ImageFormats().size(); ++i) {
        const ImageFormat& format = ImageFormats()[i];
        const FormatRow& want = ExpectedFormats().at(i);
        SCOPED_TRACE(format.extension);
        // The lossy format gets a smooth picture, for which a small average error is a fair
        // demand; the lossless ones must return any picture exactly.
        const TestPicture pic = MakePicture(40, 30, 24, false, /*smooth=*/format.lossy);
        const std::string file = EncodedByRow(format, pic.view, 100);
        EXPECT_EQ(file.substr(0, want.magic.size()), want.magic);
        const auto path = dir / (std::string("row") + format.extension);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // PIL opens it.
        std::ofstream(path, std::ios::binary) << file;
        const Decoded decoded = DecodeWithPil(path);
        EXPECT_EQ(decoded.format, want.pilName);
        ASSERT_EQ(decoded.width, 40);
        ASSERT_EQ(decoded.height, 30);
        const std::vector<std::uint8_t> source = pic.TopDownRgb();
        ASSERT_EQ(decoded.rgb.size(), source.size());
        if (!format.lossy) {
            EXPECT_EQ(decoded.rgb, source);
        } else {
            // Sums the absolute difference over all colour bytes. For 40 x 30 pixels with three
            // bytes each that is 3600 bytes, so the total must stay below 10800.
            long long error = 0;
            for (std::size_t k = 0; k < source.size(); ++k) error += std::abs(decoded.rgb[k] - source[k]);
            EXPECT_LT(static_cast<double>(error) / static_cast<double>(source.size()), 3.0);
        }
        // Compares position 0 with the file made at 100. For a format the slider does not tune,
        // the two must match byte for byte, so its encoder must also give the same output on every
        // run.
        EXPECT_EQ(EncodedByRow(format, pic.view, 0) != file, want.tunedBySlider);
    }
}

// The autosave list, the settings read, the save dialog, the suffix search and both writes all
// follow the table, row by row.
TEST(ImageFormats, EveryPlaceReadsTheTable) {
    EXPECT_EQ(SaveDialogFilter,
              "Windows Bitmap (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg|PNG Image File (*.png)|*.png|"
              "TIFF Image File (*.tif)|*.tif");
    // One past the last filter index gives an empty extension, not that of a neighbouring row.
    EXPECT_EQ(FilterExtension(static_cast<int>(ImageFormats().size()) + 1), "");

    AutosaveGroup group(nullptr);
    // Kept in a local because graphicsFormat points into it and is used until the end of the test.
    const SettingRows settingRows = group.settingRows();
    const Setting* graphicsFormat = nullptr;
    for (const Setting& row : settingRows)
        if (std::string(row.name) == "GraphicsFormat") graphicsFormat = &row;
    ASSERT_NE(graphicsFormat, nullptr);
    EXPECT_EQ(group.ComboBox1.items(), FormatListItems());

    ScratchDir dir;
    fake::FakeFiles files;
    files.root = dir.path();
    const TestPicture pic = MakePicture(12, 9, 24);
    for (std::size_t i = 0; i < ImageFormats().size(); ++i) {
        const ImageFormat& format = ImageFormats()[i];
        const int index = static_cast<int>(i);
        SCOPED_TRACE(format.extension);
        EXPECT_EQ(group.ComboBox1.items().at(i), format.listItem);
        EXPECT_EQ(FilterExtension(index + 1), format.extension);

        // Loading the row changes the group it came from, so the settings taken next show whether
        // the stored index arrived as the format.
        LoadSetting(*graphicsFormat, Dword(static_cast<std::uint32_t>(index)));
        AutosaveSettings settings = group.settings(75);
        EXPECT_EQ(settings.fileFormat, index);

        const std::string base = std::string("D\\S") + std::to_string(i);
        const std::string taken = base + format.extension;
        // Only the name with this row's extension counts as taken. For row 2, "D\S2.png" exists,
        // so the search must try .png and answer "D\S2(1)", without an extension.
        EXPECT_EQ(FreeBasePath(base, [&](const std::string& path) { return path == taken; }), base + "(1)");

        const std::string expected = EncodedByRow(format, pic.view, 75);
        // The file name has no extension, so the format can come only from the index. Each round
        // writes over the previous row's file, and leftover bytes would fail the comparison.
        WritePicture(dir / "manual", pic.view, index, 75);
        EXPECT_EQ(FileText(dir / "manual"), expected);

        // Folder and name parts are fixed here so that the path is predictable: row 2 gives
        // "\shots\row-2.png". The format and the slider position stay as the group supplied them.
        settings.directory = "\\shots";
        settings.nameFormat = NameTextNumber;
        settings.text = "row-";
        settings.number = std::to_string(i);
        settings.writtenThisRun = nullptr;
        files.createDirectory(settings.directory);
        // The name is built from text and number, so the zero time passed here does not show in
        // it.
        const std::string written = AutosaveCapture(files, LocalTime{}, pic.view, settings);
        EXPECT_EQ(written, "\\shots\\row-" + std::to_string(i) + format.extension);
        // The autosaved file must hold the same bytes as the manual save; nativePath turns the
        // program's path into the real one under the scratch folder.
        EXPECT_EQ(FileText(files.nativePath(written)), expected);
    }
    // The stored index 4 is one past the last row. The group still holds 3 from the loop, so -1
    // shows that an unknown index neither keeps the old choice nor falls back to a row.
    LoadSetting(*graphicsFormat, Dword(static_cast<std::uint32_t>(ImageFormats().size())));
    EXPECT_EQ(group.settings(75).fileFormat, -1);
    // Writing with that -1 must throw and leave no file behind.
    EXPECT_THROW(WritePicture(dir / "none", pic.view, -1, 75), SaveError);
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

}  // namespace
}  // namespace pixmerle
