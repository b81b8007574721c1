#pragma once

// The hourglass for the life of the object. Counts its uses so that tests can tell that a long
// operation ran under it.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    static int ActiveCount();
    static int TotalCount();
};
