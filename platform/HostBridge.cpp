// The registry behind HostBridge: one map from (name, signature) to the host's method. Only
// the main thread touches it.
#include "platform/HostBridge.h"

#include <map>
#include <utility>

namespace {
using Key = std::pair<std::string, std::string>;

std::map<Key, HostBridge::Method>& methods() {
    static std::map<Key, HostBridge::Method> registry;
    return registry;
}

// A copy of the method, so a method may re-register itself while it runs.
HostBridge::Method lookup(const std::string& name, const std::string& signature) {
    auto it = methods().find({name, signature});
    return it == methods().end() ? HostBridge::Method() : it->second;
}
}   // namespace

void HostBridge::registerMethod(const std::string& name, const std::string& signature, Method method) {
    if (method) methods()[{name, signature}] = std::move(method);
    else methods().erase({name, signature});
}

void HostBridge::unregisterAll() { methods().clear(); }

bool HostBridge::hasMethod(const std::string& name, const std::string& signature) {
    return methods().count({name, signature}) > 0;
}

bool HostBridge::callStaticVoidMethod(const std::string& name) {
    Method method = lookup(name, kVoid);
    if (!method) return false;
    method(std::string());
    return true;
}

bool HostBridge::callStaticVoidMethod(const std::string& name, const std::string& argument) {
    Method method = lookup(name, kStringToVoid);
    if (!method) return false;
    method(argument);
    return true;
}

bool HostBridge::callStaticStringMethod(const std::string& name, const std::string& argument, std::string& result) {
    Method method = lookup(name, kStringToString);
    if (!method) return false;
    result = method(argument);
    return true;
}
