#pragma once

#include "suite/reportdriver/CDataSourceList.h"
#include "suite/reportdriver/CReportValues.h"

class CProcMethod;

// The values a method report template is filled from: the whole method and the data-source
// list. Every setting appears twice: as a row {label, value} of its page's settings table, and
// as a field of its own named after the setting (components: "ExpectedRT"; method-wide records
// with their prefix: "Options.VoidTime", "PeakDetection.SmoothingPoints", "PeakPurity.Enabled",
// "SpecEnhance.Mode", "LibrarySearch.MaxHits", "Constraints.FragmentOn"). Values are shown as
// the pages show them (stored forms converted, choices as their texts, flags "Yes"/"No",
// numbers in the C locale).
//
// Top level:
//   fields   method.description, method.created_by, method.created_id, method.created_on,
//            method.changed_by, method.changed_id, method.changed_on, method.raw_file,
//            method.component_count, report.pdf_file, report.signature_section ("Yes" or ""),
//            created_by.user, created_by.name, created_by.date
//   sections signatures {caption, meaning, signer, note}
//            options, qual_identification, qual_purity, spectrum_enhancement, library_search,
//            constraints: settings tables {label, value}
//            dilution_levels {name, factor}, base_amounts {component, amount},
//            qual_ranges and qual_ranges2 {low, high}, qual_events {number, kind, time, value, value2},
//            search_libraries {name}, element_constraints {element, condition, atoms},
//            ion_constraints {type, mz, from, to},
//            programs {name, parameters, enabled, std, qc, unk, other, sync, action},
//            reports {name, enabled, std, qc, unk, other, save_as},
//            summary_reports {name, enabled, save_as}
//            components: one entry per component, in the method's order, with
//              fields   name, type, detector and the settings by their names
//              sections identification, detection, calibration, purity, suitability: settings
//                       tables {label, value}; ranges and ranges2 {low, high};
//                       cal_levels, surrogate_levels {name, amount}; qc_levels {name, amount,
//                       tolerance}; reference_spectrum {mass, intensity};
//                       qualifier_ions {mass, target_ratio, window};
//                       events {number, kind, time, value, value2}
CReportValues MethodReportValues(const CProcMethod& method, const CDataSourceList& list);
