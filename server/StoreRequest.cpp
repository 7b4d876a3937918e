// Parsing of store endpoint bodies.
#include "server/StoreRequest.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>

#include "server/PercentDecoding.h"

namespace {

// False both for a missing member and for one that is not a string; present tells them apart,
// which parse needs for the optional "key".
bool readString(const rapidjson::Value& object, const char* name, std::string& out, bool& present) {
    auto it = object.FindMember(name);
    present = it != object.MemberEnd();
    if (!present) return false;
    if (!it->value.IsString()) return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// A number member: a JSON integer or a string of decimal digits, 0 .. kMaxNumber.
bool readNumber(const rapidjson::Value& object, const char* name, uint64_t& out) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return false;
    const rapidjson::Value& v = it->value;
    // Negative and fractional numbers are not Uint64 and, being no strings either, end as false.
    if (v.IsUint64()) {
        out = v.GetUint64();
        return out <= StoreRequest::kMaxNumber;
    }
    if (!v.IsString()) return false;
    std::string_view digits(v.GetString(), v.GetStringLength());
    // The limit has 10 digits, so longer strings are refused; 10 digits reach at most 9999999999,
    // which value holds without overflow before the test against kMaxNumber.
    if (digits.empty() || digits.size() > 10) return false;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    out = value;
    return value <= StoreRequest::kMaxNumber;
}

// RapidJSON checks the body's own bytes, but turns a lone "\udc00".."\udfff" escape into
// bytes that are not UTF-8; text like that could not be answered as JSON.
bool isUtf8(const std::string& text) {
    rapidjson::MemoryStream in(text.data(), text.size());
    struct Discard {
        void Put(char) {}
    } out;
    while (in.Tell() < text.size())
        if (!rapidjson::UTF8<>::Validate(in, out)) return false;
    return true;
}

}   // namespace

bool StoreRequest::parse(std::string_view body, StoreRequest& out, std::string& error) {
    // Clears what an earlier use left, so a member the body lacks keeps its default.
    out = StoreRequest();
    constexpr std::string_view prefix = "json=";
    if (body.substr(0, prefix.size()) != prefix) {
        error = "the body must be json= followed by a JSON object";
        return false;
    }
    std::string text(body.substr(prefix.size()));
    // Text starting with another escape, such as "%20", stays undecoded and fails as JSON below.
    if (text.size() >= 3 && text[0] == '%' && text[1] == '7' && (text[2] == 'B' || text[2] == 'b')) {
        std::string decoded;
        if (!percentDecode(text, decoded, true)) {
            error = "malformed %-escape in the body";
            return false;
        }
        text = std::move(decoded);
    }

    rapidjson::Document doc;
    // Anything but white space after the object is a parse error too.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "the body must be json= followed by a JSON object";
        return false;
    }

    bool present = false;
    if (!readString(doc, "fenlei", out.fenlei, present)) {
        error = "\"fenlei\" must be a string";
        return false;
    }
    // Just the presence of "xiazai" counts, not its value; page and page size are not read for a
    // link.
    if (doc.HasMember("xiazai")) {
        out.kind = Kind::Link;
        if (!readString(doc, "mingcheng", out.mingcheng, present) || !readString(doc, "zuozhe", out.zuozhe, present)) {
            error = "a link request needs \"mingcheng\" and \"zuozhe\" strings";
            return false;
        }
        if (!isUtf8(out.fenlei) || !isUtf8(out.mingcheng) || !isUtf8(out.zuozhe)) {
            error = "texts must be UTF-8";
            return false;
        }
        return true;
    }
    // No "key" leaves the kind at List; a "key" of another type is an error rather than a list
    // request.
    if (readString(doc, "key", out.key, present)) {
        out.kind = Kind::Search;
    } else if (present) {
        error = "\"key\" must be a string";
        return false;
    }
    if (!readNumber(doc, "page", out.page) || !readNumber(doc, "countOfEachPage", out.count)) {
        error = "\"page\" and \"countOfEachPage\" must be integers from 0 to 1000000000";
        return false;
    }
    if (!isUtf8(out.fenlei) || !isUtf8(out.key)) {
        error = "texts must be UTF-8";
        return false;
    }
    // Optional and lenient: "1" and 1 set sorted, while another value, such as "01" or true,
    // leaves it false without an error.
    auto paixu = doc.FindMember("paixu");
    if (paixu != doc.MemberEnd()) {
        const rapidjson::Value& v = paixu->value;
        out.sorted = (v.IsString() && std::string_view(v.GetString(), v.GetStringLength()) == "1") ||
                     (v.IsInt64() && v.GetInt64() == 1);
    }
    return true;
}
