#pragma once

#include "framework/CDocument.h"

#include <memory>

class CComponentIO;
class CPeakDetection;
class CPeakOptions;
class CProcMethod;
class CRawfile;
class CRsltFile;

// The single method document: owns the open method for the life of one open method.
class CMevrickDoc : public CDocument
{
public:
    CMevrickDoc();
    ~CMevrickDoc() override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const CString& path) override;
    void OnCloseDocument() override;
    void DeleteContents() override;

    CProcMethod* GetProcMethod() const { return m_pMethod.get(); }

    // The switchable-warning mask of the application (usable before a document exists).
    static BOOL IsWarningBitSet(DWORD bits);
    static void SetWarningBits(DWORD bits);
    static void ToggleWarningBits(DWORD bits);
    static void ClearWarningBits(DWORD bits);
    static void SetWarningBit(DWORD bits, BOOL on);
    static void ResetWarnings();
    static BOOL AreAllWarningsEnabled();
    // The one dispatcher of the switchable warnings: 0 shown and accepted, 1 shown and
    // cancelled, 2 not shown. It lives with the warning boxes (frame/).
    static int ShowWarning(DWORD bit, const CString& text = CString());

    int GetRTPrecision() const { return m_nRTPrecision; }
    int GetViewSet() const { return m_nViewSet; }
    void SetCurrentPage(int page) { m_nCurrentPage = page; }
    int GetCurrentPage() const { return m_nCurrentPage; }

    // The method and what the pages and previews share (owned pointers are held by the
    // document; see the unique_ptr members below for the owned objects).
    CRawfile* m_pRawFile = nullptr;
    CRsltFile* m_pResultFile = nullptr;
    CProcMethod* m_pTestMethod = nullptr;
    CComponentIO* m_pDefaultComponent = nullptr;
    CComponentIO* m_pCurrentComponent = nullptr;
    CComponentIO* m_pWorkingComponent = nullptr;
    CPeakDetection* m_pQualPeakDetectionCopy = nullptr;   // not owned
    CStringArray m_saFilters;
    int m_bQualDetectionPending = 1;
    int m_bQuanDetectionPending = 1;
    BYTE m_bChromatographyKnown = 1;
    int m_nViewSet = 0;
    int m_nCurrentPage = 0;
    double m_dRawTimeLow = 0.0;
    double m_dRawTimeHigh = 0.0;
    double m_dPickedRanges[4] = {0.0, 0.0, 0.0, 0.0};
    CPeakOptions* m_pPeakOptions = nullptr;
    int m_dwPreviewFlags = 0;
    int m_bOpenRawFilePending = 0;
    int m_nPeakDetectionAlgorithm = 0;
    int m_nRTPrecision = 2;
    int m_nMassPrecision = 2;
    double m_dMassResolution = 0.0;
    int m_nMassResolutionUnit = 0;
    int m_nPreviewTraceState = -1;
    int m_nPreviewDevice = -1;
    double m_dChroZoomLow = 0.0;
    double m_dChroZoomHigh = 0.0;
    double m_dSpecZoomLow = 0.0;
    double m_dSpecZoomHigh = 0.0;
    double m_dSpectrumTime = 0.0;
    int m_bPreviewPickMode = 0;
    double m_dQualTimeLow = 0.0;
    double m_dQualTimeHigh = 0.0;
    BYTE m_bSpectrumPicked = 0;
    int m_nQualScanCount = 0;
    int m_nPreviewClickState = 0;
    int m_bFocusFromComponentList = 0;
    BOOL m_bReadOnly = false;
    CStringArray m_saSignatureList1, m_saSignatureList2, m_saSignatureList3, m_saSignatureList4;

private:
    std::unique_ptr<CProcMethod> m_pMethod;
};
