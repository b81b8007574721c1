/*
 * Refuses to save by default; a class that can be written must override this.
 */
#include "suite/methodmodel/CBaseIO.h"

int CBaseIO::SaveToDisk()
{
    SetError(FILE_ERROR_CANNOT_WRITE, QStringLiteral("this object cannot be saved"));
    return 0;
}
