/*
 * Returns a fixed comma, whatever the system's locale says.
 */
#include "suite/controls/KC_ListSeparator.h"

QChar KC_GetListSeparator() { return QLatin1Char(','); }
