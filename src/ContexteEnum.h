#pragma once

// The kind of a context value. The values serve as indexes and loop bounds: 0 to 4 are the
// measured kinds, 5 the SEV data.
enum ContexteEnum {
    TENSION_BATTERIE = 0,
    VITESSE_VEHICULE = 1,
    TEMP_EAU = 2,
    TEMP_EXTERIEUR = 3,
    REGIME = 4,
    DONNEES_SEV = 5
};
