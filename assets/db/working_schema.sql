-- Schema of the working database "FolivraOne.db" (copied into the package directory on the
-- first start). The system creates the susstore_* tables itself.
--
-- Declarations chosen here:
--  * susbook.bookID is the primary key: a second book with the same key (two downloads
--    started in the same second) is refused, and the second download does not start.
--  * susrecord.readtime and recordtime have INTEGER affinity. The statements write compact
--    times as quoted text ("2026122291530" before 10 o'clock is 13 characters, from 10
--    o'clock on 14); SQLite stores such text as an integer in an INTEGER column, so
--    "ORDER BY readtime DESC" compares numbers and 9 o'clock sorts below 10 o'clock.
--  * susrecord.sectionID follows readsection (triggers below), so update_record_page, which
--    addresses (bookID, sectionID), stores the page count of the section being read; a
--    layout of a neighbouring chapter matches no row and leaves readpage alone.
--  * susstaff.kinsoku (1, the default: the punctuation rule of the line breaker),
--    susstaff.scriptmodel (the characters the page is shown in: 0 as written, the default; 1
--    simplified; 2 traditional) and susrecord.charoffset (the reading place as the number of
--    characters of its paragraph before the page's first line; -1 when not known) came
--    later, and so did susstaff.importfolder (the folder the file browser of the text import showed last; ''
--    when none): the program adds them to a working database that lacks them on start
--    (storage/SQLUpgrade).
--  * susback.ID and sustypeface.ID are AUTOINCREMENT, so deleting every background and
--    resetting sqlite_sequence starts the counter again.

CREATE TABLE susstaff (
  id          INTEGER PRIMARY KEY,
  banner      INTEGER NOT NULL DEFAULT 1,
  paybanner   INTEGER NOT NULL DEFAULT 0,
  sort        INTEGER NOT NULL DEFAULT 1,
  nightmodel  INTEGER NOT NULL DEFAULT 0,
  fontmodel   REAL    NOT NULL DEFAULT 0,
  screenmodel REAL    NOT NULL DEFAULT 200,
  kinsoku     INTEGER NOT NULL DEFAULT 1,
  importfolder TEXT   NOT NULL DEFAULT '',
  scriptmodel INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE susbook (
  bookID          TEXT PRIMARY KEY,
  name            TEXT,
  author          TEXT,
  size            TEXT,
  profile         TEXT,
  category        TEXT,
  storename       TEXT,
  storesprite     TEXT,
  storelink       TEXT,
  storetime       TEXT,
  storefinish     INTEGER NOT NULL DEFAULT 0,
  property        INTEGER NOT NULL DEFAULT 0,
  bookname        TEXT,
  booksprite      TEXT,
  booktime        TEXT,
  bookfinish      INTEGER NOT NULL DEFAULT 0,
  bookdelete      INTEGER NOT NULL DEFAULT 0,
  directoryfinish INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX susbook_storename ON susbook (storename);

CREATE TABLE susrecord (
  bookID      TEXT,
  name        TEXT,
  readsection INTEGER NOT NULL DEFAULT 1,
  readchapter INTEGER NOT NULL DEFAULT 1,
  readpage    INTEGER NOT NULL DEFAULT 0,
  readtime    INTEGER,
  recordtime  INTEGER,
  paragraph   INTEGER NOT NULL DEFAULT 0,
  couple      INTEGER NOT NULL DEFAULT 0,
  read        INTEGER NOT NULL DEFAULT 0,
  sectionID   INTEGER NOT NULL DEFAULT 1,
  charoffset  INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX susrecord_bookID ON susrecord (bookID);
CREATE TRIGGER susrecord_section_insert AFTER INSERT ON susrecord
BEGIN
  UPDATE susrecord SET sectionID = NEW.readsection WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER susrecord_section_update AFTER UPDATE OF readsection ON susrecord
BEGIN
  UPDATE susrecord SET sectionID = NEW.readsection WHERE rowid = NEW.rowid;
END;

CREATE TABLE susback (
  ID        INTEGER PRIMARY KEY AUTOINCREMENT,
  name      TEXT,
  icons     TEXT,
  iconsed   TEXT,
  bookback  TEXT,
  fontR     REAL,
  fontG     REAL,
  fontB     REAL,
  daymodel  INTEGER NOT NULL DEFAULT 0,
  backmodel INTEGER NOT NULL DEFAULT 0,
  backID    INTEGER
);

CREATE TABLE sustypeface (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  name       TEXT,
  path       TEXT,
  type       TEXT,
  sprite     TEXT,
  size       TEXT,
  typelink   TEXT,
  typeface   TEXT,
  downfinish INTEGER NOT NULL DEFAULT 0,
  typefinish INTEGER NOT NULL DEFAULT 0,
  typemodel  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE susformat (
  ID          INTEGER PRIMARY KEY,
  name        TEXT,
  icons       TEXT,
  formatmodel INTEGER NOT NULL DEFAULT 0,
  upside      REAL,
  downside    REAL,
  leftside    REAL,
  rightside   REAL,
  vertical    REAL,
  paragraph   REAL,
  indent      INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE susflip (
  ID        INTEGER PRIMARY KEY,
  name      TEXT,
  sprite    TEXT,
  flipmodel INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE suscategory (
  ID         INTEGER PRIMARY KEY,
  categoryID TEXT,
  icon       TEXT,
  sprite     TEXT,
  type       TEXT,
  time       TEXT,
  pagenum    INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE susdefault (
  defaultID   TEXT PRIMARY KEY,
  name        TEXT,
  author      TEXT,
  size        TEXT,
  profile     TEXT,
  category    TEXT,
  storename   TEXT,
  storesprite TEXT,
  storelink   TEXT,
  bookname    TEXT,
  booklink    TEXT,
  booktime    TEXT,
  bookfinish  INTEGER NOT NULL DEFAULT 0
);
