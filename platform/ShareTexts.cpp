// The share texts. The link and the picture live on the promotion site of the build.
#include "platform/ShareTexts.h"

#include "platform/BuildSettings.h"

std::string ShareTexts::title() { return "Folivra-随身的古典书房"; }

std::string ShareTexts::text() {
    return "Folivra 把论语、唐诗、宋词等古典书籍装进口袋：排版如纸书，翻页即读，字体、字号、"
           "背景与夜间模式随心调整。下载地址：" +
           link();
}

std::string ShareTexts::link() { return std::string(BuildSettings::kPromoUrl) + "push.html"; }

std::string ShareTexts::picture() { return std::string(BuildSettings::kPromoUrl) + "share.png"; }
