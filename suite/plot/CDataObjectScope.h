#pragma once

#include "suite/rawfile/CRawfile.h"

// Makes a detector's data current in a raw file for the length of a read and puts back what was
// current before, so that a display reading scans leaves the raw file as it found it.
class CDataObjectScope
{
public:
    // Without a device, only what is current is kept.
    explicit CDataObjectScope(CRawfile& raw, int deviceType = -1) : m_raw(raw)
    {
        if (const CRawDataObject* current = raw.GetCurrentDataObject()) {
            m_device = current->DeviceType();
            m_controller = current->ControllerIndex();
        }
        m_ok = deviceType < 0 || raw.SetVirtualDataObject(deviceType);
    }
    ~CDataObjectScope()
    {
        if (m_device >= 0)
            m_raw.SetVirtualDataObject(m_device, m_controller);
    }
    CDataObjectScope(const CDataObjectScope&) = delete;
    CDataObjectScope& operator=(const CDataObjectScope&) = delete;

    // Whether the detector asked for has data in the raw file.
    bool ok() const { return m_ok; }

private:
    CRawfile& m_raw;
    int m_device = -1;
    int m_controller = 1;
    bool m_ok = false;
};
