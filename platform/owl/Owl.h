#pragma once

// Everything the library takes from the window framework.
#include <owl/TApplication.h>
#include <owl/TArrayAsVector.h>
#include <owl/TColor.h>
#include <owl/TModule.h>
#include <owl/TSize.h>
#include <owl/TWindow.h>
