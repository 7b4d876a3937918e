// Numbers written in Chinese characters, for chapter titles ("卷十二") and descriptions.
#pragma once
#include <string>

namespace bookgen {

// 0 to 99,999,999 in the usual reading form: 十, 十二, 二十, 一百零五, 一千二百, 三万零八十.
std::string chineseNumber(long n);

// A count as a description gives it: exact below one hundred, otherwise rounded down to
// hundreds with "余" when something was cut ("一千二百余", "三百").
std::string approximateCount(long n);

}   // namespace bookgen
