// TxtFile: one text file read for an import, in two passes over the same open file. The first
// (open) checks that it is a regular, readable file of at most Limits::kImportTextBytes and not
// empty, and learns its content hash and encoding; the second (convert) reads it again as UTF-8
// text and checks that the bytes did not change in between. Each failure leaves a message for
// the reader (ImportErrors) in error().
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "library/TextEncoding.h"

// Called after each piece of work with how much of the whole is done.
using ImportProgress = std::function<void(uint64_t done, uint64_t total)>;

class TxtFile {
public:
    TxtFile() = default;
    ~TxtFile();
    TxtFile(const TxtFile&) = delete;
    TxtFile& operator=(const TxtFile&) = delete;

    // The first pass. A set cancel flag stops it (false, ImportErrors::kCancelled). Both passes
    // report progress as (bytes read, file size) after each piece.
    bool open(const std::string& path, const ImportProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);
    // The second pass: the file's text in UTF-8 (see TextDecoder) into text. False when it
    // cannot be read, changed since open, holds NUL characters or no readable character, or
    // cancel was set.
    bool convert(std::string& text, const ImportProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);

    uint64_t size() const { return size_; }
    const std::string& hash() const { return hash_; }   // SHA-256, hex
    const TextEncoding& encoding() const { return encoding_; }
    uint64_t replacements() const { return replacements_; }   // characters that did not convert
    const std::string& error() const { return error_; }

private:
    // Reads the whole file from its start, piece by piece, reporting progress after each; false
    // (error_ set) on a read error, on cancel, or when onPiece answers false.
    bool readAll(const ImportProgress& progress, const std::atomic<bool>* cancel,
                 const std::function<bool(std::string_view, bool last)>& onPiece);
    bool fail(const std::string& message);

    int fd_ = -1;
    uint64_t size_ = 0;
    std::string hash_;
    TextEncoding encoding_;
    uint64_t replacements_ = 0;
    std::string error_;
};
