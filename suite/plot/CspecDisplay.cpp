/*
 * Turns a scan number or a time into the masses and intensities held for drawing, and answers the
 * X range and axis texts that go with them. ShowTime only finds a scan number and passes it to
 * ShowScan, which alone replaces the held scan. Both ShowScan and SetSpecEnhance finish in
 * UpdateEnhancement, so the overlay follows a change of scan as well as a change of settings.
 */
#include "suite/plot/CspecDisplay.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/plot/CDataObj.h"
#include "suite/plot/CDataObjectScope.h"
#include "suite/rawfile/CRawfile.h"

#include <algorithm>

CspecDisplay::CspecDisplay()
{
    m_options.backColor = 0x00FFFFFF;
    m_options.labelMass = 1;
    m_options.labelDecimals = 2;
    m_options.labelOffsetDigits = 1.0;
    m_options.labelThreshold = 5.0;
    m_options.profileColor = 0x00A02000;
    m_options.zeroColor = 0x00808080;
    m_options.hundredColor = 0x000000C0;
    m_options.regularColor = 0x00A02000;
    m_options.saturatedColor = 0x000000FF;
    m_options.zoomLow = 0.0;
    m_options.zoomHigh = 100.0;
    m_options.xAxesName = QStringLiteral("m/z");
    m_options.yAxesName = QStringLiteral("Relative Abundance");
    m_options.zAxesName = QStringLiteral("Time (min)");
    m_options.xNamed = 1;
    m_options.yNamed = 1;
}

int CspecDisplay::DetectorType(int) const { return ShownDetector(); }

// A detector set explicitly wins, 0 included; -1 means that neither a setting nor a data object
// names one.
int CspecDisplay::ShownDetector() const
{
    if (m_nDetector >= 0)
        return m_nDetector;
    return m_pData ? m_pData->DetectorType() : -1;
}

BOOL CspecDisplay::ShowScan(int scan)
{
    CRawfile* raw = m_pData ? m_pData->Rawfile() : nullptr;
    const int device = ShownDetector();
    if (!raw || raw->IsError() || (device != 0 && device != 3))
        return false;
    const CDataObjectScope keep(*raw);
    if (!raw->SetVirtualDataObject(device))
        return false;
    std::unique_ptr<CRawScan> data = raw->GetScan(scan);
    if (!data)
        return false;
    // Members change only once the scan has been read, so a failed call keeps the previous scan.
    // The time must be stored before UpdateEnhancement, which looks up the peak by it.
    m_nScan = scan;
    m_dScanTime = data->StartTime();
    m_dScanLow = data->LowMass();
    m_dScanHigh = data->HighMass();
    m_masses = data->Masses();
    m_intensities = data->Intensities();
    UpdateEnhancement();
    return true;
}

BOOL CspecDisplay::ShowTime(double time, const CFilter* filter)
{
    CRawfile* raw = m_pData ? m_pData->Rawfile() : nullptr;
    const int device = ShownDetector();
    if (!raw || raw->IsError() || (device != 0 && device != 3))
        return false;
    int scan = -1;
    {
        const CDataObjectScope keep(*raw);
        if (!raw->SetVirtualDataObject(device))
            return false;
        scan = raw->FindScanPosition(time);
        // A filter passed in replaces the display's own even when its text is empty, which then
        // means no filtering.
        const CString text = (filter ? *filter : m_filter).FilterText();
        if (scan > 0 && !text.isEmpty() && device == 0) {
            // The nearest scan that passes the filter, on either side.
            const int before = raw->GetPrevScanIndex(scan + 1, text);
            // Searching from one scan beyond on each side keeps the found scan itself a candidate.
            // For time 5.00 with matches at 4.90 and 5.04, 0.04 < 0.10 picks the later; a tie
            // picks the earlier. Without a match on either side the negative result ends in FALSE.
            const int after = raw->GetNextScanIndex(scan - 1, text);
            if (before < 0 || (after > 0 && raw->StartTime(after) - time < time - raw->StartTime(before)))
                scan = after;
            else
                scan = before;
        }
    }
    return scan > 0 && ShowScan(scan);
}

void CspecDisplay::SetSpecEnhance(int on, const CRsltFile* resultFile, const CProcMethod* method)
{
    m_bSpecEnhance = on;
    m_enhancePeaks.clear();
    // Without a method, default settings and 2 decimals apply; without a result file the peak list
    // stays empty.
    m_enhanceSettings = method ? method->GetSpecEnhanceOptions()->Record() : SpecEnhanceRecord();
    m_nEnhanceDecimals = method ? method->GetPeakDetection()->Record().MassPrecision : 2;
    if (auto* result = const_cast<CRsltFile*>(resultFile)) {
        POSITION pos = result->GetStartPosition(CRsltFile::GENERIC_PEAKS);
        while (pos) {
            CString key;
            CPeak* peak = nullptr;
            result->GetNextAssoc(CRsltFile::GENERIC_PEAKS, pos, key, peak);
            if (peak)
                m_enhancePeaks.push_back(peak->Record());
        }
    }
    UpdateEnhancement();
}

void CspecDisplay::UpdateEnhancement()
{
    // Cleared first, so that an early return cannot leave the previous scan's overlay in place.
    m_enhanced = {};
    CRawfile* raw = m_pData ? m_pData->Rawfile() : nullptr;
    if (!m_bSpecEnhance || !raw || !HasScan() || ShownDetector() != 0)
        return;
    if (!EnhanceSpectrum(*raw, m_enhanceSettings, m_enhancePeaks, m_nEnhanceDecimals, m_dScanTime, m_enhanced))
        m_enhanced = {};
}

void CspecDisplay::SetYAxisName(int index, const CString& name)
{
    if (index == 0)
        m_yAxisName = name;
}

CString CspecDisplay::YAxisName() const { return m_yAxisName.isEmpty() ? m_options.yAxesName : m_yAxisName; }

CString CspecDisplay::SetXLabelString(int detectorType)
{
    m_xAxisName = detectorType == 3 ? QStringLiteral("Wavelength (nm)") : QStringLiteral("m/z");
    return m_xAxisName;
}

// The options' text serves only until SetXLabelString has stored a name.
CString CspecDisplay::XAxisName() const { return m_xAxisName.isEmpty() ? m_options.xAxesName : m_xAxisName; }

// Accepts the bounds in either order (800, 200 becomes 200 to 800) and ends full-range mode.
void CspecDisplay::SetXRange(double low, double high)
{
    if (high < low)
        std::swap(low, high);
    m_dXLow = low;
    m_dXHigh = high;
    m_bFull = false;
}

void CspecDisplay::GetXRange(double& low, double& high) const
{
    // Full range is worked out at each call, so it follows a change of detector or scan.
    if (m_bFull) {
        GetMassLimits(low, high);
        return;
    }
    low = m_dXLow;
    high = m_dXHigh;
}

void CspecDisplay::GetMassLimits(double& low, double& high) const
{
    low = high = 0.0;
    CRawfile* raw = m_pData ? m_pData->Rawfile() : nullptr;
    const int device = ShownDetector();
    if (raw && (device == 0 || device == 3))
        if (const CRawDataObject* object = raw->GetVirtualDataObject(device)) {
            low = object->GetRunHeader().LowMass();
            high = object->GetRunHeader().HighMass();
        }
    // An empty header range, such as 0 to 0, gives way to the held scan's window; with no scan
    // either, it is returned as it is.
    if (high <= low && HasScan()) {
        low = m_dScanLow;
        high = m_dScanHigh;
    }
}
