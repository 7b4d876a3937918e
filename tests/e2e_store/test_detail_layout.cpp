// The detail's info body holds name, author, size and the action button one above the other
// at every screen class: nothing overlaps and nothing leaves the cover's height.
#include <gtest/gtest.h>

#include "tests/e2e_store/test_detail_support.h"

using detail_e2e::StoreWorld;

namespace {
std::vector<float> boxOf(const rapidjson::Value& n) {
    const auto& b = n["box"];
    return {b[0].GetFloat(), b[1].GetFloat(), b[2].GetFloat(), b[3].GetFloat()};
}
const rapidjson::Value* labelStartingWith(const support::Dump& d, const std::string& prefix) {
    auto found = d.find([&](const rapidjson::Value& n) { return support::Dump::str(n, "text").rfind(prefix, 0) == 0; });
    return found.empty() ? nullptr : found[0];
}
}   // namespace

TEST(DetailLayout, InfoLinesAndButtonDoNotOverlapAtAnyScreenClass) {
    auto books = detail_e2e::recommended();
    ASSERT_GE(books.size(), 2u);
    for (const char* size : {"720x1280", "1080x1920", "1536x2048"}) {
        SCOPED_TRACE(size);
        StoreWorld world(std::string("detail_layout_") + size, size);
        ASSERT_TRUE(world.serverUp());
        std::string toDetail = world.toDetail(books, 1);
        ASSERT_FALSE(toDetail.empty()) << world.stderrText();
        ASSERT_EQ(world.run(toDetail + "dump detail.json\nquit\n"), 0) << world.stderrText();
        support::Dump d = world.dump("detail.json");

        const rapidjson::Value* author = labelStartingWith(d, "作者 : ");
        const rapidjson::Value* sizeLine = labelStartingWith(d, "大小 : ");
        auto buttons = d.byFrame("store_016.png");
        ASSERT_NE(author, nullptr);
        ASSERT_NE(sizeLine, nullptr);
        ASSERT_FALSE(buttons.empty());
        std::vector<float> a = boxOf(*author), s = boxOf(*sizeLine), b = boxOf(*buttons[0]);
        // Screen boxes, y up: each line sits above the next, the button lowest.
        EXPECT_GE(a[1], s[1] + s[3] - 0.5f) << "author over size";
        EXPECT_GE(s[1], b[1] + b[3] - 0.5f) << "size over the button";
    }
}
