// The two passes over a text file.
#include "library/TxtFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine2d/Utf8.h"
#include "library/ContentHash.h"
#include "library/ImportErrors.h"
#include "storage/Limits.h"

namespace {

constexpr size_t kPieceBytes = 4 * 1024 * 1024;

// Whether the text has a character to read: anything but white space, U+3000 and U+FFFD.
bool hasReadableCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c > ' ') return true;
            ++i;
            continue;
        }
        const size_t length = e2d::utf8::leadLength(c);
        const std::string_view character = text.substr(i, length);
        if (character != "\xEF\xBF\xBD" && character != "\xE3\x80\x80" && character != "\xC2\xA0") return true;
        i += length;
    }
    return false;
}

}   // namespace

TxtFile::~TxtFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool TxtFile::fail(const std::string& message) {
    error_ = message;
    return false;
}

bool TxtFile::open(const std::string& path, const ImportProgress& progress, const std::atomic<bool>* cancel) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return fail(ImportErrors::kMissing);
        if (errno == EACCES || errno == EPERM) return fail(ImportErrors::kUnreadable);
        return fail(ImportErrors::kReadFailed);
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0) return fail(ImportErrors::kReadFailed);
    // Only a regular file: a folder, a pipe or a device would never end or block the import.
    if (!S_ISREG(info.st_mode)) return fail(ImportErrors::kNotAFile);
    if (info.st_size == 0) return fail(ImportErrors::kEmpty);
    if (uint64_t(info.st_size) > Limits::kImportTextBytes) return fail(ImportErrors::tooLarge());
    size_ = uint64_t(info.st_size);

    ContentHash hash;
    EncodingProbe probe;
    if (!readAll(progress, cancel, [&](std::string_view piece, bool) {
            hash.feed(piece);
            probe.feed(piece);
            return true;
        }))
        return false;
    probe.finish();
    hash_ = hash.finish();
    if (hash_.empty()) return fail(ImportErrors::kReadFailed);
    if (!probe.decide(encoding_)) return fail(ImportErrors::kBinary);
    return true;
}

bool TxtFile::convert(std::string& text, const ImportProgress& progress, const std::atomic<bool>* cancel) {
    TextDecoder decoder(encoding_);
    if (!decoder.ready()) return fail(ImportErrors::kReadFailed);
    ContentHash hash;
    text.clear();
    // Room for the usual growth (two bytes of a Chinese character become three), so the text
    // is not copied as it grows.
    text.reserve(size_ + size_ / 2 + 16);
    size_t skip = encoding_.bomLength;
    if (!readAll(progress, cancel, [&](std::string_view piece, bool last) {
            hash.feed(piece);
            const size_t mark = std::min(skip, piece.size());
            skip -= mark;
            decoder.decode(piece.substr(mark), last, text);
            return !decoder.sawNul();
        }))
        return decoder.sawNul() ? fail(ImportErrors::kBinary) : false;
    replacements_ = decoder.replacements();
    if (hash.finish() != hash_) return fail(ImportErrors::kChanged);
    if (!hasReadableCharacter(text)) return fail(ImportErrors::kNoText);
    return true;
}

bool TxtFile::readAll(const ImportProgress& progress, const std::atomic<bool>* cancel,
                      const std::function<bool(std::string_view, bool)>& onPiece) {
    std::string buffer(kPieceBytes, '\0');
    // The file is read up to the size it had when it was opened: one that grows is read as it
    // was, and its hash tells that it changed.
    uint64_t offset = 0;
    while (offset < size_) {
        if (cancel && cancel->load()) return fail(ImportErrors::kCancelled);
        const size_t want = size_t(std::min<uint64_t>(kPieceBytes, size_ - offset));
        const ssize_t got = pread(fd_, buffer.data(), want, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(ImportErrors::kReadFailed);
        if (got == 0) return fail(ImportErrors::kChanged);   // it became shorter
        offset += uint64_t(got);
        if (!onPiece(std::string_view(buffer.data(), size_t(got)), offset == size_)) return false;
        if (progress) progress(offset, size_);
    }
    return true;
}
