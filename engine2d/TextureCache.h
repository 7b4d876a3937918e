// Textures by file: each image file is loaded once and shared until removed.
#pragma once
#include <map>
#include <string>

namespace e2d {

class Texture;

class TextureCache {
public:
    static TextureCache* getInstance();
    // The texture of an image file (relative names go through FileUtils' search paths).
    // nullptr when the file is missing or unreadable; warned once per name on stderr.
    Texture* addImage(const std::string& file);
    // The same for a PNG file whose pixels are read when first needed (sprite sheets); a file
    // that is no PNG is read at once as addImage does.
    Texture* addImageLazily(const std::string& file);
    Texture* getTextureForKey(const std::string& file) const;   // nullptr when not loaded
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();

private:
    Texture* add(const std::string& file, bool lazily);
    std::map<std::string, Texture*> textures_;   // full path -> retained texture
};

}   // namespace e2d
