// HostBridge: the host activity's static methods, looked up by name and signature the way the
// native side finds them on a phone. The desktop host (desktop/HostActivity) registers its
// methods here at start-up; a method that nobody registered is simply not called, and a later
// call looks it up again.
//
// Signatures are the host's type strings: "()V" for a method without arguments or result,
// "(Ljava/lang/String;)V" for a string in and nothing out, "(Ljava/lang/String;)Ljava/lang/String;"
// for a string in and a string out.
#pragma once
#include <functional>
#include <string>

class HostBridge {
public:
    // One host method: a string in (empty for "()V") and a string out (ignored for the "V" ones).
    using Method = std::function<std::string(const std::string&)>;

    static constexpr const char* kVoid = "()V";
    static constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
    static constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";

    // Registers (or replaces) a method; an empty function removes it.
    static void registerMethod(const std::string& name, const std::string& signature, Method method);
    static void unregisterAll();
    static bool hasMethod(const std::string& name, const std::string& signature);

    // Calls a "()V" method. False, without calling anything, when it is missing.
    static bool callStaticVoidMethod(const std::string& name);
    // Calls a "(Ljava/lang/String;)V" method with `argument`. False when it is missing.
    static bool callStaticVoidMethod(const std::string& name, const std::string& argument);
    // Calls a string method and stores its answer in `result`. False, with `result`
    // unchanged, when it is missing.
    static bool callStaticStringMethod(const std::string& name, const std::string& argument, std::string& result);
};
