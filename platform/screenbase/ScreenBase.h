#pragma once

// Everything the library takes from the screen base library.
#include <screenbase/ActiveMessage.h>
#include <screenbase/CDlgTele.h>
#include <screenbase/CTeleCtrl.h>
#include <screenbase/C_RTWndBase.h>
#include <screenbase/CodesTouches.h>
#include <screenbase/DisplayText.h>
#include <screenbase/DoDlgMenu.h>
#include <screenbase/Key.h>
#include <screenbase/SCREENBASE_GlobalExternalData.h>
#include <screenbase/SetOfKey.h>
