// HeadingRules: whether one paragraph of a text file is a chapter or volume heading. A heading
// is a line of at most kLongestHeading characters that is, with an optional title after it:
//   numbered  "第" + a number + one of 章 节 回 卷 集 部 篇 话 幕 (and 節 話), the number in
//             Arabic or full-width digits or Chinese numerals (〇零一二两三四五六七八九十百千万
//             and 壹贰叁肆伍陆柒捌玖拾佰仟, traditional forms too); "卷" + a number
//   special   序章 序言 楔子 引子 前言 后记 尾声 终章 番外 (traditional forms too)
//   English   "Chapter" + a number in digits or Roman numerals, in any case
// 第X卷 and 卷X are volumes, the rest chapters. The title follows a separator (white space,
// ：:、.．-—·), or directly, unless it begins with a word that carries a sentence on (的 了
// 里 ...); a line with 。 in it, or ending in ，、；：, is a sentence and never a heading.
#pragma once
#include <string>
#include <string_view>

namespace HeadingRules {

inline constexpr size_t kLongestHeading = 40;

enum class Kind { None, Chapter, Volume };
enum class Rule { Numbered, Special, English };

struct Heading {
    Kind kind = Kind::None;
    Rule rule = Rule::Numbered;
};

Heading classify(std::string_view paragraph);

// The heading as a title: runs of white space made one space.
std::string title(std::string_view paragraph);

}   // namespace HeadingRules
