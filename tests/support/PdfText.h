#pragma once

#include <QString>

// The text of a PDF file as pdftotext lays it out, in Unicode compatibility form (the
// ligatures of the PDF's fonts read as their letters); an error text when it cannot be read.
QString PdfText(const QString& pdfPath);
