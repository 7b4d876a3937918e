// The store server's base address.
#include "platform/StoreAddress.h"

#include <cstdlib>

#include "platform/BuildSettings.h"

namespace {
std::string withSlash(std::string address) {
    if (address.empty() || address.back() != '/') address += '/';
    return address;
}
}   // namespace

std::string StoreAddress::base() {
    const char* env = std::getenv("FOLIVRA_STORE_URL");
    // A variable that is set but empty counts as unset.
    return withSlash(env && *env ? env : BuildSettings::kStoreUrl);
}

std::string StoreAddress::current(const std::string& address) {
    // The closing slash makes the match end at a path boundary, so an address whose host name
    // merely begins with the same letters stays unchanged.
    const std::string built = withSlash(BuildSettings::kStoreUrl);
    if (!address.starts_with(built)) return address;
    return base() + address.substr(built.size());
}
