// The banner strip's look and promotion.
#include "reader/ReaderBanner.h"

#include <optional>

#include "engine2d/Variant.h"
#include "reader/ReadingStyle.h"
#include "storage/SQLBook.h"
#include "storage/SQLStore.h"
#include "ui/AdjustPop.h"
#include "ui/DefaultPop.h"

namespace {
// The promotion of the book that is open, read when it was opened.
const std::string& heldPromotion(bool reread) {
    // Kept between calls, so the shelf and the list are queried only on the first use or when a
    // reread is asked for. The reference handed out shows the new text after a reread.
    static std::optional<std::string> text;
    if (reread || !text) text = ReaderBanner::promotion();
    return *text;
}
}   // namespace

std::string ReaderBanner::promotion() {
    e2d::VariantList rows;
    SQLStore::get_store_model("recommend", rows);
    for (const e2d::Variant& row : rows) {
        const e2d::VariantMap& book = row.asMap();
        auto name = book.find("name"), storename = book.find("storename");
        // A row without a name or storename, or with an empty name, cannot be advertised or looked
        // up on the shelf, so the next one is tried.
        if (name == book.end() || storename == book.end() || name->second.asString().empty()) continue;
        if (!SQLBook::check_book_storename(storename->second.asString()))
            return "书城推荐：《" + name->second.asString() + "》";
    }
    return "Folivra 书城";
}

AdsProtocol::BannerStyle ReaderBanner::style(const std::string& text) {
    AdsProtocol::BannerStyle style;
    style.text = text;
    int ID = 0;
    std::string frame;
    ReadingStyle::background(ID, frame);
    // No background chosen: the page shows the cleared (black) frame.
    if (!DefaultPop::pageColour(frame, e2d::Color3B::WHITE, style.background)) style.background = e2d::Color3B::BLACK;
    style.color = ReadingStyle::metrics().bodyColor;
    // Goes through AdjustPop's own brightness and opacity, so strip and page are dimmed by the
    // same rule.
    style.dim = AdjustPop::opacityFor(AdjustPop::brightness());
    return style;
}

void ReaderBanner::show(bool rereadPromotion) {
    // The look is set before the strip is shown, so it does not appear with an earlier page's
    // colours.
    AdsProtocol::style_Banner(style(heldPromotion(rereadPromotion)));
    AdsProtocol::show_Banner();
}

// Keeps the held promotion, so a change of colour or brightness does not swap the advertised book.
void ReaderBanner::restyle() { AdsProtocol::style_Banner(style(heldPromotion(false))); }
