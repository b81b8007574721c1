/*
 * Answers whether a detector exists in a raw file and moves a spectrum pane and the session's
 * display options to a detector's labels.
 */
#include "preview/PreviewHelpers.h"

#include "document/CMevrickDoc.h"
#include "preview/DeviceLabels.h"
#include "services/CMevrickSession.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"

bool IsDetectorPresent(const CRawfile* raw, int deviceType)
{
    QList<int> devices;
    raw->EnumerateVirtualControllers(devices);
    return devices.contains(deviceType);
}

void ApplySpectrumLabels(CrawDisplaySet* spectrum, int deviceType)
{
    CMevrickSession* session = GetMevrickSession();
    CMevrickDoc* doc = GetMevrickDoc();
    // The document remembers the last device, so repeated refreshes neither overwrite labels
    // changed since nor save the options again.
    if (!session || !doc || doc->GetPreviewState().m_nPreviewDevice == deviceType)
        return;
    doc->GetPreviewState().m_nPreviewDevice = deviceType;
    const DeviceLabelDefaults d = GetDeviceLabelDefaults(deviceType);
    CspecDisplay& spec = spectrum->m_specDisplay;
    spec.m_bLabelFromDetector[0] = spec.m_bLabelFromDetector[1] = d.labelFromDetector;
    spec.m_bScaling[0] = spec.m_bScaling[1] = d.scaling == 0 ? 1 : 0;
    spec.SetYAxisName(0, d.userLabel);
    // The axis names must be in the session's options before the save below, or the old names
    // would be stored.
    session->GetSpecDisplayOptions().xAxesName = spec.SetXLabelString(deviceType);
    session->GetSpecDisplayOptions().yAxesName = d.userLabel;
    session->SaveDisplayOptions();
}
