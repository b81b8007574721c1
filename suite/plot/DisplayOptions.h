#pragma once

#include "framework/Types.h"

// The display-option records of the chromatogram and spectrum displays, handed to and from the
// displays whole. Colours are 0x00BBGGRR values. Zoom ranges and the chromatogram label
// decimals are remembered here but never stored with the options.
struct ChroDisplayOptions
{
    int overlay = 0;
    double elevation = 0.0;
    double skew = 0.0;
    int backdrop = 0;
    DWORD backColor = 0;
    DWORD traceColor[8] = {};
    int labelTime = 0;
    int labelScan = 0;
    int labelBase = 0;
    int labelArea = 0;
    int labelSN = 0;
    int labelHeight = 0;
    int labelRotate = 0;
    int labelBoxed = 0;
    int labelOffset = 0;
    double labelOffsetDigits = 0.0;
    int labelFlags = 0;
    double labelThreshold = 0.0;
    double zoomLow = 0.0;
    double zoomHigh = 0.0;
    int autoZero = 0;
    int normalMode = 0;
    int style = 0;
    CString xAxesName;
    CString yAxesName;
    int xNamed = 0;
    int yNamed = 0;
    int xOffset = 0;
    int yOffset = 0;
    int split = 0;
    int splits = 0;
    int labelDecimals = 0;
};

struct SpecDisplayOptions
{
    int overlay = 0;
    double elevation = 0.0;
    double skew = 0.0;
    int backdrop = 0;
    DWORD backColor = 0;
    int labelMass = 0;
    int labelDecimals = 0;
    int labelRotate = 0;
    int labelBoxed = 0;
    int labelOffset = 0;
    double labelOffsetDigits = 0.0;
    int labelFlags = 0;
    double labelThreshold = 0.0;
    int style = 0;
    DWORD profileColor = 0;
    DWORD zeroColor = 0;
    DWORD hundredColor = 0;
    DWORD regularColor = 0;
    DWORD saturatedColor = 0;
    double zoomLow = 0.0;
    double zoomHigh = 0.0;
    int autoZero = 0;
    int normalMode = 0;
    int scaleAllSame = 0;
    CString xAxesName;
    CString yAxesName;
    CString zAxesName;
    int xNamed = 0;
    int yNamed = 0;
    int zNamed = 0;
    int xOffset = 0;
    int yOffset = 0;
    int split = 0;
    int splits = 0;
};
