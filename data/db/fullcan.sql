-- Sample FullCAN fault database for two vehicles. The host passes the vehicle name and the
-- association text (entries "family:ECU name" separated by '|'; NEW_VERSION stands for no ECU
-- name). With these two texts every unit of the vehicle is named in its association text:
--
--   BERLINE_2010     BSI:NEW_VERSION|MOTEUR:CMM_V2|BVA:AL4|ABS:NEW_VERSION|AIRBAG:NEW_VERSION|CLIM:NEW_VERSION|RADIO:NEW_VERSION|
--   UTILITAIRE_2012  BSI:NEW_VERSION|MOTEUR:CMM_V1|ABS:NEW_VERSION|AIRBAG:NEW_VERSION|
--
-- Labels are phrases 90101 to 90199 of DIAGPH; see README-samples.md for what each case shows.
BEGIN;
INSERT INTO FULLCAN_FAMILLE (VEHICULE, UCE, FAMILLE) VALUES
    ('BERLINE_2010', '12', 'BSI'),
    ('BERLINE_2010', '07', 'MOTEUR'),
    ('BERLINE_2010', '2C', 'BVA'),
    ('BERLINE_2010', '08', 'ABS'),
    ('BERLINE_2010', '02', 'AIRBAG'),
    ('BERLINE_2010', '1E', 'CLIM'),
    ('BERLINE_2010', '84', 'RADIO'),
    ('BERLINE_2010', '0A', 'ECLAIRAGE'),
    ('UTILITAIRE_2012', '12', 'BSI'),
    ('UTILITAIRE_2012', '07', 'MOTEUR'),
    ('UTILITAIRE_2012', '08', 'ABS'),
    ('UTILITAIRE_2012', '02', 'AIRBAG');

INSERT INTO FULLCAN_LIBELLE (VEHICULE, UCE, CODE_DEFAUT, ECU, PHRASE) VALUES
    -- Known on the body computer.
    ('BERLINE_2010', '12', '0101', '', '@P90101-DIAGPH'),
    ('BERLINE_2010', '12', '0102', '', '@P90102-DIAGPH'),
    ('BERLINE_2010', '12', '0103', '', '@P90103-DIAGPH'),
    ('BERLINE_2010', '12', '8104', '', '@P90104-DIAGPH'),
    ('BERLINE_2010', '12', 'C105', '', '@P90105-DIAGPH'),
    -- Logged three times with the same variables: the summary of the quantity list.
    ('BERLINE_2010', '12', '0106', '', '@P90106-DIAGPH'),
    -- Known only on a satellite: 0201 logged by "12" is found on "07".
    ('BERLINE_2010', '07', '0201', 'CMM_V2', '@P90111-DIAGPH'),
    -- One label per engine ECU version: CMM_V2 on BERLINE_2010, CMM_V1 on UTILITAIRE_2012.
    ('BERLINE_2010', '07', '0202', 'CMM_V1', '@P90112-DIAGPH'),
    ('BERLINE_2010', '07', '0202', 'CMM_V2', '@P90113-DIAGPH'),
    ('BERLINE_2010', '07', '0701', 'CMM_V2', '@P90114-DIAGPH'),
    -- Two satellites with different labels: no label, unit "12".
    ('BERLINE_2010', '08', '0301', '', '@P90121-DIAGPH'),
    ('BERLINE_2010', '1E', '0301', '', '@P90122-DIAGPH'),
    -- Two satellites with the same label: that label, unit "12".
    ('BERLINE_2010', '2C', '0401', 'AL4', '@P90131-DIAGPH'),
    ('BERLINE_2010', '84', '0401', '', '@P90131-DIAGPH'),
    -- Known only on "2C".
    ('BERLINE_2010', '2C', '0501', 'AL4', '@P90141-DIAGPH'),
    ('BERLINE_2010', '08', '0801', '', '@P90151-DIAGPH'),
    -- Two labels for one fault: no label.
    ('BERLINE_2010', '84', '0902', '', '@P90161-DIAGPH'),
    ('BERLINE_2010', '84', '0902', '', '@P90162-DIAGPH'),
    -- A unit whose family has no label: the unit label is its code.
    ('BERLINE_2010', '0A', '0A01', '', '@P90171-DIAGPH'),

    ('UTILITAIRE_2012', '12', '0101', '', '@P90101-DIAGPH'),
    ('UTILITAIRE_2012', '12', '0106', '', '@P90106-DIAGPH'),
    ('UTILITAIRE_2012', '07', '0202', 'CMM_V1', '@P90112-DIAGPH'),
    ('UTILITAIRE_2012', '07', '0202', 'CMM_V2', '@P90113-DIAGPH'),
    ('UTILITAIRE_2012', '08', '0201', '', '@P90115-DIAGPH'),
    ('UTILITAIRE_2012', '02', '0301', '', '@P90123-DIAGPH');
COMMIT;
