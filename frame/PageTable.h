#pragma once

#include "framework/Types.h"

#include <vector>

class CRuntimeClass;

// What a page command does, page by page: its menu, the page index it records, its views, the
// current pages from which only the page pane is replaced, the page bookkeeping, the
// broadcasts, and the steps only some pages take.
enum class PageBroadcast { None, HintOneWithRawFile, HintOneThenHintZero };

struct PageShortcut
{
    int current;                        // the current page recorded by the frame
    const CRuntimeClass* replaced;      // the view that goes
};

struct PageEntry
{
    UINT id;
    UINT menu;
    int index;                          // the document's page index; -1 leaves it unchanged
    const CRuntimeClass* page;
    const CRuntimeClass* preview;       // nullptr: the page alone
    std::vector<PageShortcut> shortcuts;
    int recorded, previous, next;
    PageBroadcast broadcast;
    bool recordHeight;
    UINT viewMenuItem;
    bool initViewButtons;               // the view bar's icons, at the first Quan page
    bool hidesComponentList;
    bool showsComponentList;            // shows it again when the user wants it
    bool setsPreviewFlags;
};

const std::vector<PageEntry>& PageTable();
const PageEntry* FindPage(UINT id);
