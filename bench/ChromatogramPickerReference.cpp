/*
 * Compiles one of two implementations of the same interface, chosen by MEVRICK_HAVE_OPENMS. With
 * it, the constructor copies the trace into an OpenMS chromatogram once and each Pick() runs the
 * picker on that copy; without it, stubs keep callers linking.
 */
#include "ChromatogramPickerReference.h"

#ifdef MEVRICK_HAVE_OPENMS

// OpenMS 3 names the picker PeakPickerChromatogram; 2.x, as Debian ships it, PeakPickerMRM.
#if __has_include(<OpenMS/ANALYSIS/OPENSWATH/PeakPickerChromatogram.h>)
#include <OpenMS/ANALYSIS/OPENSWATH/PeakPickerChromatogram.h>
using OpenMSPicker = OpenMS::PeakPickerChromatogram;
#else
#include <OpenMS/ANALYSIS/OPENSWATH/PeakPickerMRM.h>
using OpenMSPicker = OpenMS::PeakPickerMRM;
#endif
#include <OpenMS/KERNEL/MSChromatogram.h>

struct ChromatogramPickerReference::Data
{
    OpenMS::MSChromatogram Chromatogram;
    OpenMSPicker Picker;
};

ChromatogramPickerReference::ChromatogramPickerReference(const std::vector<double>& minutes,
                                                         const std::vector<double>& intensities)
    : m_data(std::make_unique<Data>())
{
    // The loop stops at the shorter of the two vectors. Minutes become seconds: 7.5 is stored as
    // 450.
    m_data->Chromatogram.reserve(minutes.size());
    for (size_t i = 0; i < minutes.size() && i < intensities.size(); ++i)
        m_data->Chromatogram.push_back(OpenMS::ChromatogramPeak(60.0 * minutes[i], intensities[i]));
}

ChromatogramPickerReference::~ChromatogramPickerReference() = default;

bool ChromatogramPickerReference::Available()
{
    return true;
}

size_t ChromatogramPickerReference::Pick()
{
    // A new output for each call, so that repeated picks do not accumulate.
    OpenMS::MSChromatogram picked;
    m_data->Picker.pickChromatogram(m_data->Chromatogram, picked);
    return picked.size();
}

#else

// Empty but still needed: the unique_ptr can only destroy a complete type.
struct ChromatogramPickerReference::Data
{
};

ChromatogramPickerReference::ChromatogramPickerReference(const std::vector<double>&, const std::vector<double>&) {}

ChromatogramPickerReference::~ChromatogramPickerReference() = default;

bool ChromatogramPickerReference::Available()
{
    return false;
}

size_t ChromatogramPickerReference::Pick()
{
    return 0;
}

#endif
