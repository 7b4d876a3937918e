// Banner calls into the host activity, behind the advertisement gate.
#include "platform/AdsProtocol.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/HostBridge.h"
#include "storage/SQLStaff.h"

namespace {
// Sends banner commands to the host and drops them while the settings forbid the banner. Every
// command asks bannerAllowed just before its host call, so a changed setting counts from the next
// command on. A style travels as one JSON string built by bannerStyleText, which does not look at
// the gate itself.
void callGated(const char* method) {
    if (AdsProtocol::bannerAllowed()) HostBridge::callStaticVoidMethod(method);
}

void writeColour(rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key, const e2d::Color3B& c) {
    w.Key(key);
    w.StartArray();
    for (int part : {c.r, c.g, c.b}) w.Int(part);
    w.EndArray();
}
}   // namespace

bool AdsProtocol::bannerAllowed() { return SQLStaff::get_staff_banner() && !SQLStaff::get_staff_payBanner(); }

void AdsProtocol::init_Banner() { callGated("init_Banner"); }

void AdsProtocol::show_Banner() { callGated("show_Banner"); }

void AdsProtocol::hide_Banner() { callGated("hide_Banner"); }

void AdsProtocol::style_Banner(const BannerStyle& style) {
    if (bannerAllowed()) HostBridge::callStaticVoidMethod("style_Banner", bannerStyleText(style));
}

std::string AdsProtocol::bannerStyleText(const BannerStyle& style) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("text");
    w.String(style.text.data(), rapidjson::SizeType(style.text.size()));
    writeColour(w, "background", style.background);
    writeColour(w, "color", style.color);
    w.Key("dim");
    w.Int(style.dim);
    w.EndObject();
    return buffer.GetString();
}
