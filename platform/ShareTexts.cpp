// The share texts. The link and the picture live on the promotion site of the build
// (FOLIVRA_PROMO_URL, which the application library passes on to this one).
#include "platform/ShareTexts.h"

#ifndef FOLIVRA_PROMO_URL
#define FOLIVRA_PROMO_URL "http://127.0.0.1:8770/promo/"
#endif

std::string ShareTexts::title() { return "Folivra-随身的古典书房"; }

std::string ShareTexts::text() {
    return "Folivra 把论语、唐诗、宋词等古典书籍装进口袋：排版如纸书，翻页即读，字体、字号、"
           "背景与夜间模式随心调整。下载地址：" + link();
}

std::string ShareTexts::link() { return std::string(FOLIVRA_PROMO_URL) + "push.html"; }

std::string ShareTexts::picture() { return std::string(FOLIVRA_PROMO_URL) + "share.png"; }
