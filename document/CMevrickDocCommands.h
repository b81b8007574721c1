#pragma once

#include "framework/CCmdTarget.h"

class CMevrickDoc;
class COptions;

// The document's menu commands: File (Save, Save As, Import Method, Open Raw File, Summary
// Information, Print, Audit Trail, Change Study Name), the four view sets, the GoTo programs,
// help, and the Options menu with component deletion. The document owns it and offers it every
// command the router brings; the commands work on the document's state.
class CMevrickDocCommands : public CCmdTarget
{
public:
    explicit CMevrickDocCommands(CMevrickDoc& doc);

    // The view-set switches of the View menu and the view bar (View > Quan, Qual, Reports,
    // Programs): after the page on show agreed to be left and, when Quan is left, the method
    // checks passed, the view set's first page is posted.
    void OnViewQuan();
    void OnViewQual();
    void OnViewReports();
    void OnViewPrograms();
    void OnViewSet(int viewSet);
    // Checks the view bar's button of the view set again after a refused switch.
    void CheckViewButtonOfViewSet(int viewSet);

    void OnFileSummaryInfo();
    void OnFilePrint();
    void OnFileAuditTrail();
    void OnFileChangeStudyName();
    void OnOptionsGoToTamberly();
    void OnOptionsGoToBrennock();
    void OnOptionsGoToTessaly();
    void OnOptionsGoToOrvish();
    void OnOptionsGoToHomePage();
    void OnHelpHowTo();
    void OnContextHelpMode();
    void OnOptionsIdentification();
    void OnOptionsMasses();
    void OnOptionsSpectrum();
    void OnOptionsChromatography();
    void OnOptionsCalibration();
    void OnOptionsSettings();
    void OnOptionsDisplay();
    void OnOptionsDeleteComponent();
    void OnOptionsEnableWarnings();

    void LogIdentificationOptionChanges(const COptions& oldOptions, const COptions& newOptions);
    void LogMassOptionChanges(int precision, double tolerance, int unit);
    static void FormatVoidTime(int mode, double value, CString& text);
    void CopySignatureLists();
    BOOL SaveBeforePrint();

private:
    CMevrickDoc& m_doc;
};
