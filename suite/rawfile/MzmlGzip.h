#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace mzml {

// Whole files compressed with gzip ("*.mzML.gz"), known by their content like every raw file.
bool isGzip(const char* data, std::int64_t size);

// Inflates every gzip member of the data into `out`, at most `limit` bytes. False with a message
// when the data are damaged or cut short, or would grow beyond the limit (then `tooLarge`).
bool gunzip(const char* data, std::int64_t size, std::int64_t limit, QByteArray& out, QString& error, bool& tooLarge);

}
