/*
 * Maps resolved file paths to retained textures, so repeated requests share one object. Both
 * loading calls go through add(), and lookups and removals resolve names in the same way, so a
 * relative name and its full path reach the same entry.
 */
#include "TextureCache.h"

#include <cstdio>
#include <set>

#include "FileUtils.h"
#include "Texture.h"

namespace e2d {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();   // lives as long as the program
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) { return add(file, false); }

Texture* TextureCache::addImageLazily(const std::string& file) { return add(file, true); }

Texture* TextureCache::add(const std::string& file, bool lazily) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    // Whichever call came first decides how the file was loaded: addImage() may return a texture
    // that is still lazy. A name that does not resolve is looked up as given.
    if (auto it = textures_.find(full.empty() ? file : full); it != textures_.end()) return it->second;
    Texture* t = nullptr;
    if (!full.empty() && lazily) t = Texture::createWithPngLazily(full);
    // Also reached when the lazy attempt found no PNG header.
    if (!full.empty() && !t) t = Texture::createWithFile(full);
    if (!t) {
        static std::set<std::string> warned;
        if (warned.insert(file).second) std::fprintf(stderr, "warning: cannot load image '%s'\n", file.c_str());
        return nullptr;
    }
    // The factories return autoreleased textures; this reference keeps the texture alive past the
    // pool's next drain.
    t->retain();
    textures_[full] = t;
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = textures_.find(full.empty() ? file : full);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = textures_.find(full.empty() ? file : full);
    if (it == textures_.end()) return;
    // Gives up the cache's reference only. A texture retained elsewhere lives on, and a later
    // addImage() makes a separate one.
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& [key, t] : textures_) t->release();
    textures_.clear();
}

}   // namespace e2d
