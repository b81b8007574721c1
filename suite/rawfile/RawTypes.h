#pragma once

// Detector kinds and trace kinds as the method's detector and trace fields number them, and the
// range record of a trace. The constants live in namespaces of their own so that they can sit
// beside the method model's enumerations of the same numbers without clashing.

namespace RawDevice {
// A raw file's data objects ("virtual controllers") are of these kinds.
enum : int {
    None = -1,
    MS = 0,        // mass spectra
    Analog = 1,    // analog inputs
    A2DCard = 2,   // A/D converter card inputs
    PDA = 3,       // photodiode-array (UV/Vis) spectra
    Channel = 4,   // single-wavelength UV channels
};
}

namespace RawTrace {
// Trace types. 0 and 21 sum the signal inside the ranges, 1 and 22 take the whole signal,
// 2 and 23 take the largest value inside the ranges (the whole scan when there are none);
// 11-14, 31-34 and 41-44 are the channels 1 to 4 of the analog, UV channel and A/D card detectors.
enum : int {
    MassRange = 0,
    TIC = 1,
    BasePeak = 2,
    WavelengthRange = 21,
    TotalScan = 22,
    SpectrumMax = 23,
    AnalogFirst = 11, AnalogLast = 14,
    ChannelFirst = 31, ChannelLast = 34,
    A2DFirst = 41, A2DLast = 44,
};

// How a second trace is combined with the first one.
enum Operator : int { NoOperator = 0, Minus = 1, Plus = 2 };

// The detector kind a trace type belongs to, RawDevice::None for a type that has no meaning here.
int DeviceOfTraceType(int traceType);
// The controller (channel number, from 1) a trace type reads; 1 for the spectral detectors.
int ControllerOfTraceType(int traceType);
}

// One (low, high) range of masses (m/z) or wavelengths (nm); both ends belong to the range.
struct CRawMassRange
{
    double Low = 0.0;
    double High = 0.0;
    bool operator==(const CRawMassRange&) const = default;
};
