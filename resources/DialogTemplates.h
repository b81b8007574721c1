#pragma once

// Registers every dialog template of the program with the class-library layer (idempotent).
void RegisterProgramTemplates();
