-- Rows shipped in both databases: typefaces, default books and backgrounds. The generator
-- replaces two kinds of placeholder, each written between at signs: STORE_URL, the store
-- server's base address (a build setting), and SIZE:file|estimate, the display size of a
-- package the build writes (the estimate stands when the package is not built).

INSERT INTO sustypeface (ID, name, path, type, sprite, size, typelink, typeface) VALUES
  (1, '文泉驿微米黑', 'hksjt.ttf', '黑体', 'type_sample_001.png',
      '@SIZE:assets/typeface.zip|2.2MB@', '', 'typeface.zip'),
  (2, '文鼎明体', 'uming.ttc', '宋体', 'type_sample_002.png',
      '@SIZE:catalog/shucheng/typeface/uming.zip|9.8MB@', '@STORE_URL@shucheng/typeface/uming.zip', 'uming.zip'),
  (3, '文鼎楷体', 'ukai.ttc', '楷体', 'type_sample_003.png',
      '@SIZE:catalog/shucheng/typeface/ukai.zip|9.4MB@', '@STORE_URL@shucheng/typeface/ukai.zip', 'ukai.zip'),
  (4, '文泉驿正黑', 'wqy-zenhei.ttc', '黑体', 'type_sample_004.png',
      '@SIZE:catalog/shucheng/typeface/zenhei.zip|8.8MB@', '@STORE_URL@shucheng/typeface/zenhei.zip', 'zenhei.zip');

INSERT INTO susdefault (defaultID, name, author, size, profile, category, storename,
                        storesprite, storelink, bookname, booklink) VALUES
  ('1', '论语', '孔子', '@SIZE:assets/books/lunyu.zip|45KB@',
   '孔子及其弟子的言行录，儒家最重要的经典之一。全书二十篇，以语录体记言，论学习、修身、为政与待人之道，文字简约而意味深长。',
   '四书五经', '论语-孔子', '', '', 'lunyu.zip', 'books/lunyu.zip'),
  ('2', '大学', '曾子', '@SIZE:assets/books/daxue.zip|19KB@',
   '四书之首，原为《礼记》中的一篇。以“明明德、亲民、止于至善”为纲，以格物、致知、诚意、正心、修身、齐家、治国、平天下为目，讲由己及人的为学次第。',
   '四书五经', '大学-曾子', '', '', 'daxue.zip', 'books/daxue.zip'),
  ('3', '中庸', '子思', '@SIZE:assets/books/zhongyong.zip|25KB@',
   '四书之一，相传为子思所作，原为《礼记》中的一篇。论“中和”与“诚”，讲不偏不倚、恰到好处的处世之道，是儒家心性之学的要籍。',
   '四书五经', '中庸-子思', '', '', 'zhongyong.zip', 'books/zhongyong.zip');

-- Backgrounds: IDs 1, 2, 3 and 7 are day pages, 4, 5 and 6 night pages; backID is the
-- display order (the day pages first). The text colours keep a calm contrast on each page.
INSERT INTO susback (ID, name, icons, iconsed, bookback, fontR, fontG, fontB, daymodel,
                     backmodel, backID) VALUES
  (1, '素纸', 'theme_swatch_001.png', 'theme_swatched_001.png', 'theme_page_001.png', 40, 35, 31, 0, 1, 1),
  (2, '羊皮', 'theme_swatch_002.png', 'theme_swatched_002.png', 'theme_page_002.png', 74, 56, 36, 0, 0, 2),
  (3, '青绿', 'theme_swatch_003.png', 'theme_swatched_003.png', 'theme_page_003.png', 38, 56, 40, 0, 0, 3),
  (7, '桃粉', 'theme_swatch_007.png', 'theme_swatched_007.png', 'theme_page_007.png', 72, 44, 46, 0, 0, 4),
  (4, '夜墨', 'theme_swatch_004.png', 'theme_swatched_004.png', 'theme_page_004.png', 146, 140, 130, 1, 1, 5),
  (5, '深蓝', 'theme_swatch_005.png', 'theme_swatched_005.png', 'theme_page_005.png', 132, 146, 162, 1, 0, 6),
  (6, '松绿', 'theme_swatch_006.png', 'theme_swatched_006.png', 'theme_page_006.png', 130, 152, 136, 1, 0, 7);
