#pragma once

class CRuntimeClass;

// One pane of a splitter layout record: its position word, the class of the view it holds and
// its share of the splitter; the other words are kept as the callers give them.
struct StaticSplitterPane
{
    int nPosition;
    const CRuntimeClass* pViewClass;
    float fShare;
    int nCreate;
    int nReserved[3];
    int nSize[2];
};

// A two-pane splitter layout record, as the frame describes a page with a preview: the first
// pane is the page, the second the preview, each with its share (0.6 and 0.4). The panes are
// stacked, the first on top. A default-constructed record holds the splitter library's defaults.
struct StaticSplitterStruct
{
    int nFirstWord = 0;
    StaticSplitterPane panes[2] = {
        {2, nullptr, 100.0f, 1, {0, 0, 0}, {-1, -1}},
        {3, nullptr, 100.0f, 1, {0, 0, 0}, {-1, -1}},
    };
};
