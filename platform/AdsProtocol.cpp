// Banner calls into the host activity, behind the advertisement gate.
#include "platform/AdsProtocol.h"

#include "platform/HostBridge.h"
#include "storage/SQLStaff.h"

namespace {
void callGated(const char* method) {
    if (AdsProtocol::bannerAllowed()) HostBridge::callStaticVoidMethod(method);
}
}  // namespace

bool AdsProtocol::bannerAllowed() { return SQLStaff::get_staff_banner() && !SQLStaff::get_staff_payBanner(); }

void AdsProtocol::init_Banner() { callGated("init_Banner"); }

void AdsProtocol::show_Banner() { callGated("show_Banner"); }

void AdsProtocol::hide_Banner() { callGated("hide_Banner"); }
