/*
 * Sorts trace type numbers into detector kinds, then derives the controller number from the kind,
 * so both functions agree on which numbers are valid.
 */
#include "suite/rawfile/RawTypes.h"

namespace RawTrace {

int DeviceOfTraceType(int traceType)
{
    switch (traceType) {
    case MassRange:
    case TIC:
    case BasePeak:
        return RawDevice::MS;
    case WavelengthRange:
    case TotalScan:
    case SpectrumMax:
        return RawDevice::PDA;
    default:
        break;
    }
    if (traceType >= AnalogFirst && traceType <= AnalogLast)
        return RawDevice::Analog;
    if (traceType >= ChannelFirst && traceType <= ChannelLast)
        return RawDevice::Channel;
    if (traceType >= A2DFirst && traceType <= A2DLast)
        return RawDevice::A2DCard;
    return RawDevice::None;
}

int ControllerOfTraceType(int traceType)
{
    switch (DeviceOfTraceType(traceType)) {
    // Each offset is one below the kind's first type, so 12 gives analog channel 2 and 31 gives UV
    // channel 1.
    case RawDevice::Analog: return traceType - 10;
    case RawDevice::Channel: return traceType - 30;
    case RawDevice::A2DCard: return traceType - 40;
    // Types without a detector also end here and get 1.
    default: return 1;
    }
}

}
