#pragma once

#include <QChar>

// The separator between the entries of a list the user types (ranges, element symbols): ",".
// Every field and every pick that joins entries asks here, so that they all agree.
QChar KC_GetListSeparator();
