/*
 * Has an empty body, so calling it changes nothing.
 */
#include "suite/controls/KC2_Init.h"

void KC2_Init() {}
