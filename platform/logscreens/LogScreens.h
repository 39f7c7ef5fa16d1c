#pragma once

// Everything the library takes from the fault-log screen library.
#include <logscreens/AffichageContexte.h>
#include <logscreens/AffichageJDD.h>
#include <logscreens/AffichageJDDFullCan.h>
#include <logscreens/IhmContextFullCan.h>
#include <logscreens/TFenetreJDD.h>
#include <logscreens/TFenetreJDDFullCan.h>
#include <logscreens/TJDD_CA.h>
