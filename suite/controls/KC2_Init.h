#pragma once

// Initialises the controls library once at start-up.
void KC2_Init();
