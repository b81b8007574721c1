#pragma once

// Connects File > Print of the document to what lies above it: the rights service's signature
// record of the print right and the method report dialog of the pages.
void ConnectMethodPrinting();
