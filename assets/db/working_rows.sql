-- Rows of the working database only: settings, flip modes, formats, categories, and the
-- default typeface installed and chosen.

INSERT INTO susstaff (id, banner, paybanner, sort, nightmodel, fontmodel, screenmodel)
  VALUES (1, 1, 0, 1, 0, 0, 200);

-- Flip modes: the reading scene maps ID 1 slide, 2 move in, 3 cross-fade, 4 none.
INSERT INTO susflip (ID, name, sprite, flipmodel) VALUES
  (1, '平移', 'read_flip_001.png', 1),
  (2, '覆盖', 'read_flip_002.png', 0),
  (3, '淡入', 'read_flip_003.png', 0),
  (4, '无',   'read_flip_004.png', 0);

-- Formats, in units of the reference character: margins left/right in widths K, top/bottom
-- in heights H; vertical is the line height in H (H is about 1.16 of the font size with the
-- default typeface, so standard lines are about 1.7 font sizes apart); paragraph is the
-- extra space before a paragraph in K. The format without indent marks paragraphs by space.
INSERT INTO susformat (ID, name, icons, formatmodel, upside, downside, leftside, rightside,
                       vertical, paragraph, indent) VALUES
  (1, '紧凑',   'read_format_001.png', 0, 0.5, 0.4, 0.6, 0.6, 1.25, 0.3, 1),
  (2, '标准',   'read_format_002.png', 1, 0.8, 0.6, 1.0, 1.0, 1.45, 0.5, 1),
  (3, '宽松',   'read_format_003.png', 0, 1.2, 0.9, 1.5, 1.5, 1.70, 0.8, 1),
  (4, '无缩进', 'read_format_004.png', 0, 0.8, 0.6, 1.0, 1.0, 1.45, 0.8, 0);

-- The store's list caches and the category grid (categoryIDs match the store catalogue).
INSERT INTO suscategory (ID, categoryID, icon, sprite, type, time, pagenum) VALUES
  (1,  'recommend', '',              '',         'list',       '', 0),
  (2,  'popular',   '',              '',         'list',       '', 0),
  (3,  'search',    '',              '',         'list',       '', 0),
  (4,  'sishu',     'class_001.png', '四书五经', 'classified', '', 0),
  (5,  'tangshi',   'class_002.png', '唐诗',     'classified', '', 0),
  (6,  'songci',    'class_003.png', '宋词',     'classified', '', 0),
  (7,  'mengxue',   'class_004.png', '蒙学',     'classified', '', 0),
  (8,  'guwen',     'class_005.png', '古文',     'classified', '', 0),
  (9,  'shichu',    'class_006.png', '诗经楚辞', 'classified', '', 0),
  (10, 'yuanqu',    'class_007.png', '元曲',     'classified', '', 0),
  (11, 'huajian',   'class_008.png', '五代词',   'classified', '', 0);

UPDATE sustypeface SET downfinish = 1, typefinish = 1, typemodel = 1 WHERE ID = 1;
