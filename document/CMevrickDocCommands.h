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

    // View > Quan, Qual, Reports, Programs: the page's invalid-control and input checks first.
    void OnViewQuanCommand();
    void OnViewQualCommand();
    void OnViewReportsCommand();
    void OnViewProgramsCommand();
    void OnViewSetCommand(int viewSet);
    // The view-set switches without the invalid-control question (the view bar calls them): the
    // page on show must agree to be left, leaving Quan needs its checks, then the view set's
    // first page is posted.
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

    void SetChromatographyType(int type);
    void SetCalibrationMode(int mode);
    void LogIdentificationOptionChanges(const COptions& oldOptions, const COptions& newOptions);
    void LogMassOptionChanges(int precision, double tolerance, int unit);
    static void FormatVoidTime(int mode, double value, CString& text);
    void CopySignatureLists();
    BOOL SaveBeforePrint();

private:
    CMevrickDoc& m_doc;
};
