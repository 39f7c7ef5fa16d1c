/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include <tracerec/CTraceItem.h>

CTraceItem::~CTraceItem() = default;
