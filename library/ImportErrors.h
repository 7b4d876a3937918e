// The messages of a text import that fails, as the toast shows them. Each names what went
// wrong and, where the reader can do something about it, what.
#pragma once
#include <string>

#include "storage/Limits.h"

namespace ImportErrors {

inline constexpr const char* kMissing = "找不到这个文件，它可能已被移走或删除";
inline constexpr const char* kNotAFile = "这不是一个文件，无法导入";
inline constexpr const char* kUnreadable = "无法读取这个文件（没有读取权限）";
inline constexpr const char* kReadFailed = "读取文件时出错，导入失败";
inline constexpr const char* kEmpty = "文件是空的，没有可导入的内容";
inline constexpr const char* kBinary = "这不是文本文件，无法导入";
inline constexpr const char* kNoText = "文件里没有可读的文字";
inline constexpr const char* kChanged = "文件在导入时被改动了，请稍后再试";
inline constexpr const char* kCancelled = "已取消导入";
inline constexpr const char* kWriteFailed = "存储空间不足或无法写入，导入失败";
inline constexpr const char* kShelfFailed = "无法把书放上书架，导入失败";
// The file browser's folders.
inline constexpr const char* kFolderMissing = "找不到这个文件夹，它可能已被移走或删除";
inline constexpr const char* kFolderUnreadable = "无法打开这个文件夹（没有读取权限）";

// Names the limit: "文件超过 200 MB，无法导入".
inline std::string tooLarge() {
    return "文件超过 " + std::to_string(Limits::kImportTextBytes / Limits::kMiB) + " MB，无法导入";
}

}   // namespace ImportErrors
