#pragma once

// The states include the base under this name; the class itself is declared beside AutomateJdd,
// whose exported operations use its state numbers.
#include <helvo/EtatAutomateJdd.h>
