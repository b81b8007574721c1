#pragma once

#include "framework/Types.h"

class COcxGrid;

// What the grids of the Programs and Reports pages share.

// Redraws the active row after a change made outside the grid's own cell editing, and reads
// every cell again (which also lets the grid back its new row with a default entry).
BOOL RefreshActiveRow(COcxGrid* grid);

// A typed template name: the form the cell shows and the form stored, which always carries the
// hidden extension (".grd").
void SplitTemplateExtension(const CString& text, const CString& extension, CString& shown, CString& stored);

// The Save As list of both report grids, by stored value; empty outside it.
CString GetSaveAsText(int value);
int SaveAsCount();

// The text of the warning about a file that does not exist ("The file '%s' ...").
CString FileMissingText(const CString& path);
bool FileExistsOnComputer(const CString& path);
