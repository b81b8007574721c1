#pragma once

// Runs as the field's converters write them: ProteoWizard's pwiz lite reads a run and writes it
// again with its own writer, and reads back the scan filters it finds. Behind a plain interface,
// so that its headers (and Boost's) stay out of the files that include Qt.

#include <string>
#include <vector>

namespace pwizrewrite {

// The writer's variants the tests use.
enum class Variant { IndexedZlib32, PlainUnindexed64 };

// Was the test built with pwiz lite?
bool available();

// Writes `source` again as pwiz lite writes `variant` to `target`; false with a message.
bool rewrite(const std::string& source, const std::string& target, Variant variant, std::string& error);

// The distinct filter strings of the run's MS spectra in order of first appearance.
bool filters(const std::string& path, std::vector<std::string>& out, std::string& error);

}
