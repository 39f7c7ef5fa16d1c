#pragma once

#include <helvo/Evenement.h>

// The events present in both arrays (by identity), in the order of the shorter one; b is walked
// when both hold as many events.
TableauEvenements intersecter(const TableauEvenements& a, const TableauEvenements& b);
