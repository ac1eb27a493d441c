/*
 * Writes a file under a temporary name beside its target and moves it into place only after its
 * data is flushed and its handle closed, so an existing target keeps its content until then. The
 * constructor creates the temporary file and a Buffer that turns stream output into OS file
 * writes. The caller writes through stream(), then calls commit to replace the target or commitNew
 * to take a free name; both run finish first. Without a successful commit the destructor removes
 * the temporary file.
 */
#include "platform/staged_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <streambuf>
#include <vector>

#include "platform/os_file.h"

namespace pixmerle {

// A write buffer over an OS file handle that can seek back (the TIFF writer patches its header).
class StagedFile::Buffer : public std::streambuf {
public:
    explicit Buffer(os_file::Handle handle) : handle_(handle), bytes_(std::size_t{64} << 10) { resetArea(); }
    // Bytes still in the buffer are dropped, not written: without finish the file is thrown away
    // anyway.
    ~Buffer() override {
        if (handle_ != os_file::NoHandle) os_file::Close(handle_);
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Everything written out, on the disk, and the handle closed.
    bool finish() {
        if (handle_ == os_file::NoHandle) return false;
        const bool written = writeOut();
        // Runs even after a failed write so that the handle is released; the code of that earlier
        // failure is kept.
        const bool closed = os_file::FlushAndClose(handle_);
        if (!closed && error_ == 0) error_ = os_file::LastError();
        handle_ = os_file::NoHandle;
        return written && closed;
    }

    // The system's code of the first failure.
    [[nodiscard]] unsigned long error() const { return error_; }

protected:
    // Called when the buffer is full; writeOut empties it, so ch has room. An eof argument asks
    // for the write alone, and success must then be reported as something other than eof.
    int_type overflow(int_type ch) override {
        if (!writeOut()) return traits_type::eof();
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
        return ch;
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override {
        // Large blocks go straight to the file rather than through the buffer.
        if (count < static_cast<std::streamsize>(bytes_.size())) return std::streambuf::xsputn(data, count);
        // Buffered bytes come before this block in the file, so they must be written first.
        if (!writeOut()) return 0;
        if (!os_file::WriteAll(handle_, data, static_cast<std::size_t>(count))) {
            fail();
            return 0;
        }
        advance(static_cast<std::uint64_t>(count));
        return count;
    }

    int sync() override { return writeOut() ? 0 : -1; }

    // position_ leaves out the buffered bytes, so they are added: 65536 written and 100 pending
    // give 65636. The end is the larger of size_ and that sum, as pending bytes may lengthen the
    // file.
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
        const auto here = static_cast<off_type>(position_ + static_cast<std::uint64_t>(pptr() - pbase()));
        off_type base = 0;
        if (dir == std::ios_base::cur)
            base = here;
        else if (dir == std::ios_base::end)
            base = static_cast<off_type>(std::max(size_, static_cast<std::uint64_t>(here)));
        return seekpos(pos_type(base + offset), which);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        const pos_type failed(off_type(-1));
        if ((which & std::ios_base::out) == 0 || off_type(position) < 0) return failed;
        const auto target = static_cast<std::uint64_t>(off_type(position));
        if (target == position_ + static_cast<std::uint64_t>(pptr() - pbase())) return position;  // tellp
        // Pending bytes belong at the old offset and must be written before the handle moves.
        if (!writeOut()) return failed;
        if (!os_file::SeekTo(handle_, target)) {
            fail();
            return failed;
        }
        position_ = target;
        return position;
    }

private:
    void resetArea() { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

    void fail() {
        if (!failed_) error_ = os_file::LastError();
        failed_ = true;
    }

    // size_ never shrinks: patching bytes 4 to 7 of a 1000-byte file leaves position_ at 8 and
    // size_ at 1000.
    void advance(std::uint64_t count) {
        position_ += count;
        size_ = std::max(size_, position_);
    }

    bool writeOut() {
        const auto pending = static_cast<std::size_t>(pptr() - pbase());
        // Only the pointers are reset, so the pending bytes can still be written below; after a
        // failure they are given up.
        resetArea();
        if (failed_) return false;
        if (pending == 0) return true;
        if (!os_file::WriteAll(handle_, bytes_.data(), pending)) {
            fail();
            return false;
        }
        advance(pending);
        return true;
    }

    os_file::Handle handle_;
    std::vector<char> bytes_;
    std::uint64_t position_ = 0;  // file offset of the buffer's start
    std::uint64_t size_ = 0;
    bool failed_ = false;  // a lost write stays lost: the file can only be thrown away
    unsigned long error_ = 0;
};

namespace {

// Short names, so that a target near the path limit still has room for its temporary file.
std::filesystem::path temporaryName(unsigned number) {
    // The mask keeps the number to five hex digits, so a name is 12 characters and its terminating
    // zero.
    char name[16];
    std::snprintf(name, sizeof name, "~pm%05X.tmp", number & 0xFFFFFU);
    return name;
}

unsigned nextNumber() {
    static std::atomic<unsigned> counter{
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
    // The step is odd, so the 20 bits used in a name run through all 1,048,576 values before one
    // repeats.
    return counter.fetch_add(0x9E37U);  // spreads consecutive numbers apart
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)) {
    constexpr int Attempts = 64;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::filesystem::path candidate = target_.parent_path() / temporaryName(nextNumber());
        os_file::Handle handle = os_file::NoHandle;
        const os_file::CreateResult result = os_file::CreateNew(candidate, handle);
        // Another file has this name: try the next number. Other failures end the search and leave
        // buffer_ null, which isOpen() reports.
        if (result == os_file::CreateResult::Exists) continue;
        if (result == os_file::CreateResult::Failed) {
            error_ = os_file::LastError();
            return;
        }
        temporary_ = std::move(candidate);
        buffer_ = std::make_unique<Buffer>(handle);
        stream_ = std::make_unique<std::ostream>(buffer_.get());
        return;
    }
}

StagedFile::~StagedFile() {
    if (buffer_ == nullptr || committed_) return;
    // The stream points at the buffer and so goes first.
    stream_.reset();
    buffer_.reset();  // closes the handle first: an open file cannot be removed on Windows
    os_file::Remove(temporary_);
}

bool StagedFile::isOpen() const { return buffer_ != nullptr; }

unsigned long StagedFile::error() const {
    if (error_ != 0 || buffer_ == nullptr) return error_;
    return buffer_->error();
}

// Call it only when isOpen() is true; otherwise there is no stream to refer to.
std::ostream& StagedFile::stream() { return *stream_; }

bool StagedFile::finish() {
    if (buffer_ == nullptr || !*stream_) return false;
    // The buffer's own finish fails once its handle is gone, so a success is remembered and commit
    // can be tried again.
    if (!finished_) {
        if (!buffer_->finish()) return false;
        finished_ = true;
    }
    return true;
}

bool StagedFile::commit() {
    if (!finish()) return false;  // error() asks the buffer
    if (!os_file::ReplaceWith(temporary_, target_)) {
        error_ = os_file::LastError();
        return false;
    }
    // From here on the destructor leaves the file system alone.
    committed_ = true;
    return true;
}

// After TargetExists the temporary file is still there and finished, so the caller may call again
// with another name.
os_file::MoveResult StagedFile::commitNew(const std::filesystem::path& target) {
    if (!finish()) return os_file::MoveResult::Failed;
    const os_file::MoveResult result = os_file::MoveNew(temporary_, target);
    if (result == os_file::MoveResult::Failed) error_ = os_file::LastError();
    if (result == os_file::MoveResult::Moved) {
        target_ = target;
        committed_ = true;
    }
    return result;
}

}  // namespace pixmerle
