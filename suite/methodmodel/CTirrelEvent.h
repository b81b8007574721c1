#pragma once

// One event of the event-driven integrator: at a time (timed event) or from the start (initial
// event, Timed 0 and Time 0) it sets a value of the integrator.
struct CTirrelEvent
{
    int OpCode = 0;
    int Timed = 1;        // 0 for an initial event
    double Time = 0.0;    // minutes
    double Value = 0.0;
    double Value2 = 0.0;

    bool operator==(const CTirrelEvent&) const = default;
};
