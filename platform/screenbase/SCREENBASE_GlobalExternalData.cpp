/*
 * Builds the shared data on first use; later calls return the same object.
 */
#include <screenbase/SCREENBASE_GlobalExternalData.h>

SCREENBASE_GlobalExternalData& SCREENBASE_GlobalExternalData::gObj() {
    static SCREENBASE_GlobalExternalData donnees;
    return donnees;
}
