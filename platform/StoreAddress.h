// StoreAddress: where the store server is. Its base B is $FOLIVRA_STORE_URL when that is set,
// else the build's store address (BuildSettings), always ending with "/". Addresses stored
// with the build's base (the shipped typeface links) are fetched from B.
#pragma once
#include <string>

class StoreAddress {
public:
    static std::string base();   // B
    // `address` with the build's store base replaced by B when it starts with it; any other
    // address unchanged.
    static std::string current(const std::string& address);
};
