#pragma once

// Registers the program's string table with the class-library layer (idempotent).
void RegisterProgramStrings();
