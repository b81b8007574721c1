#pragma once

#include "document/CExactFieldValues.h"
#include "resources/QualControlIds.h"
#include "suite/controls/CKC_Dialog.h"
#include "suite/methodmodel/CPeakDetection.h"

// "Halvard Advanced Chromatogram Options" (template 6598), opened by the qualitative
// identification page under the Halvard algorithm: the peak identification (spectrum or highest
// peak, the minimum masses and percentage of masses found, the minimum peak height), the peak
// edge S/N cutoff, how noise is reported, the peak apex window and filter, the valley rise and
// S/N, and the background recomputation interval and scan count.
//
// It edits its own copy of the page's working copy, with the rise shown as a percentage and
// the cutoff as its reciprocal. OK commits its own settings (and no other) into the page's
// working copy and the method, re-detects on an attached raw file and records each setting it
// changed; a field left as it was shown keeps its stored value exactly. Cancel changes nothing.
class CQualAdvancedDlg : public CKC_Dialog, public QualAdvancedDlgIds
{
public:
    // The page's working copy and the bound of the background recomputation interval: the end
    // of the attached run (10.0 minutes without one).
    CQualAdvancedDlg(CPeakDetection* settings, double timeBound, QWidget* parent = nullptr);

    // What the controls edit, in shown form.
    const CPeakDetection& Copy() const { return m_copy; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void InitializeEdits();
    void OnSaveAsDefault();
    void OnKillFocusWindowSize();
    void OnSpectrumIdentification();
    void OnHighestPeakIdentification();
    BOOL IsWindowSizeEven(BOOL showMessage);
    // The copy in stored form: the fields the user left as shown keep their stored values whole.
    CPeakDetection StoredCopy() const;
    void SaveOldValues();
    void LogChanges();
    CString IdentificationText() const;
    CString NoiseText() const;

    CPeakDetection* m_pSettings;
    double m_dTimeBound;
    CPeakDetection m_original;   // the stored forms the dialog opened with
    CPeakDetection m_copy;       // what the controls edit (rise and cutoff in shown form)
    CExactFieldValues m_shown;
    int m_nNoise = 1;
    CString m_old[12];
};
