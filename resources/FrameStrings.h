#pragma once

// Registers the strings of the main frame, its bars, the pages' shared buttons and the
// switchable warnings (idempotent).
void RegisterFrameStrings();
