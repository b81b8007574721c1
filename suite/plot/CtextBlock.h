#pragma once

#include "framework/Types.h"

class CRawfile;

// The heading of a preview: lines of text naming the raw file on show.
class CtextBlock
{
public:
    void Clear() { m_lines.clear(); }
    void AddLine(const CString& line) { m_lines << line; }
    const CStringArray& Lines() const { return m_lines; }
    CString Text() const { return m_lines.join(QStringLiteral("   ")); }

private:
    CStringArray m_lines;
};

// Fills the heading from the raw file: its name, sample and acquisition time.
void RawFillHeading(CtextBlock& block, const CRawfile* rawfile);
