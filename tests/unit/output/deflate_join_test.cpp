// Our patch to libdeflate: pieces compressed apart with libdeflate_deflate_compress_nonfinal,
// the last one with libdeflate_deflate_compress, join into one DEFLATE stream that zlib reads.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace pixmerle {
namespace {

// The kind, modulo 3, picks data that compresses badly, well or by repeats. The generator comes by
// reference, so each piece continues its sequence instead of repeating the last one's bytes.
std::vector<std::uint8_t> JoinPiece(std::size_t size, unsigned kind, std::mt19937& random) {
    std::vector<std::uint8_t> piece(size);
    for (std::size_t i = 0; i < size; ++i) {
        switch (kind % 3) {
            case 0: piece[i] = static_cast<std::uint8_t>(random()); break;                       // stored blocks
            case 1: piece[i] = static_cast<std::uint8_t>(i % 7 == 0 ? random() % 4 : 0); break;  // runs
            // The text is 16 characters long, so i % 16 never reaches its terminating zero.
            default: piece[i] = static_cast<std::uint8_t>("stripes of text "[i % 16]); break;    // matches
        }
    }
    return piece;
}

std::vector<std::uint8_t> JoinInflateRaw(const std::vector<std::uint8_t>& stream, std::size_t expected) {
    z_stream z{};
    // Negative window bits make zlib expect raw DEFLATE, with no header or checksum around it; 15
    // allows the full 32 KB window.
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    // The 16 spare bytes let a stream that decodes too long show up as a wrong size, and keep the
    // buffer non-empty when nothing is expected.
    std::vector<std::uint8_t> out(expected + 16);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END comes only after a block marked final. Were an earlier piece to carry that
    // mark, inflate would stop there and leave input over, which the next check catches.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0U) << "bytes after the final block";
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

TEST(DeflateJoin, PiecesOfEveryLevelAndSizeJoinIntoOneStream) {
    std::mt19937 random(1);
    // Empty and one-byte pieces, pieces under and over libdeflate's shortest input for a
    // compressed block, and pieces past one stored block (65,535 bytes).
    const std::vector<std::size_t> sizes{0, 1, 2, 40, 100, 5000, 70000, 3, 0, 200000};
    for (int level = 0; level <= 12; ++level) {
        SCOPED_TRACE(level);
        libdeflate_compressor* c = libdeflate_alloc_compressor(level);
        ASSERT_NE(c, nullptr);
        for (unsigned pieces = 1; pieces <= sizes.size(); ++pieces) {
            std::vector<std::uint8_t> all;
            std::vector<std::uint8_t> stream;
            for (unsigned k = 0; k < pieces; ++k) {
                // The start moves with the count: three pieces take sizes[3] to sizes[5], that is
                // 40, 100 and 5000 bytes.
                const auto piece = JoinPiece(sizes[(k + pieces) % sizes.size()], k + pieces, random);
                all.insert(all.end(), piece.begin(), piece.end());
                std::vector<std::uint8_t> out(libdeflate_deflate_compress_bound(c, piece.size()));
                const bool last = k + 1 == pieces;
                const std::size_t n =
                    last ? libdeflate_deflate_compress(c, piece.data(), piece.size(), out.data(), out.size())
                         : libdeflate_deflate_compress_nonfinal(c, piece.data(), piece.size(), out.data(), out.size());
                // libdeflate returns 0 when the output does not fit, so even an empty piece must
                // yield some bytes.
                ASSERT_NE(n, 0U);
                stream.insert(stream.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
            }
            EXPECT_TRUE(JoinInflateRaw(stream, all.size()) == all) << pieces << " pieces";
        }
        libdeflate_free_compressor(c);
    }
}

}  // namespace
}  // namespace pixmerle
