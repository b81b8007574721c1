/*
 * Stateless helpers for the grids: reloading the active row, splitting template names, naming Save
 * As values and reporting absent files.
 */
#include "programs_reports/GridSupport.h"

#include "framework/CStringTable.h"
#include "resources/ResourceIds.h"
#include "suite/grid/COcxGrid.h"

#include <QFileInfo>

namespace {
const char* const kSaveAs[] = {"None", "Text", "Doc", "HTML", "PDF", "RTF", "XLS"};
}

BOOL RefreshActiveRow(COcxGrid* grid)
{
    int row = 0, col = 0;
    // The position is read before the reload and set again after it, so the user stays on the same
    // cell.
    grid->OcxGetActiveCell(row, col);
    grid->OnOcxRowChange(row, true);
    grid->InitializeColumnCells(grid->OcxGetSheet());
    grid->OcxSetActiveCell(row, col);
    return true;
}

void SplitTemplateExtension(const CString& text, const CString& extension, CString& shown, CString& stored)
{
    // With extension ".grd", "Area.GRD" shows "Area" and is stored as typed, while "Area" is
    // stored as "Area.grd".
    if (text.endsWith(extension, Qt::CaseInsensitive)) {
        shown = text.left(text.size() - extension.size());
        stored = text;
    } else {
        shown = text;
        stored = text + extension;
    }
}

CString GetSaveAsText(int value)
{
    // The stored value indexes kSaveAs, so its order must not change: 4 gives "PDF", while -1 or 7
    // gives an empty string.
    return value >= 0 && value < SaveAsCount() ? QString::fromLatin1(kSaveAs[value]) : CString();
}

int SaveAsCount() { return int(std::size(kSaveAs)); }

CString FileMissingText(const CString& path)
{
    // The path is put in as text, never used as a format.
    return AfxLoadString(IDS_FILE_NOT_ON_COMPUTER).replace(QLatin1String("%s"), path);
}

bool FileExistsOnComputer(const CString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }
