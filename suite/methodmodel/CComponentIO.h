#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/CFilter.h"
#include "suite/methodmodel/CIonRatioTest.h"
#include "suite/methodmodel/CLevel.h"
#include "suite/methodmodel/CMIPair.h"
#include "suite/methodmodel/CMassRange.h"
#include "suite/methodmodel/CTirrelEventList.h"
#include "suite/methodmodel/ComponentRecord.h"

#include <QList>

// One component of a processing method: its name and texts, its record of plain settings and
// its lists. A plain value: copies and assignments are deep and independent.
//
// Pointers returned by the list getters point into this component; they stay valid until that
// list is changed (insert, delete, sort, resize) or the component is assigned or destroyed.
// Getters answer nullptr for an index outside their list. The range accessors return a
// reference; an index outside the list gives a scratch range of this component that belongs to
// no list, so that a slip never writes outside the list.
class CComponentIO
{
public:
    CComponentIO() = default;
    explicit CComponentIO(const CString& name) : m_name(name) {}

    ComponentRecord& Record() { return m_record; }
    const ComponentRecord& Record() const { return m_record; }

    // Texts.
    CString ComponentName() const { return m_name; }
    void ComponentName(const CString& name) { m_name = name; }
    CString Keys() const { return m_keys; }
    void Keys(const CString& keys) { m_keys = keys; }
    CString RTReference() const { return m_rtReference; }
    void RTReference(const CString& name) { m_rtReference = name; }
    CString ISTDReference() const { return m_istdReference; }
    void ISTDReference(const CString& name) { m_istdReference = name; }
    CString ISTDUnits() const { return m_istdUnits; }
    void ISTDUnits(const CString& units) { m_istdUnits = units; }
    CString CalibrationUnits() const { return m_calibrationUnits; }
    void CalibrationUnits(const CString& units) { m_calibrationUnits = units; }
    CString ReportUnits() const { return m_reportUnits; }
    void ReportUnits(const CString& units) { m_reportUnits = units; }

    // The detector of the traces (ComponentRecord::DetectorType).
    int DetectorType() const { return m_record.DetectorType; }
    void DetectorType(int deviceType) { m_record.DetectorType = deviceType; }

    // Scan filter of the component's trace, read and written in place.
    CFilter& ScanFilter() { return m_filter; }
    const CFilter& ScanFilter() const { return m_filter; }

    // Mass (or wavelength) ranges of trace 1 and trace 2. Setting a count keeps the first
    // entries and appends (0, 0) ranges.
    int NumMassRanges() const { return int(m_ranges1.size()); }
    void NumMassRanges(int count);
    CMassRange& operator[](int i);
    const CMassRange& operator[](int i) const;
    int NumMassRanges2() const { return int(m_ranges2.size()); }
    void NumMassRanges2(int count);
    CMassRange& MassRanges2(int i);
    const CMassRange& MassRanges2(int i) const;

    // Wavelength range of the purity test (nm).
    void GetWaveRange(double& low, double& high) const { low = m_waveRange.Low; high = m_waveRange.High; }
    void SetWaveRange(double low, double high) { m_waveRange = {low, high}; }

    // Calibration levels. Add stores a copy; Insert puts a new level (CLevel defaults) at the
    // index (clamped to the list) and returns it; Sort orders by amount, equal amounts keeping
    // their order.
    int NumCalLevels() const { return int(m_calLevels.size()); }
    CLevel* GetCalLevel(int i);
    const CLevel* GetCalLevel(int i) const;
    void AddCalLevel(const CLevel& level) { m_calLevels.append(level); }
    CLevel* InsertCalLevel(int i);
    void CalDeleteOne(int i);
    void CalDeleteAll() { m_calLevels.clear(); }
    void SortCalLevelPairs();

    // QC levels, the same operations.
    int NumQCLevels() const { return int(m_qcLevels.size()); }
    CLevel* GetQCLevel(int i);
    const CLevel* GetQCLevel(int i) const;
    void AddQCLevel(const CLevel& level) { m_qcLevels.append(level); }
    CLevel* InsertQCLevel(int i);
    void QCDeleteOne(int i);
    void QCDeleteAll() { m_qcLevels.clear(); }
    void SortQCLevelPairs();

    // Surrogate levels, the same operations.
    int NumSurrogateCalLevels() const { return int(m_surrogateLevels.size()); }
    CLevel* GetSurrogateLevel(int i);
    const CLevel* GetSurrogateLevel(int i) const;
    void AddSurrogateLevel(const CLevel& level) { m_surrogateLevels.append(level); }
    CLevel* InsertSurrogateLevel(int i);
    void SurrogateDeleteOne(int i);
    void SurrogateDeleteAll() { m_surrogateLevels.clear(); }
    void SortSurrogateLevelPairs();

    // Removes the calibration, QC and surrogate levels alike.
    void ClearAllCalLevels();

    // Reference spectrum (m/z, intensity %). Setting the count keeps the first pairs and
    // appends (0, 0) pairs; InsertMIPair puts a (0, 0) pair at the index (clamped); SortMIPairs
    // orders by m/z.
    int NumMIPairs() const { return int(m_miPairs.size()); }
    void NumMIPairs(int count);
    CMIPair* GetMIPair(int i);
    const CMIPair* GetMIPair(int i) const;
    CMIPair* InsertMIPair(int i);
    void DeleteMIPair(int i);
    void SortMIPairs();

    // Qualifier ions of the ion ratio confirmation.
    int NumIonRatioConfirmIons() const { return int(m_ions.size()); }
    CIonRatioTest* IonRatioTest(int i);
    const CIonRatioTest* IonRatioTest(int i) const;
    CIonRatioTest* InsertIRCEntry(int i);
    void DeleteIRCEntry(int i);

    // Event list of the event-driven integrator: read (and edited) in place, replaced whole.
    CTirrelEventList& TirrelEventList() { return m_events; }
    const CTirrelEventList& TirrelEventList() const { return m_events; }
    void TirrelEventList(const CTirrelEventList& events) { m_events = events; }

    bool operator==(const CComponentIO& other) const;

private:
    friend class MethodJson;

    CString m_name;
    CString m_keys;
    CString m_rtReference;
    CString m_istdReference;
    CString m_istdUnits;
    CString m_calibrationUnits;
    CString m_reportUnits;
    ComponentRecord m_record;
    CFilter m_filter;
    QList<CMassRange> m_ranges1;
    QList<CMassRange> m_ranges2;
    CMassRange m_waveRange {190.0, 800.0};
    QList<CLevel> m_calLevels;
    QList<CLevel> m_qcLevels;
    QList<CLevel> m_surrogateLevels;
    QList<CMIPair> m_miPairs;
    QList<CIonRatioTest> m_ions;
    CTirrelEventList m_events;
    CMassRange m_scratchRange;
};
