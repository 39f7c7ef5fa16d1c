-- Tables of the fault databases. One file may hold all of them (helvo --db FILE), or the host
-- settings may name one file per database (baseDefauts, baseFullCan, baseThesau).
--
-- Codes are compared without case: the LID text "0x1a" also finds "0x1A", the FullCAN unit
-- "2c" also finds "2C".

-- Classic fault table, named by the host (here JDD_DEFAUTS). One record per fault, keyed by
-- the LID written as "0x" and lower-case hexadecimal digits and the absolute number. PHRASE is
-- the fault label (a phrase reference), GROUPE the context group letter 'A' to 'F' (empty: 'A').
-- FAMILLE is kept for the host and not used by the lookup.
CREATE TABLE JDD_DEFAUTS (
    LID         TEXT    NOT NULL COLLATE NOCASE,
    NUM_ABSOLU  INTEGER NOT NULL,
    CODE_DEFAUT TEXT    NOT NULL DEFAULT '',
    FAMILLE     TEXT    NOT NULL DEFAULT '',
    PHRASE      TEXT    NOT NULL DEFAULT '',
    GROUPE      TEXT    NOT NULL DEFAULT ''
);
-- Not unique: a key with several records is reported and its first record used.
CREATE INDEX JDD_DEFAUTS_CLE ON JDD_DEFAUTS (LID, NUM_ABSOLU);

-- FullCAN: the family of each control unit of a vehicle, as the association text names it.
CREATE TABLE FULLCAN_FAMILLE (
    VEHICULE TEXT NOT NULL,
    UCE      TEXT NOT NULL COLLATE NOCASE,  -- two hexadecimal digits, "12" the body computer
    FAMILLE  TEXT NOT NULL,
    PRIMARY KEY (VEHICULE, UCE)
);

-- FullCAN: the labels of the faults of each unit. ECU is empty for a label of every version of
-- the unit, or names the version (from the association text) that the label belongs to. A
-- lookup with an ECU name only counts the records of that name; a fault with more than one
-- matching record has no label.
CREATE TABLE FULLCAN_LIBELLE (
    VEHICULE    TEXT NOT NULL,
    UCE         TEXT NOT NULL COLLATE NOCASE,
    CODE_DEFAUT TEXT NOT NULL COLLATE NOCASE,  -- four hexadecimal digits, "C001"
    ECU         TEXT NOT NULL DEFAULT '',
    PHRASE      TEXT NOT NULL
);
-- The key leaves ECU out: the records of one fault then come in the order they were stored, which
-- the lookup needs, without a sort at every lookup.
CREATE INDEX FULLCAN_LIBELLE_CLE ON FULLCAN_LIBELLE (VEHICULE, UCE, CODE_DEFAUT);

-- Labels of the unit families (the unit label of FullCAN events).
CREATE TABLE FAMILLE_THESAU (
    FAMILLE TEXT NOT NULL PRIMARY KEY,
    PHRASE  TEXT NOT NULL
);
