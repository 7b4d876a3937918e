// Iterative JSON parsing with a depth limit.
#include "engine/JsonText.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "storage/Limits.h"

namespace {

using rapidjson::SizeType;

// Hands every event on to the document and counts the open objects and arrays.
struct DepthLimited {
    rapidjson::Document& document;
    unsigned depth = 0;

    bool Null() { return document.Null(); }
    bool Bool(bool b) { return document.Bool(b); }
    bool Int(int i) { return document.Int(i); }
    bool Uint(unsigned u) { return document.Uint(u); }
    bool Int64(int64_t i) { return document.Int64(i); }
    bool Uint64(uint64_t u) { return document.Uint64(u); }
    bool Double(double d) { return document.Double(d); }
    bool RawNumber(const char* s, SizeType n, bool copy) { return document.RawNumber(s, n, copy); }
    bool String(const char* s, SizeType n, bool copy) { return document.String(s, n, copy); }
    bool Key(const char* s, SizeType n, bool copy) { return document.Key(s, n, copy); }
    // The depth goes up before the comparison, so nesting of exactly kJsonDepth passes. With a
    // limit of 2, "[[[" reaches 3 and returns false, which makes the reader stop with an error.
    // Arrays share the counter with objects.
    bool StartObject() { return ++depth <= Limits::kJsonDepth && document.StartObject(); }
    // The comma lowers the depth first and then answers with the document's own result.
    bool EndObject(SizeType n) { return --depth, document.EndObject(n); }
    bool StartArray() { return ++depth <= Limits::kJsonDepth && document.StartArray(); }
    bool EndArray(SizeType n) { return --depth, document.EndArray(n); }
};

// Flags is a template parameter because Reader::Parse takes its flags at compile time.
template <unsigned Flags>
bool run(std::string_view text, rapidjson::Document& document) {
    bool parsed = false;
    auto generate = [&](rapidjson::Document& target) {
        // Bounded by the size, since a string_view need not end in a zero byte.
        rapidjson::MemoryStream memory(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
        DepthLimited handler{target};
        rapidjson::Reader reader;
        parsed = !reader.Parse<Flags | rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return parsed;
    };
    // Populate returns the document, not the outcome, so the lambda leaves that in parsed. It
    // takes over the built value only when the generator returns true.
    document.Populate(generate);
    return parsed;
}

}   // namespace

bool JsonText::parse(std::string_view text, rapidjson::Document& document, bool validateUtf8) {
    if (validateUtf8) return run<rapidjson::kParseValidateEncodingFlag>(text, document);
    return run<rapidjson::kParseDefaultFlags>(text, document);
}
