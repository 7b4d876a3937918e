-- Schema of the seed database "FolivraBook.db": the rows that start-up copies into the
-- working database (new typefaces, default books, backgrounds). Read only at run time.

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
  booklink    TEXT
);

CREATE TABLE susback (
  ID        INTEGER PRIMARY KEY,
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
