#pragma once

#include "suite/rawfile/CChroTrace.h"
#include "suite/rawfile/CRawDataObject.h"
#include "suite/rawfile/CRawScan.h"
#include "suite/rawfile/CRunHeader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mzml { class ArrayDecoder; class DecodedSpectra; class DecodingSink; struct Points; }

// A chromatogram as the file stores it.
struct CRawChromatogram
{
    QString Id;
    int DeviceType = RawDevice::None;   // RawDevice::MS for one derived from the spectra
    int ControllerIndex = 0;            // channel number of a detector channel, 0 for MS
    std::vector<double> Times;          // minutes
    std::vector<double> Values;
};

// A raw data file: an mzML run (1.0 or 1.1, indexed or not, arrays uncompressed, zlib-compressed
// or MS-Numpress, 16, 32 or 64-bit floats or 32 or 64-bit integers; the whole file may be gzip
// compressed), whatever the file's name, "*.raw" included: the content decides.
//
// Detectors. The file's content maps onto the detector kinds of the method (RawDevice):
//  - MS: every spectrum with an m/z array. MS level from "ms level" (MS:1000511), time from
//    "scan start time" (MS:1000016; seconds, minutes, hours or milliseconds, minutes when no unit
//    is given; a spectrum without a usable time is no scan of its detector), scan filter from "filter string" (MS:1000512), mass limits from the scan window
//    (MS:1000501/MS:1000500), else the lowest/highest observed m/z, else the data.
//  - PDA: every spectrum whose x array is a "wavelength array" (MS:1000617) or that carries an
//    "electromagnetic radiation spectrum" term (MS:1000804 and its children); wavelengths in nm.
//  - Analog, A/D card and UV channel detectors: chromatograms. A chromatogram id that starts with
//    "analog N", "A/D card N" (also "ad N", "adcard N"), "channel N" or "UV channel N" (case ignored;
//    blank, "_", "-", ":" or "#" may stand before N) is channel N of that detector. Otherwise an
//    "absorption chromatogram" (MS:1000812) is a UV channel, and an "emission chromatogram",
//    an "electromagnetic radiation chromatogram" or a chromatogram of any other kind (pressure,
//    flow, none given) is an analog channel; these get the channel numbers after the named ones,
//    in file order. Chromatograms computed from spectra (total ion current MS:1000235, base peak,
//    selected ion current, SIM, SRM, CRM, ion current) are not detectors: MS traces are computed
//    from the spectra. All chromatograms stay readable through GetChromatogram.
//
// Reading. The constructor reads the metadata and the places of the binary arrays (by the file's
// index, in parallel across the cores, where the index is right; else in one pass) and decodes
// only the channel chromatograms; the spectra's arrays are decoded when needed: one scan for
// GetScan, all of them (in parallel) for LoadAllScans, which keeps them (in the precision the
// file stores them in, without an allocation per spectrum). A trace before LoadAllScans decodes
// each spectrum in turn and keeps none. Mode 1 of the constructor decodes everything at once, as
// the reading by the index finds each spectrum (one pass over the file instead of two). The
// pages of a mapped file are given back to the system as they are read, so that what stays
// resident is what was decoded.
//
// Errors. A file that is missing or not a regular file, not mzML, damaged (truncated, malformed,
// counts or lengths that do not agree with the arrays, bad base64, zlib or Numpress data), encoded
// in a way this reader does not decode, or whose decoded arrays would take more memory than the
// computer can give (checked from the declared lengths before anything is decoded) sets IsError
// with a code and a message, never more. Damage found while decoding later, and running out of
// memory anywhere, set the same error; from then on scans and traces are refused.
//
// Faults read past. What the program can do without (an index that does not match the content,
// duplicate ids, spectra without a time, parameters that are not numbers, points that are not
// finite numbers, content after the end) is read past; GetWarningText names each kind with its
// first place, in one text.
//
// The current data object. Scan access (run header, filters, positions, times, scans) is on the
// current data object, chosen with SetVirtualDataObject; after opening it is the MS detector,
// else the PDA, else the first channel. Scan numbers count from 1.
//
// Not thread-safe: one thread uses an object (it uses worker threads of its own while decoding).
class CRawfile
{
public:
    enum OpenMode : int { OpenOnDemand = 0, OpenDecodeAll = 1 };

    explicit CRawfile(const QString& path, int mode = OpenOnDemand);
    ~CRawfile();
    CRawfile(const CRawfile&) = delete;
    CRawfile& operator=(const CRawfile&) = delete;

    // State of the file.
    bool IsError() const { return m_errorCode != 0; }
    int GetErrorCode() const { return m_errorCode; }   // mzml::ErrorCode
    QString GetErrorText() const { return m_errorText; }
    QString FileName() const { return m_path; }
    // The faults the file was read despite, as one sentence; empty for a clean file. Points that
    // are not finite are known once their spectrum is decoded (after LoadAllScans, all of them).
    QString GetWarningText() const;
    QString RunId() const;
    QString SampleName() const;
    QString StartTimeStamp() const;   // acquisition start as the file writes it
    bool IsIndexed() const;

    // Detectors.
    int NumberOfVirtualControllers() const { return int(m_objects.size()); }
    // Fills `deviceTypes` with the kind of every controller (in order MS, analog, A/D card, PDA,
    // UV channel; channels by number) and returns their number.
    int EnumerateVirtualControllers(QList<int>& deviceTypes) const;
    // Makes a detector's data current; controller <= 1 is the first of its kind, n the channel n.
    // Device -1 leaves no data object current. False (nothing changed) when there is no such data.
    bool SetVirtualDataObject(int deviceType, int controller = 1);
    // The first data object of a kind; for -1 the current one, else the first of any. Null when none.
    const CRawDataObject* GetVirtualDataObject(int deviceType) const;
    const CRawDataObject* GetCurrentDataObject() const { return m_current; }
    int GetCurrentDeviceType() const { return m_current ? m_current->DeviceType() : RawDevice::None; }

    // The current data object's scans.
    const CRunHeader& GetRunHeader() const;
    int NumScans() const { return m_current ? m_current->NumScans() : 0; }
    // The distinct scan filters of the scans `first` to `last` (-1: from the first, to the last),
    // in order of first appearance; returns their number. Only MS scans have filters.
    int GetFilters(QStringList& filters, int first = -1, int last = -1) const;
    QString GetScanFilter(int scan) const;
    int FindScanPosition(double time) const;   // nearest scan, -1 without scans
    double StartTime(int scan) const;          // minutes; -1 for a scan that does not exist
    // The nearest scan before (after) `scan` whose filter matches `filter` (CRawFilter; empty
    // matches every scan; numbers compared at the run header's filter mass precision); -1 for none.
    // `scan` may lie outside the scans: -1 asks for the first match from the start.
    int GetPrevScanIndex(int scan, const QString& filter) const;
    int GetNextScanIndex(int scan, const QString& filter) const;
    // A copy of one scan (the caller owns it), null when there is none or its data are damaged.
    std::unique_ptr<CRawScan> GetScan(int scan);

    // Reads the trace that `trace` describes into its points. False (points empty) when the file
    // has no data for its detector, when the trace types are not a valid combination, or on damage.
    bool GetChroTrace(CChroTrace& trace);

    // Decodes every spectrum now (in parallel); false on damage (see IsError).
    bool LoadAllScans();

    // The chromatograms as the file stores them, in file order.
    int NumChromatograms() const;
    bool GetChromatogram(int index, CRawChromatogram& chromatogram);

    // Every spectrum of the file in file order, those without a time included (their scan number
    // is 0 and their start time NaN); null on damage.
    int NumSpectra() const;
    std::unique_ptr<CRawScan> GetSpectrum(int index);

private:
    struct Store;

    void setError(int code, const QString& text) const;
    void setOutOfMemory(const QString& what) const;
    bool open(const QString& path, bool decodeAll);
    void keepDecoded(mzml::DecodingSink& sink);
    void finishDecoding();
    bool openBytes(const QString& path);
    bool fitsInMemory();
    void buildDataObjects();
    bool buildChannels();
    void fillMassLimitsFromData(CRawDataObject& object) const;
    bool decodeOne(int index, std::vector<std::byte>& scratch, mzml::Points& points);
    bool forEachSpectrum(const std::vector<int>& indexes, bool keep,
                         const std::function<void(std::size_t k, const mzml::Points& points)>& use);
    bool readChromatogram(int index, CRawChromatogram& chromatogram);
    std::unique_ptr<CRawScan> makeScan(int index, int scanNumber, int deviceType, const mzml::Points& points) const;
    bool loadAllScans();
    bool chroTrace(CChroTrace& trace);
    const CRawDataObject* findObject(int deviceType, int controller) const;
    bool filterMatches(const QString& filter, std::vector<char>& matches) const;
    int filtersOf(QStringList& filters, int first, int last) const;
    bool spectralTrace(const CRawDataObject& object, CChroTrace& trace);
    bool channelTrace(const CRawDataObject& object, CChroTrace& trace) const;

    QString m_path;
    mutable int m_errorCode = 0;
    mutable QString m_errorText;
    std::unique_ptr<Store> m_store;
    std::vector<std::unique_ptr<CRawDataObject>> m_objects;
    const CRawDataObject* m_current = nullptr;
    int m_filterPrecision = 2;
    int m_massPrecision = 2;

    std::unique_ptr<mzml::DecodedSpectra> m_spectra;   // every spectrum, once LoadAllScans has decoded them
    std::vector<unsigned char> m_nonFinite;   // by spectrum index: points that were not finite were left out
    std::vector<unsigned char> m_nonFiniteChromatograms;
    std::vector<int> m_scanNumbers;           // by spectrum index: its scan number, 0 for none
    bool m_allDecoded = false;
    std::unique_ptr<mzml::ArrayDecoder> m_decoder;
};
