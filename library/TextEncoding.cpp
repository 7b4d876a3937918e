// Encoding detection and conversion of text files to UTF-8.
#include "library/TextEncoding.h"

#include <iconv.h>
#include <uchardet/uchardet.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine2d/Utf8.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";   // U+FFFD
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

// Length of the run of ASCII bytes at p (eight at a time where it can).
size_t asciiRun(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

// Walks bytes as strict UTF-8: valid(data, size) for each run of well-formed text, invalid()
// for each byte that begins no well-formed sequence. carry holds a sequence cut at the end of
// the previous piece and receives the one cut at the end of this piece, unless `last`, when a
// cut sequence is invalid.
template <class Valid, class Invalid>
void walkUtf8(std::string& carry, std::string_view bytes, bool last, Valid valid, Invalid invalid) {
    size_t start = 0;
    if (!carry.empty()) {
        // The cut sequence with enough of this piece to finish it (no sequence is longer than 4).
        std::string join = carry;
        join.append(bytes.substr(0, 3));
        const auto* j = reinterpret_cast<const unsigned char*>(join.data());
        size_t i = 0;
        while (i < carry.size()) {
            int length = e2d::utf8::sequence(j + i, join.size() - i);
            if (length < 0 && !last) {   // this piece is too short to finish it: all of it waits
                carry = join.substr(i);
                return;
            }
            if (length <= 0) {
                invalid();
                ++i;
                continue;
            }
            valid(join.data() + i, size_t(length));
            i += size_t(length);
        }
        start = i - carry.size();
        carry.clear();
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t run = start, i = start;
    while (i < n) {
        i += asciiRun(p + i, n - i);
        if (i >= n) break;
        int length = e2d::utf8::sequence(p + i, n - i);
        if (length > 0) {
            i += size_t(length);
            continue;
        }
        if (run < i) valid(bytes.data() + run, i - run);
        if (length < 0 && !last) {
            carry.assign(bytes.substr(i));
            return;
        }
        invalid();
        run = ++i;
    }
    if (run < n) valid(bytes.data() + run, n - run);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The byte-order mark at the start of the file, if any.
bool byteOrderMark(std::string_view head, TextEncoding& encoding) {
    struct Mark {
        std::string_view bytes;
        TextEncodingKind kind;
    };
    // UTF-32LE before UTF-16LE: its mark begins with UTF-16LE's.
    static const Mark marks[] = {
        {std::string_view("\xEF\xBB\xBF", 3), TextEncodingKind::Utf8},
        {std::string_view("\xFF\xFE\x00\x00", 4), TextEncodingKind::Utf32LE},
        {std::string_view("\x00\x00\xFE\xFF", 4), TextEncodingKind::Utf32BE},
        {std::string_view("\xFF\xFE", 2), TextEncodingKind::Utf16LE},
        {std::string_view("\xFE\xFF", 2), TextEncodingKind::Utf16BE},
    };
    for (const Mark& mark : marks) {
        if (!startsWith(head, mark.bytes)) continue;
        encoding = {mark.kind, mark.bytes.size()};
        return true;
    }
    return false;
}

// Whether a UTF-16 code unit is one that Chinese text is made of: ASCII text and line ends,
// Latin-1, general punctuation, the CJK ranges, full-width forms and surrogates.
bool chineseTextUnit(unsigned unit) {
    return unit == 0x09 || unit == 0x0A || unit == 0x0D || (unit >= 0x20 && unit <= 0x7E) ||
           (unit >= 0xA0 && unit <= 0xFF) || (unit >= 0x2000 && unit <= 0x206F) || (unit >= 0x2E80 && unit <= 0x30FF) ||
           (unit >= 0x3400 && unit <= 0x4DBF) || (unit >= 0x4E00 && unit <= 0x9FFF) ||
           (unit >= 0xD800 && unit <= 0xDFFF) || (unit >= 0xF900 && unit <= 0xFAFF) ||
           (unit >= 0xFE30 && unit <= 0xFE4F) || (unit >= 0xFF00 && unit <= 0xFFEF);
}

// UTF-16 without a mark: a head with zero bytes (line ends, ASCII) whose code units, read in
// one byte order, are nearly all those of Chinese text. Text in any other candidate encoding
// has no zero byte, and a binary file's units fall all over the range.
bool utf16WithoutMark(std::string_view head, TextEncoding& encoding) {
    if (head.size() < 2 || head.find('\0') == std::string_view::npos) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    const size_t units = head.size() / 2;
    size_t little = 0, big = 0;
    for (size_t i = 0; i < units; ++i) {
        little += chineseTextUnit(p[2 * i] | p[2 * i + 1] << 8);
        big += chineseTextUnit(p[2 * i] << 8 | p[2 * i + 1]);
    }
    const size_t best = std::max(little, big);
    if (best * 10 < units * 9) return false;
    encoding = {little >= big ? TextEncodingKind::Utf16LE : TextEncodingKind::Utf16BE, 0};
    return true;
}

// UTF-8 with a few damaged bytes: nearly every byte above ASCII in the sample belongs to a
// well-formed sequence. (The detector takes such a file for another encoding, and the whole
// text would come out garbled.) Text in GB18030 or Big5 breaks the rule at almost every
// character.
bool mostlyUtf8(std::string_view sample) {
    size_t sequences = 0, invalid = 0;
    std::string carry;
    walkUtf8(
        carry, sample, false,
        [&](const char* data, size_t size) {
            for (size_t i = 0; i < size; ++i) sequences += (static_cast<unsigned char>(data[i]) & 0xC0) == 0xC0;
        },
        [&] { ++invalid; });
    return sequences >= 8 && invalid * 50 < sequences;
}

// libuchardet's answer among GB18030 and Big5; false when it names neither. (UTF-8 was ruled
// out before it is asked: on a few bytes it may still name UTF-8.)
bool detectorAnswer(std::string_view sample, TextEncodingKind& kind) {
    uchardet_t detector = uchardet_new();
    if (!detector) return false;
    uchardet_handle_data(detector, sample.data(), sample.size());
    uchardet_data_end(detector);
    std::string charset = uchardet_get_charset(detector);
    uchardet_delete(detector);
    std::transform(charset.begin(), charset.end(), charset.begin(), [](unsigned char c) { return std::toupper(c); });
    if (charset.find("GB") != std::string::npos || charset.find("HZ") != std::string::npos) {
        kind = TextEncodingKind::Gb18030;
    } else if (charset.find("BIG5") != std::string::npos || charset.find("EUC-TW") != std::string::npos) {
        kind = TextEncodingKind::Big5;
    } else {
        return false;
    }
    return true;
}

// How much a sample decoded as kind reads like Chinese: its very common characters (in
// simplified and traditional forms) counted, less the bytes that did not convert.
long chineseScore(std::string_view sample, TextEncodingKind kind) {
    static const std::u32string_view common =
        U"的一是不了在人有我他这這个個们們中来來上大为為和国國地到以说說时時要就出会會可也你对對生能而子那得于"
        U"着著下自之年过過发發后後作里裡道么麼去看心好天还還没沒只起";
    TextDecoder decoder({kind, 0});
    std::string text;
    decoder.decode(sample.substr(0, 64 * 1024), true, text);
    long score = -2 * long(decoder.replacements());
    for (size_t i = 0; i < text.size();) {
        const e2d::utf8::Step s = e2d::utf8::step(text, i);
        score += s.length == 3 && common.find(s.cp) != std::u32string_view::npos;
        i += s.length;
    }
    return score;
}

}   // namespace

const char* TextEncoding::name() const {
    switch (kind) {
    case TextEncodingKind::Utf8: return "UTF-8";
    case TextEncodingKind::Gb18030: return "GB18030";
    case TextEncodingKind::Big5: return "Big5";
    case TextEncodingKind::Utf16LE: return "UTF-16LE";
    case TextEncodingKind::Utf16BE: return "UTF-16BE";
    case TextEncodingKind::Utf32LE: return "UTF-32LE";
    case TextEncodingKind::Utf32BE: return "UTF-32BE";
    }
    return "";
}

const char* TextEncoding::iconvName() const {
    // Big5 as Hong Kong's superset, which also holds the characters the Taiwanese extensions add.
    return kind == TextEncodingKind::Big5 ? "BIG5-HKSCS" : name();
}

// ---- EncodingProbe -------------------------------------------------------------------------

void EncodingProbe::feed(std::string_view bytes) {
    if (head_.size() < kHeadBytes) head_.append(bytes.substr(0, kHeadBytes - head_.size()));
    if (!sawNul_ && std::memchr(bytes.data(), 0, bytes.size())) sawNul_ = true;
    if (!sawNonAscii_) {
        size_t first = asciiRun(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        if (first < bytes.size()) {
            sawNonAscii_ = true;
            // A little ASCII before it too: the detector looks at how text runs.
            size_t from = first > 256 ? first - 256 : 0;
            detector_.assign(bytes.substr(from, kDetectorBytes));
        }
    } else if (detector_.size() < kDetectorBytes) {
        detector_.append(bytes.substr(0, kDetectorBytes - detector_.size()));
    }
    if (validUtf8_)
        walkUtf8(
            carry_, bytes, false, [](const char*, size_t) {}, [this] { validUtf8_ = false; });
}

void EncodingProbe::finish() {
    if (!carry_.empty()) validUtf8_ = false;   // the file ends inside a sequence
    carry_.clear();
}

bool EncodingProbe::decide(TextEncoding& encoding) const {
    if (byteOrderMark(head_, encoding)) return true;
    if (validUtf8_ && !sawNul_) {
        encoding = {TextEncodingKind::Utf8, 0};
        return true;
    }
    if (utf16WithoutMark(head_, encoding)) return true;
    if (sawNul_) return false;
    if (mostlyUtf8(detector_)) {
        encoding = {TextEncodingKind::Utf8, 0};
        return true;
    }
    TextEncodingKind kind;
    if (!detectorAnswer(detector_, kind)) {
        kind = chineseScore(detector_, TextEncodingKind::Big5) > chineseScore(detector_, TextEncodingKind::Gb18030)
                   ? TextEncodingKind::Big5
                   : TextEncodingKind::Gb18030;
    }
    encoding = {kind, 0};
    return true;
}

// ---- TextDecoder -----------------------------------------------------------------------------

TextDecoder::TextDecoder(const TextEncoding& encoding) : encoding_(encoding) {
    if (encoding.kind != TextEncodingKind::Utf8) iconv_ = iconv_open("UTF-8", encoding.iconvName());
}

TextDecoder::~TextDecoder() {
    if (iconv_ && iconv_ != kNoIconv) iconv_close(iconv_);
}

bool TextDecoder::ready() const { return iconv_ != kNoIconv; }

void TextDecoder::decode(std::string_view bytes, bool last, std::string& out) {
    const size_t from = out.size();
    if (encoding_.kind == TextEncodingKind::Utf8) {
        walkUtf8(
            carry_, bytes, last, [&](const char* data, size_t size) { out.append(data, size); }, [&] { replace(out); });
    } else if (ready()) {
        decodeIconv(bytes, last, out);
    }
    clean(out, from);
}

void TextDecoder::replace(std::string& out) {
    out += kReplacement;
    ++replacements_;
}

void TextDecoder::decodeIconv(std::string_view bytes, bool last, std::string& out) {
    std::string joined;
    if (!carry_.empty()) {
        joined = carry_;
        joined += bytes;
        bytes = joined;
        carry_.clear();
    }
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        // Room for the worst case of these encodings (two code points for two bytes of Big5).
        const size_t room = inLeft * 2 + 16, at = out.size();
        out.resize(at + room);
        char* to = out.data() + at;
        size_t toLeft = room;
        const size_t result = iconv(iconv_, &in, &inLeft, &to, &toLeft);
        const int error = errno;
        out.resize(out.size() - toLeft);
        if (result != size_t(-1) || error == E2BIG) continue;
        if (error == EINVAL && !last) {   // a sequence cut at the end of the piece
            carry_.assign(in, inLeft);
            break;
        }
        // A sequence that does not convert (or is cut at the end of the file): one U+FFFD for
        // the bytes one character takes in this encoding.
        const auto* p = reinterpret_cast<const unsigned char*>(in);
        size_t skip = 1;
        switch (encoding_.kind) {
        case TextEncodingKind::Utf16LE:
        case TextEncodingKind::Utf16BE: skip = 2; break;
        case TextEncodingKind::Utf32LE:
        case TextEncodingKind::Utf32BE: skip = 4; break;
        default:
            // A lead byte with a byte that may follow it: a whole character that has no
            // mapping. Anything else: the one byte, so the next character is read as written.
            if (p[0] >= 0x81 && p[0] <= 0xFE && inLeft >= 2) {
                auto digit = [](unsigned char b) { return b >= 0x30 && b <= 0x39; };
                if (encoding_.kind == TextEncodingKind::Gb18030 && digit(p[1])) {
                    if (inLeft >= 4 && p[2] >= 0x81 && p[2] <= 0xFE && digit(p[3])) skip = 4;
                } else if (p[1] >= 0x40 && p[1] != 0x7F && p[1] <= 0xFE) {
                    skip = 2;
                }
            }
        }
        skip = std::min(skip, inLeft);
        replace(out);
        in += skip;
        inLeft -= skip;
    }
    if (last) {
        char buffer[64];
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        iconv(iconv_, nullptr, nullptr, &to, &toLeft);
        out.append(buffer, sizeof buffer - toLeft);
    }
}

// Removes control characters other than tab, CR and LF, and U+FEFF, from out[from...]; notes a
// NUL. Nearly every piece holds none, and is only read.
void TextDecoder::clean(std::string& out, size_t from) {
    auto unwanted = [](const char* p, size_t left) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == 0xEF) return left >= 3 && p[1] == '\xBB' && p[2] == '\xBF' ? 3 : 0;
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F ? 1 : 0;
    };
    size_t write = from;
    for (size_t read = from; read < out.size();) {
        int drop = unwanted(out.data() + read, out.size() - read);
        if (drop == 0) {
            if (write != read) out[write] = out[read];
            ++write;
            ++read;
            continue;
        }
        if (out[read] == '\0') sawNul_ = true;
        read += size_t(drop);
    }
    out.resize(write);
}
