// The method checks run before the method is saved, printed, closed or left for another view
// set, the fixing of undefined components after an open or import, and the copying of a
// component's levels to the other components of its kind.
#include "document/CMevrickDoc.h"

#include "document/DocumentTexts.h"
#include "document/Hints.h"
#include "framework/CPromptService.h"
#include "framework/CStringTable.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/WarningBits.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/NumberFormat.h"

#include <functional>

namespace {
const char* const kLevelSeparator = "   ";

CString CalLevelText(const CLevel& level)
{
    return level.LevelName() + kLevelSeparator + KI_STRING_FORMAT_NumberToString(level.BaseAmount(), 10, 3, 0x10002);
}

CString QCLevelText(const CLevel& level)
{
    // A QC amount of exactly 0 is shown as the smallest amount the QC grid accepts.
    const double amount = level.BaseAmount() == 0.0 ? 0.01 : level.BaseAmount();
    return level.LevelName() + kLevelSeparator + FormatRangeString(amount, level.Tolerance(), 3, 2);
}

void LogLevelCopy(const CString& newValue, const char* item, const CString& action, int levelNumber,
                  const CString& component)
{
    CString oldValue = QString::fromLatin1(AuditText::NA);
    LogHistoryChange(&oldValue, newValue, item, action, false, 0, levelNumber, CString(), component);
}

// One kind of level of a component, as the copies walk it.
struct LevelList
{
    std::function<int(const CComponentIO&)> count;
    std::function<const CLevel*(const CComponentIO&, int)> get;
    std::function<void(CComponentIO&)> clear;
    std::function<void(CComponentIO&, const CLevel&)> add;
    std::function<void(CComponentIO&)> sort;
};

const LevelList kCalLevels{
    [](const CComponentIO& c) { return c.NumCalLevels(); }, [](const CComponentIO& c, int i) { return c.GetCalLevel(i); },
    [](CComponentIO& c) { c.CalDeleteAll(); }, [](CComponentIO& c, const CLevel& l) { c.AddCalLevel(l); },
    [](CComponentIO& c) { c.SortCalLevelPairs(); }};
const LevelList kQCLevels{
    [](const CComponentIO& c) { return c.NumQCLevels(); }, [](const CComponentIO& c, int i) { return c.GetQCLevel(i); },
    [](CComponentIO& c) { c.QCDeleteAll(); }, [](CComponentIO& c, const CLevel& l) { c.AddQCLevel(l); },
    [](CComponentIO& c) { c.SortQCLevelPairs(); }};
const LevelList kSurrogateLevels{
    [](const CComponentIO& c) { return c.NumSurrogateCalLevels(); },
    [](const CComponentIO& c, int i) { return c.GetSurrogateLevel(i); }, [](CComponentIO& c) { c.SurrogateDeleteAll(); },
    [](CComponentIO& c, const CLevel& l) { c.AddSurrogateLevel(l); }, [](CComponentIO& c) { c.SortSurrogateLevelPairs(); }};

// How the copies are audited: which receiving components get records, and their texts.
struct LevelCopyAudit
{
    const char* item;
    const char* action;
    CString (*text)(const CLevel&);
    bool everyReceiver;   // false: only while the first receiving component is filled
};

void CopyLevels(CProcMethod* method, const CComponentIO* source, int receivingType, const LevelList& levels,
                const LevelCopyAudit& audit)
{
    bool first = true;
    POSITION pos = method->GetStartComponentPos();
    while (pos) {
        CComponentIO* c = method->GetNextComponent(pos);
        if (c->ComponentName() == source->ComponentName() || c->Record().ComponentType != receivingType)
            continue;
        const bool logged = first || audit.everyReceiver;
        const CString scope = audit.everyReceiver ? c->ComponentName() : QString::fromLatin1(AuditText::AllComponents);
        levels.clear(*c);
        for (int i = 0; i < levels.count(*source); ++i) {
            const CLevel* level = levels.get(*source, i);
            levels.add(*c, *level);
            if (logged)
                LogLevelCopy(audit.text(*level), audit.item, QString::fromLatin1(audit.action), i + 1, scope);
        }
        levels.sort(*c);
        first = false;
    }
}
}

BOOL CMevrickDoc::CheckIstdReferences()
{
    if (!IsInternalStandardMethod() || NumComponents() == 0)
        return true;
    bool anyIstd = false;
    bool referenceMissing = false;
    POSITION pos = GetStartComponentPos();
    while (pos) {
        const CComponentIO* c = GetNextComponent(pos);
        const int type = c->Record().ComponentType;
        if (type == COMPONENT_ISTD)
            anyIstd = true;
        else if ((type == COMPONENT_TARGET || type == COMPONENT_SURROGATE) && c->ISTDReference().isEmpty())
            referenceMissing = true;
    }
    if (!anyIstd) {
        AfxMessageBox(IDS_NO_ISTD_COMPONENT, MB_OK);
        return false;
    }
    if (referenceMissing) {
        AfxMessageBox(IDS_ISTD_REFERENCE_MISSING, MB_OK);
        return false;
    }
    return true;
}

void CMevrickDoc::FixUndefinedComponents()
{
    bool changed = false;
    POSITION pos = GetStartComponentPos();
    while (pos) {
        CComponentIO* c = GetNextComponent(pos);
        if (c->Record().ComponentType != COMPONENT_UNDEFINED)
            continue;
        c->Record().ComponentType = COMPONENT_TARGET;
        c->ISTDReference(CString());
        changed = true;
    }
    if (changed)
        AfxMessageBox(IsInternalStandardMethod() ? IDS_UNDEFINED_COMPONENTS_ISTD : IDS_UNDEFINED_COMPONENTS, MB_OK);
}

int CMevrickDoc::GetMinCalibrationLevels(const CComponentIO* component)
{
    if (!component)
        return 1;
    const ComponentRecord& r = component->Record();
    int levels = 1;
    switch (r.CalibrationCurve) {
    case 0: levels = 2; break;   // linear
    case 1: levels = 3; break;   // quadratic
    case 2: levels = 2; break;   // linear log-log
    case 3: levels = 3; break;   // quadratic log-log
    case 4: return 1;            // average response factor: the origin changes nothing
    case 5: levels = 2; break;   // point to point
    case 6: levels = 2; break;   // cubic spline
    case 7: levels = 4; break;   // locally weighted
    default: levels = 1; break;
    }
    // A forced or included origin is one point of the curve.
    return r.OriginIndex != ORIGIN_IGNORE ? levels - 1 : levels;
}

BOOL CMevrickDoc::CheckCalibrationLevels()
{
    if (NumComponents() == 0 || m_nViewSet != VIEWSET_QUAN)
        return true;
    POSITION pos = GetStartComponentPos();
    while (pos) {
        const CComponentIO* c = GetNextComponent(pos);
        const int type = c->Record().ComponentType;
        if (type != COMPONENT_TARGET && type != COMPONENT_SURROGATE)
            continue;
        // A surrogate is calibrated by its surrogate levels, as the levels page edits them.
        const int levels = type == COMPONENT_SURROGATE ? c->NumSurrogateCalLevels() : c->NumCalLevels();
        if (levels < GetMinCalibrationLevels(c)) {
            ShowWarning(WARN_INSUFFICIENT_LEVELS,
                        "'" + c->ComponentName() + "' " + AfxLoadString(IDS_INSUFFICIENT_LEVELS));
            break;
        }
    }
    return true;
}

void CMevrickDoc::CopyCalLevelsToAll(const CComponentIO* source)
{
    if (!source || !m_pMethod)
        return;
    CopyLevels(m_pMethod.get(), source, COMPONENT_TARGET, kCalLevels,
               {DocText::CalLevelItem, AuditText::CopyToAllTargets, CalLevelText, false});
    SetModifiedFlag(true);
}

void CMevrickDoc::CopyQCLevelsToAll(const CComponentIO* source)
{
    if (!source || !m_pMethod)
        return;
    CopyLevels(m_pMethod.get(), source, COMPONENT_TARGET, kQCLevels,
               {DocText::QCLevelItem, AuditText::CopyToAllTargets, QCLevelText, false});
    SetModifiedFlag(true);
}

void CMevrickDoc::CopySurrogateLevelsToAll(const CComponentIO* source)
{
    if (!source || !m_pMethod)
        return;
    // Each surrogate that receives the levels is audited with its own name, as a change to
    // that component.
    CopyLevels(m_pMethod.get(), source, COMPONENT_SURROGATE, kSurrogateLevels,
               {DocText::SurrogateLevelItem, DocText::CopyToAllSurrogates, CalLevelText, true});
    SetModifiedFlag(true);
}
