// TextEncoding: which encoding a text file is in, and its conversion to UTF-8.
//
// Detection looks at the whole file once (EncodingProbe): a byte-order mark decides UTF-8,
// UTF-16LE/BE or UTF-32LE/BE; otherwise a file that is valid UTF-8 throughout is UTF-8; otherwise
// UTF-16 without a mark is recognised by its code units (almost all of them in the ranges of
// Chinese text, in one byte order); otherwise a file holding a NUL byte is binary; otherwise
// it is UTF-8 when nearly all of its bytes above ASCII form UTF-8 sequences (a damaged UTF-8
// file); otherwise libuchardet chooses between GB18030 (which contains GBK and GB2312) and
// Big5, and when it names neither (short texts) the one under which the text holds more of
// the commonest Chinese characters is taken.
//
// Conversion (TextDecoder) goes through iconv and takes the file in pieces of any size. Every
// byte sequence that cannot be converted becomes one U+FFFD and the conversion goes on. The
// output is well-formed UTF-8 without control characters other than tab, CR and LF, and without
// the zero-width no-break space U+FEFF.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class TextEncodingKind { Utf8, Gb18030, Big5, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct TextEncoding {
    TextEncodingKind kind = TextEncodingKind::Utf8;
    size_t bomLength = 0;   // bytes of the byte-order mark at the start of the file, skipped

    const char* name() const;        // "UTF-8", "GB18030", "Big5", "UTF-16LE", ...
    const char* iconvName() const;   // the name iconv knows it by
};

// Fed with every byte of a file in order, then asked for the encoding.
class EncodingProbe {
public:
    void feed(std::string_view bytes);
    void finish();   // after the last piece
    // false when the file is binary (a NUL byte in a file that is neither UTF-16 nor UTF-32).
    bool decide(TextEncoding& encoding) const;

private:
    static constexpr size_t kHeadBytes = 64 * 1024;         // looked at for a mark and UTF-16
    static constexpr size_t kDetectorBytes = 1024 * 1024;   // handed to the detector

    std::string head_;       // the first kHeadBytes bytes
    std::string detector_;   // up to kDetectorBytes from shortly before the first non-ASCII byte
    bool sawNonAscii_ = false;
    bool sawNul_ = false;
    bool validUtf8_ = true;
    std::string carry_;   // a UTF-8 sequence cut at the end of the previous piece
};

// Converts one file's bytes (without its byte-order mark) to UTF-8.
class TextDecoder {
public:
    explicit TextDecoder(const TextEncoding& encoding);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // false when iconv does not know the encoding (nothing can be converted).
    bool ready() const;
    // Appends the UTF-8 of bytes to out. A sequence cut at the end of bytes waits for the next
    // call; `last` says there is none, and a cut sequence then becomes U+FFFD.
    void decode(std::string_view bytes, bool last, std::string& out);
    uint64_t replacements() const { return replacements_; }
    bool sawNul() const { return sawNul_; }   // the text holds U+0000 (a binary file)

private:
    void decodeIconv(std::string_view bytes, bool last, std::string& out);
    void replace(std::string& out);
    void clean(std::string& out, size_t from);

    TextEncoding encoding_;
    void* iconv_ = nullptr;   // the iconv descriptor; unused for UTF-8
    std::string carry_;       // a sequence cut at the end of the previous piece
    uint64_t replacements_ = 0;
    bool sawNul_ = false;
};
