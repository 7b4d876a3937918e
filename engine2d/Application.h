// The application base: the four operations the program's application object overrides, and
// the services every application has (language, random numbers, opening a web address).
#pragma once
#include <random>
#include <string>

namespace e2d {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class LanguageType { CHINESE, ENGLISH, OTHER };

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // In the order of the base's table: launch, background, foreground, GL context attributes.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    LanguageType getCurrentLanguage() const;      // Chinese when the locale says zh
    bool openURL(const std::string& url) const;   // runs xdg-open with the address, no shell
};

std::mt19937& randomEngine();                     // the shared random generator

}  // namespace e2d
