#pragma once

// The reference of the detection benchmark: OpenMS's chromatogram picker behind a plain
// interface, so that its headers (and the Qt 5 they include) stay out of the files that include
// Qt 6. Built only when the benchmark finds OpenMS; otherwise Available() is false and Pick() finds
// nothing.

#include <memory>
#include <vector>

class ChromatogramPickerReference
{
public:
    // The trace as our detectors get it: retention times in minutes, intensities. The picker is
    // given the times in seconds, the unit its default parameters are meant for.
    ChromatogramPickerReference(const std::vector<double>& minutes, const std::vector<double>& intensities);
    ~ChromatogramPickerReference();

    static bool Available();

    // Picks the peaks with the picker's default parameters; the number of peaks found.
    size_t Pick();

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};
