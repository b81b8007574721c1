#pragma once

// Gives the warning service the boxes of the switchable warnings (the application does it once,
// when it is made).
void RegisterWarningBoxes();
