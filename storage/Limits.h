// Limits: how much outside data the reader takes in, in one table. Everything a store, a package
// or a data folder hands over is held to these before it can fill the disk or the memory.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Limits {

constexpr uint64_t kMiB = 1024 * 1024;

// A downloaded book or typeface package, streamed to disk; a declared Content-Length above it is
// refused before the body.
constexpr uint64_t kPackageBytes = 64 * kMiB;
// Any other answer of the store (lists, download links), held in memory.
constexpr uint64_t kAnswerBytes = 8 * kMiB;

// One package unpacked: all entries together, the number of entries, and each entry's size
// against its compressed size. An entry may always unpack to kRatioFloorBytes; beyond that it
// may not grow more than kCompressionRatio times its compressed size.
constexpr uint64_t kUnpackedBytes = 512 * kMiB;
constexpr uint64_t kEntries = 20000;
constexpr uint64_t kCompressionRatio = 200;
constexpr uint64_t kRatioFloorBytes = 1 * kMiB;

// A cover picture: its file size, and its width and height as its header states them.
constexpr uint64_t kCoverBytes = 8 * kMiB;
constexpr int kCoverSide = 4096;

// A chapter file is read up to this size; the rest is cut and a message line says so.
constexpr uint64_t kChapterBytes = 32 * kMiB;

// A text file put on the shelf: a larger one is refused before it is read.
constexpr uint64_t kImportTextBytes = 200 * kMiB;

// Nesting of a JSON text (a package descriptor, a store answer).
constexpr unsigned kJsonDepth = 64;

}   // namespace Limits
