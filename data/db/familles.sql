-- Labels of the unit families (phrases 90901 to 90999 of DIAGPH). ECLAIRAGE has none on purpose.
BEGIN;
INSERT INTO FAMILLE_THESAU (FAMILLE, PHRASE) VALUES
    ('BSI', '@P90901-DIAGPH'),
    ('MOTEUR', '@P90902-DIAGPH'),
    ('BVA', '@P90903-DIAGPH'),
    ('ABS', '@P90904-DIAGPH'),
    ('AIRBAG', '@P90905-DIAGPH'),
    ('CLIM', '@P90906-DIAGPH'),
    ('RADIO', '@P90907-DIAGPH');
COMMIT;
