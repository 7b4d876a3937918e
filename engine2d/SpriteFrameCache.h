// Named sprite frames loaded from sheet files.
//
// Sheet format (".plist", an XML property list, read with pugixml):
//
//   <plist version="1.0"><dict>
//     <key>frames</key>
//     <dict>
//       <key>default_001.png</key>
//       <dict>
//         <key>frame</key><string>{{x,y},{w,h}}</string>     texture pixels, origin top left
//         <key>rotated</key><false/>                          optional; true = stored turned
//                                                              90° clockwise, {w,h} unturned
//         <key>offset</key><string>{0,0}</string>              optional, trimmed frames (y up)
//         <key>sourceSize</key><string>{w,h}</string>          optional, untrimmed size
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>format</key><integer>2</integer>
//       <key>textureFileName</key><string>default_iplus.png</string>   beside the plist
//       <key>size</key><string>{w,h}</string>
//     </dict>
//   </dict></plist>
//
// Numbers may be integers or decimals. Without "sourceSize" the frame's size is its rect's.
// A frame whose rectangle does not lie inside the texture, or whose offset or source size is
// not a finite number of at most 16384 pixels (a negative size included), is skipped with a
// warning; the sheet's other frames load.
// The format-3 names "textureRect", "textureRotated", "spriteOffset" and "spriteSourceSize"
// are read as well.
// A frame name loaded twice keeps the newer frame.
#pragma once
#include <map>
#include <set>
#include <string>

namespace e2d {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the frames of a sheet (relative names through FileUtils' search paths). False,
    // with a warning once per file, when the sheet or its texture cannot be read; a sheet
    // already loaded answers true at once.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void removeSpriteFramesFromFile(const std::string& plist);   // also drops its texture
    void removeSpriteFrames();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);   // retained
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;   // nullptr when missing
    void removeSpriteFrameByName(const std::string& name);

private:
    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::set<std::string>> sheets_;   // plist -> frame names
    std::map<std::string, std::string> sheetTextures_;      // plist -> texture key
};

}   // namespace e2d
