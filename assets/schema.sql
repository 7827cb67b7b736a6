-- The settings database: one row per theme in listas, one row per file of a
-- theme in paths. The installer creates qvsaver.mdb from this file.
-- Identities (ID, ImgID) are given by the engine, increase and are never
-- reused (AUTOINCREMENT). Booleans are stored as -1 (true) and 0 (false).
-- Colours are red + 256 * green + 65536 * blue.
--
-- Defaults of a fresh theme (the programs set only Usuario, NomLista and,
-- for added themes, actual): all 128 effects on, shown in random order;
-- 5 seconds a picture; pictures fitted keeping their proportions and shown
-- in random order; a black solid background; random colours from the dark
-- class when switched on; a horizontal gradient from dark blue (0,0,64) to
-- black; textures tiled; music repeated, in list order; no event sounds;
-- no date drawn on the pictures; pictures still between transitions.
-- Columns after Repetir_Midi came later: the manager adds them to an older
-- database when it first opens it (settings_upgrade.h lists them).
--
-- Text columns compared as names (theme names, key names) match without
-- regard to case; owner names and paths are case-sensitive, as on Linux.

PRAGMA journal_mode = DELETE;

CREATE TABLE listas (
  ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
  NomLista             TEXT    NOT NULL DEFAULT 'Quorvane' COLLATE NOCASE
                               CHECK (length(NomLista) <= 25),
  Usuario              TEXT    NOT NULL DEFAULT '',
  actual               INTEGER NOT NULL DEFAULT 0,
  intervalo            TEXT    NOT NULL DEFAULT '5',
  despliegue           INTEGER NOT NULL DEFAULT 2 CHECK (despliegue BETWEEN 0 AND 2),
  despliegue_aleatorio INTEGER NOT NULL DEFAULT -1,
  Efectos              TEXT    NOT NULL DEFAULT '11111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111',
  Efecto_Random        INTEGER NOT NULL DEFAULT -1,
  TipoFondo            INTEGER NOT NULL DEFAULT 0 CHECK (TipoFondo BETWEEN 0 AND 2),
  Color_Fondo          INTEGER NOT NULL DEFAULT 0
                               CHECK (Color_Fondo BETWEEN -2147483648 AND 2147483647),
  Colores_Aleatorios   INTEGER NOT NULL DEFAULT 0,
  color_intensidad     INTEGER NOT NULL DEFAULT 0 CHECK (color_intensidad BETWEEN 0 AND 3),
  Deg_Color1           INTEGER NOT NULL DEFAULT 4194304
                               CHECK (Deg_Color1 BETWEEN -2147483648 AND 2147483647),
  Deg_Color2           INTEGER NOT NULL DEFAULT 0
                               CHECK (Deg_Color2 BETWEEN -2147483648 AND 2147483647),
  Deg_direccion        INTEGER NOT NULL DEFAULT 0 CHECK (Deg_direccion BETWEEN 0 AND 2),
  Deg_aleatorio        INTEGER NOT NULL DEFAULT 0,
  TileStyle            INTEGER NOT NULL DEFAULT 2 CHECK (TileStyle BETWEEN 0 AND 2),
  wav1                 TEXT,
  wav2                 TEXT,
  wav3                 TEXT,
  Random_Midi          INTEGER NOT NULL DEFAULT 0,
  Repetir_Midi         INTEGER NOT NULL DEFAULT -1,
  Mostrar_Fecha        INTEGER NOT NULL DEFAULT 0,
  Paneo                INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX listas_owner ON listas (Usuario);

CREATE TABLE paths (
  ImgID    INTEGER PRIMARY KEY AUTOINCREMENT,
  ID       INTEGER NOT NULL DEFAULT 0,
  Keyname  TEXT    NOT NULL DEFAULT 'FILE' COLLATE NOCASE,
  FullPath TEXT    NOT NULL DEFAULT '',
  filename TEXT    NOT NULL DEFAULT ''
);

CREATE INDEX paths_theme ON paths (ID, Keyname, ImgID);
