#pragma once

#include "document/CExactFieldValues.h"
#include "qual/CQualPageBase.h"

#include <memory>

class CComboUserLibrary;
class CLibrarySearchOptions;

// The "Library Search Options" tab of the Qual page group (template 6589): the kind of spectral
// library search (identity or similarity, and its variant), reverse search, a search limited to
// one molecular weight, the number of hits, appending identified spectra to a user library above
// three thresholds, the mass defect correction and the list of libraries searched. It edits a
// working copy of the method's settings; OK copies it back without detecting anything. The
// search list is the exception: it goes into the method when the library dialog closes with OK.
class CLibrarySearchView : public CQualPageBase, public LibrarySearchViewIds
{
public:
    CLibrarySearchView();
    ~CLibrarySearchView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    BOOL AreControlsValid() override;
    BOOL ValidatePage() override { return true; }
    void OnOK() override;

    const CLibrarySearchOptions* GetWorkingCopy() const { return m_pWorking.get(); }

protected:
    bool DoDataExchange(bool save) override;
    bool SavesPanelHeight() const override { return true; }
    CString AuditValue(size_t row) const override;
    void ReloadFromMethod() override;

private:
    void NewWorkingCopy();
    void InitializeEdits();
    void RunRules();
    void ApplySearchTypeRule();
    void ApplyMolecularWeightRule();
    void ApplyAppendRule();
    void ApplyMassDefectRule();
    void ApplyProbabilityRule();
    void OnSearchWithMW();
    void OnSearchListButton();
    void LogSearchListChanges(const CLibrarySearchOptions& before, const CLibrarySearchOptions& after);
    BOOL IsUserLibraryAcceptable();
    void OnCancel();
    void OnSaveAsDefault();

    std::unique_ptr<CLibrarySearchOptions> m_pWorking;
    CComboUserLibrary* m_pUserLibrary = nullptr;
    CExactFieldValues m_shown;
};
