// The frames of the sprite sheets by their role: one table per sheet family (a family is one
// sheet per screen class, AppProtocol::SpriteFrame_families), as assets/sizes.tsv draws them.
// A frame called a length is only measured: its width is the length
// (AppProtocol::SpriteFrame_getContentSize_Width), also where it serves as a height. The frames the shipped rows name
// (backgrounds, flip modes, formats, typeface samples, category titles) come from the database, not from here.
#pragma once

// "default" sheets: blocks and lines (tinted where they are drawn), the placeholder, return
// buttons and the layout lengths.
struct DefaultFrames {
    // white block: tiles, fills, row backgrounds, invisible buttons
    static constexpr const char* kWhite = "default_001.png";
    // dark line between the rows of the reading panels
    static constexpr const char* kDarkLine = "default_002.png";
    static constexpr const char* kLine = "default_004.png";           // horizontal line: row separators
    static constexpr const char* kVerticalLine = "default_005.png";   // vertical line: the dialogs' button separator
    static constexpr const char* kLoading = "default_006.png";        // the placeholder while content loads
    static constexpr const char* kHeadBar = "default_007.png";        // the head bar
    static constexpr const char* kBack = "default_008.png";           // return button on a light head bar
    // return button on the reading menu's dark head bar
    static constexpr const char* kBackLight = "default_009.png";
    // white block of the status strip, the search bar and the catalog rows
    static constexpr const char* kBand = "default_010.png";
    static constexpr const char* kHeadHeight = "default_011.png";   // length: head bar height
    // length: return button and head-bar button width
    static constexpr const char* kButtonWidth = "default_012.png";
    // length: a wide title (category list, detail, shelf name)
    static constexpr const char* kWideTitleWidth = "default_013.png";
    static constexpr const char* kTitleWidth = "default_014.png";   // length: title width; search bar height
    static constexpr const char* kMargin = "default_015.png";       // length: the margin m of rows and bars
    // length: bottom bar height; also row and badge sizes
    static constexpr const char* kBarHeight = "default_016.png";
    static constexpr const char* kSeparator = "default_017.png";    // length: separator height s
    static constexpr const char* kCheckWidth = "default_018.png";   // length: the shelf's select-all box
};

// "bookself" sheets: the bookshelf.
struct ShelfFrames {
    static constexpr const char* kMenu = "book_002.png";            // menu button
    static constexpr const char* kTitle = "book_004.png";           // title 书架
    static constexpr const char* kSearch = "book_005.png";          // search button
    static constexpr const char* kStore = "book_007.png";           // store button
    static constexpr const char* kManageTitle = "book_008.png";     // title 管理书架
    static constexpr const char* kSelectAll = "book_015.png";       // select-all box, unticked
    static constexpr const char* kCancel = "book_016.png";          // 取消 (leave manage mode)
    static constexpr const char* kAllSelected = "book_017.png";     // select-all box, ticked
    static constexpr const char* kDelete = "book_018.png";          // 删除所选
    static constexpr const char* kDeletePressed = "book_019.png";   // 删除所选, pressed
    static constexpr const char* kUnmarked = "book_020.png";        // a row's delete mark, off
    static constexpr const char* kMarked = "book_021.png";          // a row's delete mark, on
    static constexpr const char* kEmpty = "book_023.png";           // the empty shelf's button to the store
    // the text import's file browser (BookFiles, FolderPop) and progress panel (LoadPop)
    static constexpr const char* kFilesTitle = "book_024.png";                   // title 本地导入
    static constexpr const char* kFolder = "book_025.png";                       // a folder row's icon
    static constexpr const char* kTextFile = "book_026.png";                     // a text file row's icon
    static constexpr const char* kFolderUp = "book_027.png";                     // the ".." row's icon
    static constexpr const char* kFolderChevron = "book_028.png";                // a folder row's arrow
    static constexpr const char* kEmptyFolder = "book_029.png";                  // 这里没有 TXT 文件
    static constexpr const char* kPathHeight = "book_interval_001.png";          // length: the path strip's height
    static constexpr const char* kFileRowHeight = "book_interval_002.png";       // length: a file row's height
    static constexpr const char* kFileIconWidth = "book_interval_003.png";       // length: a file row's icon area
    static constexpr const char* kProgressThickness = "book_interval_004.png";   // length: the progress bar
};

// "install" sheets: the dark menu bars: the shelf's menu, the reading menu and the store's
// tabs.
struct BarFrames {
    static constexpr const char* kShare = "install_003.png";               // 分享
    static constexpr const char* kImport = "install_006.png";              // 导入
    static constexpr const char* kAbout = "install_007.png";               // 关于
    static constexpr const char* kManage = "install_008.png";              // 管理
    static constexpr const char* kPromotion = "install_010.png";           // 精选
    static constexpr const char* kBrightness = "install_011.png";          // 亮度
    static constexpr const char* kDay = "install_013.png";                 // 日间
    static constexpr const char* kNight = "install_014.png";               // 夜间
    static constexpr const char* kCatalog = "install_015.png";             // 目录
    static constexpr const char* kSettings = "install_016.png";            // 设置
    static constexpr const char* kFlip = "install_025.png";                // 翻页
    static constexpr const char* kShelf = "install_020.png";               // 书架 tab
    static constexpr const char* kRecommend = "install_017.png";           // 推荐 tab
    static constexpr const char* kCategory = "install_019.png";            // 分类 tab
    static constexpr const char* kPopular = "install_018.png";             // 排行 tab
    static constexpr const char* kSearch = "install_026.png";              // 搜索 tab
    static constexpr const char* kRecommendSelected = "install_022.png";   // 推荐 tab, selected
    static constexpr const char* kCategorySelected = "install_024.png";    // 分类 tab, selected
    static constexpr const char* kPopularSelected = "install_023.png";     // 排行 tab, selected
    static constexpr const char* kSearchSelected = "install_027.png";      // 搜索 tab, selected
};

// "quit" sheets: the confirmation dialogs (white texts, tinted by the dialog).
struct DialogFrames {
    static constexpr const char* kConfirm = "quit_001.png";         // 确定
    static constexpr const char* kCancel = "quit_002.png";          // 取消
    static constexpr const char* kDeleteTitle = "quit_005.png";     // 删除书籍
    static constexpr const char* kDeleteMessage = "quit_006.png";   // 确定从书架删除所选的书吗？
    static constexpr const char* kQuitTitle = "quit_007.png";       // 退出
    static constexpr const char* kQuitMessage = "quit_008.png";     // 确定要退出 Folivra 吗？
    static constexpr const char* kToShelf = "quit_009.png";         // 回书架
    static constexpr const char* kToStore = "quit_010.png";         // 去书城
    static constexpr const char* kEndMessage = "quit_011.png";    // 已经读到最后一页了，去书城看看吧？
    static constexpr const char* kEndTitle = "quit_012.png";      // 提示
    static constexpr const char* kImportTitle = "quit_013.png";   // 导入书籍
    static constexpr const char* kImportLocal = "quit_014.png";   // 本地导入 (and its line below)
    static constexpr const char* kImportStore = "quit_015.png";   // 书城 (and its line below)
    static constexpr const char* kImportingTitle = "quit_016.png";          // 正在导入
    static constexpr const char* kTitleWidth = "quit_interval_001.png";     // length: the title area
    static constexpr const char* kButtonHeight = "quit_interval_003.png";   // length: button height
    static constexpr const char* kHeadHeight = "quit_interval_004.png";     // length: head height
};

// "booktype" sheets: the typeface screen.
struct TypefaceFrames {
    static constexpr const char* kTitle = "type_001.png";                   // title 字体
    static constexpr const char* kUse = "type_002.png";                     // 使用
    static constexpr const char* kInUse = "type_003.png";                   // 使用中
    static constexpr const char* kStatusFrame = "type_004.png";             // the frame around a row's state
    static constexpr const char* kDownload = "type_006.png";                // 下载
    static constexpr const char* kDownloading = "type_007.png";             // 下载中
    static constexpr const char* kRowHeight = "type_interval_004.png";      // length: row height
    static constexpr const char* kStatusWidth = "type_interval_006.png";    // length: size and state columns
    static constexpr const char* kIconSize = "type_interval_008.png";       // length: the sample picture
    static constexpr const char* kStatusHeight = "type_interval_009.png";   // length: the state's height
    static constexpr const char* kNameWidth = "type_interval_011.png";      // length: the name column
};

// "bookabout" sheets: the about screen.
struct AboutFrames {
    static constexpr const char* kIcon = "about_004.png";                    // the application's icon and name
    static constexpr const char* kFooter = "about_005.png";                  // version and slogan
    static constexpr const char* kTitle = "about_006.png";                   // title 关于
    static constexpr const char* kIconWidth = "about_interval_004.png";      // length: icon width
    static constexpr const char* kIconHeight = "about_interval_005.png";     // length: icon height
    static constexpr const char* kFooterWidth = "about_interval_006.png";    // length: footer width
    static constexpr const char* kFooterHeight = "about_interval_007.png";   // length: footer height
};

// "readset" sheets: the reading settings and the brightness panel.
struct ReadingFrames {
    static constexpr const char* kPill = "read_008.png";                   // a choice's outline
    static constexpr const char* kPillFilled = "read_009.png";             // a choice, filled
    static constexpr const char* kFontSmaller = "read_010.png";            // A-
    static constexpr const char* kFontLarger = "read_011.png";             // A+
    static constexpr const char* kTypefaces = "read_012.png";              // 字体 (the typeface screen)
    static constexpr const char* kChoiceWidth = "read_interval_004.png";   // length: w4 of the panels
    static constexpr const char* kItemHeight = "read_interval_007.png";    // length: hi, a choice's height
    static constexpr const char* kKnob = "theme_022.png";                  // the brightness slider's knob
    static constexpr const char* kBrighter = "theme_023.png";              // brighter
    static constexpr const char* kDimmer = "theme_024.png";                // dimmer
};

// "bookstore" sheets: the store.
struct StoreFrames {
    static constexpr const char* kRecommendTitle = "store_001.png";   // title 书城
    static constexpr const char* kPopularTitle = "store_002.png";     // title 排行
    static constexpr const char* kCategoryTitle = "store_003.png";    // title 分类
    static constexpr const char* kSearchTitle = "store_014.png";      // title 搜索
    static constexpr const char* kDetailTitle = "store_015.png";      // title 详情
    static constexpr const char* kChevron = "store_008.png";          // a category row's arrow
    static constexpr const char* kCategoryIcon = "store_009.png";     // a category row's icon
    // the cover shown until a book's own arrives
    static constexpr const char* kDefaultCover = "store_010.png";
    static constexpr const char* kEmptyList = "store_011.png";             // 这里还没有书
    static constexpr const char* kSearch = "store_013.png";                // the search button
    static constexpr const char* kButton = "store_016.png";                // the detail's action button
    static constexpr const char* kButtonPressed = "store_017.png";         // the detail's action button, pressed
    static constexpr const char* kDownload = "store_018.png";              // 下载
    static constexpr const char* kRead = "store_019.png";                  // 阅读
    static constexpr const char* kDownloading = "store_020.png";           // 下载中
    static constexpr const char* kBrief = "store_021.png";                 // 简介
    static constexpr const char* kMore = "store_024.png";                  // 点击加载更多
    static constexpr const char* kLoadingMore = "store_028.png";           // 正在加载…
    static constexpr const char* kBadge = "store_029.png";                 // the shelf badge's frame
    static constexpr const char* kBadgeInstalled = "store_030.png";        // 已下载
    static constexpr const char* kBadgeInstalling = "store_031.png";       // 下载中
    static constexpr const char* kRowHeight = "store_interval_001.png";    // length: a book row's height H
    static constexpr const char* kArrowWidth = "store_interval_002.png";   // length: a category row's arrow
    static constexpr const char* kCoverWidth = "store_interval_003.png";   // length: cover width
    // length: the search box; the detail's button height
    static constexpr const char* kInputHeight = "store_interval_005.png";
    static constexpr const char* kActionWidth = "store_interval_006.png";         // length: the detail's button width
    static constexpr const char* kCategoryNameWidth = "store_interval_007.png";   // length: a category's name
};
